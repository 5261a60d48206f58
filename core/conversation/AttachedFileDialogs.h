#ifndef BRIVOLAN_CORE_CONVERSATION_ATTACHEDFILEDIALOGS_H_
#define BRIVOLAN_CORE_CONVERSATION_ATTACHEDFILEDIALOGS_H_

#include <memory>
#include <string>

#include "core/conversation/BaseBallonDlg.h"

// The attached-files text: every path in double quotes, joined by commas.
std::string MakeAttachedFilesText(const IBalloonFileList& list);

// Editor of the answer's attached files; "&OK" stores the list in the conversation.
// Neither attached-files balloon plays a mood.
class TLinkFileEditDlg : public TBaseBallonDlg {
public:
  using TBaseBallonDlg::TBaseBallonDlg;
  TStateClass ClassType() const override { return TStateClass::LinkFileEditDlg; }
  void OpenClick(IBalloonObject*);
  void AddClick(IBalloonObject*);
  void RemoveClick(IBalloonObject*);
  void OkClick(IBalloonObject*);
  void BackClick(IBalloonObject*) { FireEvent(evDone); }

protected:
  void Execute() override;

private:
  std::shared_ptr<IBalloonFileList> fileList_;
};

// Read-only view of the chosen row's attached files.
class TLinkFileViewDlg : public TBaseBallonDlg {
public:
  using TBaseBallonDlg::TBaseBallonDlg;
  TStateClass ClassType() const override { return TStateClass::LinkFileViewDlg; }
  void OpenClick(IBalloonObject*);
  void OkClick(IBalloonObject*) { FireEvent(evDone); }

protected:
  void Execute() override;

private:
  std::shared_ptr<IBalloonFileList> fileList_;
};

#endif  // BRIVOLAN_CORE_CONVERSATION_ATTACHEDFILEDIALOGS_H_

#ifndef BRIVOLAN_CORE_CONVERSATION_SEARCHDIALOGS_H_
#define BRIVOLAN_CORE_CONVERSATION_SEARCHDIALOGS_H_

#include <memory>

#include "core/conversation/BaseBallonDlg.h"

// No stored question matched: teach, search the web, or (without the right to teach)
// the product's home page.
class TAnswerNotFoundDlg : public TBaseBallonDlg {
public:
  using TBaseBallonDlg::TBaseBallonDlg;
  TStateClass ClassType() const override { return TStateClass::AnswerNotFoundDlg; }
  void TeachClick(IBalloonObject*) { FireEvent(evTeach); }
  void WebSearchClick(IBalloonObject*) { FireEvent(evWebSearch); }
  // Opens the home page read afresh from the version information; only a web address
  // is opened and the shell's result is not examined.
  void HomepageClick(IBalloonObject* sender);

protected:
  void Execute() override;
};

// Which of the profile's web search engines to search.
class TChoiceWSEDlg : public TBaseBallonDlg {
public:
  using TBaseBallonDlg::TBaseBallonDlg;
  TStateClass ClassType() const override { return TStateClass::ChoiceWSEDlg; }
  // Only the All box acts: every engine box takes its state.
  void AllClick(IBalloonObject* sender);
  // Stores one choice per engine box and fires evOk.
  void OkClick(IBalloonObject* sender);
  void BackClick(IBalloonObject*) { FireEvent(evBack); }

protected:
  void Execute() override;

private:
  TCheckBoxDynArray engineBoxes_;
  std::shared_ptr<IBalloonCheckBox> allBox_;
};

#endif  // BRIVOLAN_CORE_CONVERSATION_SEARCHDIALOGS_H_

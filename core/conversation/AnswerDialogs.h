#ifndef BRIVOLAN_CORE_CONVERSATION_ANSWERDIALOGS_H_
#define BRIVOLAN_CORE_CONVERSATION_ANSWERDIALOGS_H_

#include <cstdint>
#include <memory>

#include "core/conversation/BaseBallonDlg.h"

// Questions on one page of the answer list.
inline constexpr int32_t AnswerListPageSize = 5;

// The one question a search found, with its answer.
class TAnswerDlg : public TBaseBallonDlg {
public:
  using TBaseBallonDlg::TBaseBallonDlg;
  TStateClass ClassType() const override { return TStateClass::AnswerDlg; }
  void OkClick(IBalloonObject*) { FireEvent(evDone); }
  void EditClick(IBalloonObject*);
  void RemoveClick(IBalloonObject*) { FireEvent(evRemove); }
  void ReadClick(IBalloonObject*);
  void AttachClick(IBalloonObject*) { FireEvent(evViewAttached); }

protected:
  void Execute() override;
  void Print(IBalloonObject*) override { PrintAnswer(-1); }
  void Save(IBalloonObject*) override { SaveAnswer(-1); }

private:
  std::shared_ptr<IBalloonHtmlView> answerView_;
};

// The questions a search found, five to a page.
class TAnswerListDlg : public TBaseBallonDlg {
public:
  using TBaseBallonDlg::TBaseBallonDlg;
  TStateClass ClassType() const override { return TStateClass::AnswerListDlg; }
  // A question link: its tag is the row.
  void QuestionClick(IBalloonObject* sender);
  void BackClick(IBalloonObject*);
  void NextClick(IBalloonObject*);

protected:
  void Execute() override;
  void Print(IBalloonObject*) override { PrintAnswer(-1); }
  void Save(IBalloonObject*) override { SaveAnswer(-1); }
};

// The question chosen from the list.
class TSelectedAnswerDlg : public TBaseBallonDlg {
public:
  using TBaseBallonDlg::TBaseBallonDlg;
  TStateClass ClassType() const override { return TStateClass::SelectedAnswerDlg; }
  void BackClick(IBalloonObject*) { FireEvent(evBackToList); }
  void EditClick(IBalloonObject*);
  void RemoveClick(IBalloonObject*) { FireEvent(evRemove); }
  void ReadClick(IBalloonObject*);
  void AttachClick(IBalloonObject*) { FireEvent(evViewAttached); }

protected:
  void Execute() override;
  void Print(IBalloonObject*) override { PrintAnswer(Context->GetSelectedIndex()); }
  void Save(IBalloonObject*) override { SaveAnswer(Context->GetSelectedIndex()); }

private:
  std::shared_ptr<IBalloonHtmlView> answerView_;
};

#endif  // BRIVOLAN_CORE_CONVERSATION_ANSWERDIALOGS_H_

#ifndef BRIVOLAN_CORE_CONVERSATION_SIMPLEDIALOGS_H_
#define BRIVOLAN_CORE_CONVERSATION_SIMPLEDIALOGS_H_

#include <memory>

#include "core/conversation/BaseBallonDlg.h"

// "Have a Question?": the question box and "&Ask".
class TAskQuestionDlg : public TBaseBallonDlg {
public:
  using TBaseBallonDlg::TBaseBallonDlg;
  TStateClass ClassType() const override { return TStateClass::AskQuestionDlg; }

  // Ask: an empty question keeps the balloon; one with an apostrophe is refused; any
  // other is stored with its line breaks as blanks, trimmed, and searched.
  void AskClick(IBalloonObject* sender);

protected:
  void Execute() override;

private:
  std::shared_ptr<IBalloonEdit> questionMemo_;
};

// Refusal of a question holding an apostrophe.
class TApostropheDecectedDlg : public TBaseBallonDlg {
public:
  using TBaseBallonDlg::TBaseBallonDlg;
  TStateClass ClassType() const override { return TStateClass::ApostropheDecectedDlg; }
  void OkClick(IBalloonObject*) { FireEvent(evOk); }

protected:
  void Execute() override;
};

// The end of every failure path: shows the context's error text.
class TErrorDlg : public TBaseBallonDlg {
public:
  using TBaseBallonDlg::TBaseBallonDlg;
  TStateClass ClassType() const override { return TStateClass::ErrorDlg; }
  void OkClick(IBalloonObject*) { FireEvent(evClose); }

protected:
  void Execute() override;
};

// Thanks after teaching.
class TTeachDoneDlg : public TBaseBallonDlg {
public:
  using TBaseBallonDlg::TBaseBallonDlg;
  TStateClass ClassType() const override { return TStateClass::TeachDoneDlg; }
  void OkClick(IBalloonObject*) { FireEvent(evDone); }

protected:
  void Execute() override;
};

// Instead of the thanks when the brain kept nothing: the question has no word it can
// store (only words like "the", or letters outside the code page). OK asks again.
class TNotLearnedDlg : public TBaseBallonDlg {
public:
  using TBaseBallonDlg::TBaseBallonDlg;
  TStateClass ClassType() const override { return TStateClass::NotLearnedDlg; }
  void OkClick(IBalloonObject*) { FireEvent(evOk); }

protected:
  void Execute() override;
};

// "Please confirm" before a question is removed.
class TRemoveConfirmationDlg : public TBaseBallonDlg {
public:
  using TBaseBallonDlg::TBaseBallonDlg;
  TStateClass ClassType() const override { return TStateClass::RemoveConfirmationDlg; }
  void YesClick(IBalloonObject*) { FireEvent(evRemove); }
  void NoClick(IBalloonObject*) { FireEvent(evBack); }

protected:
  void Execute() override;
};

#endif  // BRIVOLAN_CORE_CONVERSATION_SIMPLEDIALOGS_H_

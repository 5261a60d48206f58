/*
 * Runs the plain one-purpose balloons of a conversation: asking a question, refusing an
 * apostrophe, showing an error, thanking after teaching, admitting nothing was learned and
 * confirming a removal. Each Execute fills the balloon with a title, text and buttons, plays an
 * agent animation and pops the balloon up. Each button handler only fires the event that the
 * machine's rules turn into the next state. Only the ask dialog reads and writes the context: it
 * clears the old search result and stores the cleaned question.
 */
#include "core/conversation/SimpleDialogs.h"

#include "core/base/Utils.h"
#include "core/store/ISearchResult.h"

namespace {
// Maximum length passed to the question memo.
constexpr int32_t kQuestionMaxLength = 256;
}

void TAskQuestionDlg::Execute() {
  const std::string title = "Have a Question?";
  // A new question starts without the previous search's result.
  Context->SetSearchResult(nullptr);
  Balloon().AddTitle(title);
  Balloon().AddSpace(kBalloonGap);
  PlayState(TAgentState::asAsk, title);
  Balloon().AddText("Type your Question below and press Ask button", 0);
  questionMemo_ = Balloon().AddMemo(Context->GetQuestion(), kQuestionMaxLength);
  // The previous question is prefilled and fully selected, so typing replaces it and pressing Ask
  // repeats it unchanged.
  questionMemo_->SelectAll();
  Balloon().AddButtons({"&Ask", "&Cancel"}, {Handler(&TAskQuestionDlg::AskClick),
                                             Handler(&TAskQuestionDlg::CancelClick)});
  Balloon().GetForm()->SetActiveControl(questionMemo_.get());
  Balloon().Popup();
}

void TAskQuestionDlg::AskClick(IBalloonObject*) {
  const std::string text = questionMemo_->GetText();
  // Whitespace-only text counts as empty: focus returns to the memo and no event fires.
  if (Trim(text).empty()) {
    Balloon().GetForm()->SetActiveControl(questionMemo_.get());
    return;
  }
  // Checked on the raw text before anything is stored, so the context keeps the previous question
  // when the apostrophe dialog follows.
  if (text.find('\'') != std::string::npos) {
    FireEvent(evApostrophe);
    return;
  }
  Context->SetQuestion(Trim(RemoveLineBreaks(text)));
  FireEvent(evAsk);
}

void TApostropheDecectedDlg::Execute() {
  const std::string title = "Oh.. It's complicated for me";
  Balloon().AddTitle(title);
  Balloon().AddSpace(kBalloonGap);
  Balloon().AddText("Please, don't use apostrophe in your Question.", 0);
  Balloon().AddText(
      "For example change \"What's Handuras?\" into \"What is Handuras?\" Or \"Who is "
      "America's president?\" into \"Who is the president of America?\"",
      0);
  Balloon().AddSpace(kBalloonGap);
  Balloon().AddButtons({"&OK"}, {Handler(&TApostropheDecectedDlg::OkClick)});
  PlayState(TAgentState::asFail, title);
  Balloon().Popup();
}

void TErrorDlg::Execute() {
  const std::string title = "Oops... Failed...";
  Balloon().AddTitle(title);
  Balloon().AddSpace(kBalloonGap);
  Balloon().AddText(
      "Sorry, an internal error has occured. Please, send report to technical support.", 0);
  Balloon().AddDivider();
  // Shows the failure message the machine stored in the context before firing evError.
  Balloon().AddText(Context->GetErrorText(), 0);
  Balloon().AddDivider();
  Balloon().AddSpace(kBalloonGap);
  Balloon().AddButtons({"&OK"}, {Handler(&TErrorDlg::OkClick)});
  PlayState(TAgentState::asFail, title);
  Balloon().Popup();
}

void TTeachDoneDlg::Execute() {
  const std::string title = "Thanks! I got it!";
  Balloon().AddSpace(kBalloonGap);
  Balloon().AddTitle(title);
  Balloon().AddSpace(kBalloonGap);
  Balloon().AddButtons({"&OK"}, {Handler(&TTeachDoneDlg::OkClick)});
  // The only dialog here that plays the initial state rather than ask or fail.
  PlayState(TAgentState::asInitial, title);
  Balloon().Popup();
}

void TNotLearnedDlg::Execute() {
  const std::string title = "Sorry, I can't learn it!";
  Balloon().AddTitle(title);
  Balloon().AddSpace(kBalloonGap);
  Balloon().AddText(
      "There is no word in your Question I could keep in my Brain: words like \"is\" or "
      "\"the\" and letters of other alphabets don't count. Please, ask it in other words.",
      0);
  Balloon().AddSpace(kBalloonGap);
  Balloon().AddButtons({"&OK"}, {Handler(&TNotLearnedDlg::OkClick)});
  PlayState(TAgentState::asFail, title);
  Balloon().Popup();
}

void TRemoveConfirmationDlg::Execute() {
  const std::string title = "Please confirm";
  PlayState(TAgentState::asAsk, title);
  Balloon().AddTitle(title);
  Balloon().AddSpace(kBalloonGap);
  Balloon().AddText("Do you really want to remove this Question out of my Brain?", 0);
  Balloon().AddSpace(kBalloonGap);
  Balloon().AddButtons({"&Yes", "&No"}, {Handler(&TRemoveConfirmationDlg::YesClick),
                                         Handler(&TRemoveConfirmationDlg::NoClick)});
  Balloon().Popup();
}

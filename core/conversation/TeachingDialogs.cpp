/*
 * Runs the balloons where the user types an answer to teach: entering a new answer, editing an
 * existing one, and refusing disallowed tags. The teaching dialogs share TTeachingParts, which
 * holds the answer memo, its label and the URL. It also listens on a mailslot whose browser
 * messages replace the memo text and the URL. OK and Attach copy the trimmed answer and the URL
 * into the context before firing their event, so the next state reads them from there.
 */
#include "core/conversation/TeachingDialogs.h"

#include <exception>

#include "core/base/Utils.h"
#include "core/conversation/AnswerTags.h"
#include "core/mailslot/MailslotMessage.h"

void TTeachingParts::OpenMailslot(const TConversationPorts& ports,
                                  IMailslotServer::THandler handler) {
  // Any exception while creating, wiring or opening the server is swallowed; if Open fails,
  // Mailslot still holds the unopened server.
  try {
    Mailslot = ports.NewMailslotServer(kBrowserMailslotName);
    Mailslot->SetOnMessage(std::move(handler));
    Mailslot->Open();
  } catch (const std::exception&) {
    // Works without browser text.
  }
}

void TTeachingParts::MailslotMessage(const std::string& text, bool cut) {
  TBrowserText message = SplitBrowserText(text);
  URL = message.Address;
  if (AnswerMemo) AnswerMemo->SetText(message.Text);
  // The label switches to the cut caption for a cut message and back to the dialog's own caption
  // otherwise.
  if (AnswerLabel) AnswerLabel->SetText(cut ? kCutAnswerCaption : AnswerCaption);
}

// The mailslot's handler runs on the user-interface thread and the server is freed
// first in the destructor, so it may refer to the dialog directly.
TTeachingDlg::TTeachingDlg(std::shared_ptr<IStateContext> context,
                           std::shared_ptr<const TConversationPorts> ports)
    : TBaseBallonDlg(std::move(context), std::move(ports)) {
  // Starts from the context's URL, so a URL taken earlier stays until a browser message replaces
  // it.
  parts_.URL = Context->GetURL();
  parts_.OpenMailslot(Ports(),
                      [this](const std::string& text, bool cut) { MailslotMessage(text, cut); });
}

TTeachingDlg::~TTeachingDlg() { parts_.Mailslot.reset(); }

void TTeachingDlg::OkClick(IBalloonObject*) {
  // A missing memo reads as empty text, so OK then only calls EmptyAnswer.
  const std::string answer = Trim(parts_.AnswerMemo ? parts_.AnswerMemo->GetText() : "");
  if (answer.empty()) return EmptyAnswer();
  Context->SetAnswer(answer);
  Context->SetURL(parts_.URL);
  // The answer and URL are stored before the tag check, so they are also in the context on the
  // evInvalidTag path.
  FireEvent(CheckAnswerTags(answer) ? evOk : evInvalidTag);
}

void TTeachingDlg::AttachClick(IBalloonObject*) {
  // Unlike OK, this stores an empty answer too and checks no tags before firing evAttach.
  Context->SetAnswer(Trim(parts_.AnswerMemo ? parts_.AnswerMemo->GetText() : ""));
  Context->SetURL(parts_.URL);
  FireEvent(evAttach);
}

void TAnswerInputDlg::Execute() {
  const std::string title = "I'm ready to learn";
  Balloon().AddTitle(title);
  Balloon().AddSpace(kBalloonGap);
  Balloon().AddText("Your Question:", fsBold);
  Balloon().AddText(Context->GetQuestion(), 0);
  Balloon().AddSpace(kBalloonGap);
  parts_.AnswerCaption = "Answer:";
  parts_.AnswerLabel = Balloon().AddText(parts_.AnswerCaption, fsBold);
  parts_.AnswerMemo = Balloon().AddMemo("", kAnswerMaxLength);
  parts_.AnswerMemo->SetText(Context->GetAnswer());
  Balloon().AddSpace(kBalloonGap);
  // Without the teach right, the memo is disabled and Cancel is the only button.
  const bool mayTeach = HasRight(TAgentPermission::apTeachAgent);
  parts_.AnswerMemo->SetEnabled(mayTeach);
  if (mayTeach) {
    Balloon().AddButtons(
        {"&OK", "&Web Search", "&Attach", "&Cancel"},
        {Handler(&TAnswerInputDlg::OkClick), Handler(&TAnswerInputDlg::WebSearchClick),
         Handler(&TAnswerInputDlg::AttachClick), Handler(&TAnswerInputDlg::CancelClick)});
  } else {
    Balloon().AddButtons({"&Cancel"}, {Handler(&TAnswerInputDlg::CancelClick)});
  }
  PlayState(TAgentState::asThink, title);
  Balloon().Popup();
}

void TAnswerInputDlg::EmptyAnswer() {
  if (parts_.AnswerMemo) Balloon().GetForm()->SetActiveControl(parts_.AnswerMemo.get());
}

void TAnswerEditDlg::Execute() {
  const std::string title1 = "Want to change the Answer?";
  const std::string title2 = "I'm ready to learn!";
  Balloon().AddTitle(title1);
  Balloon().AddTitle(title2);
  Balloon().AddSpace(kBalloonGap);
  Balloon().AddText("Question:", fsBold);
  Balloon().AddText(Context->GetQuestion(), 0);
  parts_.AnswerCaption = "Answer to edit:";
  parts_.AnswerLabel = Balloon().AddText(parts_.AnswerCaption, fsBold);
  parts_.AnswerMemo = Balloon().AddMemo(Context->GetAnswer(), kAnswerMaxLength);
  Balloon().AddSpace(kBalloonGap);
  Balloon().AddButtons(
      {"&OK", "&Cancel", "&Web Search", "&Attach"},
      {Handler(&TAnswerEditDlg::OkClick), Handler(&TAnswerEditDlg::CancelClick),
       Handler(&TAnswerEditDlg::WebSearchClick), Handler(&TAnswerEditDlg::AttachClick)});
  // Both titles are added to the balloon, and the animation gets them joined into one text.
  PlayState(TAgentState::asAsk, title1 + title2);
  Balloon().Popup();
}

void TInvalidTagDlg::Execute() {
  const std::string title = "Oops... Inadmissible tag detected";
  const std::string list = AllowedAnswerTagsText();
  Balloon().AddTitle(title);
  Balloon().AddSpace(kBalloonGap);
  Balloon().AddText("Only following HTML tags allowed in the Answer:", 0);
  Balloon().AddDivider();
  Balloon().AddText(list, 0);
  Balloon().AddDivider();
  Balloon().AddSpace(kBalloonGap);
  Balloon().AddButtons({"&OK"}, {Handler(&TInvalidTagDlg::OkClick)});
  PlayState(TAgentState::asFail, title);
  Balloon().Popup();
}

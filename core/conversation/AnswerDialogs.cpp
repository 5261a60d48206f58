/*
 * Builds the balloons that present search results: the single found answer, a paged list of found
 * questions, and the answer chosen from that list. Each Execute fills the balloon with a title,
 * texts, an HTML view of the answer, print and save menu items, and a button row shaped by the
 * agent's rights and muteness. It then plays the success mood and pops the balloon up. Button
 * handlers write the selection, page or editing fields into the shared context and fire the event
 * that moves the conversation on.
 */
#include "core/conversation/AnswerDialogs.h"

#include <string>
#include <vector>

#include "core/base/Exception.h"
#include "core/speech/SpeechWrapper.h"
#include "core/store/ISearchResult.h"

namespace {

// Extra width of the chosen-answer balloon.
constexpr int32_t kSelectedExtraWidth = 20;

// Every dialog here needs a search result, so a missing one throws before any balloon content is
// added.
std::shared_ptr<ISearchResult> Result(IStateContext& context) {
  auto result = context.GetSearchResult();
  if (!result) throw Exception("There is no search result to show");
  return result;
}

// Copies the row into the conversation for the answer-editing balloon.
void CopyRowForEdit(IStateContext& context, int32_t row) {
  auto result = Result(context);
  context.SetAnswer(result->Answer(row));
  context.SetLinks(result->Links(row));
  context.SetURL(result->URL(row));
}

void Speak(const TConversationPorts& ports, const std::shared_ptr<IBalloonHtmlView>& view) {
  // Speaks the view's inner text, so markup is not read aloud. Nothing happens while the view has
  // not been created yet.
  if (view) ports.SpeechWrapper()->Speak(view->GetInnerText());
}

// Captions and handlers are kept in two parallel vectors in the order added, the shape AddButtons
// takes. Add keeps both vectors the same length.
struct TButtonRow {
  std::vector<std::string> Captions;
  std::vector<TNotifyEvent> Handlers;
  void Add(const char* caption, TNotifyEvent handler) {
    Captions.push_back(caption);
    Handlers.push_back(std::move(handler));
  }
};

}  // namespace

void TAnswerDlg::Execute() {
  const std::string title = "I've found the Answer!";
  auto result = Result(*Context);
  Balloon().AddTitle(title);
  Balloon().AddSpace(kBalloonGap);
  Balloon().AddText("Question:", fsBold);
  // This dialog always shows row 0.
  Balloon().AddText(result->Question(0), 0);
  Balloon().AddText("Answer:", fsBold);
  answerView_ = Balloon().AddHtml(result->Answer(0));
  Balloon().AddSpace(kBalloonGap);
  // Print and Save stay in the menu but are disabled without the print-and-save right.
  const bool mayPrint = HasRight(TAgentPermission::apPrintAndSave);
  Balloon().AddMenuItem("Print Answer", Handler(&TAnswerDlg::Print))->SetEnabled(mayPrint);
  Balloon().AddMenuItem("Save Answer", Handler(&TAnswerDlg::Save))->SetEnabled(mayPrint);
  TButtonRow row;
  row.Add("&OK", Handler(&TAnswerDlg::OkClick));
  // Edit and Remove appear only with the right to change knowledge. Read appears only when the
  // agent is not mute, and Attach only when the row has linked files.
  if (HasRight(TAgentPermission::apChangeKnowledge)) {
    row.Add("&Edit", Handler(&TAnswerDlg::EditClick));
    row.Add("&Remove", Handler(&TAnswerDlg::RemoveClick));
  }
  if (!IsAgentMute()) row.Add("Rea&d", Handler(&TAnswerDlg::ReadClick));
  if (!result->Links(0).empty()) row.Add("&Attach", Handler(&TAnswerDlg::AttachClick));
  Balloon().AddButtons(row.Captions, row.Handlers);
  PlayState(TAgentState::asSuccess, title);
  Balloon().Popup();
}

void TAnswerDlg::EditClick(IBalloonObject*) {
  // The selected index was set to 0 by TFindAnswerAct, which matches the row this dialog shows.
  CopyRowForEdit(*Context, Context->GetSelectedIndex());
  FireEvent(evEdit);
}

void TAnswerDlg::ReadClick(IBalloonObject*) { Speak(Ports(), answerView_); }

void TAnswerListDlg::Execute() {
  const std::string title = "I've found the following Questions!";
  auto result = Result(*Context);
  const int32_t n = result->Count();
  const int32_t page = Context->GetListPage();
  Balloon().AddTitle(title);
  Balloon().AddSpace(kBalloonGap);
  Balloon().AddText("Choose the Question you want in the Questions list", 0);
  Balloon().AddDivider();
  // Shows rows page*5 through page*5+4, cut off at n-1. Example: with n=12, page 2 shows rows 10
  // and 11.
  for (int32_t r = page * AnswerListPageSize;
       r < page * AnswerListPageSize + AnswerListPageSize && r <= n - 1; ++r) {
    // A negative page would give negative rows, and those are skipped.
    if (r < 0) continue;
    // The row is kept as the link's tag, which QuestionClick reads back.
    Balloon().AddLink(result->Question(r), Handler(&TAnswerListDlg::QuestionClick))->SetTag(r);
    Balloon().AddDivider();
  }
  Balloon().AddSpace(kBalloonGap);
  const bool mayPrint = HasRight(TAgentPermission::apPrintAndSave);
  Balloon().AddMenuItem("Print Answer", Handler(&TAnswerListDlg::Print))->SetEnabled(mayPrint);
  Balloon().AddMenuItem("Save Answer", Handler(&TAnswerListDlg::Save))->SetEnabled(mayPrint);
  auto buttons = Balloon().AddButtons(
      {"< &Back", "&Next >", "&Cancel"},
      {Handler(&TAnswerListDlg::BackClick), Handler(&TAnswerListDlg::NextClick),
       Handler(&TAnswerListDlg::CancelClick)});
  // Example: n=12 gives lastPage (12-1)/5 = 2, while n=0 gives 0, so Next is disabled.
  const int32_t lastPage = n > 0 ? (n - 1) / AnswerListPageSize : 0;
  // Back and Next are enabled or disabled only when AddButtons returned all three buttons.
  if (buttons.size() == 3) {
    buttons[0]->SetEnabled(page > 0);
    buttons[1]->SetEnabled(page < lastPage);
  }
  PlayState(TAgentState::asSuccess, title);
  Balloon().Popup();
}

void TAnswerListDlg::QuestionClick(IBalloonObject* sender) {
  // A sender that is not an IBalloonLabel is ignored.
  if (!dynamic_cast<IBalloonLabel*>(sender)) return;
  Context->SetSelectedIndex(sender->GetTag());
  FireEvent(evSelect);
}

void TAnswerListDlg::BackClick(IBalloonObject*) {
  // The page is stored before the event fires, so whichever state handles evListBack finds it in
  // the context. Back is disabled on page 0, so it is not offered there.
  Context->SetListPage(Context->GetListPage() - 1);
  FireEvent(evListBack);
}

void TAnswerListDlg::NextClick(IBalloonObject*) {
  Context->SetListPage(Context->GetListPage() + 1);
  FireEvent(evListNext);
}

void TSelectedAnswerDlg::Execute() {
  const std::string title = "Here it is!";
  auto result = Result(*Context);
  const int32_t s = Context->GetSelectedIndex();
  auto* form = Balloon().GetForm();
  form->SetWidth(form->GetWidth() + kSelectedExtraWidth);
  Balloon().AddTitle(title);
  Balloon().AddSpace(kBalloonGap);
  Balloon().AddText("To change the Answer press Edit. Click Back to return to the Questions list.",
                    0);
  Balloon().AddText("Question:", fsBold);
  Balloon().AddText(result->Question(s), 0);
  Balloon().AddText("Answer:", fsBold);
  answerView_ = Balloon().AddHtml(result->Answer(s));
  Balloon().AddSpace(kBalloonGap);
  const bool mayPrint = HasRight(TAgentPermission::apPrintAndSave);
  Balloon().AddMenuItem("Print Answer", Handler(&TSelectedAnswerDlg::Print))->SetEnabled(mayPrint);
  Balloon().AddMenuItem("Save Answer", Handler(&TSelectedAnswerDlg::Save))->SetEnabled(mayPrint);
  TButtonRow row;
  row.Add("&Back", Handler(&TSelectedAnswerDlg::BackClick));
  if (HasRight(TAgentPermission::apChangeKnowledge)) {
    row.Add("&Edit", Handler(&TSelectedAnswerDlg::EditClick));
    row.Add("&Remove", Handler(&TSelectedAnswerDlg::RemoveClick));
  }
  // Cancel is always offered. Attach comes last and appears only when the chosen row has links.
  if (!IsAgentMute()) row.Add("Rea&d", Handler(&TSelectedAnswerDlg::ReadClick));
  row.Add("&Cancel", Handler(&TSelectedAnswerDlg::CancelClick));
  if (!result->Links(s).empty()) row.Add("&Attach", Handler(&TSelectedAnswerDlg::AttachClick));
  Balloon().AddButtons(row.Captions, row.Handlers);
  PlayState(TAgentState::asSuccess, title);
  Balloon().Popup();
}

void TSelectedAnswerDlg::EditClick(IBalloonObject*) {
  // Copies row s, the row this dialog shows.
  CopyRowForEdit(*Context, Context->GetSelectedIndex());
  FireEvent(evEdit);
}

void TSelectedAnswerDlg::ReadClick(IBalloonObject*) { Speak(Ports(), answerView_); }

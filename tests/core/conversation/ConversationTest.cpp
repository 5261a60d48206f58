/*
 * Drives the conversation state machine through scripted steps and checks each balloon it builds,
 * the moods it plays, what the brain stores and what the shell and mailslot fakes record. Each Run
 * step names an action (start, type, click, link, tick, pick, select, mail, mailcut, close) and
 * the state expected afterwards. A step may also give the expected button captions, where a
 * bracketed caption marks a disabled button. Teach puts rows straight into the brain, whose
 * Contents read back as question=answer, then " @" and the address, then " +" and the quoted file
 * list. Balloon, Built and LastMood read the results of the latest step, so each check must follow
 * the step it concerns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/conversation/IStateWindow.h"
#include "core/conversation/TeachingDialogs.h"
#include "tests/core/conversation/ConversationHarness.h"

namespace {

using Strings = std::vector<std::string>;

// A single hit goes straight to the answer balloon. OK from there reopens the ask balloon with the
// last question typed and all selected, and it forgets the search result.
TEST_F(ConversationTest, AskOneHitShowsTheAnswerAndOkReturnsWithTheLastQuestion) {
  // The answer is stored with HTML, so it must reach the balloon through AddHtml unchanged, markup
  // included.
  Teach("What is love", "Baby <b>don't</b> hurt me");
  Run({
      {"start", "TAskQuestionDlg", "&Ask,&Cancel"},
      {"type:what is love", "TAskQuestionDlg", ""},
      {"click:&Ask", "TAnswerDlg", "&OK,&Edit,&Remove,Rea&d"},
  });
  // The whole build is checked in order. The question is shown as typed, in lower case, not as
  // stored, and the two menu items are added before the buttons.
  EXPECT_EQ(
      Balloon()->CallTexts(),
      (Strings{"SetOnClose(handler)", "SetAnchorRect(100, 100, 128, 128)",
               "AddTitle(I've found the Answer!)", "AddSpace(12)", "AddText(Question:, 1)",
               "AddText(What is love, 0)", "AddText(Answer:, 1)",
               "AddHtml(Baby <b>don't</b> hurt me)", "AddSpace(12)", "AddMenuItem(Print Answer)",
               "AddMenuItem(Save Answer)", "AddButtons(&OK|&Edit|&Remove|Rea&d)", "Popup()"}));
  // The balloon's menu gets a separator and a Close item after the two answer items.
  EXPECT_EQ(Balloon()->MenuCaptions(), (Strings{"Print Answer", "Save Answer", "-", "Close"}));
  // Three moods are played in order: the ask balloon's, an empty Think while searching, then
  // success.
  EXPECT_EQ(character_->Log,
            (Strings{"Ask: Have a Question?", "Think: ", "Success: I've found the Answer!"}));
  // OK returns to the ask state rather than to an empty start.
  Run({{"click:&OK", "TAskQuestionDlg", "&Ask,&Cancel"}});
  auto memo = Balloon()->ControlsOf<TRecordedEdit>().at(0);
  EXPECT_EQ(memo->GetText(), "what is love");
  EXPECT_TRUE(memo->AllSelected);
  EXPECT_EQ(machine_->GetContext()->GetSearchResult(), nullptr) << "the earlier hits are dropped";
}

// Twelve hits make pages of five, holding tags 0-4, 5-9 and 10-11. Choosing topic g (tag 6) and
// then Back lands on page 6 / 5 = 1, the second page, not the first.
TEST_F(ConversationTest, TwelveHitsArePagedFiveFiveTwoAndBackFromAChosenRowReturnsToItsPage) {
  // Topics a to l get answers 0 to 11, in the order the list shows them.
  for (int i = 0; i < 12; ++i)
    Teach("topic " + std::string(1, char('a' + i)), "answer " + std::to_string(i));
  // Reads only the Link labels, as text#tag, so each tag shows the index into the whole hit list
  // rather than the row on the page.
  auto links = [this] {
    Strings out;
    for (auto& l : Balloon()->ControlsOf<TRecordedLabel>())
      if (l->Kind() == "Link") out.push_back(l->GetText() + "#" + std::to_string(l->GetTag()));
    return out;
  };
  // On the first page Back is disabled, and on the last page Next is.
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:topic", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerListDlg", "[< &Back],&Next >,&Cancel"}});
  EXPECT_EQ(links(), (Strings{"topic a#0", "topic b#1", "topic c#2", "topic d#3", "topic e#4"}));
  EXPECT_EQ(LastMood(), "Success: I've found the following Questions!");
  Run({{"click:&Next >", "TAnswerListDlg", "< &Back,&Next >,&Cancel"}});
  EXPECT_EQ(links(), (Strings{"topic f#5", "topic g#6", "topic h#7", "topic i#8", "topic j#9"}));
  Run({{"click:&Next >", "TAnswerListDlg", "< &Back,[&Next >],&Cancel"}});
  EXPECT_EQ(links(), (Strings{"topic k#10", "topic l#11"}));
  // From the last page, Back shows the middle page again before the link is chosen.
  Run({{"click:< &Back", "TAnswerListDlg", "< &Back,&Next >,&Cancel"},
       {"link:topic g", "TSelectedAnswerDlg", "&Back,&Edit,&Remove,Rea&d,&Cancel"}});
  // The selected index is the hit's place in the whole list (6), not its row on page two (1).
  EXPECT_EQ(machine_->GetContext()->GetSelectedIndex(), 6);
  // The selected-answer balloon widens its form first, so SetWidth is the first recorded build
  // call.
  EXPECT_EQ(Balloon()->Form().GetWidth(), 402) << "20 pixels wider";
  EXPECT_EQ(Built(), (Strings{"Form.SetWidth(402)", "AddTitle(Here it is!)", "AddSpace(12)",
                              "AddText(To change the Answer press Edit. Click Back to return to "
                              "the Questions list., 0)",
                              "AddText(Question:, 1)", "AddText(topic g, 0)", "AddText(Answer:, 1)",
                              "AddHtml(answer 6)", "AddSpace(12)", "AddMenuItem(Print Answer)",
                              "AddMenuItem(Save Answer)",
                              "AddButtons(&Back|&Edit|&Remove|Rea&d|&Cancel)", "Popup()"}));
  // Back from the chosen answer returns to the page that holds tag 6, not to the last page viewed.
  Run({{"click:&Back", "TAnswerListDlg", "< &Back,&Next >,&Cancel"}});
  EXPECT_EQ(links(), (Strings{"topic f#5", "topic g#6", "topic h#7", "topic i#8", "topic j#9"}));
  // Cancel ends the conversation and leaves no state.
  Run({{"click:&Cancel", "none", ""}});
}

// Two hits and exactly five hits both fit on one page, so five hits do not enable Next.
TEST_F(ConversationTest, FewHitsMakeOnePageWithBothPagingButtonsDisabled) {
  for (int n : {2, 5}) {
    SCOPED_TRACE(n);
    // Rows are cleared so the second round sees five hits, not seven.
    brain_->Rows.clear();
    for (int i = 0; i < n; ++i) Teach("thing " + std::to_string(i), "x");
    Run({{"start", "TAskQuestionDlg", ""},
         {"type:thing", "TAskQuestionDlg", ""},
         {"click:&Ask", "TAnswerListDlg", "[< &Back],[&Next >],&Cancel"},
         {"close", "none", ""}});
  }
}

// Spaces around the question and the answer are trimmed before both are stored. After the thanks,
// the stored question comes back in the ask box.
TEST_F(ConversationTest, NotFoundThenTeachSaveThanksAndTheAskBalloonShowsTheQuestion) {
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:  How old are you?  ", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerNotFoundDlg", "&Teach,&Web Search,&Cancel"}});
  EXPECT_EQ(LastMood(), "Fail: Oops... don't know the Answer.");
  Run({{"click:&Teach", "TAnswerInputDlg", "&OK,&Web Search,&Attach,&Cancel"}});
  EXPECT_EQ(LastMood(), "Think: I'm ready to learn");
  Run({{"type:  <b>Ten</b> years  ", "TAnswerInputDlg", ""},
       {"click:&OK", "TTeachDoneDlg", "&OK"}});
  // Both sides are trimmed, and the HTML in the answer is kept.
  EXPECT_EQ(brain_->Contents(), Strings{"How old are you?=<b>Ten</b> years"});
  EXPECT_EQ(LastMood(), "Initial: Thanks! I got it!");
  // The thanks balloon starts with a space before its title, unlike the other balloons checked
  // here.
  EXPECT_EQ(Built(), (Strings{"AddSpace(12)", "AddTitle(Thanks! I got it!)", "AddSpace(12)",
                              "AddButtons(&OK)", "Popup()"}));
  Run({{"click:&OK", "TAskQuestionDlg", "&Ask,&Cancel"}});
  EXPECT_EQ(Balloon()->ControlsOf<TRecordedEdit>().at(0)->GetText(), "How old are you?");
  // Asking the just-taught question now finds it as a single hit.
  Run({{"click:&Ask", "TAnswerDlg", ""}});
}

// Teaching a question with no word the brain can keep ends in TNotLearnedDlg with nothing stored.
// The question then comes back for rewording.
TEST_F(ConversationTest, AQuestionWithoutAWordToStoreIsNotThankedForAndAsksAgain) {
  // Letters the code page lacks reach the ask box as question marks.
  const std::string question = "??? ????? ????";
  Run({{"start", "TAskQuestionDlg", ""}});
  Balloon()->ControlsOf<TRecordedEdit>().at(0)->SetText(question);
  Run({{"click:&Ask", "TAnswerNotFoundDlg", ""},
       {"click:&Teach", "TAnswerInputDlg", ""},
       {"type:Water", "TAnswerInputDlg", ""},
       {"click:&OK", "TNotLearnedDlg", "&OK"}});
  // No row is added, even though an answer was given.
  EXPECT_TRUE(brain_->Rows.empty());
  EXPECT_EQ(Built(), (Strings{"AddTitle(Sorry, I can't learn it!)", "AddSpace(12)",
                              "AddText(There is no word in your Question I could keep in my "
                              "Brain: words like \"is\" or \"the\" and letters of other "
                              "alphabets don't count. Please, ask it in other words., 0)",
                              "AddSpace(12)", "AddButtons(&OK)", "Popup()"}));
  EXPECT_EQ(LastMood(), "Fail: Sorry, I can't learn it!");
  // OK puts the same question back in the ask box, all selected.
  Run({{"click:&OK", "TAskQuestionDlg", "&Ask,&Cancel"}});
  auto memo = Balloon()->ControlsOf<TRecordedEdit>().at(0);
  EXPECT_EQ(memo->GetText(), question) << "to be asked in other words";
  EXPECT_TRUE(memo->AllSelected);
  // Asking the same question again gives the same refusal, because nothing was learned in between.
  Run({{"click:&Ask", "TAnswerNotFoundDlg", ""},
       {"click:&Teach", "TAnswerInputDlg", ""},
       {"type:Water", "TAnswerInputDlg", ""},
       {"click:&OK", "TNotLearnedDlg", ""},
       {"close", "none", ""}});
}

// An answer of only spaces and line breaks is ignored. OK leaves the very same balloon open and
// the brain empty.
TEST_F(ConversationTest, AnEmptyAnswerKeepsTheTeachingBalloonAndFocusesItsBox) {
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:unknown", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerNotFoundDlg", ""},
       {"click:&Teach", "TAnswerInputDlg", ""},
       {"type: \r\n ", "TAnswerInputDlg", ""}});
  auto balloon = Balloon();
  // SetText makes sure the box holds exactly the blank text, line breaks included, when OK is
  // clicked.
  Balloon()->ControlsOf<TRecordedEdit>().at(0)->SetText(" \r\n ");
  Run({{"click:&OK", "TAnswerInputDlg", ""}});
  // Pointer equality shows that no new balloon was built.
  EXPECT_EQ(Balloon(), balloon);
  EXPECT_TRUE(brain_->Rows.empty());
}

// Edits are stored under the hit's own question, not the words typed to find it. They also keep
// the hit's address and attached files.
TEST_F(ConversationTest, EditingStoresUnderTheHitsQuestionAfterOneHitAndAfterAListChoice) {
  // Teach's third and fourth arguments are the address and the quoted file list.
  Teach("What is love", "old", "http://a.example/", "\"c:\\x.txt\"");
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:love", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerDlg", "&OK,&Edit,&Remove,Rea&d,&Attach"},
       {"click:&Edit", "TAnswerEditDlg", "&OK,&Cancel,&Web Search,&Attach"}});
  // Both titles are played as one mood, joined without a space.
  EXPECT_EQ(LastMood(), "Ask: Want to change the Answer?I'm ready to learn!");
  // The balloon shows the typed question, love, but the save below goes to What is love. The
  // answer memo is built with 409600 as its second argument.
  EXPECT_EQ(Built(),
            (Strings{"AddTitle(Want to change the Answer?)", "AddTitle(I'm ready to learn!)",
                     "AddSpace(12)", "AddText(Question:, 1)", "AddText(love, 0)",
                     "AddText(Answer to edit:, 1)", "AddMemo(old, 409600)", "AddSpace(12)",
                     "AddButtons(&OK|&Cancel|&Web Search|&Attach)", "Popup()"}));
  Run({{"type:new", "TAnswerEditDlg", ""}, {"click:&OK", "TTeachDoneDlg", ""}});
  // The typed text replaces old, while the address and the file list are kept.
  EXPECT_EQ(brain_->Contents(), Strings{"What is love=new @http://a.example/ +\"c:\\x.txt\""});

  // The brain is emptied under the still-open thanks balloon, so the next ask finds only the two
  // new rows.
  brain_->Rows.clear();
  Teach("love one", "1");
  Teach("love two", "2");
  // OK on the thanks balloon reopens the ask box with love in it, which now matches both rows.
  Run({{"click:&OK", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerListDlg", ""},
       {"link:love two", "TSelectedAnswerDlg", ""},
       {"click:&Edit", "TAnswerEditDlg", ""},
       {"type:changed", "TAnswerEditDlg", ""},
       {"click:&OK", "TTeachDoneDlg", ""}});
  // Only the chosen row changes.
  EXPECT_EQ(brain_->Contents(), (Strings{"love one=1", "love two=changed"}));
}

// After a removal, the dialog follows the remaining hits: none goes to the ask box, two go to the
// list, and one goes to the answer balloon.
TEST_F(ConversationTest, RemovingTheOnlyHitAndOneOfSeveral) {
  Teach("only question", "a");
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:only", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerDlg", ""},
       {"click:&Remove", "TRemoveConfirmationDlg", "&Yes,&No"}});
  EXPECT_EQ(Built(),
            (Strings{"AddTitle(Please confirm)", "AddSpace(12)",
                     "AddText(Do you really want to remove this Question out of my Brain?, 0)",
                     "AddSpace(12)", "AddButtons(&Yes|&No)", "Popup()"}));
  EXPECT_EQ(LastMood(), "Ask: Please confirm");
  // No returns to the balloon that asked, and only Yes removes the row.
  Run({{"click:&No", "TAnswerDlg", ""},
       {"click:&Remove", "TRemoveConfirmationDlg", ""},
       {"click:&Yes", "TAskQuestionDlg", ""}});
  EXPECT_TRUE(brain_->Rows.empty());

  Teach("many a", "1");
  Teach("many b", "2");
  Teach("many c", "3");
  // The ask box is still open after the removal, so typing goes on from there.
  Run({{"type:many", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerListDlg", ""},
       {"link:many b", "TSelectedAnswerDlg", ""},
       {"click:&Remove", "TRemoveConfirmationDlg", ""},
       {"click:&No", "TSelectedAnswerDlg", ""},
       {"click:&Remove", "TRemoveConfirmationDlg", ""},
       {"click:&Yes", "TAnswerListDlg", ""}});
  // Of the three rows, only many b is gone, and the list is shown again for the two left.
  EXPECT_EQ(brain_->Contents(), (Strings{"many a=1", "many c=3"}));
  // Only one hit is left after this removal, so the answer balloon opens instead of a one-row
  // list.
  Run({{"link:many a", "TSelectedAnswerDlg", ""},
       {"click:&Remove", "TRemoveConfirmationDlg", ""},
       {"click:&Yes", "TAnswerDlg", ""}});
  EXPECT_EQ(brain_->Contents(), Strings{"many c=3"});
}

// The All box ticks or unticks every engine box, while ticking an engine box leaves the All box as
// it is. Cancel and OK both lead to the teaching balloon.
TEST_F(ConversationTest, WebSearchChoiceWithItsAllBoxCancelAndOk) {
  // Gives one character per check box in build order: x for ticked, - for not, with the All box
  // last.
  auto ticks = [this] {
    std::string out;
    for (auto& b : Balloon()->ControlsOf<TRecordedCheckBox>()) out += b->GetChecked() ? "x" : "-";
    return out;
  };
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:what is 1+1?", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerNotFoundDlg", ""},
       {"click:&Web Search", "TChoiceWSEDlg", "&OK,&Cancel"}});
  // There is one box per configured engine, then a divider and the All box, all unticked.
  EXPECT_EQ(Built(), (Strings{"AddTitle(Where would you like to search?)", "AddSpace(12)",
                              "AddCheckBox(Google, false)", "AddCheckBox(AltaVista, false)",
                              "AddDivider()", "AddCheckBox(All search engines, false)",
                              "AddSpace(12)", "AddButtons(&OK|&Cancel)", "Popup()"}));
  EXPECT_EQ(LastMood(), "Ask: Where would you like to search?");
  Run({{"tick:Google", "TChoiceWSEDlg", ""}, {"tick:AltaVista", "TChoiceWSEDlg", ""}});
  EXPECT_EQ(ticks(), "xx-");
  Run({{"tick:All search engines", "TChoiceWSEDlg", ""}});
  EXPECT_EQ(ticks(), "xxx");
  Run({{"tick:All search engines", "TChoiceWSEDlg", ""}});
  EXPECT_EQ(ticks(), "---");
  Run({{"tick:Google", "TChoiceWSEDlg", ""}});
  EXPECT_EQ(ticks(), "x--") << "an engine box leaves the All box alone";
  // Cancel drops the ticks, and Web Search then builds a new choice.
  Run({{"click:&Cancel", "TAnswerInputDlg", ""}, {"click:&Web Search", "TChoiceWSEDlg", ""}});
  EXPECT_EQ(ticks(), "---") << "a new choice starts unticked";
  // OK with nothing ticked opens nothing and stores one false per engine.
  Run({{"click:&OK", "TAnswerInputDlg", ""}});
  EXPECT_TRUE(shell_->Opened.empty());
  EXPECT_EQ(machine_->GetContext()->GetEngineChoice(), (std::vector<bool>{false, false}));
  // Ticking All selects both engines, and each is opened in turn.
  Run({{"click:&Web Search", "TChoiceWSEDlg", ""},
       {"tick:All search engines", "TChoiceWSEDlg", ""},
       {"click:&OK", "TAnswerInputDlg", ""}});
  // The question is percent-encoded into each engine's URL: space becomes %20, + becomes %2B and ?
  // becomes %3F. Each open is recorded with open before the URL and 1 after it.
  EXPECT_EQ(shell_->Opened,
            (Strings{"open http://www.google.com/search?q=what%20is%201%2B1%3F 1",
                     "open http://www.altavista.com/web/results?q=what%20is%201%2B1%3F 1"}));
}

// With no engines configured, the choice holds only the divider and the All box. Ticking it gives
// an empty choice and no open.
TEST_F(ConversationTest, AProfileWithoutEnginesOffersOnlyTheAllBoxAndStoresAnEmptyChoice) {
  config_->SetWebSearchEngineNames({});
  config_->SetWebSearchEngineURLs({});
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:q", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerNotFoundDlg", ""},
       {"click:&Web Search", "TChoiceWSEDlg", "&OK,&Cancel"}});
  EXPECT_EQ(Built(), (Strings{"AddTitle(Where would you like to search?)", "AddSpace(12)",
                              "AddDivider()", "AddCheckBox(All search engines, false)",
                              "AddSpace(12)", "AddButtons(&OK|&Cancel)", "Popup()"}));
  Run({{"tick:All search engines", "TChoiceWSEDlg", ""}, {"click:&OK", "TAnswerInputDlg", ""}});
  EXPECT_TRUE(machine_->GetContext()->GetEngineChoice().empty());
  EXPECT_TRUE(shell_->Opened.empty());
}

// Cancel on a web search choice reached from editing returns to the editing balloon. That balloon
// shows the stored answer again, not the text typed before the search.
TEST_F(ConversationTest, WebSearchAfterHitsGoesBackToTheAnswerEditingBalloon) {
  Teach("cats", "meow");
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:cats", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerDlg", ""},
       {"click:&Edit", "TAnswerEditDlg", ""},
       {"type:typed but not kept", "TAnswerEditDlg", ""},
       {"click:&Web Search", "TChoiceWSEDlg", ""},
       {"click:&Cancel", "TAnswerEditDlg", ""}});
  EXPECT_EQ(Balloon()->ControlsOf<TRecordedEdit>().at(0)->GetText(), "meow");
  Run({{"close", "none", ""}});
}

// Describes one web search run: the configured engines, the shell's result code, the expected
// error text and how many opens the shell must record. An empty error text means the search must
// return to the teaching balloon.
struct TSearchFailure {
  std::vector<std::string> names, urls;
  // This is set as the fake shell's result for every open in the run.
  intptr_t shellResult;
  std::string error;
  int opened;
};

// A local program path and a mailto URL are refused without any open. A shell result of 2 fails
// after the open is recorded. A format asking for a second argument (%d) or ending in a lone %
// fails with the format error. Two valid engines, http and ftp, both open.
TEST_F(ConversationTest, WebSearchRefusalsAndFailuresShowTheErrorBalloon) {
  const std::vector<TSearchFailure> cases = {
      {{"Local"},
       {"c:\\windows\\calc.exe %s"},
       42,
       "Can't open default browser for url: c:\\windows\\calc.exe x",
       0},
      {{"Mail"}, {"mailto:%s"}, 42, "Can't open default browser for url: mailto:x", 0},
      {{"Web"},
       {"http://search.example/?q=%s"},
       2,
       "Can't open default browser for url: http://search.example/?q=x",
       1},
      {{"Two"},
       {"http://s.example/?q=%s&n=%d"},
       42,
       "Format 'http://s.example/?q=%s&n=%d' invalid or incompatible with argument",
       0},
      {{"Lone"},
       {"http://s.example/%"},
       42,
       "Format 'http://s.example/%' invalid or incompatible with argument",
       0},
      {{"A", "B"}, {"http://a.example/%s", "ftp://b.example/%s"}, 42, "", 2},
  };
  for (const auto& c : cases) {
    // Each case is traced by its URL, since several cases share the same error prefix.
    SCOPED_TRACE(c.urls[0]);
    config_->SetWebSearchEngineNames(c.names);
    config_->SetWebSearchEngineURLs(c.urls);
    shell_->Opened.clear();
    // A result of 42 lets the open succeed, and only the Web case uses 2.
    shell_->Result = c.shellResult;
    Run({{"start", "TAskQuestionDlg", ""},
         {"type:x", "TAskQuestionDlg", ""},
         {"click:&Ask", "TAnswerNotFoundDlg", ""},
         {"click:&Web Search", "TChoiceWSEDlg", ""},
         {"tick:All search engines", "TChoiceWSEDlg", ""},
         {"click:&OK", c.error.empty() ? "TAnswerInputDlg" : "TErrorDlg", ""}});
    // Refused and malformed URLs record no open, the failing Web case records one, and the two
    // valid engines record two.
    EXPECT_EQ(static_cast<int>(shell_->Opened.size()), c.opened);
    if (!c.error.empty()) {
      EXPECT_EQ(machine_->GetContext()->GetErrorText(), c.error);
    }
    // Closing ends the run, so the next case starts again from the start state.
    Run({{"close", "none", ""}});
  }
}

// A plain apostrophe in the question is refused, and after OK the ask box is empty.
TEST_F(ConversationTest, AnApostropheIsRefusedAndTheRefusedTextIsNotKept) {
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:What's up?", "TAskQuestionDlg", ""},
       {"click:&Ask", "TApostropheDecectedDlg", "&OK"}});
  EXPECT_EQ(
      Built(),
      (Strings{"AddTitle(Oh.. It's complicated for me)", "AddSpace(12)",
               "AddText(Please, don't use apostrophe in your Question., 0)",
               "AddText(For example change \"What's Handuras?\" into \"What is Handuras?\" Or "
               "\"Who is America's president?\" into \"Who is the president of America?\", 0)",
               "AddSpace(12)", "AddButtons(&OK)", "Popup()"}));
  EXPECT_EQ(LastMood(), "Fail: Oh.. It's complicated for me");
  Run({{"click:&OK", "TAskQuestionDlg", ""}});
  // The refused question is not put back, unlike after a not-learned answer.
  EXPECT_EQ(Balloon()->ControlsOf<TRecordedEdit>().at(0)->GetText(), "");
  // Only the plain apostrophe is checked, so this question passes on to the search.
  Run({{"type:What\x92s up?", "TAskQuestionDlg", ""}, {"click:&Ask", "TAnswerNotFoundDlg", ""}});
  EXPECT_EQ(machine_->GetContext()->GetQuestion(), "What\x92s up?") << "code 146 is no apostrophe";
}

// A blank question does nothing but return focus to the box. A multi-line question is joined and
// trimmed.
TEST_F(ConversationTest, EmptyAndMultiLineQuestions) {
  Run({{"start", "TAskQuestionDlg", ""}});
  // SetActiveControl comes after the buttons and before Popup. The ask memo is built empty, with
  // 256 as its limit.
  EXPECT_EQ(Balloon()->CallTexts(),
            (Strings{"SetOnClose(handler)", "SetAnchorRect(100, 100, 128, 128)",
                     "AddTitle(Have a Question?)", "AddSpace(12)",
                     "AddText(Type your Question below and press Ask button, 0)", "AddMemo(, 256)",
                     "AddButtons(&Ask|&Cancel)", "Form.SetActiveControl()", "Popup()"}));
  auto balloon = Balloon();
  // Calls are cleared so the next check sees only what the blank Ask produced.
  balloon->ClearCalls();
  Balloon()->ControlsOf<TRecordedEdit>().at(0)->SetText(" \t\r\n  \r\n");
  Run({{"click:&Ask", "TAskQuestionDlg", ""}});
  EXPECT_EQ(Balloon(), balloon) << "nothing fired";
  // The only call is SetActiveControl, recorded with the blank memo's text.
  EXPECT_EQ(balloon->CallTexts(), Strings{"Form.SetActiveControl( \t\r\n  \r\n)"});
  Balloon()->ControlsOf<TRecordedEdit>().at(0)->SetText("  What is\r\nlove\r\n");
  Run({{"click:&Ask", "TAnswerNotFoundDlg", ""}});
  // Line breaks become single spaces and the ends are trimmed, so "  What is\r\nlove\r\n" becomes
  // "What is love".
  EXPECT_EQ(machine_->GetContext()->GetQuestion(), "What is love");
}

// An answer with a tag outside the allowed list is refused. The teaching balloon returns with the
// answer as typed, and nothing is stored.
TEST_F(ConversationTest, AnInadmissibleTagLeadsBackWithTheAnswerKept) {
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:unknown", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerNotFoundDlg", ""},
       {"click:&Teach", "TAnswerInputDlg", ""},
       {"type:see <a href=x>here</a>", "TAnswerInputDlg", ""},
       {"click:&OK", "TInvalidTagDlg", "&OK"}});
  // The allowed tags are listed between two dividers.
  EXPECT_EQ(
      Built(),
      (Strings{"AddTitle(Oops... Inadmissible tag detected)", "AddSpace(12)",
               "AddText(Only following HTML tags allowed in the Answer:, 0)", "AddDivider()",
               "AddText(<b>, <i>, <u>, <p>, <center>, <font ...>, <br>, <h1>, <h2>, <h3>, <h4>, "
               "<h5>, <table ...>, <tr ...>, <th ...>, <td ...>, 0)",
               "AddDivider()", "AddSpace(12)", "AddButtons(&OK)", "Popup()"}));
  EXPECT_EQ(LastMood(), "Fail: Oops... Inadmissible tag detected");
  Run({{"click:&OK", "TAnswerInputDlg", ""}});
  EXPECT_EQ(Balloon()->ControlsOf<TRecordedEdit>().at(0)->GetText(), "see <a href=x>here</a>");
  EXPECT_TRUE(brain_->Rows.empty());
}

// The file list is kept sorted. OK on the file balloon stores it as quoted, comma-separated names,
// while Cancel drops the changes. The answer box text survives the round trip.
TEST_F(ConversationTest, AttachedFilesOkStoresTheSortedQuotedListAndCancelStoresNothing) {
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:where are the files", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerNotFoundDlg", ""},
       {"click:&Teach", "TAnswerInputDlg", ""},
       {"mail:http://page.example/\x08"
        "from the page",
        "TAnswerInputDlg", ""},
       {"click:&Attach", "TLinkFileEditDlg", "O&pen,&Add,&Remove,&OK,&Cancel"}});
  EXPECT_EQ(Built(),
            (Strings{"AddTitle(Attached Files)", "AddSpace(12)",
                     "AddText(List of the files attached to the answer:, 0)", "AddFileList()",
                     "AddButtons(O&pen|&Add|&Remove|&OK|&Cancel)", "Popup()"}));
  // The file balloon plays no mood, so the last mood is still the one from the teaching balloon.
  EXPECT_EQ(LastMood(), "Think: I'm ready to learn") << "the attached-files balloons play no mood";
  // pick sets what the next Add adds, here two files at once. After sorting, the list is c:\a
  // b.txt, c:\b.txt, c:\c.txt, so select:2 picks c:\c.txt for Remove.
  Run({{"pick:c:\\b.txt|c:\\a b.txt", "TLinkFileEditDlg", ""},
       {"click:&Add", "TLinkFileEditDlg", ""},
       {"pick:c:\\c.txt", "TLinkFileEditDlg", ""},
       {"click:&Add", "TLinkFileEditDlg", ""},
       {"select:2", "TLinkFileEditDlg", ""},
       {"click:&Remove", "TLinkFileEditDlg", ""},
       {"click:&Add", "TLinkFileEditDlg", ""},  // the dialog is cancelled: nothing changes
       {"click:&OK", "TAnswerInputDlg", ""}});
  // The names are sorted, each in double quotes, and joined by commas with no space.
  EXPECT_EQ(machine_->GetContext()->GetLinks(), "\"c:\\a b.txt\",\"c:\\b.txt\"");
  EXPECT_EQ(Balloon()->ControlsOf<TRecordedEdit>().at(0)->GetText(), "from the page");
  // z.txt is added and then cancelled, so it never reaches the stored row.
  Run({{"click:&Attach", "TLinkFileEditDlg", ""},
       {"pick:c:\\z.txt", "TLinkFileEditDlg", ""},
       {"click:&Add", "TLinkFileEditDlg", ""},
       {"click:&Cancel", "TAnswerInputDlg", ""},
       {"click:&OK", "TTeachDoneDlg", ""}});
  // The stored row joins the answer, the address and the file list.
  EXPECT_EQ(brain_->Contents(), Strings{"where are the files=from the page @http://page.example/ "
                                        "+\"c:\\a b.txt\",\"c:\\b.txt\""});
}

// The read-only file view opens only the first selected file in list order. OK returns to
// whichever answer balloon led there.
TEST_F(ConversationTest, AttachedFilesViewOpensTheFirstSelectedAndReturns) {
  Teach("docs one", "1", "", "\"c:\\x.doc\",\"c:\\y.doc\"");
  Teach("docs two", "2");
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:docs", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerListDlg", ""},
       {"link:docs two", "TSelectedAnswerDlg", "&Back,&Edit,&Remove,Rea&d,&Cancel"},
       {"click:&Back", "TAnswerListDlg", ""},
       {"link:docs one", "TSelectedAnswerDlg", "&Back,&Edit,&Remove,Rea&d,&Cancel,&Attach"},
       {"click:&Attach", "TLinkFileViewDlg", "O&pen,&OK"}});
  auto list = Balloon()->ControlsOf<TRecordedFileList>().at(0);
  EXPECT_TRUE(list->ReadOnly);
  EXPECT_EQ(list->Items, (Strings{"c:\\x.doc", "c:\\y.doc"}));
  // Row 1 is selected before row 0, yet row 0 is the one opened, so "first" means the lowest
  // index.
  list->SetSelected(1, true);
  list->SetSelected(0, true);
  Run({{"click:O&pen", "TLinkFileViewDlg", ""}});
  EXPECT_EQ(list->Opened, Strings{"c:\\x.doc"});
  Run({{"click:&OK", "TSelectedAnswerDlg", ""}});

  // With docs two gone, the next docs ask is a single hit.
  brain_->Rows.erase("docs two");
  Run({{"click:&Cancel", "none", ""},
       {"start", "TAskQuestionDlg", ""},
       {"type:docs", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerDlg", "&OK,&Edit,&Remove,Rea&d,&Attach"},
       {"click:&Attach", "TLinkFileViewDlg", ""},
       {"click:&OK", "TAnswerDlg", ""}});
}

// Holds a browser message and the address and answer text it must yield.
struct TBrowserCase {
  const char* message;
  const char* url;
  const char* text;
};

// A browser message splits at its first \x08 byte: the address comes before it and the answer text
// after it. Each message replaces both the box text and the address.
TEST_F(ConversationTest, BrowserMessagesReplaceTheAnswerBoxAndTheAddress) {
  // With no separator there is no address and the text is whole. A leading separator gives an
  // empty address. Later separators stay in the text, and an empty message clears both.
  const std::vector<TBrowserCase> cases = {
      {"http://p.example/\x08selected text", "http://p.example/", "selected text"},
      {"no separator at all", "", "no separator at all"},
      {"\x08leading separator", "", "leading separator"},
      {"http://p.example/\x08one\x08two", "http://p.example/", "one\x08two"},
      {"", "", ""},
  };
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:browser", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerNotFoundDlg", ""},
       {"click:&Teach", "TAnswerInputDlg", ""}});
  // The teaching balloon opened one mailslot server under this name.
  EXPECT_EQ(mailslots_.Names, Strings{"brivolan"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // A message with an address is sent first, so each case shows replacement rather than merging.
    Run({{"mail:http://before.example/\x08"
          "before",
          "TAnswerInputDlg", ""},
         {std::string("mail:") + c.message, "TAnswerInputDlg", ""}});
    EXPECT_EQ(Balloon()->ControlsOf<TRecordedEdit>().at(0)->GetText(), c.text);
    // The parts split from the latest message are read back from the dialog object itself.
    auto* dlg = dynamic_cast<TAnswerInputDlg*>(machine_->GetState()->GetObject());
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->Parts().URL, c.url);
  }
  EXPECT_EQ(machine_->GetContext()->GetURL(), "") << "only OK or Attach store them";
  Run({{"mail:http://last.example/\x08the answer", "TAnswerInputDlg", ""},
       {"click:&OK", "TTeachDoneDlg", ""}});
  EXPECT_EQ(brain_->Contents(), Strings{"browser=the answer @http://last.example/"});
  EXPECT_EQ(mailslots_.LiveServers(), 0) << "the mailslot goes with the balloon";
  // Once the balloon is gone, a message finds no server.
  EXPECT_FALSE(mailslots_.Deliver("late"));
}

// A message marked as cut changes the label above the answer box, and a whole message puts the
// usual label back. This holds in both the teaching balloon and the editing balloon.
TEST_F(ConversationTest, ABrowserTextCutShortByTheMailslotIsTakenWithANoteAboveTheBox) {
  Teach("browser text", "old");
  // Indexes the balloon's labels in build order.
  auto label = [this](int i) { return Balloon()->ControlsOf<TRecordedLabel>().at(i)->GetText(); };
  // The teaching balloon's labels: title, "Your Question:", the question, "Answer:".
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:unknown", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerNotFoundDlg", ""},
       {"click:&Teach", "TAnswerInputDlg", ""},
       {"mailcut:http://p.example/\x08the beginning", "TAnswerInputDlg", ""}});
  EXPECT_EQ(label(3), "Answer (the browser's text was cut):");
  EXPECT_EQ(Balloon()->ControlsOf<TRecordedEdit>().at(0)->GetText(), "the beginning");
  Run({{"mail:http://p.example/\x08all of it", "TAnswerInputDlg", ""}});
  EXPECT_EQ(label(3), "Answer:");
  // The answer-editing balloon's: two titles, "Question:", the question, "Answer to edit:".
  Run({{"click:&Cancel", "none", ""},
       {"start", "TAskQuestionDlg", ""},
       {"type:browser text", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerDlg", ""},
       {"click:&Edit", "TAnswerEditDlg", ""},
       {"mailcut:the beginning", "TAnswerEditDlg", ""}});
  EXPECT_EQ(label(4), "Answer (the browser's text was cut):");
  Run({{"mail:whole", "TAnswerEditDlg", ""}});
  EXPECT_EQ(label(4), "Answer to edit:");
}

// Editing without a browser message keeps the stored address, and a message with an address
// replaces it.
TEST_F(ConversationTest, EditingKeepsTheAnswersAddressUnlessTheBrowserSendsOne) {
  Teach("kept", "a", "http://old.example/");
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:kept", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerDlg", ""},
       {"click:&Edit", "TAnswerEditDlg", ""},
       {"type:b", "TAnswerEditDlg", ""},
       {"click:&OK", "TTeachDoneDlg", ""}});
  EXPECT_EQ(brain_->Contents(), Strings{"kept=b @http://old.example/"});
  Run({{"click:&OK", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerDlg", ""},
       {"click:&Edit", "TAnswerEditDlg", ""},
       {"mail:http://new.example/\x08"
        "c",
        "TAnswerEditDlg", ""},
       {"click:&OK", "TTeachDoneDlg", ""}});
  EXPECT_EQ(brain_->Contents(), Strings{"kept=c @http://new.example/"});
}

// Typing stops at each box's limit: 256 for the question and kAnswerMaxLength for the answer. The
// browser's text and the stored answer go in whole.
TEST_F(ConversationTest, TypingLimitsCutWhatIsTypedButNotWhatTheProgramPutsIn) {
  auto box = [this] { return Balloon()->ControlsOf<TRecordedEdit>().at(0); };
  Run({{"start", "TAskQuestionDlg", ""}, {"type:" + std::string(300, 'q'), "TAskQuestionDlg", ""}});
  // Of the 300 characters typed, 256 are kept.
  EXPECT_EQ(box()->GetText(), std::string(256, 'q'));
  Run({{"click:&Ask", "TAnswerNotFoundDlg", ""}, {"click:&Teach", "TAnswerInputDlg", ""}});
  const std::string longer(kAnswerMaxLength + 1000, 'a');
  Run({{"type:" + longer, "TAnswerInputDlg", ""}});
  // The typed answer is cut to exactly kAnswerMaxLength, dropping the extra 1000 characters.
  EXPECT_EQ(box()->GetText().size(), static_cast<size_t>(kAnswerMaxLength));
  // The browser's text is the program's: it arrives whole and is stored whole.
  Run({{"mail:http://p.example/\x08" + longer, "TAnswerInputDlg", ""}});
  EXPECT_EQ(box()->GetText().size(), longer.size());
  Run({{"click:&OK", "TTeachDoneDlg", ""}});
  ASSERT_EQ(brain_->Rows.size(), 1u);
  EXPECT_EQ(brain_->Rows.begin()->second.Answer.size(), longer.size());
  // Shown again for editing, the stored answer is not cut either.
  Run({{"click:&OK", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerDlg", ""},
       {"click:&Edit", "TAnswerEditDlg", ""}});
  EXPECT_EQ(box()->GetText().size(), longer.size());
}

// When the mailslot fails to open, teaching still works, and the server goes away with the dialog.
TEST_F(ConversationTest, AMailslotThatCannotOpenLeavesTheBalloonWorking) {
  mailslots_.FailOpen = true;
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:q", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerNotFoundDlg", ""},
       {"click:&Teach", "TAnswerInputDlg", "&OK,&Web Search,&Attach,&Cancel"}});
  // No message can arrive through a mailslot that failed to open.
  EXPECT_FALSE(mailslots_.Deliver("x"));
  EXPECT_EQ(mailslots_.LiveServers(), 1) << "a server that failed to open stays with the dialog";
  Run({{"type:a", "TAnswerInputDlg", ""}, {"click:&OK", "TTeachDoneDlg", ""}});
  EXPECT_EQ(mailslots_.LiveServers(), 0);
}

}  // namespace

/*
 * Drives conversations over the in-memory fixture to check how option bits and mute choose buttons
 * and menu items, and what the not-found balloon offers without the teach right. It also checks
 * the exact call order that builds the teaching and error balloons, every failure path into
 * TErrorDlg, saving and printing through a fake save dialog, closing from each kind of balloon,
 * and reading answers aloud through a fake speech platform. Tests change rights, Fail and brain_
 * rows between Run calls to steer the machine. Plain tests at the end check the web search helpers
 * UrlEncode and FormatUrl, and IsWebAddress, directly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/base/Guid.h"
#include "core/base/PortScope.h"
#include "core/base/VerInfo.h"
#include "core/conversation/Actions.h"
#include "core/conversation/IShell.h"
#include "core/conversation/IStateWindow.h"
#include "core/print/IFileDialogs.h"
#include "core/speech/SpeechWrapper.h"
#include "tests/core/conversation/ConversationHarness.h"
#include "tests/core/speech/FakeSpeech.h"

namespace {

using Strings = std::vector<std::string>;

// As the tests below show, clearing this bit removes &Edit and &Remove from answer balloons.
constexpr uint16_t kChange = 1 << 3;
// Clearing this bit leaves only &Cancel on the not-found balloon and disables the teaching memo.
constexpr uint16_t kTeach = 1 << 4;
// Clearing this bit disables the Print Answer and Save Answer menu items.
constexpr uint16_t kPrint = 1 << 5;

// One case: the option bits and mute, the expected buttons of TAnswerDlg and TSelectedAnswerDlg,
// and whether the print and save items are enabled.
struct TRightsCase {
  uint16_t options;
  bool mute;
  const char* answerButtons;
  const char* selectedButtons;
  bool menuEnabled;
};

TEST_F(ConversationTest, RightsAndSilenceDecideButtonsAndMenuItems) {
  // Mute alone removes Rea&d; &Attach is expected in every case, even with options 0.
  const std::vector<TRightsCase> cases = {
      {0xFFFF, false, "&OK,&Edit,&Remove,Rea&d,&Attach",
       "&Back,&Edit,&Remove,Rea&d,&Cancel,&Attach", true},
      {0xFFFF & ~kChange, false, "&OK,Rea&d,&Attach", "&Back,Rea&d,&Cancel,&Attach", true},
      {0xFFFF & ~kPrint, false, "&OK,&Edit,&Remove,Rea&d,&Attach",
       "&Back,&Edit,&Remove,Rea&d,&Cancel,&Attach", false},
      {0xFFFF, true, "&OK,&Edit,&Remove,&Attach", "&Back,&Edit,&Remove,&Cancel,&Attach", true},
      {0, true, "&OK,&Attach", "&Back,&Cancel,&Attach", false},
  };
  // A single matching row makes the "pets" ask open TAnswerDlg directly.
  Teach("pets cat", "meow", "", "\"c:\\cat.txt\"");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answerButtons);
    SetRights(c.options);
    SetMute(c.mute);
    Run({{"start", "TAskQuestionDlg", ""},
         {"type:pets", "TAskQuestionDlg", ""},
         {"click:&Ask", "TAnswerDlg", c.answerButtons}});
    for (const char* item : {"Print Answer", "Save Answer"}) {
      ASSERT_NE(Balloon()->MenuItem(item), nullptr);
      EXPECT_EQ(Balloon()->MenuItem(item)->GetEnabled(), c.menuEnabled) << item;
    }
    // A second match makes the next ask show a list, which reaches TSelectedAnswerDlg; the row is
    // erased at the end so the next case starts with one match again.
    Teach("pets dog", "woof");
    Run({{"click:&OK", "TAskQuestionDlg", ""},
         {"click:&Ask", "TAnswerListDlg", "[< &Back],[&Next >],&Cancel"},
         {"link:pets cat", "TSelectedAnswerDlg", c.selectedButtons}});
    EXPECT_EQ(Balloon()->MenuItem("Print Answer")->GetEnabled(), c.menuEnabled);
    // Closing ends the conversation, so the next case can begin with "start".
    Run({{"close", "none", ""}});
    brain_->Rows.erase("pets dog");
  }
}

// Version info whose only non-empty value is ProductHomepage.
class TFakeVerInfo : public IVerInfo {
public:
  explicit TFakeVerInfo(std::string homepage) : homepage_(std::move(homepage)) {}
  TFixedFileInfo FixedFileInfo() override { return {}; }
  std::string GetValue(const std::string& key) override {
    return key == "ProductHomepage" ? homepage_ : "";
  }

private:
  std::string homepage_;
};

TEST_F(ConversationTest, WithoutTheTeachRightNotFoundPointsToTheHomePage) {
  // The link is shown for both homepages, but only the web address is opened through the shell.
  for (const char* homepage : {"http://www.brivolan.example/", "c:\\evil.exe"}) {
    SCOPED_TRACE(homepage);
    // The override ends with each iteration and restores the previous factory.
    TPortOverride verInfo(&SetVerInfoFactory, [homepage] {
      return std::shared_ptr<IVerInfo>(std::make_shared<TFakeVerInfo>(homepage));
    });
    shell_->Opened.clear();
    SetRights(0xFFFF & ~kTeach);
    Run({{"start", "TAskQuestionDlg", ""},
         {"type:unknown", "TAskQuestionDlg", ""},
         {"click:&Ask", "TAnswerNotFoundDlg", "&Cancel"}});
    EXPECT_EQ(Built(),
              (Strings{"AddTitle(Oops... don't know the Answer.)", "AddSpace(12)",
                       "AddText(You do not have the permission to teach me. For more information "
                       "visit Brivolan web site:, 0)",
                       "AddSpace(12)", std::string("AddLink(") + homepage + ")", "AddSpace(12)",
                       "AddButtons(&Cancel)", "Popup()"}));
    EXPECT_EQ(LastMood(), "Fail: Oops... don't know the Answer.");
    Run({{std::string("link:") + homepage, "TAnswerNotFoundDlg", ""}});
    // rfind with position 0 is a prefix test for "http".
    if (std::string(homepage).rfind("http", 0) == 0) {
      // The trailing 1 is the showCmd value the conversation passes to the shell.
      EXPECT_EQ(shell_->Opened, Strings{std::string("open ") + homepage + " 1"});
    } else {
      EXPECT_TRUE(shell_->Opened.empty()) << "only web addresses are opened";
    }
    Run({{"click:&Cancel", "none", ""}});
  }

  SetRights(0xFFFF);
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:unknown", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerNotFoundDlg", "&Teach,&Web Search,&Cancel"}});
  EXPECT_EQ(
      Built(),
      (Strings{"AddTitle(Oops... don't know the Answer.)", "AddSpace(12)",
               "AddText(Have the Answer? Press Teach button to teach me! Or surf Internet for "
               "the Answer by clicking Web Search button., 0)",
               "AddSpace(12)", "AddButtons(&Teach|&Web Search|&Cancel)", "Popup()"}));
  // The right is read when a balloon is built: this one keeps its buttons.
  SetRights(0xFFFF & ~kTeach);
  // The teaching balloon is built after the right was cleared, so it has only &Cancel and a
  // disabled memo.
  Run({{"click:&Teach", "TAnswerInputDlg", "&Cancel"}});
  auto memo = Balloon()->ControlsOf<TRecordedEdit>().at(0);
  EXPECT_FALSE(memo->GetEnabled());
  // The browser message is delivered to the open mailslot server even though the memo is disabled;
  // the expected memo text is what follows the address.
  Run(
      {{"mail:http://x.example/\x08"
        "still received",
        "TAnswerInputDlg", ""}});
  EXPECT_EQ(memo->GetText(), "still received") << "a disabled box still takes browser text";
}

TEST_F(ConversationTest, TheTeachingBalloonIsBuiltInItsOrder) {
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:new question", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerNotFoundDlg", ""},
       {"click:&Teach", "TAnswerInputDlg", ""}});
  // The calls must come in exactly this order; AddMemo's second argument is checked as the
  // conversation passes it.
  EXPECT_EQ(Built(),
            (Strings{"AddTitle(I'm ready to learn)", "AddSpace(12)", "AddText(Your Question:, 1)",
                     "AddText(new question, 0)", "AddSpace(12)", "AddText(Answer:, 1)",
                     "AddMemo(, 409600)", "AddSpace(12)",
                     "AddButtons(&OK|&Web Search|&Attach|&Cancel)", "Popup()"}));
}

struct TFailCase {
  const char* name;
  std::function<void(ConversationTest&)> arrange;
  std::vector<TStep> steps;
  const char* error;
};

TEST_F(ConversationTest, FailuresEndInTheErrorBalloonAndItsOkEndsTheConversation) {
  Teach("solo", "s");
  Run({{"start", "TAskQuestionDlg", ""}, {"type:solo", "TAskQuestionDlg", ""}});
  // Fail makes every brain call throw; its message is shown between the two dividers.
  brain_->Fail = "DataBase corrupted";
  Run({{"click:&Ask", "TErrorDlg", "&OK"}});
  EXPECT_EQ(
      Built(),
      (Strings{"AddTitle(Oops... Failed...)", "AddSpace(12)",
               "AddText(Sorry, an internal error has occured. Please, send report to technical "
               "support., 0)",
               "AddDivider()", "AddText(DataBase corrupted, 0)", "AddDivider()", "AddSpace(12)",
               "AddButtons(&OK)", "Popup()"}));
  EXPECT_EQ(LastMood(), "Fail: Oops... Failed...");
  // Any other event while the error balloon is current brings a fresh one.
  machine_->GetContext()->FireEvent(evDone);
  ProcessPostedMessages();
  EXPECT_EQ(State(), "TErrorDlg");
  EXPECT_EQ(machine_->GetContext()->GetErrorText(), "Incorrect state in State Machine: TErrorDlg");
  Run({{"click:&OK", "none", ""}});
  brain_->Fail.clear();

  // A failing save, fired by the action itself.
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:fresh", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerNotFoundDlg", ""},
       {"click:&Teach", "TAnswerInputDlg", ""},
       {"type:x", "TAnswerInputDlg", ""}});
  // Fail is set only after the search has run, so it is AddAnswer on OK that throws.
  brain_->Fail = "Disk full";
  Run({{"click:&OK", "TErrorDlg", ""}, {"close", "none", ""}});
  brain_->Fail.clear();

  // A failing removal, through the machine's failure path.
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:solo", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerDlg", ""},
       {"click:&Remove", "TRemoveConfirmationDlg", ""}});
  // The search has already found the row; only the removal throws, and its message becomes the
  // error text.
  brain_->Fail = "Cannot write";
  Run({{"click:&Yes", "TErrorDlg", ""}});
  EXPECT_EQ(machine_->GetContext()->GetErrorText(), "Cannot write");
  Run({{"close", "none", ""}});
  brain_->Fail.clear();

  // An event the current state lacks.
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:nothing here", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerNotFoundDlg", ""},
       {"click:&Web Search", "TChoiceWSEDlg", ""}});
  // TChoiceWSEDlg has no transition for evDone, which the machine reports as an incorrect event.
  machine_->GetContext()->FireEvent(evDone);
  ProcessPostedMessages();
  EXPECT_EQ(State(), "TErrorDlg");
  EXPECT_EQ(machine_->GetContext()->GetErrorText(),
            "Incorrect event for transition in TChoiceWSEDlg");
  Run({{"click:&OK", "none", ""}});
}

class TFakeSaveDialog : public IFileDialogs {
public:
  // Counts every showing; an empty FileName acts as a cancel and returns false.
  bool ExecuteSave(TSaveDialogRequest& request) override {
    ++Shown;
    if (FileName.empty()) return false;
    request.FileName = FileName;
    return true;
  }
  std::string FileName;
  int Shown = 0;
};

// Reads the whole file as bytes; a missing file gives an empty string.
std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  // The search restarts one past each hit, so overlapping hits count: "aa" occurs twice in "aaa".
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

TEST_F(ConversationTest, SaveAnswerWritesTheShownRowsAndAFailureShowsTheErrorBalloon) {
  auto dialog = std::make_shared<TFakeSaveDialog>();
  SaveThrough(dialog);
  // Seven rows are more than one list page shows, so the save must write every found question, not
  // only the visible ones.
  for (int i = 0; i < 7; ++i) Teach("report q" + std::to_string(i), "answer " + std::to_string(i));
  const std::string file = dir_.File("report.txt");
  dialog->FileName = file;
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:report", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerListDlg", ""},
       {"menu:Save Answer", "TAnswerListDlg", ""}});
  EXPECT_EQ(Count(ReadFile(file), "report q"), 7) << "every found question, not only the page";
  Run({{"link:report q3", "TSelectedAnswerDlg", ""},
       {"menu:Save Answer", "TSelectedAnswerDlg", ""}});
  // The second save replaces the file's contents, so only the selected q3 remains.
  EXPECT_EQ(Count(ReadFile(file), "report q"), 1);
  EXPECT_EQ(Count(ReadFile(file), "report q3"), 1);

  auto balloon = Balloon();
  dialog->FileName.clear();
  Run({{"menu:Save Answer", "TSelectedAnswerDlg", ""}});
  EXPECT_EQ(Balloon(), balloon) << "a cancelled dialog leaves the balloon as it was";

  // The folder does not exist, so creating the file fails into the error balloon.
  dialog->FileName = dir_.File("no such folder/report.txt");
  Run({{"menu:Save Answer", "TErrorDlg", "&OK"}});
  EXPECT_NE(machine_->GetContext()->GetErrorText().find("Cannot create file"), std::string::npos)
      << machine_->GetContext()->GetErrorText();
  Run({{"click:&OK", "none", ""}});

  Teach("single", "one");
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:single", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerDlg", ""}});
  dialog->FileName = file;
  Run({{"menu:Save Answer", "TAnswerDlg", ""}});
  EXPECT_EQ(Count(ReadFile(file), "single"), 1);
  // No printer here: printing fails into the error balloon.
  Run({{"menu:Print Answer", "TErrorDlg", ""}});
  EXPECT_FALSE(machine_->GetContext()->GetErrorText().empty());
}

TEST_F(ConversationTest, WithoutThePrintRightTheMenuItemsDoNothing) {
  auto dialog = std::make_shared<TFakeSaveDialog>();
  SaveThrough(dialog);
  SetRights(0xFFFF & ~kPrint);
  Teach("locked", "l");
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:locked", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerDlg", ""}});
  // A disabled menu item refuses the click, and the save dialog is never shown.
  EXPECT_FALSE(Balloon()->ClickMenuItem("Save Answer"));
  EXPECT_EQ(dialog->Shown, 0);
}

TEST_F(ConversationTest, TheCloseBoxEndsTheConversationFromEveryBalloon) {
  Teach("x one", "1");
  Teach("x two", "2");
  // Each path ends in a different balloon, which the close image then dismisses.
  const std::vector<std::vector<TStep>> paths = {
      {{"start", "TAskQuestionDlg", ""}},
      {{"start", "TAskQuestionDlg", ""},
       {"type:x's", "TAskQuestionDlg", ""},
       {"click:&Ask", "TApostropheDecectedDlg", ""}},
      {{"start", "TAskQuestionDlg", ""},
       {"type:x", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerListDlg", ""}},
      {{"start", "TAskQuestionDlg", ""},
       {"type:x", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerListDlg", ""},
       {"link:x one", "TSelectedAnswerDlg", ""},
       {"click:&Remove", "TRemoveConfirmationDlg", ""}},
      {{"start", "TAskQuestionDlg", ""},
       {"type:y", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerNotFoundDlg", ""},
       {"click:&Teach", "TAnswerInputDlg", ""},
       {"click:&Attach", "TLinkFileEditDlg", ""}},
  };
  for (const auto& path : paths) {
    Run(path);
    Run({{"close", "none", ""}});
    EXPECT_EQ(machine_->GetContext(), nullptr);
  }
  // No close changed the brain, including the one on the removal confirmation closed without &Yes.
  EXPECT_EQ(brain_->Contents(), (Strings{"x one=1", "x two=2"}));
}

TEST_F(ConversationTest, ADoubleClickWhileABalloonIsShownBringsItBack) {
  Run({{"start", "TAskQuestionDlg", ""}});
  auto balloon = Balloon();
  // Hide leaves the balloon alive but invisible; the next "start" shows the same object again.
  machine_->Hide();
  EXPECT_FALSE(balloon->GetVisible());
  Run({{"start", "TAskQuestionDlg", ""}});
  EXPECT_EQ(Balloon(), balloon);
  EXPECT_TRUE(balloon->GetVisible());
}

// The id of the single fake voice that the speech wrapper selects.
constexpr TGUID kVoice = MakeGUID("{11111111-2222-3333-4444-555555555555}");

TEST_F(ConversationTest, ReadSpeaksTheAnswersRenderedTextThroughTheSpeechEngine) {
  TFakeSpeechWorld world;
  TFakeMode mode;
  mode.Info = {kVoice, "Voice"};
  world.Modes.push_back(mode);
  TPortOverride platform(&SetSpeechPlatform, std::make_shared<TFakeSpeechPlatform>(world));
  // The wrapper is released so the next GetSpeechWrapper is built over the fake platform just
  // installed.
  ReleaseSpeechWrapper();
  GetSpeechWrapper()->SelectMode(GUIDToString(kVoice));
  Teach("speak one", "Hello <b>world</b>");
  Teach("speak two", "Second <i>answer</i>");
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:speak one", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerDlg", ""}});
  // The number of moods before Read, to show that reading plays none.
  const auto moods = character_->Log.size();
  Run({{"click:Rea&d", "TAnswerDlg", ""}});
  EXPECT_EQ(character_->Log.size(), moods) << "the character plays nothing";
  Run({{"click:&OK", "TAskQuestionDlg", ""},
       {"type:speak", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerListDlg", ""},
       {"link:speak two", "TSelectedAnswerDlg", ""},
       {"click:Rea&d", "TSelectedAnswerDlg", ""}});
  // Each Read resets the voice and then says the answer with its tags removed.
  EXPECT_EQ(world.Log, (Strings{"Voice:reset", "Voice:say:Hello world", "Voice:reset",
                                "Voice:say:Second answer"}));
  // Released again so no later test keeps a wrapper built over this test's fake platform.
  ReleaseSpeechWrapper();
}

TEST(StartWSEAct, UrlEncodeKeepsOnlyDigitsAndAsciiLetters) {
  struct TCase {
    std::string text;
    bool plus;
    std::string encoded;
  };
  // Only ASCII letters and digits pass unchanged; every other byte becomes % and two upper-case
  // hex digits, and with plus set a space becomes '+', as in "a b" to "a+b".
  const std::vector<TCase> cases = {
      {"what is 1+1?", false, "what%20is%201%2B1%3F"},
      {"a b", true, "a+b"},
      {"-._~", false, "%2D%2E%5F%7E"},
      {"caf\xE9", false, "caf%E9"},
      {std::string("\0\xFF", 2), false, "%00%FF"},
      {"", false, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TStartWSEAct::UrlEncode(c.text, c.plus), c.encoded) << c.text;
}

// The template takes one string argument: %% is a literal %, an index such as %0: reuses that
// argument, and width, '-' and precision apply; a second %s, any other conversion or a trailing %
// throws EConvertError.
TEST(StartWSEAct, TemplatesAreFormatsForOneString) {
  EXPECT_EQ(TStartWSEAct::FormatUrl("http://s/?q=%s", "x"), "http://s/?q=x");
  EXPECT_EQ(TStartWSEAct::FormatUrl("http://s/%%/%s", "x"), "http://s/%/x");
  EXPECT_EQ(TStartWSEAct::FormatUrl("http://s/%0:s%0:s", "x"), "http://s/xx")
      << "an index may name the one argument again";
  EXPECT_EQ(TStartWSEAct::FormatUrl("[%3s]", "xy"), "[ xy]");
  EXPECT_EQ(TStartWSEAct::FormatUrl("[%-3s]", "xy"), "[xy ]");
  EXPECT_EQ(TStartWSEAct::FormatUrl("[%.1s]", "xy"), "[x]");
  EXPECT_EQ(TStartWSEAct::FormatUrl("no argument", "x"), "no argument");
  EXPECT_THROW(TStartWSEAct::FormatUrl("%s%s", "x"), EConvertError);
  EXPECT_THROW(TStartWSEAct::FormatUrl("%d", "x"), EConvertError);
  EXPECT_THROW(TStartWSEAct::FormatUrl("50%", "x"), EConvertError);
}

TEST(Shell, OnlyWebAddressesCountAsWebAddresses) {
  // http, https and ftp count in any letter case, but only with something after "//".
  for (const char* yes : {"http://a", "HTTPS://a/b", "ftp://f"})
    EXPECT_TRUE(IsWebAddress(yes)) << yes;
  for (const char* no : {"", "http://", "file:///c:/x", "mailto:a@b", "c:\\x.exe", "javascript:x",
                         " http://a", "\\\\server\\share"})
    EXPECT_FALSE(IsWebAddress(no)) << no;
}

// The conversation reaches its brain only through its ports: a driver that gives it none
// gets the error balloon, never another brain of the process.
TEST_F(ConversationTest, WithoutABrainInItsPortsTheSearchEndsInTheErrorBalloon) {
  // A non-empty store_ that returns null, so the fixture does not fall back to brain_.
  store_ = [] { return std::shared_ptr<IDataStore>(); };
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:solo", "TAskQuestionDlg", ""},
       {"click:&Ask", "TErrorDlg", "&OK"}});
  EXPECT_EQ(machine_->GetContext()->GetErrorText(), "No brain is open");
}

}  // namespace

// Every window of the running agent as a new user sees it: the screen as X shows it (run
// once plainly and once under a compositing manager), each label, button and answer box
// read there, no control crowding another, and a plain answer drawn in the regular weight.
// The agent is the one a new user has: made by the wizard of the first start.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/tray/AgentMenu.h"
#include "e2e/AgentProcess.h"
#include "e2e/AgentWizardDriver.h"
#include "e2e/BalloonDriver.h"
#include "e2e/Readability.h"
#include "win/tray/AgentTrayIcon.h"

namespace {
constexpr DWORD kWait = 30000;
// Making the brain is the slow step, more so on a loaded machine.
constexpr DWORD kCreate = 60000;
constexpr char kPlainQuestion[] = "At what temperature does water boil";
constexpr char kPlainAnswer[] = "Water boils at one hundred degrees at sea level.";
constexpr char kLinkQuestion[] = "Where can I read about water";
constexpr char kLinkAnswer[] = "Read about it at www.water.example today.";
constexpr char kBothQuestions[] = "water";

HWND WaitTop(const TAgentProcess& p, const std::string& cls, const std::string& caption) {
  HWND w = nullptr;
  WaitFor([&] { return (w = p.FindWindowOf(cls, caption)) != nullptr && ::IsWindowVisible(w); },
          kWait);
  return w && ::IsWindowVisible(w) && WaitResponsive(w, kWait) ? w : nullptr;
}

bool Gone(HWND w) {
  return WaitFor([&] { return !::IsWindow(w) || !::IsWindowVisible(w); }, kWait);
}

// The window's visible children of a class, top to bottom.
std::vector<HWND> Visible(HWND parent, const char* cls) {
  std::vector<HWND> out;
  for (HWND c = ::FindWindowExA(parent, nullptr, cls, nullptr); c;
       c = ::FindWindowExA(parent, c, cls, nullptr))
    if (::IsWindowVisible(c)) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](HWND a, HWND b) {
    RECT ra{}, rb{};
    ::GetWindowRect(a, &ra);
    ::GetWindowRect(b, &rb);
    return ra.top < rb.top;
  });
  return out;
}

// The value field on the row of this label (the profile window's rows).
std::string ValueBeside(HWND window, const std::string& label) {
  HWND l = FindChild(window, "Static", label);
  if (!l) return "(no label " + label + ")";
  RECT lr{};
  ::GetWindowRect(l, &lr);
  for (HWND e : Visible(window, "Edit")) {
    RECT er{};
    ::GetWindowRect(e, &er);
    if (std::abs(er.top - lr.top) <= 3) return ControlText(e);
  }
  return "(no value beside " + label + ")";
}

// The balloon that follows a press of caption in balloon, with this title.
HWND Press(const TAgentProcess& agent, HWND balloon, const char* caption, const char* title) {
  if (!PressBalloonButton(balloon, caption)) {
    ADD_FAILURE() << "no button " << caption << " in \"" << BalloonTitle(balloon) << "\"";
    return nullptr;
  }
  HWND next = nullptr;
  WaitFor([&] { return (next = FindBalloon(agent, title)) != nullptr && next != balloon; }, kWait);
  EXPECT_NE(next, nullptr) << caption << " did not lead to \"" << title << "\"; "
                           << DescribeWindows(agent);
  return next;
}

// Ends the conversation with the ask balloon's Cancel, once the ask balloon is up.
void CancelAsk(const TAgentProcess& agent) {
  HWND ask = WaitBalloon(agent, kAskTitle, kWait);
  ASSERT_NE(ask, nullptr) << DescribeWindows(agent);
  ASSERT_TRUE(PressBalloonButton(ask, "&Cancel"));
  EXPECT_TRUE(Gone(ask));
}

// The first start of a new user: the wizard, its three pages, a refused Next and the
// box that reports the new agent. Returns the voice the wizard chose.
std::string CreateTheAgent(const TAgentProcess& agent) {
  HWND wizard = agent.WaitWindow(kWizardClass, kWait, kWizardCaption);
  EXPECT_NE(wizard, nullptr) << "no wizard at the first start; " << DescribeWindows(agent);
  if (!wizard) return {};
  EXPECT_TRUE(WaitFor([&] { return FindChild(wizard, "Button", "Cancel") != nullptr; }, kWait));
  EXPECT_TRUE(WaitResponsive(wizard, kWait));
  ExpectReadable(wizard, "wizard-owner");
  ClickButton(wizard, "&Next >");
  HWND nameLabel = FindChild(wizard, "Static", "Agent nam&e:");
  EXPECT_TRUE(WaitFor([&] { return nameLabel && ::IsWindowVisible(nameLabel); }, kWait))
      << "no agent page";
  ExpectReadable(wizard, "wizard-agent");
  std::vector<HWND> lists = Visible(wizard, "ComboBox");  // appearance, then speech
  const std::string voice = lists.size() == 2 ? ControlText(lists[1]) : "(no speech list)";
  // Next without a name: the error box.
  ClickButton(wizard, "&Next >");
  HWND refused = WaitBox(agent, "Please enter Agent Name field", kWait);
  EXPECT_NE(refused, nullptr) << DescribeWindows(agent);
  if (refused) {
    ExpectReadable(refused, "message-error");
    ClickButton(refused, "OK");
    EXPECT_TRUE(Gone(refused));
  }
  std::vector<HWND> edits = Visible(wizard, "Edit");
  EXPECT_FALSE(edits.empty());
  if (edits.empty() || !SetControlText(edits[0], "Sage", kWait)) return voice;
  ClickButton(wizard, "&Next >");
  EXPECT_TRUE(WaitFor([&] { return FindChild(wizard, "Button", "Create") != nullptr; }, kWait));
  ExpectReadable(wizard, "wizard-web");
  ClickButton(wizard, "Create");
  HWND created = WaitBox(agent, "New agent successfully created.", kCreate);
  EXPECT_NE(created, nullptr) << DescribeWindows(agent);
  if (!created) return voice;
  ExpectReadable(created, "message-information");
  ClickButton(created, "OK");
  EXPECT_TRUE(Gone(wizard));
  return voice;
}

// Teaching the first answer through every balloon on the way: the question, the offer,
// the web-search choice, the teaching balloon and its attached files, the thanks.
void TeachTheFirstAnswer(const TAgentProcess& agent) {
  HWND ask = OpenAskBalloon(agent, TAskFrom::DoubleClick, kWait);
  ASSERT_NE(ask, nullptr) << DescribeWindows(agent);
  ASSERT_TRUE(SetBalloonEdit(ask, kPlainQuestion));
  ExpectReadable(ask, "balloon-ask");
  HWND notFound = Press(agent, ask, "&Ask", kNotFoundTitle);
  ASSERT_NE(notFound, nullptr);
  ExpectReadable(notFound, "balloon-not-found");
  HWND search = Press(agent, notFound, "&Web Search", "Where would you like to search?");
  ASSERT_NE(search, nullptr);
  ExpectReadable(search, "balloon-web-search");
  // Its Cancel goes back to teaching.
  HWND teach = Press(agent, search, "&Cancel", kTeachTitle);
  ASSERT_NE(teach, nullptr);
  ASSERT_TRUE(SetBalloonEdit(teach, kPlainAnswer));
  ExpectReadable(teach, "balloon-teach");
  HWND files = Press(agent, teach, "&Attach", "Attached Files");
  ASSERT_NE(files, nullptr);
  ExpectReadable(files, "balloon-attached-files");
  teach = Press(agent, files, "&Cancel", kTeachTitle);
  ASSERT_NE(teach, nullptr);
  EXPECT_EQ(BalloonEditText(teach), kPlainAnswer) << "the typed answer is kept";
  HWND thanks = Press(agent, teach, "&OK", kTaughtTitle);
  ASSERT_NE(thanks, nullptr);
  ExpectReadable(thanks, "balloon-thanks");
  ASSERT_TRUE(PressBalloonButton(thanks, "&OK"));
  ASSERT_NO_FATAL_FAILURE(CancelAsk(agent));
}

// Asks the question, judges the answering balloon and closes it with OK.
void ExpectAnswerReads(const TAgentProcess& agent, const char* question, const char* shot,
                       bool plain) {
  HWND answer = AskQuestion(agent, question, kWait);
  ASSERT_NE(answer, nullptr) << DescribeWindows(agent);
  ASSERT_EQ(BalloonTitle(answer), kFoundTitle);
  TScreen screen = ExpectReadable(answer, shot);
  if (plain) {
    HWND view = BalloonAnswerView(answer);
    ASSERT_NE(view, nullptr);
    // The balloon's font: Verdana at 8.5 points, 11 pixels.
    TTextInk ink = TextInk(screen, view, BalloonAnswerText(answer), "Verdana", 11);
    EXPECT_TRUE(ink.LooksRegular())
        << "the plain answer is drawn bold: " << ink.Shown << " pixels of ink, " << ink.Regular
        << " drawn regular, " << ink.Bold << " bold";
  }
  ASSERT_TRUE(PressBalloonButton(answer, "&OK"));
  EXPECT_TRUE(Gone(answer));
  // OK asks for the next question: that balloon is not wanted over the next windows.
  ASSERT_NO_FATAL_FAILURE(CancelAsk(agent));
}

// A question that finds both answers: the list, the chosen answer, its editing, the
// removal's confirmation (answered No); and a question the agent refuses.
void ExpectTheOtherBalloonsRead(const TAgentProcess& agent) {
  HWND list = AskQuestion(agent, kBothQuestions, kWait);
  ASSERT_NE(list, nullptr) << DescribeWindows(agent);
  ASSERT_EQ(BalloonTitle(list), "I've found the following Questions!");
  ExpectReadable(list, "balloon-answer-list");
  ASSERT_TRUE(ClickBalloonLink(list, kPlainQuestion));
  HWND chosen = WaitBalloon(agent, "Here it is!", kWait);
  ASSERT_NE(chosen, nullptr) << DescribeWindows(agent);
  ExpectReadable(chosen, "balloon-chosen-answer");
  HWND confirm = Press(agent, chosen, "&Remove", "Please confirm");
  ASSERT_NE(confirm, nullptr);
  ExpectReadable(confirm, "balloon-remove");
  chosen = Press(agent, confirm, "&No", "Here it is!");
  ASSERT_NE(chosen, nullptr);
  HWND edit = Press(agent, chosen, "&Edit", "Want to change the Answer?");
  ASSERT_NE(edit, nullptr);
  ExpectReadable(edit, "balloon-edit-answer");
  ASSERT_TRUE(PressBalloonButton(edit, "&Cancel"));
  EXPECT_TRUE(Gone(edit));

  HWND refused = AskQuestion(agent, "What's the time", kWait);
  ASSERT_NE(refused, nullptr) << DescribeWindows(agent);
  ASSERT_EQ(BalloonTitle(refused), "Oh.. It's complicated for me");
  ExpectReadable(refused, "balloon-apostrophe");
  ASSERT_TRUE(PressBalloonButton(refused, "&OK"));
  ASSERT_NO_FATAL_FAILURE(CancelAsk(agent));
}

// The character's menu and the tray icon's, each closed again with Escape.
void ExpectTheMenusRead(const TAgentProcess& agent, HWND icon) {
  HWND menu = OpenCharacterMenu(agent, kWait);
  ASSERT_NE(menu, nullptr) << DescribeWindows(agent);
  ExpectDrawn(menu, "menu-character");
  ASSERT_TRUE(CloseMenu(agent, kWait));
  ::PostMessageA(icon, WM_TRAYICONNOTIFY, 0, WM_RBUTTONUP);
  HWND tray = nullptr;
  ASSERT_TRUE(WaitFor(
      [&] {
        for (HWND w : agent.VisibleWindows())
          if (ClassOf(w) == "#32768") return (tray = w) != nullptr;
        return false;
      },
      kWait))
      << DescribeWindows(agent);
  ExpectDrawn(tray, "menu-tray");
  ASSERT_TRUE(CloseMenu(agent, kWait));
}

// The properties window, tab by tab, with the voice the wizard chose, the search-engine
// editor and the question before an engine is deleted.
void ExpectThePropertiesRead(const TAgentProcess& agent, HWND icon, const std::string& voice) {
  ::PostMessageA(icon, WM_COMMAND, cmProperties, 0);
  HWND properties = WaitTop(agent, "TPropertyForm", "Properties");
  ASSERT_NE(properties, nullptr) << DescribeWindows(agent);
  HWND tabs = FindChild(properties, "SysTabControl32", "");
  ASSERT_NE(tabs, nullptr);
  const char* const pages[] = {"properties-owner", "properties-agent", "properties-animations",
                               "properties-web"};
  for (int i = 0; i < 4; ++i) {
    DWORD_PTR r = 0;
    ::SendMessageTimeoutA(tabs, TCM_SETCURFOCUS, i, 0, SMTO_NORMAL, kWait, &r);
    ASSERT_TRUE(WaitFor(
        [&] {
          return ::SendMessageTimeoutA(tabs, TCM_GETCURSEL, 0, 0, SMTO_NORMAL, kWait, &r) &&
                 static_cast<int>(r) == i;
        },
        kWait));
    ExpectReadable(properties, pages[i]);
    if (i == 1) {
      std::vector<HWND> lists = Visible(properties, "ComboBox");  // appearance, then speech
      ASSERT_EQ(lists.size(), 2u);
      EXPECT_EQ(ControlText(lists[1]), voice) << "the agent's voice, as the wizard chose it";
    }
  }
  ASSERT_TRUE(ClickButton(properties, "&Add"));
  HWND editor = WaitTop(agent, "TSearchEngineEditForm", "Add new search engine");
  ASSERT_NE(editor, nullptr) << DescribeWindows(agent);
  ExpectReadable(editor, "search-engine-editor");
  ASSERT_TRUE(ClickButton(editor, "Cancel"));
  EXPECT_TRUE(Gone(editor));
  ASSERT_TRUE(ClickButton(properties, "&Delete"));
  HWND ask = WaitBox(agent, "Delete selected search engine?", kWait);
  ASSERT_NE(ask, nullptr) << DescribeWindows(agent);
  ExpectReadable(ask, "message-confirmation");
  ASSERT_TRUE(ClickButton(ask, "&No"));
  EXPECT_TRUE(Gone(ask));
  ASSERT_TRUE(ClickButton(properties, "Cancel"));
  EXPECT_TRUE(Gone(properties));
}
}  // namespace

TEST(ReadableWindows, EveryWindowOfTheAgentReads) {
  const std::string dir = FreshProgramFolder("readable");
  ASSERT_FALSE(dir.empty());
  TAgentProcess agent(dir, "");
  const std::string voice = CreateTheAgent(agent);
  ASSERT_FALSE(testing::Test::HasFailure());
  // The new agent stands in the corner; the user moves it where balloons have room.
  HWND character = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (character = VisibleCharacter(agent)) != nullptr; }, kWait))
      << DescribeWindows(agent);
  ASSERT_TRUE(DragCharacter(character, 120, 700, kWait));

  ASSERT_NO_FATAL_FAILURE(TeachTheFirstAnswer(agent));
  HWND thanks = TeachAnswer(agent, kLinkQuestion, kLinkAnswer, kWait);
  ASSERT_NE(thanks, nullptr) << DescribeWindows(agent);
  ASSERT_TRUE(PressBalloonButton(thanks, "&OK"));
  ASSERT_NO_FATAL_FAILURE(CancelAsk(agent));
  ASSERT_NO_FATAL_FAILURE(ExpectAnswerReads(agent, kPlainQuestion, "balloon-plain-answer", true));
  ASSERT_NO_FATAL_FAILURE(ExpectAnswerReads(agent, kLinkQuestion, "balloon-link-answer", false));
  ASSERT_NO_FATAL_FAILURE(ExpectTheOtherBalloonsRead(agent));

  HWND icon = agent.FindWindowOf(kTrayIconWindowClass);
  ASSERT_NE(icon, nullptr);
  ASSERT_NO_FATAL_FAILURE(ExpectTheMenusRead(agent, icon));
  struct TTool {
    unsigned command;
    const char* cls;
    const char* caption;
    const char* shot;
  };
  const TTool tools[] = {
      {cmProfile, "BrivolanToolForm", "Agent Profile Information", "profile"},
      {cmAbout, "BrivolanToolForm", "About Brivolan", "about"},
      {cmEditBrain, "TDirectEditForm", "Direct Brain Edit", "brain-editor"},
      {cmDistributive, "TDistributeForm", "Agent Distribution", "distribution"},
  };
  for (const TTool& t : tools) {
    SCOPED_TRACE(t.shot);
    ::PostMessageA(icon, WM_COMMAND, t.command, 0);
    HWND w = WaitTop(agent, t.cls, t.caption);
    ASSERT_NE(w, nullptr) << DescribeWindows(agent);
    ExpectReadable(w, t.shot);
    if (t.command == cmProfile) {
      EXPECT_EQ(ValueBeside(w, "Speech engine:"), voice) << "the agent's voice by its name";
    }
    ::PostMessageA(w, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Gone(w));
  }
  ASSERT_NO_FATAL_FAILURE(ExpectThePropertiesRead(agent, icon, voice));
  ShutDown(agent);
}

// Every window of the running agent as a user sees it: the screen as X shows it (run once
// plainly and once under a compositing manager), each label, button and answer box read
// there, and a plain answer drawn in the regular weight.
#include <gtest/gtest.h>

#include "core/tray/AgentMenu.h"
#include "e2e/AgentProcess.h"
#include "e2e/AgentWizardDriver.h"
#include "e2e/BalloonDriver.h"
#include "e2e/BrainFiles.h"
#include "e2e/Readability.h"
#include "win/tray/AgentTrayIcon.h"

namespace {
constexpr DWORD kWait = 30000;
constexpr char kPlainQuestion[] = "At what temperature does water boil";
constexpr char kPlainAnswer[] = "Water boils at one hundred degrees at sea level.";
constexpr char kLinkQuestion[] = "Where can I read about water";
constexpr char kLinkAnswer[] = "Read about it at www.water.example today.";

HWND WaitTop(const TAgentProcess& p, const std::string& cls, const std::string& caption) {
  HWND w = nullptr;
  WaitFor([&] { return (w = p.FindWindowOf(cls, caption)) != nullptr && ::IsWindowVisible(w); },
          kWait);
  return w && ::IsWindowVisible(w) && WaitResponsive(w, kWait) ? w : nullptr;
}

bool Gone(HWND w) {
  return WaitFor([&] { return !::IsWindow(w) || !::IsWindowVisible(w); }, kWait);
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
  HWND ask = WaitBalloon(agent, kAskTitle, kWait);
  ASSERT_NE(ask, nullptr);
  ASSERT_TRUE(PressBalloonButton(ask, "&Cancel"));
  EXPECT_TRUE(Gone(ask));
}
}  // namespace

TEST(ReadableWindows, EveryWindowOfTheAgentReads) {
  const std::string dir = FreshProgramFolder("readable");
  ASSERT_FALSE(dir.empty());
  const std::string id = MakeBrain(dir, {"Sage", 120, 700});
  StoreAnswer(dir, id, kPlainQuestion, kPlainAnswer);
  StoreAnswer(dir, id, kLinkQuestion, kLinkAnswer);
  SetCurrentAgentId(dir, id);
  TAgentProcess agent(dir, "");
  ASSERT_TRUE(WaitFor([&] { return VisibleCharacter(agent) != nullptr; }, kWait))
      << DescribeWindows(agent);

  ASSERT_NO_FATAL_FAILURE(ExpectAnswerReads(agent, kPlainQuestion, "balloon-plain-answer", true));
  ASSERT_NO_FATAL_FAILURE(ExpectAnswerReads(agent, kLinkQuestion, "balloon-link-answer", false));

  HWND icon = agent.FindWindowOf(kTrayIconWindowClass);
  ASSERT_NE(icon, nullptr);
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
    ::PostMessageA(w, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Gone(w));
  }

  // The properties window, tab by tab.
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
  }
  ASSERT_TRUE(ClickButton(properties, "Cancel"));
  EXPECT_TRUE(Gone(properties));

  // The new-agent wizard's three pages; Cancel brings the agent back.
  ::PostMessageA(icon, WM_COMMAND, cmNewAgent, 0);
  HWND wizard = WaitTop(agent, kWizardClass, kWizardCaption);
  ASSERT_NE(wizard, nullptr) << DescribeWindows(agent);
  ExpectReadable(wizard, "wizard-owner");
  ASSERT_TRUE(ClickButton(wizard, "&Next >"));
  HWND nameLabel = FindChild(wizard, "Static", "Agent nam&e:");
  ASSERT_NE(nameLabel, nullptr);
  ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(nameLabel) != FALSE; }, kWait))
      << "no agent page";
  ExpectReadable(wizard, "wizard-agent");
  std::vector<HWND> edits;
  for (HWND e = ::FindWindowExA(wizard, nullptr, "Edit", nullptr); e;
       e = ::FindWindowExA(wizard, e, "Edit", nullptr))
    edits.push_back(e);
  ASSERT_GE(edits.size(), 5u);
  ASSERT_TRUE(SetControlText(edits[4], "Reader", kWait));  // the agent's name: Next needs one
  ASSERT_TRUE(ClickButton(wizard, "&Next >"));
  ASSERT_TRUE(WaitFor([&] { return FindChild(wizard, "Button", "Create") != nullptr; }, kWait));
  ExpectReadable(wizard, "wizard-web");
  ASSERT_TRUE(ClickButton(wizard, "Cancel"));
  EXPECT_TRUE(Gone(wizard));
  EXPECT_TRUE(WaitFor([&] { return VisibleCharacter(agent) != nullptr; }, kWait))
      << "the agent comes back";
  ShutDown(agent);
}

// Start-up, single instance, the hidden start, help and the shut-down message, as the
// shell, a second start and the setup program see the agent.
#include <gtest/gtest.h>

#include <commctrl.h>

#include "core/tray/AgentMenu.h"
#include "e2e/AgentProcess.h"
#include "win/base/WinUtils.h"
#include "win/tray/AgentTrayIcon.h"

namespace {
constexpr DWORD kStart = 15000;

}  // namespace

TEST(Agent, HiddenStartShowsOnlyTheTrayIconAndEndsOnTheShutdownMessage) {
  std::string dir = FreshProgramFolder("hidden");
  ASSERT_FALSE(dir.empty()) << "no program folder to copy";
  TAgentProcess agent(dir, "-HIDDEN");
  ASSERT_NE(agent.WaitWindow(kMainAgentFormClass, kStart, kMainAgentFormCaption), nullptr);
  HWND icon = agent.WaitWindow(kTrayIconWindowClass, kStart);
  ASSERT_NE(icon, nullptr);
  // Nothing of the program's own is on the screen: no character, no wizard, no box.
  EXPECT_TRUE(WaitFor([&] { return agent.VisibleWindows().empty(); }, 1000));
  for (HWND w : agent.VisibleWindows())
    ADD_FAILURE() << "visible: " << ClassOf(w) << " \"" << TextOf(w) << "\"";
  Screenshot("e2e_hidden_start");
  ShutDown(agent);
  EXPECT_EQ(agent.FindWindowOf(kTrayIconWindowClass), nullptr);
}

TEST(Agent, SecondStartEndsAtOnceWithoutAWindow) {
  std::string dir = FreshProgramFolder("second");
  ASSERT_FALSE(dir.empty()) << "no program folder to copy";
  TAgentProcess first(dir, "-hidden");
  ASSERT_NE(first.WaitWindow(kMainAgentFormClass, kStart, kMainAgentFormCaption), nullptr);
  for (const char* args : {"", "-hidden"}) {
    SCOPED_TRACE(args);
    TAgentProcess second(dir, args);
    DWORD code = 1;
    ASSERT_TRUE(second.WaitExit(kStart, &code));
    EXPECT_EQ(code, 0u);
  }
  EXPECT_TRUE(first.Running());
  Screenshot("e2e_second_start");
  ShutDown(first);
}

TEST(Agent, TwoRacingStartsLeaveOneProgram) {
  std::string dir = FreshProgramFolder("race");
  ASSERT_FALSE(dir.empty()) << "no program folder to copy";
  TAgentProcess a(dir, "-hidden");
  TAgentProcess b(dir, "-hidden");
  // One of the two ends by itself with code 0; the other keeps running.
  ASSERT_TRUE(WaitFor([&] { return !a.Running() || !b.Running(); }, kStart));
  TAgentProcess& left = a.Running() ? a : b;
  TAgentProcess& gone = a.Running() ? b : a;
  DWORD code = 1;
  gone.WaitExit(0, &code);
  EXPECT_EQ(code, 0u);
  ASSERT_NE(left.WaitWindow(kMainAgentFormClass, kStart, kMainAgentFormCaption), nullptr);
  Screenshot("e2e_racing_starts");
  ShutDown(left);
}

TEST(Agent, HelpOpensTheHelpFileInHtmlHelp) {
  std::string dir = FreshProgramFolder("help");
  ASSERT_FALSE(dir.empty()) << "no program folder to copy";
  TAgentProcess agent(dir, "-hidden");
  HWND icon = agent.WaitWindow(kTrayIconWindowClass, kStart);
  ASSERT_NE(icon, nullptr);
  // The tray menu's "Help", as the shell's menu would send it.
  ::PostMessageA(icon, WM_COMMAND, cmHelp, 0);
  HWND help = agent.WaitWindow("HH Parent", kStart);
  ASSERT_NE(help, nullptr) << "no HTML Help window";
  EXPECT_EQ(TextOf(help), "Brivolan Help");
  // Opened at its contents: the tree lists the help's topics.
  EXPECT_TRUE(WaitFor(
      [&] {
        HWND tree = FindChild(help, "SysTreeView32", "");
        return tree && ::SendMessageA(tree, TVM_GETCOUNT, 0, 0) >= 9;
      },
      kStart));
  Screenshot("e2e_help");
  ShutDown(agent);
}

// The first start with its wizard, the loaded agent and the tray's commands on it.
#include <gtest/gtest.h>

#include "core/tray/AgentMenu.h"
#include "e2e/AgentProcess.h"
#include "e2e/AgentWizardDriver.h"
#include "e2e/BalloonDriver.h"
#include "e2e/BrainFiles.h"
#include "win/base/WinUtils.h"
#include "win/character/CharacterWindow.h"
#include "win/tray/AgentTrayIcon.h"

namespace {
constexpr DWORD kWait = 30000;
constexpr DWORD kShutdown = 10000;
// A character that goes plays its hiding animation first, for at most three seconds.
constexpr DWORD kHiding = 5000;

}  // namespace

TEST(AgentFirstStart, EmptyDataFolderOpensTheWizardAndTheShutdownMessageEndsIt) {
  std::string dir = FreshProgramFolder("first_start");
  ASSERT_FALSE(dir.empty());
  TAgentProcess agent(dir, "");
  ASSERT_NE(agent.WaitWindow(kWizardClass, kWait, kWizardCaption), nullptr);
  // The main window exists while the wizard is open, so the setup finds the program.
  EXPECT_NE(agent.FindWindowOf(kMainAgentFormClass, kMainAgentFormCaption), nullptr);
  Screenshot("e2e_first_start_wizard");
  ShutDown(agent);
  EXPECT_TRUE(Brains(dir).empty());
}

TEST(AgentFirstStart, WizardMakesTheAgentWhichTheTrayHidesAndShows) {
  std::string dir = FreshProgramFolder("wizard");
  ASSERT_FALSE(dir.empty());
  TAgentProcess agent(dir, "");
  CreateAgentInWizard(agent, "Merlin");
  ASSERT_NE(agent.WaitWindow(kCharacterWindowClass, kWait), nullptr) << "no character";
  ASSERT_TRUE(WaitFor([&] { return VisibleCharacter(agent) != nullptr; }, kWait));
  std::vector<std::string> brains = Brains(dir);
  ASSERT_EQ(brains.size(), 1u);
  EXPECT_EQ(CurrentAgentId(dir), brains[0]);
  Screenshot("e2e_agent_loaded");

  HWND icon = agent.FindWindowOf(kTrayIconWindowClass);
  ASSERT_NE(icon, nullptr);
  ::PostMessageA(icon, WM_TRAYICONNOTIFY, 1, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(WaitFor([&] { return VisibleCharacter(agent) == nullptr; }, kWait))
      << "double click did not hide";
  Screenshot("e2e_tray_hidden");
  ::PostMessageA(icon, WM_TRAYICONNOTIFY, 1, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(WaitFor([&] { return VisibleCharacter(agent) != nullptr; }, kWait))
      << "double click did not show";
  Screenshot("e2e_tray_shown");

  // Exit of the tray menu.
  ::PostMessageA(icon, WM_COMMAND, cmExit, 0);
  DWORD code = 1;
  ASSERT_TRUE(agent.WaitExit(kShutdown, &code));
  EXPECT_EQ(code, 0u);
}

TEST(AgentFirstStart, RemovingTheLastAgentSaysSoAndOpensTheWizard) {
  std::string dir = FreshProgramFolder("remove");
  ASSERT_FALSE(dir.empty());
  TAgentProcess agent(dir, "");
  CreateAgentInWizard(agent, "Robby");
  ASSERT_TRUE(WaitFor([&] { return VisibleCharacter(agent) != nullptr; }, kWait));
  HWND icon = agent.FindWindowOf(kTrayIconWindowClass);
  ASSERT_NE(icon, nullptr);
  ::PostMessageA(icon, WM_COMMAND, cmRemoveAgent, 0);
  HWND confirm = WaitBox(agent, "Would you like to remove the selected agent permanently?", kWait);
  ASSERT_NE(confirm, nullptr);
  ClickButton(confirm, "&Yes");
  HWND removed = WaitBox(agent, "Agent removed", kWait);
  ASSERT_NE(removed, nullptr);
  Screenshot("e2e_agent_removed");
  EXPECT_TRUE(Brains(dir).empty());
  ClickButton(removed, "OK");
  ASSERT_NE(agent.WaitWindow(kWizardClass, kWait, kWizardCaption), nullptr)
      << "no wizard after removing";
  // It plays its hiding animation on its way (bounded at three seconds).
  EXPECT_TRUE(WaitFor([&] { return VisibleCharacter(agent) == nullptr; }, kHiding));
  ShutDown(agent);
}

TEST(AgentFirstStart, ExitEndsTheProgramWhenTheProfileCannotBeSaved) {
  std::string dir = FreshProgramFolder("unsaveable");
  ASSERT_FALSE(dir.empty());
  TAgentProcess agent(dir, "");
  CreateAgentInWizard(agent, "Quill");
  ASSERT_TRUE(WaitFor([&] { return VisibleCharacter(agent) != nullptr; }, kWait));
  std::vector<std::string> brains = Brains(dir);
  ASSERT_EQ(brains.size(), 1u);
  // Held without sharing, the brain cannot take the profile at the unload.
  TFileHandle lock(::CreateFileA((dir + "\\data\\" + brains[0]).c_str(), GENERIC_READ, 0, nullptr,
                                 OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(lock.Valid());
  ::PostMessageA(agent.FindWindowOf(kTrayIconWindowClass), WM_COMMAND, cmExit, 0);
  HWND box = nullptr;
  ASSERT_TRUE(WaitFor(
      [&] {
        for (HWND w : agent.VisibleWindows())
          if (ClassOf(w) == "#32770" && TextOf(w) == "Brivolan") return (box = w) != nullptr;
        return false;
      },
      kWait))
      << "no error box";
  Screenshot("e2e_unsaveable_profile");
  EXPECT_TRUE(WaitFor([&] { return VisibleCharacter(agent) == nullptr; }, kHiding))
      << "the character stayed on screen";
  ClickButton(box, "OK");
  DWORD code = 1;
  ASSERT_TRUE(agent.WaitExit(kShutdown, &code)) << "Exit did not end the program";
  EXPECT_EQ(code, 0u);
}

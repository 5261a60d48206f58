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

// The wizard's import file goes away between its page and Create: the agent is made and
// saved, the failure is shown, success follows and the wizard ends. A second Create New
// Agent from the tray while it is open brings it to the front instead of a second one.
TEST(AgentFirstStart, AnImportFileGoneByCreateIsReportedAndTheAgentIsMadeInOneWizard) {
  std::string dir = FreshProgramFolder("wizard_import_gone");
  ASSERT_FALSE(dir.empty());
  const std::string brn = dir + "\\old.brn";
  {
    TFileHandle f(::CreateFileA(brn.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(f.Valid());
  }
  TAgentProcess agent(dir, "");
  HWND wizard = agent.WaitWindow(kWizardClass, kWait, kWizardCaption);
  ASSERT_NE(wizard, nullptr) << DescribeWindows(agent);
  ASSERT_TRUE(WaitFor([&] { return FindChild(wizard, "Button", "Cancel") != nullptr; }, kWait));
  ASSERT_TRUE(WaitResponsive(wizard, kWait));
  std::vector<HWND> edits;
  for (HWND w = ::FindWindowExA(wizard, nullptr, "Edit", nullptr); w;
       w = ::FindWindowExA(wizard, w, "Edit", nullptr))
    edits.push_back(w);
  ASSERT_GE(edits.size(), 7u);
  ASSERT_TRUE(SetControlText(edits[4], "Importer", kWait));
  ASSERT_TRUE(SetControlText(edits[6], brn, kWait));  // "Import existing brain"
  ClickButton(wizard, "&Next >");
  ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(edits[4]) != FALSE; }, kWait));
  ClickButton(wizard, "&Next >");
  ASSERT_TRUE(WaitFor([&] { return FindChild(wizard, "Button", "Create") != nullptr; }, kWait))
      << "page 2 refused the file; " << DescribeWindows(agent);

  // Create New Agent of the tray while the wizard is open: still the one wizard, in front.
  HWND icon = agent.FindWindowOf(kTrayIconWindowClass);
  ASSERT_NE(icon, nullptr);
  ::PostMessageA(icon, WM_COMMAND, cmNewAgent, 0);
  ASSERT_TRUE(WaitResponsive(wizard, kWait));
  ::Sleep(500);
  int wizards = 0;
  for (HWND w : agent.VisibleWindows()) wizards += ClassOf(w) == kWizardClass;
  EXPECT_EQ(wizards, 1) << DescribeWindows(agent);
  EXPECT_EQ(::GetForegroundWindow(), wizard);

  ASSERT_TRUE(::DeleteFileA(brn.c_str()));
  ClickButton(wizard, "Create");
  HWND failed = WaitBox(agent, "Couln't open brain file for import\"" + brn + "\"", kWait);
  ASSERT_NE(failed, nullptr) << DescribeWindows(agent);
  EXPECT_EQ(Brains(dir).size(), 1u) << "the agent is made before the failure is shown";
  Screenshot("e2e_wizard_import_gone");
  ClickButton(failed, "OK");
  HWND created = WaitBox(agent, "New agent successfully created.", kWait);
  ASSERT_NE(created, nullptr) << DescribeWindows(agent);
  ClickButton(created, "OK");
  EXPECT_TRUE(WaitFor([&] { return !::IsWindow(wizard); }, kWait)) << "the wizard stayed open";
  EXPECT_TRUE(WaitFor([&] { return VisibleCharacter(agent) != nullptr; }, kWait));
  std::vector<std::string> brains = Brains(dir);
  ASSERT_EQ(brains.size(), 1u);
  EXPECT_EQ(CurrentAgentId(dir), brains[0]);
  ShutDown(agent);
  EXPECT_EQ(ReadProfile(dir, brains[0]).Name, "Importer");
}

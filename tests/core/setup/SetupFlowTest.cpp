/*
 * Tests for the setup and uninstall flows, run against fakes instead of the real system. Each test
 * starts from the fixture's standard setup file in an in-memory file system, a browser version in
 * the fake registry and no registered ProgID. Flows are built from the fake system's ports, a fake
 * agent program and a fake host. Those fakes record what the flow did: messages shown, programs
 * started, posts to the agent and progress events. The tests check that record and the files and
 * registry keys left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/setup/Installer.h"
#include "core/setup/ProgramMode.h"
#include "core/setup/SetupFlow.h"
#include "core/setup/SetupWindowTexts.h"
#include "core/setup/UninstallFlow.h"
#include "tests/core/setup/FakeSetupPorts.h"
#include "tests/core/setup/FakeSetupWindows.h"
#include "tests/core/setup/SetupFixture.h"

namespace {

namespace text = setup_window_text;
constexpr char kPrograms[] = "C:\\Users\\u\\AppData\\Local\\Programs";
// Ends with a backslash, the form InstalledDir reports after an install into the folder without
// one.
constexpr char kDir[] = "C:\\Users\\u\\AppData\\Local\\Programs\\Brivolan\\";

class SetupFlowTest : public ::testing::Test {
protected:
  void SetUp() override {
    BuildStandardSetup(sys.files);
    sys.registry.Put(kHKeyLocalMachine, "Software\\Microsoft\\Internet Explorer", "Version",
                     "9.11.9600.18376");
    sys.com.hasProgID = false;  // no platform character control, as on any current Windows
  }
  // Each call makes a new flow, so Accept and the current page never carry over from an earlier
  // call within the same test.
  TSetupFlow Flow() { return TSetupFlow(sys.Ports(), agent, host, kFixtureSetup); }

  // The fakes outlive every flow a test builds, so a later flow sees the files and keys an earlier
  // one installed.
  TFakeSetupSystem sys;
  TFakeAgentProgram agent;
  TFakeSetupHost host;
};

// Only the last path part counts, and its name must be exactly uninstall.exe in any case, so a
// doubled extension or a folder with that name stays in Setup mode; the switch is case-sensitive,
// so "-Uninstall" does not count.
TEST(ProgramMode, FileNameOrExactSwitchChoosesTheUninstallWindow) {
  struct Case {
    const char *file, *param;
    TProgramMode mode;
  } cases[] = {
      {"C:\\Programs\\Brivolan\\Uninstall.exe", "", TProgramMode::Uninstall},
      {"C:\\Programs\\Brivolan\\UNINSTALL.EXE", "", TProgramMode::Uninstall},
      {"C:\\Dist\\setup_Scientist.exe", "", TProgramMode::Setup},
      {"C:\\Dist\\setup_Scientist.exe", "-uninstall", TProgramMode::Uninstall},
      {"C:\\Dist\\setup_Scientist.exe", "-Uninstall", TProgramMode::Setup},
      {"C:\\Dist\\uninstall.exe.exe", "", TProgramMode::Setup},
      {"C:\\uninstall.exe\\setup.exe", "", TProgramMode::Setup},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChooseProgramMode(c.file, c.param), c.mode) << c.file << " " << c.param;
}

// The browser version from SetUp passes with no ProgID present, while 4.71 fails with one error
// message.
TEST_F(SetupFlowTest, RequirementsAskOnlyForTheBrowserVersion) {
  EXPECT_TRUE(Flow().CheckRequirements()) << "the character control is part of Agent.exe";
  EXPECT_TRUE(host.shown.empty());
  sys.registry.Put(kHKeyLocalMachine, "Software\\Microsoft\\Internet Explorer", "Version",
                   "4.71.1712");
  EXPECT_FALSE(Flow().CheckRequirements());
  EXPECT_EQ(host.shown, std::vector<std::string>{"error: " + std::string(text::kIENeeded)});
}

// Brivolan is appended whether or not the programs folder ends in a backslash, and a drive root
// gives "D:\Brivolan" with no doubled separator; an empty browse result means cancel and yields
// nullopt.
TEST_F(SetupFlowTest, FolderIsPerUserAndChangeFolderAppendsBrivolan) {
  EXPECT_EQ(Flow().ProposedFolder(), std::string(kPrograms) + "\\Brivolan");
  host.programs = std::string(kPrograms) + "\\";
  EXPECT_EQ(Flow().ProposedFolder(), std::string(kPrograms) + "\\Brivolan");
  host.programs.clear();
  EXPECT_EQ(Flow().ProposedFolder(), "");

  sys.shell.browseResult = "D:\\Apps";
  EXPECT_EQ(Flow().ChangeFolder(), "D:\\Apps\\Brivolan");
  EXPECT_EQ(sys.shell.lastBrowse, "Select folder for Brivolan installation/1");
  sys.shell.browseResult = "D:\\";
  EXPECT_EQ(Flow().ChangeFolder(), "D:\\Brivolan");
  sys.shell.browseResult.clear();
  EXPECT_EQ(Flow().ChangeFolder(), std::nullopt);
}

// Each refused folder leaves the flow on the Folder page with exactly one error, and across the
// whole loop no file is written and no progress is reported.
TEST_F(SetupFlowTest, AFolderThatIsNoFullPathIsRefusedAndNothingHappens) {
  auto before = sys.files.List();
  for (const char* folder : {"", "   ", "Brivolan", "data\\Brivolan", "C:Brivolan", "\\Brivolan",
                             "\\\\server", "\\\\server\\", "1:\\x", ".\\Brivolan"}) {
    host.shown.clear();
    TSetupFlow flow = Flow();
    flow.Accept();
    EXPECT_EQ(flow.Install(folder, sys.progress), TSetupFlow::TInstallResult::Stay) << folder;
    EXPECT_EQ(host.shown, std::vector<std::string>{"error: " + std::string(text::kFolderNotFull)})
        << folder;
    EXPECT_EQ(flow.Page(), TSetupFlow::TPage::Folder);
  }
  // Surrounding spaces, forward slashes and a UNC share path are all taken as full paths.
  for (const char* folder : {"C:\\x", " D:/Apps ", "\\\\server\\share\\Brivolan"})
    EXPECT_TRUE(IsFullFolderPath(folder)) << folder;
  EXPECT_EQ(sys.files.List(), before);
  EXPECT_TRUE(sys.progress.events.empty());
}

// Before Accept, Install returns Stay and creates no folder.
TEST_F(SetupFlowTest, InstallNeedsTheAgreement) {
  TSetupFlow flow = Flow();
  EXPECT_FALSE(flow.InstallEnabled());
  EXPECT_EQ(flow.Install(kDir, sys.progress), TSetupFlow::TInstallResult::Stay);
  EXPECT_FALSE(sys.files.DirectoryExists(kDir));
  flow.Accept();
  EXPECT_TRUE(flow.InstallEnabled());
}

// The uninstall entry goes under the current user only and quotes the uninstaller path;
// Finish(true) starts Agent.exe by its full path, and a failed start is shown as an error.
TEST_F(SetupFlowTest, InstallsPerUserAndFinishStartsTheInstalledAgentByItsFullPath) {
  TSetupFlow flow = Flow();
  flow.Accept();
  ASSERT_EQ(flow.Install(std::string(kPrograms) + "\\Brivolan", sys.progress),
            TSetupFlow::TInstallResult::Done);
  EXPECT_EQ(flow.Page(), TSetupFlow::TPage::Done);
  EXPECT_EQ(flow.InstalledDir(), kDir);
  EXPECT_EQ(sys.files.FileText(std::string(kDir) + "agent.exe"), std::string(20000, 'A'));
  EXPECT_EQ(sys.progress.events.front(), "range 0..6");
  EXPECT_EQ(sys.progress.events.back(), "pos 6");
  const auto* entry = sys.registry.Value(kHKeyCurrentUser, kUninstallKey, "UninstallString");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Text, "\"" + std::string(kDir) + "Uninstall.exe\"");
  EXPECT_FALSE(sys.registry.KeyExists(kHKeyLocalMachine, kUninstallKey));
  EXPECT_EQ(agent.posts, 0);

  flow.Finish(false);
  EXPECT_TRUE(host.started.empty());
  flow.Finish(true);
  EXPECT_EQ(host.started, std::vector<std::string>{std::string(kDir) + "Agent.exe"});
  host.startFails = true;
  flow.Finish(true);
  EXPECT_EQ(host.shown.back(), "error: The system cannot find the file specified");
}

// An agent that ends after the first post needs no question; one that ignores posts gets a confirm
// for each try. With answers false then true, Install returns Close after two posts and writes no
// files.
TEST_F(SetupFlowTest, ARunningAgentIsAskedToEndAndTheUserMayStop) {
  agent.running = true;
  agent.endsAfterPosts = 1;
  {
    TSetupFlow flow = Flow();
    flow.Accept();
    EXPECT_EQ(flow.Install(kDir, sys.progress), TSetupFlow::TInstallResult::Done);
    EXPECT_TRUE(host.shown.empty()) << "an agent that ends within the wait needs no question";
    EXPECT_EQ(agent.posts, 1);
  }
  agent = TFakeAgentProgram();
  agent.running = true;  // ignores every message
  host.answers = {false, true};
  auto before = sys.files.List();
  TSetupFlow flow = Flow();
  flow.Accept();
  EXPECT_EQ(flow.Install("D:\\Other\\Brivolan", sys.progress), TSetupFlow::TInstallResult::Close);
  EXPECT_EQ(host.shown,
            std::vector<std::string>(2, "confirm: " + std::string(text::kAgentRunningSetup)));
  EXPECT_EQ(agent.posts, 2) << "No waits again with a new message";
  EXPECT_EQ(agent.now, 20000u);
  EXPECT_EQ(sys.files.List(), before);
}

// Overwriting the setup file with 3000 bytes leaves only the stub, with no packed entries after
// it.
TEST_F(SetupFlowTest, AFailedInstallationRaisesAndStaysOffTheDonePage) {
  sys.files.PutFile(kFixtureSetup, std::string(3000, 'U'));  // the stub alone
  TSetupFlow flow = Flow();
  flow.Accept();
  try {
    flow.Install(kDir, sys.progress);
    FAIL() << "no exception";
  } catch (const EInstallException& e) {
    EXPECT_STREQ(e.what(), "Distributive corrupted");
  }
  // After the exception the page stays Folder, so a later Finish(true) starts nothing.
  EXPECT_EQ(flow.Page(), TSetupFlow::TPage::Folder);
  flow.Finish(true);
  EXPECT_TRUE(host.started.empty());
}

// The agent ends after one post. The uninstall then removes the files, the install.log journal,
// the uninstall key and any COM registration. Running it again with the journal gone still reports
// completion.
TEST_F(SetupFlowTest, UninstallEndsTheAgentUndoesEverythingAndReports) {
  {
    TSetupFlow flow = Flow();
    flow.Accept();
    ASSERT_EQ(flow.Install(kDir, sys.progress), TSetupFlow::TInstallResult::Done);
  }
  agent.running = true;
  agent.endsAfterPosts = 1;
  TUninstallFlow flow(sys.Ports(), agent, host, kDir);
  EXPECT_EQ(flow.Uninstall("Brivolan Uninstaller"), TUninstallFlow::TResult::Done);
  EXPECT_EQ(host.shown, std::vector<std::string>{
                            "info [Brivolan Uninstaller]: Brivolan uninstallation complete."});
  EXPECT_EQ(agent.posts, 1);
  EXPECT_FALSE(sys.files.FileExists(std::string(kDir) + "agent.exe"));
  EXPECT_FALSE(sys.files.FileExists(std::string(kDir) + "install.log"));
  EXPECT_FALSE(sys.registry.KeyExists(kHKeyCurrentUser, kUninstallKey));
  EXPECT_TRUE(sys.com.registered.empty());

  host.shown.clear();  // again, without a journal
  EXPECT_EQ(flow.Uninstall("Brivolan Uninstaller"), TUninstallFlow::TResult::Done);
  EXPECT_EQ(host.shown, std::vector<std::string>{
                            "info [Brivolan Uninstaller]: Brivolan uninstallation complete."});
}

// An agent that never ends gets a message, the result is Close and no file is touched;
// ConfirmClose then asks and returns true on a yes answer.
TEST_F(SetupFlowTest, UninstallLeavesEverythingWhileTheAgentRuns) {
  {
    TSetupFlow flow = Flow();
    flow.Accept();
    ASSERT_EQ(flow.Install(kDir, sys.progress), TSetupFlow::TInstallResult::Done);
  }
  agent.running = true;
  auto before = sys.files.List();
  TUninstallFlow flow(sys.Ports(), agent, host, kDir);
  EXPECT_EQ(flow.Uninstall("Brivolan Uninstaller"), TUninstallFlow::TResult::Close);
  EXPECT_EQ(host.shown,
            std::vector<std::string>{"message: " + std::string(text::kAgentRunningUninstall)});
  EXPECT_EQ(sys.files.List(), before);
  host.answers = {true};
  EXPECT_TRUE(flow.ConfirmClose());
  EXPECT_EQ(host.shown.back(), "confirm: Terminate uninstallation process?");
}

}  // namespace

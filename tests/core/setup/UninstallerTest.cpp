#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/setup/AgentWindows.h"
#include "core/setup/InstallJournal.h"
#include "core/setup/Installer.h"
#include "core/setup/Uninstaller.h"
#include "tests/core/setup/FakeSetupPorts.h"
#include "tests/core/setup/SetupFixture.h"

namespace {

constexpr char kDir[] = "C:\\Programs\\Brivolan\\";

class UninstallerTest : public ::testing::Test {
protected:
  void SetUp() override {
    BuildStandardSetup(sys.files);
    sys.files.PutFile("C:\\Users\\u\\Desktop\\desktop.ini", "");
    sys.files.PutFile("C:\\Users\\u\\Start Menu\\Programs\\desktop.ini", "");
    sys.registry.Put(kHKeyCurrentUser, kInstallRunKey, "Other", "x.exe");
    filesBefore = sys.files.List();
  }
  void Install() { RunInstallation(sys.Ports(), kFixtureSetup, kDir, sys.progress); }
  void Uninstall() { TUninstaller(sys.Ports(), kDir).Uninstall(); }
  void PutJournal(const std::vector<std::string>& lines) {
    sys.files.PutFile(std::string(kDir) + "install.log", std::string());
    SaveJournal(sys.files, std::string(kDir) + "install.log", lines);
  }

  TFakeSetupSystem sys;
  std::vector<std::string> filesBefore;
};

TEST_F(UninstallerTest, UndoesAFirstInstallationCompletely) {
  Install();
  Uninstall();
  // The folder held the journal while its line was replayed, so it stays (empty).
  auto left = filesBefore;
  left.push_back("C:\\Programs\\");
  left.push_back("C:\\Programs\\Brivolan\\");
  std::sort(left.begin(), left.end(), [](const std::string& a, const std::string& b) {
    return AsciiLowerCase(a) < AsciiLowerCase(b);
  });
  EXPECT_EQ(sys.files.List(), left);
  EXPECT_FALSE(sys.registry.KeyExists(kHKeyCurrentUser, kUninstallKey));
  EXPECT_FALSE(sys.registry.KeyExists(kHKeyCurrentUser, std::string(kIEMenuExtKey) + "&Copy to Brivolan"));
  EXPECT_EQ(sys.registry.Value(kHKeyCurrentUser, kInstallRunKey, "Brivolan"), nullptr);
  EXPECT_NE(sys.registry.Value(kHKeyCurrentUser, kInstallRunKey, "Other"), nullptr);  // not ours
  EXPECT_TRUE(sys.com.registered.empty());
  EXPECT_EQ(sys.com.calls.back(), "unregister C:\\Programs\\Brivolan\\bridge.ocx");
}

TEST_F(UninstallerTest, TwoInstallationsAndThingsAlreadyGone) {
  Install();
  sys.confirm.answers = {true};
  Install();
  sys.files.PutFile(std::string(kDir) + "agent.ini", "later");  // not in the journal: stays
  sys.files.RemoveFile("C:\\Users\\u\\Desktop\\Brivolan.lnk");
  sys.registry.DeleteKeyTree(kHKeyCurrentUser, kUninstallKey);
  Uninstall();
  EXPECT_TRUE(sys.files.FileExists(std::string(kDir) + "agent.ini"));
  EXPECT_FALSE(sys.files.FileExists(std::string(kDir) + "install.log"));
  EXPECT_FALSE(sys.files.FileExists(std::string(kDir) + "agent.exe"));
  EXPECT_FALSE(sys.files.DirectoryExists(std::string(kDir) + "data"));
  EXPECT_TRUE(sys.files.DirectoryExists(kDir));  // still holds agent.ini
  EXPECT_FALSE(sys.registry.KeyExists(kHKeyCurrentUser, std::string(kIEMenuExtKey) + "&Copy to Brivolan"));
  EXPECT_EQ(sys.registry.Value(kHKeyCurrentUser, kInstallRunKey, "Brivolan"), nullptr);
}

TEST_F(UninstallerTest, ReplaysFromTheLastLineAndSkipsWhatItDoesNotKnow) {
  sys.files.PutFile("C:\\Programs\\Brivolan\\my file.txt", "x");
  sys.files.PutFile("C:\\Programs\\Brivolan\\bridge.ocx", "x");
  sys.registry.Put(kHKeyCurrentUser, "Software\\T", "v", "1");
  sys.registry.Put(kHKeyCurrentUser, "Software\\T\\Sub", "w", "2");
  PutJournal({
      "CreteRegKey 2147483649|Software\\T",
      "CreteRegValue 2147483649|Software\\T|v",
      "CreateFile C:\\Programs\\Brivolan\\my file.txt",
      "RegisterServer C:\\Programs\\Brivolan\\bridge.ocx",
      "createfile C:\\Programs\\Brivolan\\bridge.ocx",  // the action word has its case
      "NoBlank",
      "",
      "########## Setup started at x ##########",
      "CreteRegValue 2147483649|Software\\Gone|v",
  });
  sys.com.registered.insert("C:\\Programs\\Brivolan\\bridge.ocx");
  Uninstall();
  EXPECT_FALSE(sys.files.FileExists("C:\\Programs\\Brivolan\\my file.txt"));
  EXPECT_TRUE(sys.files.FileExists("C:\\Programs\\Brivolan\\bridge.ocx"));
  EXPECT_FALSE(sys.registry.KeyExists(kHKeyCurrentUser, "Software\\T\\Sub"));
  EXPECT_FALSE(sys.files.FileExists(std::string(kDir) + "install.log"));
  EXPECT_EQ(sys.com.calls, std::vector<std::string>{"unregister C:\\Programs\\Brivolan\\bridge.ocx"});
}

TEST_F(UninstallerTest, FailingStepsAreIgnoredAndTheJournalStillGoes) {
  sys.com.unregisterResult = TServerCall::Failed;
  PutJournal({"CreateFolder C:\\Nowhere\\", "CreateFile C:\\Nowhere\\x", "RegisterServer C:\\Programs\\Brivolan\\b.ocx",
              "CreteRegKey 2147483649|Software\\Missing", "CreteRegValue 2147483649|Software\\Missing|v"});
  EXPECT_NO_THROW(Uninstall());
  EXPECT_FALSE(sys.files.FileExists(std::string(kDir) + "install.log"));
}

TEST_F(UninstallerTest, NoJournalNothingHappens) {
  EXPECT_NO_THROW(Uninstall());
  EXPECT_EQ(sys.files.List(), filesBefore);
}

TEST_F(UninstallerTest, HostileLinesTouchNothingOutsideTheirJob) {
  sys.registry.Put(kHKeyCurrentUser, "Software\\Keep", "v", "1");
  sys.registry.Put(kHKeyLocalMachine, "Software\\Keep", "v", "1");
  size_t keys = sys.registry.KeyCount();
  PutJournal({
      "CreteRegKey 2147483649|",                      // the whole root
      "CreteRegKey 2147483649| ",
      "CreteRegKey 2147483649|\\Software",
      "CreteRegKey 2147483648|Software\\Keep",        // HKEY_CLASSES_ROOT: not ours
      "CreteRegKey 18446744073709551617|Software\\Keep",
      "CreteRegKey x|Software\\Keep",
      "CreteRegValue 1|Software\\Keep|v",
      "RegisterServer C:\\Windows\\System32\\other.dll",  // outside the installation
      "RegisterServer C:\\Programs\\Brivolan\\..\\evil.dll",
  });
  Uninstall();
  EXPECT_EQ(sys.registry.KeyCount(), keys);
  EXPECT_NE(sys.registry.Value(kHKeyCurrentUser, "Software\\Keep", "v"), nullptr);
  EXPECT_TRUE(sys.com.calls.empty());
}

TEST_F(UninstallerTest, UnregisterServerTexts) {
  TUninstaller u(sys.Ports(), kDir);
  std::string f = std::string(kDir) + "bridge.ocx";
  struct Case { TServerCall result; std::string text; } cases[] = {
      {TServerCall::NotLoadable, "Couldn't unregister COM server \"" + f + "\""},
      {TServerCall::NoEntryPoint, "Can't find procedure DllUnregisterServer in library " + f},
      {TServerCall::Failed, "Some items not found on DllUnregisterServer in library " + f},
  };
  for (const auto& c : cases) {
    sys.com.unregisterResult = c.result;
    try {
      u.UnregisterServer(f);
      ADD_FAILURE() << c.text;
    } catch (const EUninstallException& e) {
      EXPECT_EQ(e.Message(), c.text);
    }
  }
}

// A clock that moves only when the waiter sleeps; the window goes after closeAfter ms.
class TFakeAgentWindows : public IAgentWindows {
public:
  TWindow FindRunningInstance() override {
    ++finds;
    if (current != 0 && closeAfter >= 0 && now >= static_cast<uint32_t>(closeAfter)) {
      current = next;
      next = 0;
      closeAfter = -1;
    }
    return current;
  }
  void PostShutdown(TWindow w) override { posts.push_back(w); }
  uint32_t TickCount() override { return now; }
  void Sleep(uint32_t ms) override {
    now += ms;
    ++sleeps;
  }
  TWindow current = 0, next = 0;
  int closeAfter = -1;
  uint32_t now = 0xFFFFF000u;  // the tick count wraps during the wait
  int sleeps = 0, finds = 0;
  std::vector<TWindow> posts;
};

TEST(WaitForAgentToClose, Cases) {
  {
    TFakeAgentWindows w;
    EXPECT_TRUE(WaitForAgentToClose(w));
    EXPECT_TRUE(w.posts.empty());
  }
  {
    TFakeAgentWindows w;
    w.current = 7;
    w.now = 0;
    w.closeAfter = 3000;
    EXPECT_TRUE(WaitForAgentToClose(w));
    EXPECT_EQ(w.posts, std::vector<IAgentWindows::TWindow>{7});
    EXPECT_EQ(w.sleeps, 3);
  }
  {
    TFakeAgentWindows w;
    w.current = 7;  // ignores the message
    EXPECT_FALSE(WaitForAgentToClose(w));
    EXPECT_EQ(w.sleeps, 10);  // looked for at 0, 1, ... 10 seconds
    EXPECT_EQ(w.posts.size(), 1u);
  }
  {
    TFakeAgentWindows w;
    w.now = 0;
    w.current = 7;
    w.next = 9;  // another agent program started meanwhile gets its own message
    w.closeAfter = 1000;
    EXPECT_FALSE(WaitForAgentToClose(w));
    EXPECT_EQ(w.posts, (std::vector<IAgentWindows::TWindow>{7, 9}));
  }
}

}  // namespace

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "core/setup/InstallJournal.h"
#include "core/setup/Installer.h"
#include "tests/core/setup/FakeSetupPorts.h"
#include "tests/core/setup/SetupFixture.h"

namespace {

constexpr char kDir[] = "C:\\Programs\\Brivolan\\";
constexpr char kUninst[] =
    "2147483649|SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Brivolan";
constexpr char kRun[] = "2147483649|Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char kUninstList[] = "2147483649|SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr char kIE[] = "2147483649|Software\\Microsoft\\Internet Explorer";
constexpr char kMenu[] =
    "2147483649|Software\\Microsoft\\Internet Explorer\\MenuExt\\&Copy to Brivolan";

class InstallerTest : public ::testing::Test {
protected:
  void SetUp() override {
    BuildStandardSetup(sys.files);
    sys.files.PutFile("C:\\Users\\u\\Desktop\\desktop.ini", "");
    sys.files.PutFile("C:\\Users\\u\\Start Menu\\Programs\\desktop.ini", "");
    sys.registry.Put(kHKeyCurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Other",
                     "x.exe");
  }
  void Run() { RunInstallation(sys.Ports(), kFixtureSetup, kDir, sys.progress); }
  std::vector<std::string> Journal() {
    return LoadJournal(sys.files, std::string(kDir) + "install.log");
  }
  void InstallRaw(const std::vector<uint8_t>& setup) {
    sys.files.PutFile("C:\\Dist\\raw.exe", setup);
    TInstaller inst(sys.Ports(), "C:\\Dist\\raw.exe", kDir);
    inst.Install(sys.progress);
  }
  TFakeSetupSystem sys;
};

std::vector<std::string> FirstInstallation() {
  std::string d = kDir, p = "C:\\Users\\u\\Start Menu\\Programs\\Brivolan\\";
  return {
      "########## Setup started at 15.12.2026 12:00:00 ##########",
      "CreateFolder C:\\Programs\\",
      "CreateFolder " + d,
      "CreateFile " + d + "uninstall.exe",
      "CreateFile " + d + "agent.exe",
      "CreateFile " + d + "bridge.ocx",
      "CreateFolder " + d + "data\\",
      "CreateFile " + d + "data\\merlin.acs",
      "CreateFile " + d + "data\\agent.dic",
      "CreateFile " + d + "data\\" + kFixtureBrain,
      "CreateFile " + d + "data\\script.htm",
      "CreateFile C:\\Users\\u\\Desktop\\Brivolan.lnk",
      "CreateFolder " + p,
      "CreateFile " + p + "Brivolan.lnk",
      "CreateFile " + p + "Uninstall.lnk",
      // Parents the installer had to make come first.
      std::string("CreteRegKey ") + kUninstList,
      std::string("CreteRegKey ") + kUninst,
      std::string("CreteRegValue ") + kUninst + "|DisplayName",
      std::string("CreteRegValue ") + kUninst + "|UninstallString",
      std::string("CreteRegValue ") + kRun + "|Brivolan",
      std::string("CreteRegKey ") + kIE,
      std::string("CreteRegKey ") + kIE + "\\MenuExt",
      std::string("CreteRegKey ") + kMenu,
      "RegisterServer " + d + "bridge.ocx",
  };
}

TEST_F(InstallerTest, FirstInstallationJournalsEveryChangeInOrder) {
  Run();
  EXPECT_EQ(Journal(), FirstInstallation());
  EXPECT_EQ(sys.files.FileText(std::string(kDir) + "agent.exe"), std::string(20000, 'A'));
  EXPECT_EQ(sys.files.FileText(std::string(kDir) + "uninstall.exe"), FakeProgram(3000));
  EXPECT_EQ(sys.files.FileText(std::string(kDir) + "data\\script.htm"), "<html></html>");
  EXPECT_EQ(sys.files.FileText("C:\\Users\\u\\Desktop\\Brivolan.lnk"),
            "C:\\Programs\\Brivolan\\Agent.exe||C:\\Programs\\Brivolan\\");
  // Paths in quotes: a folder with blanks cannot make them name another program.
  EXPECT_EQ(sys.registry.Value(kHKeyCurrentUser, kUninstallKey, "UninstallString")->Text,
            "\"C:\\Programs\\Brivolan\\Uninstall.exe\"");
  EXPECT_EQ(sys.registry.Value(kHKeyCurrentUser, kInstallRunKey, "Brivolan")->Text,
            "\"C:\\Programs\\Brivolan\\Agent.exe\" -hidden");
  auto* contexts = sys.registry.Value(kHKeyCurrentUser,
                                      std::string(kIEMenuExtKey) + "&Copy to Brivolan", "Contexts");
  ASSERT_TRUE(contexts && contexts->Binary);
  EXPECT_EQ(contexts->Data, (std::vector<uint8_t>{0x10, 0, 0, 0}));
  EXPECT_EQ(
      sys.registry.Value(kHKeyCurrentUser, std::string(kIEMenuExtKey) + "&Copy to Brivolan", "")
          ->Text,
      "C:\\Programs\\Brivolan\\data\\script.htm");
  EXPECT_EQ(sys.com.calls, std::vector<std::string>{"register C:\\Programs\\Brivolan\\bridge.ocx"});
  EXPECT_EQ(sys.progress.events,
            (std::vector<std::string>{"range 0..6", "show", "pos 0", "pos 1", "pos 2", "pos 3",
                                      "pos 4", "pos 5", "pos 6"}));
}

TEST_F(InstallerTest, ReinstallAppendsWithoutNewFolderOrKeyLines) {
  Run();
  sys.shell.now = "16.12.2026 09:30:00";
  sys.confirm.answers = {true};
  Run();
  auto lines = Journal();
  auto first = FirstInstallation();
  ASSERT_GT(lines.size(), first.size());
  EXPECT_EQ(
      std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(first.size())),
      first);
  std::vector<std::string> second(lines.begin() + static_cast<long>(first.size()), lines.end());
  std::vector<std::string> want;
  for (const auto& l : first) {
    if (l.starts_with("CreateFolder ") ||
        (l.starts_with("CreteRegKey ") && !l.ends_with("&Copy to Brivolan")))
      continue;
    want.push_back(l.starts_with("##########")
                       ? "########## Setup started at 16.12.2026 09:30:00 ##########"
                       : l);
  }
  EXPECT_EQ(second, want);
  EXPECT_EQ(sys.confirm.questions.size(), 1u);  // the brain of the first installation
}

TEST_F(InstallerTest, BrainQuestionNoSkipsOneYesHoldsForTheRest) {
  struct Case {
    std::vector<bool> answers;
    size_t questions;
    bool firstReplaced, secondReplaced;
  } cases[] = {
      {{false, true}, 2, false, true},
      {{true}, 1, true, true},
      {{false, false}, 2, false, false},
  };
  std::string a = "C:\\App\\a.db", b = "C:\\App\\B.DB";
  for (const auto& c : cases) {
    TFakeSetupSystem s;
    s.files.PutFile(a, "new a");
    s.files.PutFile(b, "new b");
    s.files.PutFile("C:\\App\\x.exe", "new x");
    {
      TInstallBundle bundle(s.files, "C:\\Dist\\s.exe", kFixtureApp);
      ASSERT_TRUE(bundle.AddFile("a.db", "data\\a.db", true));
      ASSERT_TRUE(bundle.AddFile("x.exe", "x.exe", true));
      ASSERT_TRUE(bundle.AddFile("B.DB", "data\\B.DB", false));
    }
    s.files.PutFile(std::string(kDir) + "data\\a.db", "old a");
    s.files.PutFile(std::string(kDir) + "data\\B.DB", "old b");
    s.files.PutFile(std::string(kDir) + "x.exe", "old x");
    s.confirm.answers = c.answers;
    std::vector<std::string> journal;
    {
      TInstaller inst(s.Ports(), "C:\\Dist\\s.exe", kDir);
      inst.Install(s.progress);
      journal = inst.Journal();
    }
    EXPECT_EQ(s.confirm.questions.size(), c.questions);
    EXPECT_EQ(s.confirm.questions[0],
              "The brains of your previous Agent have been found in the target folder.\r\n"
              "Would you like to replace them with new brains?");
    EXPECT_EQ(s.files.FileText(std::string(kDir) + "data\\a.db"),
              c.firstReplaced ? "new a" : "old a");
    EXPECT_EQ(s.files.FileText(std::string(kDir) + "data\\B.DB"),
              c.secondReplaced ? "new b" : "old b");
    EXPECT_EQ(s.files.FileText(std::string(kDir) + "x.exe"), "new x");  // never asked about
    size_t created = 0;
    for (const auto& l : journal) created += l.starts_with("CreateFile ");
    EXPECT_EQ(created, 1u + c.firstReplaced + c.secondReplaced);
  }
}

TEST_F(InstallerTest, ReaderRefusesBadSignaturesAndCounts) {
  struct Case {
    std::vector<uint8_t> file;
    const char* text;
  } cases[] = {
      {{}, "Distributive corrupted"},
      {{0x5B, 0x4C, 0x3D}, "Distributive corrupted"},
      {std::vector<uint8_t>(3000, 'U'), "Distributive corrupted"},  // the stub alone
      {RawSetup({}, {}, 0, 0x2E3D4C5C), "Distributive corrupted"},
      {RawSetup({}, {}, -1), "Setup contains not correct files number"},
      {RawSetup({}, {}, 20001), "Setup contains not correct files number"},
      {RawSetup({}, {}, 20000), "Distributive corrupted"},  // accepted count, but no room for it
      {RawSetup({}, {}, 1), "Distributive corrupted"},
  };
  for (const auto& c : cases) {
    try {
      InstallRaw(c.file);
      ADD_FAILURE() << c.text;
    } catch (const EInstallException& e) {
      EXPECT_EQ(e.Message(), c.text);
    }
    EXPECT_FALSE(sys.files.DirectoryExists(kDir));  // and no journal left anywhere
  }
}

TEST_F(InstallerTest, CountsZeroAndTwentyThousandAreAccepted) {
  InstallRaw(RawSetup({}, {}, 0));
  EXPECT_EQ(sys.progress.events, (std::vector<std::string>{"range 0..-1", "show"}));
  TFileDataDynArray many;
  for (int i = 0; i < 20000; ++i) many.push_back(Record(".\\", "f" + std::to_string(i), 0, 0));
  TMemoryFileSystem fs;
  fs.PutFile("C:\\many.exe", RawSetup({}, many, 20000));
  auto f = OpenToRead(fs, "C:\\many.exe");
  EXPECT_EQ(ReadSetupDirectory(*f).Entries.size(), 20000u);
}

TEST_F(InstallerTest, HostileEntriesAreRefusedBeforeAnythingIsWritten) {
  std::vector<uint8_t> data(64, 'd');
  struct Case {
    TFileData bad;
    const char* text;
  } cases[] = {
      {Record(".\\", "..", 0, 1),
       "Setup entry \".\\..\" would be written outside the target folder"},
      {Record(".\\", "..\\evil.exe", 0, 1), nullptr},
      {Record(".\\", "a/b", 0, 1), nullptr},
      {Record(".\\", "C:evil", 0, 1), nullptr},
      {Record(".\\", "", 0, 1), nullptr},
      {Record(".\\", "CON", 0, 1), nullptr},
      {Record(".\\", "agent.exe.", 0, 1), nullptr},
      {Record("..\\", "x", 0, 1), nullptr},
      {Record(".\\..\\..\\", "x", 0, 1), nullptr},
      {Record(".\\data\\..\\..\\", "x", 0, 1), nullptr},
      {Record("C:\\Windows\\", "x", 0, 1), nullptr},
      {Record("\\Windows\\", "x", 0, 1), nullptr},
      {Record(".\\C:\\", "x", 0, 1), nullptr},
      {Record(".\\", "x", 60, 5), "Distributive corrupted"},
      {Record(".\\", "x", -1, 1), "Distributive corrupted"},
      {Record(".\\", "x", 0, -1), "Distributive corrupted"},
      {Record(".\\", "x", 65, 0), "Distributive corrupted"},
      {Record(".\\", "x", 60, 100, true), "Distributive corrupted"},
      {Record(".\\", "x", 0x7FFFFFFF, 0x7FFFFFFF), "Distributive corrupted"},
      // Devices Windows also knows with the code page's superscript digits.
      {Record(".\\", "COM\xB9", 4, 1), nullptr},
      {Record(".\\", "lpt\xB2.txt", 4, 1), nullptr},
      {Record(".\\com\xB3\\", "x", 4, 1), nullptr},
      // A NUL in the name is shown, not left to cut the message short.
      {Record(".\\", std::string("a\0b", 3), 4, 1),
       "Setup entry \".\\a<00>b\" would be written outside the target folder"},
  };
  for (const auto& c : cases) {
    sys.files.PutFile("C:\\Dist\\raw.exe",
                      RawSetup(data, {Record(".\\", "good.txt", 0, 4), c.bad}, 2));
    auto before = sys.files.List();
    try {
      TInstaller inst(sys.Ports(), "C:\\Dist\\raw.exe", kDir);
      inst.Install(sys.progress);
      ADD_FAILURE() << FileDataPath(c.bad) << FileDataName(c.bad) << " was installed";
    } catch (const EInstallException& e) {
      if (c.text)
        EXPECT_EQ(e.Message(), c.text);
      else
        EXPECT_NE(e.Message().find("would be written outside the target folder"), std::string::npos)
            << e.Message();
    }
    EXPECT_EQ(sys.files.List(), before) << FileDataPath(c.bad) << FileDataName(c.bad);
  }
}

std::vector<uint8_t> Deflate(const std::string& s) {
  uLongf len = compressBound(static_cast<uLong>(s.size()));
  std::vector<uint8_t> out(len);
  compress2(out.data(), &len, reinterpret_cast<const Bytef*>(s.data()),
            static_cast<uLong>(s.size()), 9);
  out.resize(len);
  return out;
}

TEST_F(InstallerTest, EntriesMustLieOneBehindTheOther) {
  const std::string text(16384, 'q');
  std::vector<uint8_t> stream = Deflate(text);
  const int32_t n = static_cast<int32_t>(stream.size()), size = static_cast<int32_t>(text.size());
  std::vector<uint8_t> data = stream;
  data.insert(data.end(), {'a', 'b', 'c', 'd'});
  // One small stream claimed by many records would install far more than the file holds.
  TFileDataDynArray many;
  for (int i = 0; i < 1000; ++i)
    many.push_back(Record(".\\", "f" + std::to_string(i), 0, size, true));
  struct Case {
    const char* what;
    TFileDataDynArray records;
  } refused[] = {
      {"many records on one stream", many},
      {"raw inside raw", {Record(".\\", "a", n, 4), Record(".\\", "b", n + 2, 2)}},
      {"raw inside a stream", {Record(".\\", "a", 0, size, true), Record(".\\", "b", 4, 2)}},
      {"back to an earlier offset", {Record(".\\", "a", n, 2), Record(".\\", "b", 0, size, true)}},
  };
  for (const auto& c : refused) {
    try {
      InstallRaw(RawSetup(data, c.records, static_cast<int32_t>(c.records.size())));
      ADD_FAILURE() << c.what;
    } catch (const EInstallException& e) {
      EXPECT_EQ(e.Message(), "Distributive corrupted") << c.what;
    }
    EXPECT_FALSE(sys.files.DirectoryExists(kDir)) << c.what;  // refused before anything was written
  }
  // Empty raw entries take no room, and dead bytes of a failed add may lie between.
  InstallRaw(RawSetup(
      data,
      {Record(".\\", "s", 0, size, true), Record(".\\", "e", n, 0), Record(".\\", "c", n + 2, 2)},
      3));
  EXPECT_EQ(sys.files.FileText(std::string(kDir) + "s"), text);
  EXPECT_EQ(sys.files.FileText(std::string(kDir) + "e"), "");
  EXPECT_EQ(sys.files.FileText(std::string(kDir) + "c"), "cd");
  // A stream ends where the next entry begins: cut there, it is damaged.
  try {
    InstallRaw(
        RawSetup(data, {Record(".\\", "t", 0, size, true), Record(".\\", "u", n - 3, 3)}, 2));
    ADD_FAILURE();
  } catch (const EInstallException& e) {
    EXPECT_EQ(e.Message(), "Setup entry \"t\" is damaged");
  }
}

TEST_F(InstallerTest, DamagedStreamsAreRefusedBeforeAnythingIsWritten) {
  std::string text(5000, 'z');
  text += "tail";
  auto good = Deflate(text);
  auto badSum = good;
  badSum.back() ^= 1;
  auto cut = std::vector<uint8_t>(good.begin(), good.end() - 6);
  auto garbage = good;
  garbage[2] ^= 0xFF;
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    int32_t size;
  } cases[] = {
      {"checksum", badSum, static_cast<int32_t>(text.size())},
      {"cut short", cut, static_cast<int32_t>(text.size())},
      {"garbage", garbage, static_cast<int32_t>(text.size())},
      {"fewer bytes than Size", good, static_cast<int32_t>(text.size() + 1)},
      {"more bytes than Size", good, static_cast<int32_t>(text.size() - 1)},
  };
  for (const auto& c : cases) {
    TFakeSetupSystem s;
    auto setup = RawSetup(c.data, {Record(".\\", "big.txt", 0, c.size, true)}, 1);
    s.files.PutFile("C:\\raw.exe", setup);
    std::vector<std::string> journal;
    {
      TInstaller inst(s.Ports(), "C:\\raw.exe", kDir);
      try {
        inst.Install(s.progress);
        ADD_FAILURE() << c.what;
      } catch (const EInstallException& e) {
        EXPECT_EQ(e.Message(), "Setup entry \"big.txt\" is damaged") << c.what;
      }
      journal = inst.Journal();
    }
    EXPECT_FALSE(s.files.DirectoryExists("C:\\Programs\\")) << c.what;
    EXPECT_EQ(journal.size(), 1u) << c.what;  // the header, never written
  }
  // The same stream with the right Size installs.
  InstallRaw(
      RawSetup(good, {Record(".\\", "big.txt", 0, static_cast<int32_t>(text.size()), true)}, 1));
  EXPECT_EQ(sys.files.FileText(std::string(kDir) + "big.txt"), text);
}

TEST_F(InstallerTest, TargetWithoutTrailingDelimiter) {
  sys.files.PutFile("C:\\Dist\\s.exe", RawSetup({'x'}, {Record(".\\", "x.txt", 0, 1)}, 1));
  {
    TInstaller inst(sys.Ports(), "C:\\Dist\\s.exe", "C:\\T");
    inst.Install(sys.progress);
  }
  EXPECT_EQ(sys.files.FileText("C:\\T\\x.txt"), "x");
  EXPECT_EQ(LoadJournal(sys.files, "C:\\T\\install.log").back(), "CreateFile C:\\T\\x.txt");
}

TEST_F(InstallerTest, FolderFailures) {
  sys.files.DenyFolder("Q:\\Brivolan");
  sys.files.PutFile("C:\\Dist\\s.exe", RawSetup({'x'}, {Record(".\\", "x", 0, 1)}, 1));
  struct Case {
    const char* target;
    const char* text;
  } cases[] = {
      {"Q:\\Brivolan\\", "Couldn't create folder \"Q:\\Brivolan\\\""},
      {"", "Couldn't create folder \"\""},
      {"Brivolan\\", "Couldn't create folder \"Brivolan\\\""},
  };
  for (const auto& c : cases) {
    try {
      TInstaller inst(sys.Ports(), "C:\\Dist\\s.exe", c.target);
      inst.Install(sys.progress);
      ADD_FAILURE() << c.target;
    } catch (const EInstallException& e) {
      EXPECT_EQ(e.Message(), c.text);
    }
  }
  // Without the journal's folder no line can be written, so no change is made.
  {
    TInstaller nowhere(sys.Ports(), "C:\\Dist\\s.exe", "C:\\Nowhere\\");
    EXPECT_THROW(nowhere.CreateShortcut(kCsidlDesktopDirectory, "C:\\a.exe", "", "a.lnk", ""),
                 EInstallException);
    EXPECT_FALSE(sys.files.FileExists("C:\\Users\\u\\Desktop\\a.lnk"));
  }
  ForceFolderPath(sys.files, kDir);
  TInstaller inst(sys.Ports(), "C:\\Dist\\s.exe", kDir);
  sys.shell.folders[kCsidlPrograms] = "Q:\\Brivolan";
  try {
    inst.CreateShortcut(kCsidlPrograms, "C:\\a.exe", "", "a.lnk", "Sub");
    ADD_FAILURE();
  } catch (const EInstallException& e) {
    EXPECT_EQ(e.Message(), "Couldn't create folder \"Q:\\Brivolan\\Sub\\\"");
  }
  sys.shell.failLinks = true;
  EXPECT_THROW(inst.CreateShortcut(kCsidlDesktopDirectory, "C:\\a.exe", "", "a.lnk", ""),
               EInstallException);
  // Lines go in before the change, also when the change then fails; the uninstaller
  // passes over what is not there.
  EXPECT_EQ(inst.Journal(),
            (std::vector<std::string>{"########## Setup started at 15.12.2026 12:00:00 ##########",
                                      "CreateFolder Q:\\Brivolan\\",
                                      "CreateFile C:\\Users\\u\\Desktop\\a.lnk"}));
}

TEST_F(InstallerTest, RegistryAndServerFailures) {
  ForceFolderPath(sys.files, kDir);
  TInstaller inst(sys.Ports(), kFixtureSetup, kDir);
  auto expectInstall = [](auto f, const char* text) {
    try {
      f();
      ADD_FAILURE() << text;
    } catch (const EInstallException& e) {
      EXPECT_EQ(e.Message(), text);
    }
  };
  sys.registry.Put(kHKeyLocalMachine, "Locked", "v", "1");
  sys.registry.SetReadOnly(kHKeyLocalMachine, "Locked");
  expectInstall([&] { inst.WriteRegString(kHKeyLocalMachine, "Locked", "n", "v", true); },
                "Couldn't create registry key \"Locked\"");
  sys.registry.FailWrites();
  expectInstall([&] { inst.WriteRegString(kHKeyCurrentUser, "New", "n", "v", true); },
                "Access is denied");
  expectInstall(
      [&] { inst.AddIEMenuExtension("M", "s.htm", 0x10); },
      "Couldn't write value to key \"Software\\Microsoft\\Internet Explorer\\MenuExt\\M\"");
  sys.registry.DenyCreate();
  expectInstall([&] { inst.WriteRegString(kHKeyCurrentUser, "Newer", "n", "v", true); },
                "Couldn't create registry key \"Newer\"");
  expectInstall(
      [&] { inst.AddIEMenuExtension("N", "s.htm", 0x10); },
      "Couldn't open registry key \"Software\\Microsoft\\Internet Explorer\\MenuExt\\N\"");
  for (TServerCall r : {TServerCall::NotLoadable, TServerCall::NoEntryPoint, TServerCall::Failed}) {
    sys.com.registerResult = r;
    try {
      inst.RegisterServer("C:\\x\\bridge.ocx");
      ADD_FAILURE();
    } catch (const EInstallException&) {
      ADD_FAILURE() << "the general exception class is expected";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "Couldn't register \"C:\\x\\bridge.ocx\" as COM server");
    }
  }
}

TEST(InstallerChecks, CompareIEVersion) {
  struct Case {
    const char* installed;
    int want;
  } cases[] = {
      {nullptr, -1},        {"", -1},           {"4.71.1712", -1},    {"4.71.1712.6", 0},
      {"4.71.1712.5", -1},  {"4.72", 1},        {"5.0.2614.3500", 1}, {"11.0.9600.19507", 1},
      {"4.71.1712.6.1", 0}, {"4.x.1712.6", -1}, {"3.99", -1},
  };
  for (const auto& c : cases) {
    TFakeRegistry reg;
    reg.CreateKey(kHKeyLocalMachine, "Software\\Microsoft\\Internet Explorer");
    if (c.installed)
      reg.Put(kHKeyLocalMachine, "Software\\Microsoft\\Internet Explorer", "Version", c.installed);
    reg.SetReadOnly(kHKeyLocalMachine, "Software\\Microsoft\\Internet Explorer");
    EXPECT_EQ(TInstaller::CompareIEVersion(reg, "4.71.1712.6"), c.want)
        << (c.installed ? c.installed : "missing");
    EXPECT_EQ(TInstaller::IsIEVersionAtLeast(reg, "4.71.1712.6"), c.want >= 0);
  }
  TFakeRegistry none;
  EXPECT_FALSE(TInstaller::IsIEVersionAtLeast(none, "4.71.1712.6"));
  EXPECT_EQ(TInstaller::CompareIEVersion(none, ""), 0);
}

TEST(InstallerChecks, AgentControlAndProgramFiles) {
  TFakeComServer com;
  EXPECT_TRUE(TInstaller::IsMSAgentInstalled(com));
  com.hasProgID = false;
  EXPECT_FALSE(TInstaller::IsMSAgentInstalled(com));
  com.progIdFails = true;
  EXPECT_THROW(TInstaller::IsMSAgentInstalled(com), Exception);

  TMemoryFileSystem fs;
  TFakeShell shell(fs);
  TFakeRegistry reg;
  EXPECT_EQ(GetProgramFilesDir(reg, shell), "C:\\Program Files");
  reg.Put(kHKeyLocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesPath",
          "D:\\Apps");
  EXPECT_EQ(GetProgramFilesDir(reg, shell), "D:\\Apps");
  reg.Put(kHKeyLocalMachine, "Software\\Microsoft\\Windows NT\\CurrentVersion", "ProgramFilesDir",
          "%SystemDrive%\\PF");
  EXPECT_EQ(GetProgramFilesDir(reg, shell), "C:\\PF");
  shell.nt = false;
  EXPECT_EQ(GetProgramFilesDir(reg, shell), "D:\\Apps");
  shell.browseResult = "E:\\Pick";
  EXPECT_EQ(BrowseForFolder(shell, "Select folder for Brivolan installation"), "E:\\Pick");
  EXPECT_EQ(shell.lastBrowse, "Select folder for Brivolan installation/1");
}

}  // namespace

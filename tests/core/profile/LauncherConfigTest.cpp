/*
 * Tests the launcher settings object, which keeps the agent id and the mute flag in the [Main]
 * section of the agent ini in the program folder, keeps load-on-startup as a Run value in a
 * registry, and holds an agent profile. GetLauncherConfig builds it from the ports the fixture
 * installs. Getters read the ini afresh, so others' edits show, and setters rewrite the file and
 * raise EIniFileException when that fails. The native ini tests check case-blind lookup, trimming
 * and quote stripping, and that a failed or blocked write leaves the old file whole with no
 * temporary left over.
 */
#include "core/profile/LauncherConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/FaultFileSystem.h"
#include "common/TempDir.h"
#include "core/base/PortScope.h"
#include "core/files/MemoryFileSystem.h"
#include "core/files/PosixFileSystem.h"
#include "core/profile/AgentConfig.h"
#include "core/profile/MemRegistry.h"
#include "core/profile/NativeIniFile.h"

namespace {
// Each test gets a fresh in-memory registry that already has the Run key, a temporary program
// folder and real files, installed as launcher ports; TearDown clears the ports so the next test's
// object is built anew.
class LauncherConfigTest : public testing::Test {
protected:
  void SetUp() override {
    registry_ = std::make_shared<TMemRegistry>();
    registry_->CreateKey(kRunKey);
    ports_.Install(&SetLauncherConfigPorts,
                   TLauncherConfigPorts{TNativeIniFile::Factory(files_), registry_, appDir_});
  }
  void TearDown() override { ports_.Clear(); }
  void WriteIni(const std::string& text) {
    std::ofstream(appDir_ + kAgentIniName, std::ios::binary) << text;
  }
  std::string ReadIni() {
    std::ifstream in(appDir_ + kAgentIniName, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  TPortScope ports_;
  TempDir dir_;
  // dir_ is declared before appDir_ because members are initialised in declaration order and
  // appDir_ reads dir_.
  const std::string appDir_ = dir_.path().string() + "/";  // natively "/" delimits the folder
  std::shared_ptr<IFileSystem> files_ = std::make_shared<TPosixFileSystem>();
  std::shared_ptr<TMemRegistry> registry_;
};
}  // namespace

TEST_F(LauncherConfigTest, WithoutIniTheDefaultsApply) {
  auto s = GetLauncherConfig();
  EXPECT_EQ(s->GetCurrentAgentId(), "{00000000-0000-0000-0000-000000000000}");
  EXPECT_FALSE(s->GetIsAgentMute());
  EXPECT_FALSE(std::filesystem::exists(appDir_ + kAgentIniName));  // reading makes no file
}

TEST_F(LauncherConfigTest, SettersWriteTheIniAndOthersChangesAreSeen) {
  auto s = GetLauncherConfig();
  s->SetCurrentAgentId("{11111111-2222-3333-4444-555555555555}.db");
  s->SetIsAgentMute(true);
  // The first write creates the file with CRLF lines, keys in the order they were first set.
  EXPECT_EQ(ReadIni(),
            "[Main]\r\nCurrentAgentId={11111111-2222-3333-4444-555555555555}.db\r\n"
            "IsAgentMute=1\r\n");
  // Another program's rewrite is seen by the next get, so nothing read earlier is kept.
  WriteIni("[Main]\r\nCurrentAgentId=other.db\r\nIsAgentMute=0\r\n");
  EXPECT_EQ(s->GetCurrentAgentId(), "other.db");
  EXPECT_FALSE(s->GetIsAgentMute());
  s->SetIsAgentMute(false);
  // Setting mute rewrites only its own key and keeps the id written by the other program.
  EXPECT_EQ(ReadIni(), "[Main]\r\nCurrentAgentId=other.db\r\nIsAgentMute=0\r\n");
}

TEST_F(LauncherConfigTest, MuteTextsReadAsIntegers) {
  struct Case {
    const char* text;
    bool mute;
  } cases[] = {{"2", true},  {"0x1", true}, {"$10", true}, {"yes", false},
               {"0", false}, {"", false},   {"-1", true}};
  // The flag is read as an integer that may carry a 0x or $ prefix; any nonzero value is on, and
  // text that is no integer is off.
  auto s = GetLauncherConfig();
  for (const Case& c : cases) {
    // Section and key match whatever their case, blanks around the key and the equals sign are
    // dropped, and the ismute line is a different key that must not be taken.
    WriteIni(std::string("[main]\r\nismute=1\r\n isagentmute = ") + c.text + "\r\n");
    EXPECT_EQ(s->GetIsAgentMute(), c.mute) << c.text;
  }
}

TEST_F(LauncherConfigTest, UnwritableIniRaisesAfterKeepingTheCopy) {
  // The program folder vanished: the write cannot make the file.
  std::filesystem::remove_all(dir_.path());
  auto s = GetLauncherConfig();
  EXPECT_THROW(s->SetCurrentAgentId("x.db"), EIniFileException);
  EXPECT_THROW(s->SetIsAgentMute(true), EIniFileException);
  EXPECT_EQ(s->GetCurrentAgentId(), kNoAgentId);  // read afresh: nothing was written
}

TEST_F(LauncherConfigTest, RunValueComparedExactly) {
  auto s = GetLauncherConfig();
  EXPECT_FALSE(s->GetLoadOnStartup());
  s->SetLoadOnStartup(true);
  // The Run value is the quoted path of Agent.exe in the program folder, then -hidden.
  EXPECT_EQ(registry_->ReadString(kRunKey, kRunValueName), "\"" + appDir_ + "Agent.exe\" -hidden");
  EXPECT_TRUE(s->GetLoadOnStartup());
  // What earlier versions and their installers wrote still counts.
  registry_->WriteString(kRunKey, kRunValueName, appDir_ + "Agent.exe -hidden");
  EXPECT_TRUE(s->GetLoadOnStartup());

  std::string upper = appDir_;
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // Matching is exact: another case, quotes around the whole line, a trailing blank or an empty
  // value all count as off.
  for (const std::string& other :
       {upper + "AGENT.EXE -hidden", "\"" + upper + "AGENT.EXE\" -hidden",
        "\"" + appDir_ + "Agent.exe -hidden\"", appDir_ + "Agent.exe -hidden ", std::string()}) {
    registry_->WriteString(kRunKey, kRunValueName, other);
    EXPECT_FALSE(s->GetLoadOnStartup()) << other;
  }
  // A Run value that is not the string kind also counts as off.
  registry_->SetOtherValue(kRunKey, kRunValueName);
  EXPECT_FALSE(s->GetLoadOnStartup());

  s->SetLoadOnStartup(false);
  EXPECT_FALSE(registry_->HasValue(kRunKey, kRunValueName));
  s->SetLoadOnStartup(false);  // already absent: nothing to report
  EXPECT_FALSE(s->GetLoadOnStartup());
}

TEST_F(LauncherConfigTest, WithoutTheRunKeyNothingHappens) {
  auto bare = std::make_shared<TMemRegistry>();
  // Built directly, not through the ports, so it can be given a registry without the Run key.
  TLauncherConfig s(TNativeIniFile::Factory(files_), bare, appDir_);
  s.SetLoadOnStartup(true);
  // Turning startup on does not create a missing Run key.
  EXPECT_FALSE(bare->KeyExists(kRunKey));
  EXPECT_FALSE(s.GetLoadOnStartup());
}

// Releasing destroys the shared object and with it its hold on the profile: the weak pointer
// expires, only the test's own reference remains, and the next get builds an object with no
// profile.
TEST_F(LauncherConfigTest, ReleaseDropsTheProfile) {
  auto profile = std::make_shared<TAgentConfig>();
  GetLauncherConfig()->SetAgentConfig(profile);
  EXPECT_EQ(GetLauncherConfig()->GetAgentConfig(), profile);
  std::weak_ptr<ILauncherConfig> old = GetLauncherConfig();
  ReleaseLauncherConfig();
  EXPECT_TRUE(old.expired());
  EXPECT_EQ(profile.use_count(), 1);
  EXPECT_EQ(GetLauncherConfig()->GetAgentConfig(), nullptr);
}

// A caller still holding the released object keeps it and its profile, while the next get returns
// a different object.
TEST_F(LauncherConfigTest, HolderKeepsTheObjectAfterRelease) {
  auto held = GetLauncherConfig();
  held->SetAgentConfig(std::make_shared<TAgentConfig>());
  ReleaseLauncherConfig();
  EXPECT_NE(held->GetAgentConfig(), nullptr);
  EXPECT_NE(GetLauncherConfig(), held);
}

// A comment line and blank lines are skipped, section and key names match in any case, blanks and
// one pair of quotes around a value are removed, and the first of two equal keys wins.
TEST(NativeIniFile, ProfileFunctionRules) {
  TempDir dir;
  std::string f = dir.File("x.ini");
  std::ofstream(f, std::ios::binary) << "; note\r\n[Other]\r\nKey=other\r\n\r\n[MAIN]\r\n"
                                        " key = \"quoted\" \r\nkey=second\r\n";
  TNativeIniFile ini(std::make_shared<TPosixFileSystem>(), f);
  EXPECT_EQ(ini.ReadString("main", "KEY", "d"), "quoted");
  EXPECT_EQ(ini.ReadString("Other", "key", "d"), "other");
  EXPECT_EQ(ini.ReadString("none", "key", "d"), "d");
  // Writing adds a key to an existing section or replaces the one read, and the other section
  // keeps its own Key.
  ini.WriteString("Other", "New", "v");
  ini.WriteString("Main", "Key", "w");
  EXPECT_EQ(ini.ReadString("Other", "new", "d"), "v");
  EXPECT_EQ(ini.ReadString("Main", "key", "d"), "w");
  EXPECT_EQ(ini.ReadString("Other", "Key", "d"), "other");
}

TEST(NativeIniFile, GoesThroughTheFilePortAndReportsAFailedWrite) {
  auto mem = std::make_shared<TMemoryFileSystem>();
  auto faulty = std::make_shared<TFaultFileSystem>(mem);
  TNativeIniFile ini(faulty, "agent.ini");
  EXPECT_EQ(ini.ReadString("Main", "Key", "d"), "d");  // no file yet
  ini.WriteString("Main", "Key", "v");
  TMemoryFileSystem::TBytes bytes = mem->FileBytes("agent.ini");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "[Main]\r\nKey=v\r\n");
  // The next write through the file port fails, and the ini reports it as EIniFileException.
  faulty->FailWriteAfter(0);
  EXPECT_THROW(ini.WriteString("Main", "Key", "w"), EIniFileException);
}

TEST(NativeIniFile, AFailedWriteKeepsTheOldFileWhole) {
  const std::string old = "[Main]\r\nKey=v\r\nOther=x\r\n";
  struct Case {
    const char* fault;
    std::function<void(TFaultFileSystem&)> inject;
  } cases[] = {
      {"write", [](TFaultFileSystem& f) { f.FailWriteAfter(0); }},
      {"torn write", [](TFaultFileSystem& f) { f.TornBytes(4), f.FailWriteAfter(0); }},
      {"rename", [](TFaultFileSystem& f) { f.FailRename(true); }},
      {"every open", [](TFaultFileSystem& f) { f.FailOpen(true); }},
  };
  for (const auto& c : cases) {
    auto mem = std::make_shared<TMemoryFileSystem>();
    mem->PutFile("agent.ini", TMemoryFileSystem::TBytes(old.begin(), old.end()));
    auto faulty = std::make_shared<TFaultFileSystem>(mem);
    c.inject(*faulty);
    TNativeIniFile ini(faulty, "agent.ini");
    // A value longer than the old one means a write made in place would have to grow the file.
    EXPECT_THROW(ini.WriteString("Main", "Key", "a longer value than before"), EIniFileException)
        << c.fault;
    TMemoryFileSystem::TBytes bytes = mem->FileBytes("agent.ini");
    // In every case agent.ini is byte for byte as before and no agent.ini.tmp remains.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), old) << c.fault;
    EXPECT_FALSE(mem->FileExists("agent.ini.tmp")) << c.fault;
  }
}

TEST(NativeIniFile, AWriteWhileAnotherProgramReadsTheFileFailsAndKeepsIt) {
  auto mem = std::make_shared<TMemoryFileSystem>();
  TNativeIniFile ini(mem, "agent.ini");
  ini.WriteString("Main", "Key", "v");
  // While this reader is open the write fails; once it closes, the old value is still there and
  // the same write succeeds.
  auto reader = mem->OpenFile("agent.ini", TFileMode::Read);
  EXPECT_THROW(ini.WriteString("Main", "Key", "w"), EIniFileException);
  reader.reset();
  EXPECT_EQ(ini.ReadString("Main", "Key", "d"), "v");
  ini.WriteString("Main", "Key", "w");
  EXPECT_EQ(ini.ReadString("Main", "Key", "d"), "w");
}

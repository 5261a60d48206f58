// An installation never leaves half a program: a damaged setup file installs nothing, a
// failure part way says where the program was partly installed and leaves a journal the
// uninstaller removes it by, and so does an installation ended after any write.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/base/CodePage.h"
#include "core/base/Utils.h"
#include "core/files/WindowsPaths.h"
#include "core/setup/InstallJournal.h"
#include "core/setup/Installer.h"
#include "core/setup/SetupReader.h"
#include "core/setup/Uninstaller.h"
#include "tests/core/setup/FakeSetupPorts.h"
#include "tests/core/setup/SetupFixture.h"

namespace {

constexpr char kDir[] = "C:\\Programs\\Brivolan\\";

// Everything an installation could change, to compare before and after.
struct TState {
  std::vector<std::string> Files;
  std::set<std::string> Keys, Values, Servers;
  bool operator==(const TState&) const = default;
};

TState StateOf(TFakeSetupSystem& s) {
  return TState{s.files.List(), s.registry.Keys(), s.registry.Values(), s.com.registered};
}

std::string Show(const TState& s) {
  std::string r;
  for (const auto& f : s.Files) r += "\n  " + f;
  for (const auto& k : s.Keys) r += "\n  key " + k;
  for (const auto& v : s.Values) r += "\n  value " + v;
  for (const auto& c : s.Servers) r += "\n  server " + c;
  return r;
}

// after is before, but for the installation folder dir and its parents (empty), which
// stay after any uninstallation: they held the journal while their lines were replayed.
// A copy of the journal that an installation ended before it replaced the journal may
// stay too, when copyMayStay: nothing names it.
bool SameButTheFolders(TState after, const TState& before, const std::string& dir,
                       bool copyMayStay = false) {
  std::erase_if(after.Files, [&](const std::string& f) {
    if (std::find(before.Files.begin(), before.Files.end(), f) != before.Files.end()) return false;
    if (f.ends_with("\\")) return windows_path::IsInside(dir, f);
    return copyMayStay && ExtractFilePath(f) == dir && f.ends_with(".tmp");
  });
  return after == before;
}

class InstallFailureTest : public ::testing::Test {
protected:
  void SetUp() override {
    BuildStandardSetup(sys.files);
    Prepare(sys);
  }
  static void Prepare(TFakeSetupSystem& s) {
    s.files.PutFile("C:\\Users\\u\\Desktop\\desktop.ini", "");
    s.files.PutFile("C:\\Users\\u\\Start Menu\\Programs\\desktop.ini", "");
    s.registry.Put(kHKeyCurrentUser, kInstallRunKey, "Other", "x.exe");
  }
  std::vector<uint8_t> SetupBytes() { return sys.files.FileBytes(kFixtureSetup); }
  TSetupDirectory Directory(const std::vector<uint8_t>& setup) {
    TMemoryFileSystem fs;
    fs.PutFile("C:\\s.exe", setup);
    auto f = OpenToRead(fs, "C:\\s.exe");
    return ReadSetupDirectory(*f);
  }
  TFakeSetupSystem sys;
};

// A setup file changed in one place: its bytes, and the records behind the data.
struct TDamage {
  std::string What;
  std::vector<uint8_t> Setup;
};

void PutRecord(std::vector<uint8_t>& setup, int64_t dataEnd, size_t i, const TFileData& d) {
  EncodeFileData(d, setup.data() + dataEnd + static_cast<int64_t>(i * kFileDataSize));
}

TEST_F(InstallFailureTest, EveryDamagedSetupInstallsNothing) {
  const std::vector<uint8_t> good = SetupBytes();
  const TSetupDirectory dir = Directory(good);
  ASSERT_EQ(dir.Entries.size(), 7u);
  std::vector<TDamage> cases;
  for (size_t i = 0; i < dir.Entries.size(); ++i) {
    const TFileData e = dir.Entries[i];
    const int64_t begin = e.Offset, end = SetupEntryEnd(dir, i);
    const std::string name = FileDataName(e);
    const bool raw = !(e.Compressed & 1);
    {
      TDamage d{name + ": a flipped byte", good};
      d.Setup[static_cast<size_t>(begin + (end - begin) / 2)] ^= 0x10;
      cases.push_back(d);
    }
    {
      // Its last bytes gone, everything behind it moved up.
      const int64_t cut = std::min<int64_t>(3, end - begin);
      TDamage d{name + ": cut short", good};
      d.Setup.erase(d.Setup.begin() + end - cut, d.Setup.begin() + end);
      for (size_t j = i + 1; j < dir.Entries.size(); ++j) {
        TFileData moved = dir.Entries[j];
        moved.Offset -= static_cast<int32_t>(cut);
        PutRecord(d.Setup, dir.DataEnd - cut, j, moved);
      }
      cases.push_back(d);
    }
    {
      // The stream's own checksum, or the stub's.
      TDamage d{name + ": a bad checksum", good};
      d.Setup[static_cast<size_t>(raw ? begin + 0x40 + 4 + 20 + 64 : end - 1)] ^= 0x01;
      cases.push_back(d);
    }
    for (int32_t size :
         {raw ? static_cast<int32_t>(dir.DataEnd - begin + 1) : e.Size + 1, 0x7FFFFFFF}) {
      TDamage d{name + ": size " + std::to_string(size), good};
      TFileData bad = e;
      bad.Size = size;
      PutRecord(d.Setup, dir.DataEnd, i, bad);
      cases.push_back(d);
    }
  }
  const TState before = StateOf(sys);
  for (const TDamage& c : cases) {
    sys.files.PutFile(kFixtureSetup, c.Setup);
    try {
      RunInstallation(sys.Ports(), kFixtureSetup, kDir, sys.progress);
      ADD_FAILURE() << c.What << " was installed";
    } catch (const EInstallException& e) {
      const std::string text = e.Message();
      EXPECT_TRUE(text == "Distributive corrupted" ||
                  (text.starts_with("Setup entry \"") && text.ends_with("\" is damaged")))
          << c.What << ": " << text;
      EXPECT_EQ(text.find("partly"), std::string::npos) << c.What;
    }
    EXPECT_EQ(StateOf(sys), before) << c.What << ":" << Show(StateOf(sys));
    EXPECT_TRUE(sys.com.calls.empty()) << c.What;
  }
  // The same file undamaged installs.
  sys.files.PutFile(kFixtureSetup, good);
  RunInstallation(sys.Ports(), kFixtureSetup, kDir, sys.progress);
  EXPECT_TRUE(sys.files.FileExists(std::string(kDir) + "data\\script.htm"));
}

// What an installation leaves: every file with its bytes (the setup file itself aside),
// every key and value, every registered server.
std::map<std::string, std::string> Installation(TFakeSetupSystem& s) {
  std::map<std::string, std::string> r;
  for (const std::string& f : s.files.List())
    if (f != kFixtureSetup) r["file " + f] = f.ends_with("\\") ? "" : s.files.FileText(f);
  for (const std::string& k : s.registry.Keys()) r["key " + k] = "";
  for (const std::string& v : s.registry.Values()) r["value " + v] = "";
  for (const std::string& c : s.com.registered) r["server " + c] = "";
  return r;
}

// The installation with the brain under another name: in its path and its journal line.
std::map<std::string, std::string> WithBrainNamed(const std::map<std::string, std::string>& in,
                                                  const std::string& name) {
  const std::string from = kFixtureBrain, to = CodePageToUtf8(name);
  std::map<std::string, std::string> r;
  for (const auto& [name0, bytes0] : in) {
    std::string key = name0, bytes = bytes0;
    for (size_t p = 0; (p = bytes.find(from, p)) != std::string::npos; p += to.size())
      bytes.replace(p, from.size(), to);
    if (size_t p = key.find(from); p != std::string::npos) key.replace(p, from.size(), to);
    r[key] = bytes;
  }
  return r;
}

TEST_F(InstallFailureTest, EveryOneByteChangeOfTheTailInstallsAsTheFileDoesOrNothing) {
  const std::vector<uint8_t> good = SetupBytes();
  const TSetupDirectory dir = Directory(good);
  ASSERT_EQ(dir.Entries.size(), 7u);
  auto install = [](const std::vector<uint8_t>& setup, std::string* error) {
    TFakeSetupSystem s;
    Prepare(s);
    s.files.PutFile(kFixtureSetup, setup);
    try {
      RunInstallation(s.Ports(), kFixtureSetup, kDir, s.progress);
    } catch (const EInstallException& e) {
      *error = e.Message();
    }
    return Installation(s);
  };
  std::string error;
  const auto undamaged = install(good, &error);
  ASSERT_EQ(error, "");
  TFakeSetupSystem untouched;
  Prepare(untouched);
  untouched.files.PutFile(kFixtureSetup, good);
  const auto nothing = Installation(untouched);
  // The brain's name has no checksum and may be any plain ".db" name: a change that
  // leaves it one installs the same brain under the name the directory spells.
  const size_t brainName = static_cast<size_t>(dir.DataEnd) + 5 * kFileDataSize + 1;
  const size_t brainNameEnd = brainName + FileDataName(dir.Entries[5]).size();
  const struct {
    const char* What;
    uint8_t (*Change)(uint8_t);
  } changes[] = {
      {"lowest bit", [](uint8_t b) -> uint8_t { return b ^ 0x01; }},
      {"highest bit", [](uint8_t b) -> uint8_t { return b ^ 0x80; }},
      {"zero", [](uint8_t) -> uint8_t { return 0x00; }},
      {"all bits", [](uint8_t) -> uint8_t { return 0xFF; }},
  };
  int refused = 0, renamed = 0;
  for (size_t at = static_cast<size_t>(dir.DataEnd); at < good.size(); ++at) {
    for (const auto& change : changes) {
      std::vector<uint8_t> damaged = good;
      damaged[at] = change.Change(good[at]);
      if (damaged[at] == good[at]) continue;
      const std::string where = "byte " + std::to_string(at - static_cast<size_t>(dir.DataEnd)) +
                                " of the tail, " + change.What;
      error.clear();
      const auto got = install(damaged, &error);
      if (!error.empty()) {
        ++refused;
        EXPECT_EQ(got, nothing) << where << ": " << error;
        EXPECT_TRUE(error == "Distributive corrupted" ||
                    error == "Setup contains not correct files number" ||
                    (error.starts_with("Setup entry \"") &&
                     (error.ends_with("\" is damaged") ||
                      error.ends_with("\" has a name Windows does not allow") ||
                      error.ends_with("\" would be written outside the target folder"))))
            << where << ": " << error;
        continue;
      }
      ASSERT_TRUE(at >= brainName && at < brainNameEnd) << where << " was installed";
      TFileData record = DecodeFileData(damaged.data() + dir.DataEnd + 5 * kFileDataSize);
      EXPECT_EQ(got, WithBrainNamed(undamaged, FileDataName(record))) << where;
      ++renamed;
    }
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(renamed, 0);
}

TEST_F(InstallFailureTest, AFailurePartWaySaysWhereAndTheUninstallerThereRemovesIt) {
  const TState before = StateOf(sys);
  // agent.exe, the largest file, does not fit on the disk.
  sys.files.SetWriteLimit(10000);
  try {
    RunInstallation(sys.Ports(), kFixtureSetup, kDir, sys.progress);
    ADD_FAILURE() << "installed on a full disk";
  } catch (const EInstallException& e) {
    EXPECT_EQ(e.Message(),
              "There is not enough space on the disk\r\n\r\n"
              "Brivolan was partly installed in \"C:\\Programs\\Brivolan\\\". "
              "Run Uninstall.exe in that folder to remove it.");
  }
  sys.files.SetWriteLimit(0);
  EXPECT_TRUE(sys.files.FileExists(std::string(kDir) + "uninstall.exe"));
  EXPECT_FALSE(sys.files.FileExists(std::string(kDir) + "agent.exe"))
      << "a half-written file is removed";
  EXPECT_EQ(LoadJournal(sys.files, std::string(kDir) + "install.log"),
            (std::vector<std::string>{"########## Setup started at 15.12.2026 12:00:00 ##########",
                                      "CreateFolder C:\\Programs\\",
                                      "CreateFolder C:\\Programs\\Brivolan\\",
                                      "CreateFile C:\\Programs\\Brivolan\\uninstall.exe",
                                      "CreateFile C:\\Programs\\Brivolan\\agent.exe"}));
  TUninstaller(sys.Ports(), kDir).Uninstall();
  EXPECT_TRUE(SameButTheFolders(StateOf(sys), before, kDir)) << Show(StateOf(sys));
}

TEST_F(InstallFailureTest, AFailureBeforeTheJournalHasALineSaysOnlyWhatFailedAndLeavesNothing) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string text;
  } cases[] = {
      {"no room for the journal's first line", [this] { sys.files.SetWriteLimit(16); },
       "There is not enough space on the disk"},
      {"a folder that cannot be made", [this] { sys.files.DenyFolder(kDir); },
       "Couldn't create folder \"C:\\Programs\\Brivolan\\\""},
  };
  const TState before = StateOf(sys);
  for (const auto& c : cases) {
    c.arrange();
    try {
      RunInstallation(sys.Ports(), kFixtureSetup, kDir, sys.progress);
      ADD_FAILURE() << c.what;
    } catch (const EInstallException& e) {
      EXPECT_EQ(e.Message(), c.text) << c.what;
    }
    sys.files.SetWriteLimit(0);
    // The folders made for the journal go again: they were never in one.
    EXPECT_EQ(StateOf(sys), before) << c.what << ":" << Show(StateOf(sys));
  }
}

// Ends the installation at a write: that write and every later one fail, as when the
// process is killed; nothing catches it on the way out.
struct TKilled {};

class TKiller {
public:
  explicit TKiller(int at) : at_(at) {}
  std::function<void()> Hook() {
    return [this] {
      if (++writes_ >= at_) throw TKilled{};
    };
  }

private:
  int at_;
  int writes_ = 0;
};

// An earlier installation into dir whose journal was written in the code page, as
// installers wrote it before paths were UTF-8.
void InstallWithJournalOfTheCodePage(TFakeSetupSystem& s, const std::string& dir) {
  RunInstallation(s.Ports(), kFixtureSetup, dir, s.progress);
  std::string text;
  for (const std::string& line : LoadJournal(s.files, dir + kInstallJournalName)) {
    bool exact = false;
    text += Utf8ToCodePage(line, &exact) + "\r\n";
    ASSERT_TRUE(exact) << line;
  }
  s.files.PutFile(dir + kInstallJournalName, text);
}

TEST_F(InstallFailureTest, AnInstallationEndedAfterAnyWriteLeavesAJournalThatRemovesEverything) {
  struct Row {
    const char* what;
    std::string dir;
    bool overOldJournal;
  } rows[] = {
      {"a folder of plain letters", kDir, false},
      {"a folder outside the code page", "C:\\Жанна 日本\\Brivolan\\", false},
      {"a reinstallation over a journal of the code page", "C:\\Programs\\Zoë\\Brivolan\\", true},
  };
  const TState before = StateOf(sys);
  const std::vector<std::string> files = sys.files.List();
  for (const Row& row : rows) {
    for (int at = 1;; ++at) {
      TFakeSetupSystem s;
      for (const std::string& f : files)
        if (!f.ends_with("\\")) s.files.PutFile(f, sys.files.FileBytes(f));
      Prepare(s);
      if (row.overOldJournal) InstallWithJournalOfTheCodePage(s, row.dir);
      TKiller killer(at);
      s.files.BeforeChange = s.registry.BeforeChange = s.com.BeforeChange = killer.Hook();
      bool killed = false;
      try {
        RunInstallation(s.Ports(), kFixtureSetup, row.dir, s.progress);
      } catch (const TKilled&) {
        killed = true;
      }
      s.files.BeforeChange = s.registry.BeforeChange = s.com.BeforeChange = nullptr;
      if (!killed) break;  // every write was passed
      ASSERT_LT(at, 1000) << row.what << ": the installation never ends";
      TUninstaller(s.Ports(), row.dir).Uninstall();
      EXPECT_TRUE(SameButTheFolders(StateOf(s), before, row.dir, row.overOldJournal))
          << row.what << ", ended at write " << at << ":" << Show(StateOf(s));
    }
  }
}

}  // namespace

/*
 * Tests of the installer on the in-memory ports: the fixture's standard setup file is installed
 * into kDir and the journal lines, written files, registry values, registered servers and progress
 * events are compared with exact expectations. Further tests assemble setup files with
 * TInstallBundle or byte by byte with RawSetup and Record, and check that bad signatures, counts,
 * entry sets, names, offsets and damaged compressed streams are refused with a given message
 * before anything is written. The last tests call TInstaller's single steps and static checks on
 * directly built ports to force folder, shortcut, registry and server failures and see which
 * message and journal lines result.
 */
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
// Registry keys as the journal names them: the root as a decimal number, a bar, then the path as
// the installer spells it.
constexpr char kUninst[] =
    "2147483649|SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Brivolan";
constexpr char kRun[] = "2147483649|Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char kUninstList[] = "2147483649|SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr char kIE[] = "2147483649|Software\\Microsoft\\Internet Explorer";
constexpr char kMenu[] =
    "2147483649|Software\\Microsoft\\Internet Explorer\\MenuExt\\&Copy to Brivolan";

// SetUp gives the desktop and Start Menu folders a file so they already exist, and the Run key a
// foreign value so the key already exists; the installation therefore journals no CreateFolder
// line for the desktop and no CreteRegKey line for the Run key.
class InstallerTest : public ::testing::Test {
protected:
  void SetUp() override {
    BuildStandardSetup(sys.files);
    sys.files.PutFile("C:\\Users\\u\\Desktop\\desktop.ini", "");
    sys.files.PutFile("C:\\Users\\u\\Start Menu\\Programs\\desktop.ini", "");
    sys.registry.Put(kHKeyCurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Other",
                     "x.exe");
  }
  // Goes through RunInstallation, while InstallRaw below drives a TInstaller directly; both let
  // installation exceptions reach the test.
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

// The exact journal of an installation into an empty target: folders from the outermost down, the
// raw stub first, then the remaining entries, shortcuts, registry keys and values, and the server
// registration last; the line prefixes are compared letter for letter.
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
  // The fixture's agent.exe is 20000 bytes of 'A', so an exact comparison shows the whole file
  // arrived.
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
  // The menu extension stores its flags as four little-endian bytes: 0x10 becomes 10 00 00 00.
  auto* contexts = sys.registry.Value(kHKeyCurrentUser,
                                      std::string(kIEMenuExtKey) + "&Copy to Brivolan", "Contexts");
  ASSERT_TRUE(contexts && contexts->Binary);
  EXPECT_EQ(contexts->Data, (std::vector<uint8_t>{0x10, 0, 0, 0}));
  // The value with the empty name holds the page the menu entry runs.
  EXPECT_EQ(
      sys.registry.Value(kHKeyCurrentUser, std::string(kIEMenuExtKey) + "&Copy to Brivolan", "")
          ->Text,
      "C:\\Programs\\Brivolan\\data\\script.htm");
  // Exactly one registration, and only for the control; the program and data files are not
  // registered.
  EXPECT_EQ(sys.com.calls, std::vector<std::string>{"register C:\\Programs\\Brivolan\\bridge.ocx"});
  // Seven entries give the range 0..6, shown once, then one position per entry from 0 to 6.
  EXPECT_EQ(sys.progress.events,
            (std::vector<std::string>{"range 0..6", "show", "pos 0", "pos 1", "pos 2", "pos 3",
                                      "pos 4", "pos 5", "pos 6"}));
}

TEST_F(InstallerTest, ReinstallAppendsWithoutNewFolderOrKeyLines) {
  Run();
  // A new time so the second header line can be told apart from the first.
  sys.shell.now = "16.12.2026 09:30:00";
  // One Yes for the single question about the brain already in the target.
  sys.confirm.answers = {true};
  Run();
  auto lines = Journal();
  auto first = FirstInstallation();
  ASSERT_GT(lines.size(), first.size());
  EXPECT_EQ(
      std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(first.size())),
      first);
  // The lines the reinstallation appended behind the first installation's lines.
  std::vector<std::string> second(lines.begin() + static_cast<long>(first.size()), lines.end());
  std::vector<std::string> want;
  // Folders and keys that exist are not journaled again, so their lines drop out; the menu
  // extension key is the one key line expected a second time, and only the header changes its
  // time.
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
  // One lower-case and one upper-case ".db" name, so both spellings count as brains.
  std::string a = "C:\\App\\a.db", b = "C:\\App\\B.DB";
  for (const auto& c : cases) {
    TFakeSetupSystem s;
    s.files.PutFile(a, "new a");
    s.files.PutFile(b, "new b");
    s.files.PutFile("C:\\App\\x.exe", "new x");
    s.files.PutFile("C:\\App\\Uninstall.exe", FakeProgram(600));
    {
      TInstallBundle bundle(s.files, "C:\\Dist\\s.exe", kFixtureApp);
      // The third argument selects compression: the stub is stored raw, and the two brains one
      // compressed and one raw.
      ASSERT_TRUE(bundle.AddFile("Uninstall.exe", "uninstall.exe", false));
      ASSERT_TRUE(bundle.AddFile("a.db", "data\\a.db", true));
      ASSERT_TRUE(bundle.AddFile("x.exe", "x.exe", true));
      ASSERT_TRUE(bundle.AddFile("B.DB", "data\\B.DB", false));
    }
    // Older copies in the target make the installer ask about the brains before replacing them.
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
    // x.exe is overwritten without a question because it is no brain.
    EXPECT_EQ(s.files.FileText(std::string(kDir) + "x.exe"), "new x");  // never asked about
    size_t created = 0;
    for (const auto& l : journal) created += l.starts_with("CreateFile ");
    // A skipped brain leaves no CreateFile line: with answers No then Yes the count is 2 + 0 + 1 =
    // 3.
    EXPECT_EQ(created, 2u + c.firstReplaced + c.secondReplaced);  // the stub and x.exe
  }
}

TEST_F(InstallerTest, AnInstallationNeedsItsSevenEntriesAndNothingElse) {
  struct TEntry {
    std::string Target;
    bool Compress;
    std::string Body;
  };
  const std::string brain = std::string("data\\") + kFixtureBrain;
  const std::vector<TEntry> standard = {
      {"uninstall.exe", false, FakeProgram(600)},
      {"agent.exe", true, "agent"},
      {"bridge.ocx", true, "ocx"},
      {"data\\merlin.acs", true, "character"},
      {"data\\agent.dic", true, "dictionary"},
      {brain, true, FixtureBrainBody("merlin.acs")},
      {"data\\script.htm", true, "<html></html>"},
  };
  // with, without and plus each copy the standard seven and change one place, so every case
  // differs from an installable setup in one way only.
  auto with = [&](size_t i, TEntry e) {
    auto v = standard;
    v[i] = std::move(e);
    return v;
  };
  auto without = [&](size_t i) {
    auto v = standard;
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
    return v;
  };
  auto plus = [&](TEntry e) {
    auto v = standard;
    v.push_back(std::move(e));
    return v;
  };
  struct Case {
    const char* what;
    std::vector<TEntry> entries;
    // The message names the first entry found out of place: without the stub, agent.exe comes
    // first and is the one named.
    std::string error;  // empty: installs
  } cases[] = {
      {"the seven", standard, ""},
      {"another order behind the stub",
       {standard[0], standard[6], standard[5], standard[4], standard[3], standard[2], standard[1]},
       ""},
      {"a brain of another name",
       with(5, {"data\\Merlin.DB", true, FixtureBrainBody("merlin.acs")}), ""},
      {"no stub", without(0), "Setup entry \"agent.exe\" is damaged"},
      {"the stub behind another entry",
       {standard[1], standard[0], standard[2], standard[3], standard[4], standard[5], standard[6]},
       "Setup entry \"agent.exe\" is damaged"},
      {"no agent program", without(1), "Distributive corrupted"},
      {"no bridge", without(2), "Distributive corrupted"},
      {"no character", without(3), "Distributive corrupted"},
      {"no dictionary", without(4), "Distributive corrupted"},
      {"no brain", without(5), "Distributive corrupted"},
      {"no context-menu page", without(6), "Distributive corrupted"},
      {"a letter changed", with(1, {"agent.fxe", true, "agent"}),
       "Setup entry \"agent.fxe\" is damaged"},
      {"another case", with(2, {"Bridge.ocx", true, "ocx"}),
       "Setup entry \"Bridge.ocx\" is damaged"},
      {"a program in the data folder", with(1, {"data\\agent.exe", true, "agent"}),
       "Setup entry \"agent.exe\" is damaged"},
      {"a data file in the program folder", with(4, {"agent.dic", true, "dictionary"}),
       "Setup entry \"agent.dic\" is damaged"},
      {"a further file", plus({"readme.txt", true, "read me"}),
       "Setup entry \"readme.txt\" is damaged"},
      {"a second brain", plus({"data\\other.db", true, FixtureBrainBody("merlin.acs")}),
       "Setup entry \"other.db\" is damaged"},
      {"a second stub", plus({"uninstall.exe", false, FakeProgram(600)}),
       "Setup entry \"uninstall.exe\" is damaged"},
      {"a character the brain does not name", with(3, {"data\\morgan.acs", true, "character"}),
       "Setup entry \"morgan.acs\" is damaged"},
      {"a brain naming another character", with(5, {brain, true, FixtureBrainBody("Merlin.acs")}),
       "Setup entry \"merlin.acs\" is damaged"},
  };
  for (const Case& c : cases) {
    TFakeSetupSystem s;
    s.files.PutFile("C:\\Users\\u\\Desktop\\desktop.ini", "");
    s.files.PutFile("C:\\Users\\u\\Start Menu\\Programs\\desktop.ini", "");
    {
      TInstallBundle bundle(s.files, "C:\\Dist\\s.exe", kFixtureApp);
      for (const TEntry& e : c.entries) {
        // Every entry's body is written under kFixtureApp first, since the bundle reads it from
        // there.
        s.files.PutFile(kFixtureApp + e.Target, e.Body);
        ASSERT_TRUE(bundle.AddFile(e.Target, e.Target, e.Compress)) << c.what;
      }
      bundle.Finish();
    }
    // Taken after the bundle exists, so a refusal must leave every file, the setup file included,
    // as it was.
    const auto before = s.files.List();
    try {
      RunInstallation(s.Ports(), "C:\\Dist\\s.exe", kDir, s.progress);
      EXPECT_EQ(c.error, "") << c.what << " was installed";
      EXPECT_TRUE(s.files.FileExists(std::string(kDir) + "uninstall.exe")) << c.what;
    } catch (const EInstallException& e) {
      EXPECT_EQ(e.Message(), c.error) << c.what;
      EXPECT_EQ(s.files.List(), before) << c.what;
      // A refused installation writes no registry value either.
      EXPECT_TRUE(s.registry.Values().empty()) << c.what;
    }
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
    // The target folder is never made, so no journal is left in it.
    EXPECT_FALSE(sys.files.DirectoryExists(kDir));  // and no journal left anywhere
  }
}

TEST_F(InstallerTest, CountsZeroAndTwentyThousandAreAccepted) {
  InstallRaw(RawSetup({}, {}, 0));
  // With no entries the range is 0..-1 and no position is set.
  EXPECT_EQ(sys.progress.events, (std::vector<std::string>{"range 0..-1", "show"}));
  TFileDataDynArray many;
  // Records with no data, so only the directory is read for them.
  for (int i = 0; i < 20000; ++i) many.push_back(Record(".\\", "f" + std::to_string(i), 0, 0));
  TMemoryFileSystem fs;
  fs.PutFile("C:\\many.exe", RawSetup({}, many, 20000));
  auto f = OpenToRead(fs, "C:\\many.exe");
  EXPECT_EQ(ReadSetupDirectory(*f).Entries.size(), 20000u);
}

// Each case puts a valid first entry in front of the bad one over 64 bytes of data; the whole
// setup must be refused before either is written.
TEST_F(InstallerTest, HostileEntriesAreRefusedBeforeAnythingIsWritten) {
  std::vector<uint8_t> data(64, 'd');
  const std::string bad = "has a name Windows does not allow";
  struct Case {
    TFileData bad;
    std::string text;  // the whole message, or what it ends with after the entry's name
  } cases[] = {
      {Record(".\\", "..", 0, 1),
       "Setup entry \".\\..\" would be written outside the target folder"},
      {Record(".\\", "..\\evil.exe", 0, 1), ""},
      {Record(".\\", "a/b", 0, 1), ""},
      {Record(".\\", "C:evil", 0, 1), ""},
      {Record(".\\", "", 0, 1), ""},
      {Record(".\\", "CON", 0, 1), ""},
      {Record("..\\", "x", 0, 1), ""},
      {Record(".\\..\\..\\", "x", 0, 1), ""},
      {Record(".\\data\\..\\..\\", "x", 0, 1), ""},
      {Record("C:\\Windows\\", "x", 0, 1), ""},
      {Record("\\Windows\\", "x", 0, 1), ""},
      {Record(".\\C:\\", "x", 0, 1), ""},
      // Devices Windows also knows with the code page's superscript digits.
      {Record(".\\", "COM\xB9", 4, 1), ""},
      {Record(".\\", "lpt\xB2.txt", 4, 1), ""},
      {Record(".\\com\xB3\\", "x", 4, 1), ""},
      // Refused for their letters, which is what is wrong with them; a NUL is shown, not
      // left to cut the message short.
      {Record(".\\", "agent.exe.", 0, 1), "Setup entry \".\\agent.exe.\" " + bad},
      {Record(".\\", "agent.exe ", 0, 1), "Setup entry \".\\agent.exe \" " + bad},
      {Record(".\\", "a*b", 0, 1), "Setup entry \".\\a*b\" " + bad},
      {Record(".\\da?a\\", "x", 0, 1), "Setup entry \".\\da?a\\x\" " + bad},
      {Record(".\\da\x01ta\\", "x", 0, 1), "Setup entry \".\\da<01>ta\\x\" " + bad},
      {Record(".\\", std::string("a\0b", 3), 4, 1), "Setup entry \".\\a<00>b\" " + bad},
      // A folder not written as a setup file writes one is damaged.
      {Record(".^data\\", "x", 0, 1), "Setup entry \".^data\\x\" is damaged"},
      {Record("data\\", "x", 0, 1), "Setup entry \"data\\x\" is damaged"},
      {Record(".\\data", "x", 0, 1), "Setup entry \".\\datax\" is damaged"},
      {Record(".\\\\x\\", "x", 0, 1), "Setup entry \".\\\\x\\x\" is damaged"},
      // Data outside the file's.
      {Record(".\\", "x", 60, 5), "Setup entry \"x\" is damaged"},
      {Record(".\\", "x", -1, 1), "Setup entry \"x\" is damaged"},
      {Record(".\\", "x", 0, -1), "Setup entry \"x\" is damaged"},
      {Record(".\\", "x", 65, 0), "Setup entry \"x\" is damaged"},
      {Record(".\\", "x", 60, 100, true), "Setup entry \"x\" is damaged"},
      {Record(".\\", "x", 0x7FFFFFFF, 0x7FFFFFFF), "Setup entry \"x\" is damaged"},
  };
  for (const auto& c : cases) {
    // Record takes the folder, the name, the offset and size within the data, and whether the
    // entry is compressed.
    sys.files.PutFile("C:\\Dist\\raw.exe",
                      RawSetup(data, {Record(".\\", "good.txt", 0, 4), c.bad}, 2));
    auto before = sys.files.List();
    try {
      TInstaller inst(sys.Ports(), "C:\\Dist\\raw.exe", kDir);
      inst.Install(sys.progress);
      ADD_FAILURE() << FileDataPath(c.bad) << FileDataName(c.bad) << " was installed";
    } catch (const EInstallException& e) {
      // An empty text only fixes the ending, since the name shown for an escaping path may vary;
      // names refused for their letters are quoted as folder plus name with control bytes shown as
      // <01> or <00>, while damaged data is reported by the bare name.
      if (!c.text.empty())
        EXPECT_EQ(e.Message(), c.text);
      else
        EXPECT_TRUE(e.Message().ends_with("\" would be written outside the target folder"))
            << e.Message();
    }
    // Nothing may appear, not even the valid first entry or the target folder.
    EXPECT_EQ(sys.files.List(), before) << FileDataPath(c.bad) << FileDataName(c.bad);
  }
}

std::vector<uint8_t> Deflate(const std::string& s) {
  // compressBound gives the largest possible output; compress2 shrinks len to the bytes it used,
  // and level 9 gives a zlib stream with its header and checksum.
  uLongf len = compressBound(static_cast<uLong>(s.size()));
  std::vector<uint8_t> out(len);
  compress2(out.data(), &len, reinterpret_cast<const Bytef*>(s.data()),
            static_cast<uLong>(s.size()), 9);
  out.resize(len);
  return out;
}

// A compressed record's Size is the length after inflating, here 16384, while its offset points at
// the stream; each entry must end exactly where the next begins, and the last where the directory
// starts.
TEST_F(InstallerTest, EntriesLieOneBehindTheOtherFromTheStubToTheDirectory) {
  // The stub, a stream, four raw bytes.
  const std::vector<uint8_t> stub = {'M', 'Z', 's', 't'};
  const std::string text(16384, 'q');
  const std::vector<uint8_t> stream = Deflate(text);
  const int32_t n = static_cast<int32_t>(stream.size()), size = static_cast<int32_t>(text.size());
  std::vector<uint8_t> data = stub;
  data.insert(data.end(), stream.begin(), stream.end());
  data.insert(data.end(), {'a', 'b', 'c', 'd'});
  const int32_t s = 4, raw = 4 + n;  // where the stream and the raw bytes begin
  const TFileData first = Record(".\\", "uninstall.exe", 0, 4);
  // One small stream claimed by many records would install far more than the file holds.
  TFileDataDynArray many = {first};
  for (int i = 0; i < 1000; ++i)
    many.push_back(Record(".\\", "f" + std::to_string(i), s, size, true));
  struct Case {
    const char* what;
    TFileDataDynArray records;
    const char* damaged;  // the entry named
  } refused[] = {
      {"many records on one stream", many, "f1"},
      {"no stub first", {Record(".\\", "z", s, size, true), Record(".\\", "c", raw, 4)}, "z"},
      {"a compressed stub",
       {Record(".\\", "uninstall.exe", 0, 4, true), Record(".\\", "z", s, size, true),
        Record(".\\", "c", raw, 4)},
       "uninstall.exe"},
      {"raw inside raw",
       {first, Record(".\\", "z", s, size, true), Record(".\\", "c", raw, 4),
        Record(".\\", "b", raw + 2, 2)},
       "b"},
      {"raw inside a stream",
       {first, Record(".\\", "z", s, size, true), Record(".\\", "b", s + 4, 2)},
       "b"},
      {"back to an earlier offset",
       {first, Record(".\\", "c", raw, 2), Record(".\\", "z", s, size, true)},
       "c"},
      {"bytes between two entries",
       {first, Record(".\\", "z", s, size, true), Record(".\\", "c", raw + 2, 2)},
       "z"},
      {"bytes behind the last entry",
       {first, Record(".\\", "z", s, size, true), Record(".\\", "c", raw, 2)},
       "c"},
      {"a gap behind the stub",
       {Record(".\\", "uninstall.exe", 0, 2), Record(".\\", "z", s, size, true),
        Record(".\\", "c", raw, 4)},
       "z"},
      {"nothing but bytes", {}, nullptr},
  };
  for (const auto& c : refused) {
    try {
      InstallRaw(RawSetup(data, c.records, static_cast<int32_t>(c.records.size())));
      ADD_FAILURE() << c.what;
    } catch (const EInstallException& e) {
      EXPECT_EQ(e.Message(), c.damaged ? "Setup entry \"" + std::string(c.damaged) + "\" is damaged"
                                       : std::string("Distributive corrupted"))
          << c.what;
    }
    EXPECT_FALSE(sys.files.DirectoryExists(kDir)) << c.what;  // refused before anything was written
  }
  // Empty raw entries take no room.
  InstallRaw(RawSetup(data,
                      {first, Record(".\\", "z", s, size, true), Record(".\\", "e", raw, 0),
                       Record(".\\", "c", raw, 4)},
                      4));
  // The stream inflates to the whole 16384-letter text.
  EXPECT_EQ(sys.files.FileText(std::string(kDir) + "z"), text);
  EXPECT_EQ(sys.files.FileText(std::string(kDir) + "e"), "");
  EXPECT_EQ(sys.files.FileText(std::string(kDir) + "c"), "abcd");
  // A stream ends where the next entry begins: cut there, it is damaged.
  try {
    // u starts three bytes inside t's stream and takes 7 = 3 + 4 bytes, up to the directory, so u
    // fits the file's end and t's stream is cut short.
    InstallRaw(RawSetup(
        data, {first, Record(".\\", "t", s, size, true), Record(".\\", "u", raw - 3, 7)}, 3));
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
  // The last byte belongs to the stream's checksum.
  badSum.back() ^= 1;
  // Removing six bytes cuts into the compressed data as well as the checksum.
  auto cut = std::vector<uint8_t>(good.begin(), good.end() - 6);
  auto garbage = good;
  // Byte 2 is the first behind the two-byte zlib header.
  garbage[2] ^= 0xFF;
  auto longer = good;
  // The stream still inflates correctly, but one byte is left before the directory.
  longer.push_back(0);  // a byte behind the stream's end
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
      {"ends before the directory", longer, static_cast<int32_t>(text.size())},
  };
  // Each setup file: a raw stub of four bytes, then the stream.
  auto setupOf = [](std::vector<uint8_t> stream, int32_t size) {
    std::vector<uint8_t> data = {'M', 'Z', 's', 't'};
    data.insert(data.end(), stream.begin(), stream.end());
    return RawSetup(
        data, {Record(".\\", "uninstall.exe", 0, 4), Record(".\\", "big.txt", 4, size, true)}, 2);
  };
  for (const auto& c : cases) {
    TFakeSetupSystem s;
    s.files.PutFile("C:\\raw.exe", setupOf(c.data, c.size));
    std::vector<std::string> journal;
    {
      TInstaller inst(s.Ports(), "C:\\raw.exe", kDir);
      try {
        inst.Install(s.progress);
        ADD_FAILURE() << c.what;
      } catch (const EInstallException& e) {
        EXPECT_EQ(e.Message(), "Setup entry \"big.txt\" is damaged") << c.what;
      }
      // Read after the failure: the installer still holds its journal lines.
      journal = inst.Journal();
    }
    // Not even the outer folder of the target is made.
    EXPECT_FALSE(s.files.DirectoryExists("C:\\Programs\\")) << c.what;
    EXPECT_EQ(journal.size(), 1u) << c.what;  // the header, never written
  }
  // The same stream with the right Size installs.
  InstallRaw(setupOf(good, static_cast<int32_t>(text.size())));
  EXPECT_EQ(sys.files.FileText(std::string(kDir) + "big.txt"), text);
}

// A target without its trailing backslash still places files and the journal inside the folder.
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
  // Creating this folder fails; the empty and the relative targets below fail as well, each
  // message quoting the target as given.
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
    // The target folder does not exist, so the shortcut step fails before any link file is saved.
    TInstaller nowhere(sys.Ports(), "C:\\Dist\\s.exe", "C:\\Nowhere\\");
    EXPECT_THROW(nowhere.CreateShortcut(kCsidlDesktopDirectory, "C:\\a.exe", "", "a.lnk", ""),
                 EInstallException);
    EXPECT_FALSE(sys.files.FileExists("C:\\Users\\u\\Desktop\\a.lnk"));
  }
  // The journal's folder now exists, so each step can journal its line before the change.
  ForceFolderPath(sys.files, kDir);
  TInstaller inst(sys.Ports(), "C:\\Dist\\s.exe", kDir);
  // The shortcut needs a subfolder under a folder that cannot be made; the message names the full
  // subfolder.
  sys.shell.folders[kCsidlPrograms] = "Q:\\Brivolan";
  try {
    inst.CreateShortcut(kCsidlPrograms, "C:\\a.exe", "", "a.lnk", "Sub");
    ADD_FAILURE();
  } catch (const EInstallException& e) {
    EXPECT_EQ(e.Message(), "Couldn't create folder \"Q:\\Brivolan\\Sub\\\"");
  }
  // The shell's own exception comes back as an installation exception.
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
  // Only installation exceptions are caught here; any other exception escapes and fails the test.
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
  // The key exists but opens only for reading, which is reported as a key that could not be
  // created.
  expectInstall([&] { inst.WriteRegString(kHKeyLocalMachine, "Locked", "n", "v", true); },
                "Couldn't create registry key \"Locked\"");
  sys.registry.FailWrites();
  // The registry's own message is passed on unchanged for a plain value write.
  expectInstall([&] { inst.WriteRegString(kHKeyCurrentUser, "New", "n", "v", true); },
                "Access is denied");
  // The same refused write inside the menu extension is reported with the key it was meant for.
  expectInstall(
      [&] { inst.AddIEMenuExtension("M", "s.htm", 0x10); },
      "Couldn't write value to key \"Software\\Microsoft\\Internet Explorer\\MenuExt\\M\"");
  // Writes still fail, but creation is now refused first, so no value write is attempted.
  sys.registry.DenyCreate();
  expectInstall([&] { inst.WriteRegString(kHKeyCurrentUser, "Newer", "n", "v", true); },
                "Couldn't create registry key \"Newer\"");
  expectInstall(
      [&] { inst.AddIEMenuExtension("N", "s.htm", 0x10); },
      "Couldn't open registry key \"Software\\Microsoft\\Internet Explorer\\MenuExt\\N\"");
  // Every result other than Ok gives the same message.
  for (TServerCall r : {TServerCall::NotLoadable, TServerCall::NoEntryPoint, TServerCall::Failed}) {
    sys.com.registerResult = r;
    // The EInstallException handler comes first, so an exception of that type fails the test
    // instead of reaching the general handler.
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
    // The key is read-only, so the check must open it for reading only.
    reg.SetReadOnly(kHKeyLocalMachine, "Software\\Microsoft\\Internet Explorer");
    EXPECT_EQ(TInstaller::CompareIEVersion(reg, "4.71.1712.6"), c.want)
        << (c.installed ? c.installed : "missing");
    EXPECT_EQ(TInstaller::IsIEVersionAtLeast(reg, "4.71.1712.6"), c.want >= 0);
  }
  TFakeRegistry none;
  EXPECT_FALSE(TInstaller::IsIEVersionAtLeast(none, "4.71.1712.6"));
  // With no key at all, comparing against an empty version gives equal.
  EXPECT_EQ(TInstaller::CompareIEVersion(none, ""), 0);
}

TEST(InstallerChecks, AgentControlAndProgramFiles) {
  TFakeComServer com;
  // The answer follows HasProgID, and its exception is passed on.
  EXPECT_TRUE(TInstaller::IsMSAgentInstalled(com));
  com.hasProgID = false;
  EXPECT_FALSE(TInstaller::IsMSAgentInstalled(com));
  com.progIdFails = true;
  EXPECT_THROW(TInstaller::IsMSAgentInstalled(com), Exception);

  TMemoryFileSystem fs;
  TFakeShell shell(fs);
  TFakeRegistry reg;
  // With neither registry value the result is "C:\\Program Files".
  EXPECT_EQ(GetProgramFilesDir(reg, shell), "C:\\Program Files");
  reg.Put(kHKeyLocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesPath",
          "D:\\Apps");
  EXPECT_EQ(GetProgramFilesDir(reg, shell), "D:\\Apps");
  reg.Put(kHKeyLocalMachine, "Software\\Microsoft\\Windows NT\\CurrentVersion", "ProgramFilesDir",
          "%SystemDrive%\\PF");
  // On NT the Windows NT key's value wins over the other and is expanded through the shell's
  // environment.
  EXPECT_EQ(GetProgramFilesDir(reg, shell), "C:\\PF");
  shell.nt = false;
  // Without NT only the ProgramFilesPath value is read.
  EXPECT_EQ(GetProgramFilesDir(reg, shell), "D:\\Apps");
  shell.browseResult = "E:\\Pick";
  EXPECT_EQ(BrowseForFolder(shell, "Select folder for Brivolan installation"), "E:\\Pick");
  // The title goes to the shell unchanged, with flags 1.
  EXPECT_EQ(shell.lastBrowse, "Select folder for Brivolan installation/1");
}

}  // namespace

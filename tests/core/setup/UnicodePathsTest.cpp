// Folders with letters outside the code page: the sender's, the installation's, the
// account's desktop and menu. Paths are UTF-8; the setup file names its entries in the
// code page; the journal reads back what it wrote, and old journals still read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/base/CodePage.h"
#include "core/base/Utf8.h"
#include "core/setup/InstallJournal.h"
#include "core/setup/Installer.h"
#include "core/setup/SetupReader.h"
#include "core/setup/SetupTexts.h"
#include "core/setup/Uninstaller.h"
#include "tests/core/setup/FakeSetupPorts.h"
#include "tests/core/setup/SetupFixture.h"

namespace {

constexpr char kApp[] = "C:\\Жанна 日本\\Sender\\";
constexpr char kSetup[] = "C:\\Жанна 日本\\setup_Zoë.exe";
constexpr char kProfile[] = "C:\\Users\\Жанна 日本\\";
constexpr char kDir[] = "C:\\Users\\Жанна 日本\\AppData\\Local\\Programs\\Brivolan\\";

class UnicodePathsTest : public ::testing::Test {
protected:
  void SetUp() override {
    sys.shell.folders = {{kCsidlDesktopDirectory, std::string(kProfile) + "Desktop"},
                         {kCsidlPrograms, std::string(kProfile) + "Start Menu\\Programs"}};
    sys.shell.now = "15.12.2026 12:00:00";
    sys.files.PutFile(std::string(kProfile) + "Desktop\\desktop.ini", "");
    sys.files.PutFile(std::string(kProfile) + "Start Menu\\Programs\\desktop.ini", "");
  }
  // The distribution's entries; the character is named in the profile as "Zoë.acs".
  static void Pack(TFakeSetupSystem& sys, const std::string& setup, const std::string& app) {
    // Each source file is written under app and added with the same relative name as source and
    // target, so the fourth entry is data\Zoë.acs. Only uninstall.exe is stored uncompressed. Pack
    // is static and takes the system so that AsciiSkips can pack into a second, separate system.
    struct Src {
      const char* path;
      bool compress;
    } srcs[] = {{"uninstall.exe", false},  {"agent.exe", true},       {"bridge.ocx", true},
                {"data\\Zoë.acs", true},   {"data\\agent.dic", true}, {"data\\{1}.db", true},
                {"data\\script.htm", true}};
    TInstallBundle b(sys.files, setup, app);
    for (const Src& s : srcs) {
      const std::string path = s.path;
      // data\{1}.db gets a fixture body that names the character in its code-page spelling, as the
      // profile names it. Every other body is just its own path, so byte comparisons after
      // installation tell the files apart.
      sys.files.PutFile(
          app + path, path == "data\\{1}.db" ? FixtureBrainBody("Zo\xEB.acs") : "body of " + path);
      ASSERT_TRUE(b.AddFile(s.path, s.path, s.compress)) << TextToUtf8(b.LastError());
    }
    b.Finish();
  }
  void Pack() { Pack(sys, kSetup, kApp); }
  // Collects what an installation left behind: anything under kDir, plus the two shortcut files
  // wherever they are. After a full uninstall only kDir itself should remain.
  std::vector<std::string> Installed() {
    std::vector<std::string> r;
    // starts_with compares bytes, so only paths spelled in kDir's exact case count as inside it.
    for (const std::string& f : sys.files.List())
      if (f.starts_with(kDir) || f.find("Brivolan.lnk") != std::string::npos ||
          f.find("Uninstall.lnk") != std::string::npos)
        r.push_back(f);
    return r;
  }
  // What the uninstaller leaves of the same installation in a folder of ASCII letters
  // (the parents of the installation folder that the installer made).
  static int AsciiSkips() {
    // Builds a second, independent system whose profile, sender and installation folders use only
    // ASCII letters, installs the same seven entries there and uninstalls them. Its Skipped()
    // count is the baseline the Unicode tests must match, so any extra refusal caused only by the
    // letters shows up as a difference.
    TFakeSetupSystem ascii;
    ascii.shell.folders = {{kCsidlDesktopDirectory, "C:\\Users\\u\\Desktop"},
                           {kCsidlPrograms, "C:\\Users\\u\\Start Menu\\Programs"}};
    ascii.files.PutFile("C:\\Users\\u\\Desktop\\desktop.ini", "");
    ascii.files.PutFile("C:\\Users\\u\\Start Menu\\Programs\\desktop.ini", "");
    Pack(ascii, "C:\\Out\\setup.exe", "C:\\App\\");
    const std::string dir = "C:\\Users\\u\\AppData\\Local\\Programs\\Brivolan\\";
    RunInstallation(ascii.Ports(), "C:\\Out\\setup.exe", dir, ascii.progress);
    TUninstaller u(ascii.Ports(), dir);
    u.Uninstall();
    return u.Skipped();
  }
  TFakeSetupSystem sys;
};

TEST_F(UnicodePathsTest, InstallsIntoAndUninstallsFromAFolderOutsideTheCodePage) {
  Pack();
  {
    // The block scope releases the reader before the installation opens the same setup file.
    auto in = OpenToRead(sys.files, kSetup);
    TSetupDirectory dir = ReadSetupDirectory(*in);
    ASSERT_EQ(dir.Entries.size(), 7u);
    // Index 3 is data\Zoë.acs in Pack's order. Its stored name is the code-page byte spelling, not
    // the UTF-8 one.
    EXPECT_EQ(FileDataName(dir.Entries[3]), "Zo\xEB.acs") << "the setup file holds code-page names";
  }
  RunInstallation(sys.Ports(), kSetup, kDir, sys.progress);
  const std::string d = kDir;
  for (const char* f :
       {"uninstall.exe", "agent.exe", "bridge.ocx", "data\\Zoë.acs", "data\\{1}.db", "install.log"})
    EXPECT_TRUE(sys.files.FileExists(d + f)) << f;
  // Equal bytes show the compressed entry came back unchanged under a UTF-8 path.
  EXPECT_EQ(sys.files.FileBytes(d + "data\\Zoë.acs"),
            sys.files.FileBytes(std::string(kApp) + "data\\Zoë.acs"));
  EXPECT_TRUE(sys.files.FileExists(std::string(kProfile) + "Desktop\\Brivolan.lnk"));
  EXPECT_TRUE(sys.files.FileExists(std::string(kProfile) +
                                   "Start Menu\\Programs\\Brivolan\\Uninstall.lnk"));
  const TFakeRegistry::TValue* run =
      sys.registry.Value(kHKeyCurrentUser, kInstallRunKey, "Brivolan");
  ASSERT_NE(run, nullptr);
  // The Run value's text must contain the whole installation path, with every letter, followed by
  // the program name as the installer spells it there.
  EXPECT_NE(run->Text.find(d + "Agent.exe"), std::string::npos)
      << "the Run value keeps every letter";

  // LoadJournal returns UTF-8 lines, so a line written in the code page would not match the UTF-8
  // literals below.
  const std::vector<std::string> journal = LoadJournal(sys.files, d + "install.log");
  EXPECT_NE(std::find(journal.begin(), journal.end(), "CreateFile " + d + "data\\Zoë.acs"),
            journal.end());
  EXPECT_NE(std::find(journal.begin(), journal.end(),
                      "CreateFile " + std::string(kProfile) + "Desktop\\Brivolan.lnk"),
            journal.end());

  ASSERT_FALSE(Installed().empty());
  TUninstaller u(sys.Ports(), kDir);
  u.Uninstall();
  // Comparing with AsciiSkips rather than zero allows for the refusals that a plain installation
  // produces as well.
  EXPECT_EQ(u.Skipped(), AsciiSkips()) << "no more refused than in a folder of plain letters";
  // The folder held the journal while its line was replayed, so it stays (empty).
  EXPECT_EQ(Installed(), std::vector<std::string>{d});
  EXPECT_EQ(sys.registry.Value(kHKeyCurrentUser, kInstallRunKey, "Brivolan"), nullptr);
}

TEST_F(UnicodePathsTest, TheUninstallerStartedByAnotherCaseOfItsFolderRemovesEverything) {
  // Started from the shell the folder may come in the case the disk has, not as typed.
  Pack();
  RunInstallation(sys.Ports(), kSetup, kDir, sys.progress);
  // The drive, the ASCII and the Cyrillic letters are in a different case from kDir. The
  // uninstaller must still treat every journal line as its own, which the equal skip count and the
  // empty result show.
  TUninstaller u(sys.Ports(), "c:\\users\\ЖАННА 日本\\appdata\\local\\programs\\brivolan\\");
  u.Uninstall();
  EXPECT_EQ(u.Skipped(), AsciiSkips());
  // Installed() matches kDir's exact spelling, so this also shows that the kept folder keeps the
  // case it was created with.
  EXPECT_EQ(Installed(), std::vector<std::string>{kDir});
}

TEST_F(UnicodePathsTest, AnEntryTheCodePageCannotNameIsRefusedByTheWriter) {
  sys.files.PutFile(std::string(kApp) + "data\\日本.acs", "x");
  TInstallBundle b(sys.files, kSetup, kApp);
  // The target name carries letters the code page lacks, so AddFile fails and LastError quotes
  // that target. The retry changes only the target, which shows that the source name may keep such
  // letters.
  EXPECT_FALSE(b.AddFile("data\\日本.acs", "data\\日本.acs", true));
  EXPECT_EQ(TextToUtf8(b.LastError()),
            "Target \"data\\日本.acs\" has letters a setup file cannot name");
  EXPECT_TRUE(b.AddFile("data\\日本.acs", "data\\Nihon.acs", true)) << "the bundle stays usable";
}

TEST_F(UnicodePathsTest, MessagesNameTheFolderWithAllItsLetters) {
  sys.files.PutFile(kSetup, std::vector<uint8_t>{0, 0, 0, 0, 0x5B, 0x4C, 0x3D, 0x2E});
  try {
    // The folder has no drive, so creating it fails with EInstallException. After TextToUtf8, the
    // message must quote the folder exactly as given.
    TInstaller(sys.Ports(), kSetup, "Жанна 日本\\Brivolan\\").Install(sys.progress);
    FAIL() << "a folder without a drive is no place to install";
  } catch (const EInstallException& e) {
    EXPECT_EQ(TextToUtf8(e.what()), "Couldn't create folder \"Жанна 日本\\Brivolan\\\"");
  }
}

// A reinstallation into a folder whose journal an installer of the code page wrote: the
// journal is rewritten in UTF-8 first, or the lines added now would read back as code page.
class OldJournalTest : public UnicodePathsTest {
protected:
  void SetUp() override {
    // The base SetUp runs first so the shell folders exist before Pack.
    UnicodePathsTest::SetUp();
    Pack();
    std::string text;
    // Each old line is converted to the code page and ended with CRLF, with no UTF-8 mark in
    // front, in the layout an installer of the code page wrote.
    for (const std::string& line : old) text += Utf8ToCodePage(line) + "\r\n";
    sys.files.PutFile(log, text);
    // The files the old lines name exist on disk, so the later uninstall has them to remove.
    sys.files.PutFile(dir + "readme.txt", "old");
    sys.files.PutFile(dir + "data\\Zoë.acs", "old");
  }
  // Members are initialised in declaration order and before SetUp runs, so dir is ready when log
  // and old are built from it.
  const std::string dir = "C:\\Programs\\Zoë\\Brivolan\\", log = dir + kInstallJournalName;
  const std::vector<std::string> old = {"########## Setup started at 1.2.2020 10:00:00 ##########",
                                        "CreateFolder C:\\Programs\\Zoë\\",
                                        "CreateFolder " + dir,
                                        "CreateFile " + dir + "readme.txt",
                                        "CreateFolder " + dir + "data\\",
                                        "CreateFile " + dir + "data\\Zoë.acs"};
};

TEST_F(OldJournalTest, IsRewrittenInUtf8BeforeAReinstallationAddsToIt) {
  // The UTF-8 mark begins with the byte 0xEF, so this confirms the journal starts unmarked.
  ASSERT_NE(sys.files.FileBytes(log)[0], 0xEF) << "the old journal has no mark";
  RunInstallation(sys.Ports(), kSetup, dir, sys.progress);
  const std::vector<uint8_t> bytes = sys.files.FileBytes(log);
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 3), kJournalUtf8Mark);
  const std::vector<std::string> journal = LoadJournal(sys.files, log);
  ASSERT_GT(journal.size(), old.size());
  // The first old.size() lines must read back equal to the UTF-8 originals, which shows the
  // code-page bytes were converted and not copied as they were.
  EXPECT_EQ(
      std::vector<std::string>(journal.begin(), journal.begin() + static_cast<long>(old.size())),
      old);
  const std::string link = "CreateFile " + std::string(kProfile) + "Desktop\\Brivolan.lnk";
  // The new desktop-shortcut line is searched for only after the old lines, where the
  // reinstallation appends.
  EXPECT_NE(std::find(journal.begin() + static_cast<long>(old.size()), journal.end(), link),
            journal.end());
  // The rewrite goes through a copy; no file ending in .tmp may be left beside the journal.
  for (const std::string& f : sys.files.List())
    EXPECT_FALSE(f.ends_with(".tmp")) << "the copy became the journal: " << f;

  // The uninstall replays old and new lines alike. Everything under dir, including readme.txt and
  // the old data, must go, along with every shortcut; only dir itself may remain.
  TUninstaller(sys.Ports(), dir).Uninstall();
  for (const std::string& f : sys.files.List())
    EXPECT_FALSE((f.starts_with(dir) && f != dir) || f.ends_with(".lnk")) << f << " stayed";
}

TEST_F(OldJournalTest, ACopyThatCannotBeWrittenLeavesTheOldJournalAsItWas) {
  const std::vector<uint8_t> before = sys.files.FileBytes(log);
  const std::vector<std::string> files = sys.files.List();
  // Writes are capped at the old journal's size. The rewritten copy, with its mark and its longer
  // UTF-8 letters, needs more than that, so the rewrite cannot finish.
  sys.files.SetWriteLimit(static_cast<int64_t>(before.size()));
  try {
    RunInstallation(sys.Ports(), kSetup, dir, sys.progress);
    ADD_FAILURE() << "installed without a journal";
  } catch (const EInstallException& e) {
    // The failure surfaces as the disk-full message, and it happens before any entry is installed.
    EXPECT_EQ(std::string(e.what()), "There is not enough space on the disk")
        << "nothing was installed";
  }
  // Both the journal's bytes and the whole file list are unchanged, so the partial copy was
  // removed and nothing else was written.
  EXPECT_EQ(sys.files.FileBytes(log), before);
  EXPECT_EQ(sys.files.List(), files);
}

TEST(InstallJournal, ReadsBackWhatItWroteAndJournalsOfTheCodePage) {
  TMemoryFileSystem fs;
  const std::string file = "C:\\Жанна 日本\\install.log";
  fs.CreateDir("C:\\Жанна 日本\\");
  // The last line is empty, and the round trip must keep it.
  const std::vector<std::string> lines = {
      "########## Setup started at 15.12.2026 12:00:00 ##########", "CreateFolder C:\\Жанна 日本\\",
      "CreateFile C:\\Жанна 日本\\agent.exe", ""};
  SaveJournal(fs, file, lines);
  const std::vector<uint8_t> bytes = fs.FileBytes(file);
  // SaveJournal starts the file with the three-byte UTF-8 mark.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 3), "\xEF\xBB\xBF");
  EXPECT_EQ(LoadJournal(fs, file), lines);

  // Without a mark the text reads as code page. With a mark, a line that is not valid UTF-8 still
  // reads as code page, one line at a time. A mark alone, or no text at all, gives no lines,
  // unlike the saved empty line above, which survives.
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      // Written in the code page before paths were UTF-8.
      {"CreateFile C:\\Users\\Zo\xEB\\agent.exe\r\nCreateFolder C:\\Users\\Zo\xEB\\\r\n",
       {"CreateFile C:\\Users\\Zoë\\agent.exe", "CreateFolder C:\\Users\\Zoë\\"}},
      // An older installer added its line to a new journal.
      {"\xEF\xBB\xBF"
       "CreateFile C:\\Жанна\\a\r\nCreateFile C:\\Zo\xEB\\b\r\n",
       {"CreateFile C:\\Жанна\\a", "CreateFile C:\\Zoë\\b"}},
      {"\xEF\xBB\xBF", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    fs.PutFile(file, c.text);
    EXPECT_EQ(LoadJournal(fs, file), c.lines) << c.text;
  }
}

// Both cases of each pair must fold to the same bytes and keep the byte length. The pairs cover
// Latin, Cyrillic, Greek including the final sigma, Polish and Turkish letters, Armenian and
// fullwidth forms.
TEST(FoldPathCase, LettersOfEveryCaseAndTheirLengthsStay) {
  struct Case {
    const char* lower;
    const char* upper;
  } cases[] = {
      {"c:\\users\\zoë ÿ", "C:\\USERS\\ZOË Ÿ"},
      {"жанна ёж", "ЖАННА ЁЖ"},
      {"ελένη ς", "ΕΛΈΝΗ Σ"},
      {"łódź ğ", "ŁÓDŹ Ğ"},
      {"աբգ", "ԱԲԳ"},
      {"ａｂｃ", "ＡＢＣ"},
      {"日本 ß", "日本 ß"},  // no case, or no upper case of the same length
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FoldPathCase(c.lower), FoldPathCase(c.upper)) << c.lower;
    EXPECT_EQ(FoldPathCase(c.lower).size(), std::string(c.lower).size()) << c.lower;
  }
  // Strings of different length must still fold to different results.
  EXPECT_NE(FoldPathCase("жанна"), FoldPathCase("жанна1"));
  // ASCII letters fold to upper case, and a lone byte that begins no valid sequence is kept where
  // it is.
  EXPECT_EQ(FoldPathCase("a\xC3z"), "A\xC3Z") << "an invalid byte stays";
  // IsInside ignores case on both sides, for Cyrillic as well as ASCII.
  EXPECT_TRUE(
      windows_path::IsInside("C:\\USERS\\ЖАННА\\Brivolan\\x", "c:\\users\\жанна\\brivolan\\"));
  // Жанна2 shares Жанна's prefix but does not start with the parent's trailing backslash, so it
  // counts as a sibling, not as inside.
  EXPECT_FALSE(windows_path::IsInside("C:\\Users\\Жанна2\\x", "C:\\Users\\Жанна\\"));
}

}  // namespace

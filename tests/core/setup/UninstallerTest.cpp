/*
 * Tests TUninstaller, which reads install.log in the installation folder and undoes its lines from
 * the last to the first: files and folders, registry keys and values, and registered COM servers.
 * Each test sets up a system, either by installing through RunInstallation or by writing a journal
 * with PutJournal, then uninstalls and compares the files, keys, values and COM calls left behind.
 * A table of edited journal lines checks that only the installation's own things go and that every
 * refused line is counted by Skipped(). The last test drives WaitForAgentToClose with a window
 * list and a clock that advances only in Sleep.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/setup/IAgentWindows.h"
#include "core/setup/InstallJournal.h"
#include "core/setup/Installer.h"
#include "core/setup/Uninstaller.h"
#include "tests/core/setup/FakeSetupPorts.h"
#include "tests/core/setup/SetupFixture.h"

namespace {

// The installation folder every test here uninstalls from; journal paths and the Run and uninstall
// values are judged against it.
constexpr char kDir[] = "C:\\Programs\\Brivolan\\";

class UninstallerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // BuildStandardSetup writes the fixture's setup file. The desktop.ini files make both shell
    // folders exist. The Run value named Other belongs to no installation and must survive every
    // uninstall.
    BuildStandardSetup(sys.files);
    sys.files.PutFile("C:\\Users\\u\\Desktop\\desktop.ini", "");
    sys.files.PutFile("C:\\Users\\u\\Start Menu\\Programs\\desktop.ini", "");
    sys.registry.Put(kHKeyCurrentUser, kInstallRunKey, "Other", "x.exe");
    // Taken after all setup writes, so it is exactly what an uninstall should leave, apart from
    // folders the installer made.
    filesBefore = sys.files.List();
  }
  void Install() { RunInstallation(sys.Ports(), kFixtureSetup, kDir, sys.progress); }
  void Uninstall() { TUninstaller(sys.Ports(), kDir).Uninstall(); }
  void PutJournal(const std::vector<std::string>& lines) {
    // The empty file is put first, then SaveJournal writes the given lines into it.
    sys.files.PutFile(std::string(kDir) + "install.log", std::string());
    SaveJournal(sys.files, std::string(kDir) + "install.log", lines);
  }

  TFakeSetupSystem sys;
  std::vector<std::string> filesBefore;
};

TEST_F(UninstallerTest, UndoesAFirstInstallationCompletely) {
  Install();
  // Keys() holds each key as its root number, a colon and the lower-case path, so the menu
  // extension key is looked up in that spelling.
  const auto keys = sys.registry.Keys();
  ASSERT_TRUE(keys.count("2147483649:software\\microsoft\\internet explorer\\menuext"));
  Uninstall();
  // Parent keys the installation made held nothing else, so they go too.
  EXPECT_FALSE(sys.registry.KeyExists(kHKeyCurrentUser, "Software\\Microsoft\\Internet Explorer"));
  EXPECT_FALSE(sys.registry.KeyExists(kHKeyCurrentUser,
                                      "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"));
  // The Run key itself stays because the Other value still lives in it.
  EXPECT_TRUE(sys.registry.KeyExists(kHKeyCurrentUser, kInstallRunKey));
  // The folder held the journal while its line was replayed, so it stays (empty).
  auto left = filesBefore;
  left.push_back("C:\\Programs\\");
  left.push_back("C:\\Programs\\Brivolan\\");
  // The expected list is sorted by ASCII lower case, the order List() must return it in.
  std::sort(left.begin(), left.end(), [](const std::string& a, const std::string& b) {
    return AsciiLowerCase(a) < AsciiLowerCase(b);
  });
  EXPECT_EQ(sys.files.List(), left);
  EXPECT_FALSE(sys.registry.KeyExists(kHKeyCurrentUser, kUninstallKey));
  EXPECT_FALSE(
      sys.registry.KeyExists(kHKeyCurrentUser, std::string(kIEMenuExtKey) + "&Copy to Brivolan"));
  EXPECT_EQ(sys.registry.Value(kHKeyCurrentUser, kInstallRunKey, "Brivolan"), nullptr);
  EXPECT_NE(sys.registry.Value(kHKeyCurrentUser, kInstallRunKey, "Other"), nullptr);  // not ours
  // No server is left registered, and the last COM call is the unregister of the installed
  // bridge.ocx.
  EXPECT_TRUE(sys.com.registered.empty());
  EXPECT_EQ(sys.com.calls.back(), "unregister C:\\Programs\\Brivolan\\bridge.ocx");
}

TEST_F(UninstallerTest, TwoInstallationsAndThingsAlreadyGone) {
  Install();
  // The second installation into the same folder asks for confirmation; the single true answer
  // lets it go ahead.
  sys.confirm.answers = {true};
  Install();
  sys.files.PutFile(std::string(kDir) + "agent.ini", "later");  // not in the journal: stays
  // The desktop shortcut and the uninstall entry are removed beforehand, so their journal lines
  // find nothing, and the uninstall must carry on past them.
  sys.files.RemoveFile("C:\\Users\\u\\Desktop\\Brivolan.lnk");
  sys.registry.DeleteKeyTree(kHKeyCurrentUser, kUninstallKey);
  Uninstall();
  EXPECT_TRUE(sys.files.FileExists(std::string(kDir) + "agent.ini"));
  EXPECT_FALSE(sys.files.FileExists(std::string(kDir) + "install.log"));
  EXPECT_FALSE(sys.files.FileExists(std::string(kDir) + "agent.exe"));
  // data goes because everything in it came from the journal. kDir stays only because agent.ini is
  // still in it.
  EXPECT_FALSE(sys.files.DirectoryExists(std::string(kDir) + "data"));
  EXPECT_TRUE(sys.files.DirectoryExists(kDir));  // still holds agent.ini
  EXPECT_FALSE(
      sys.registry.KeyExists(kHKeyCurrentUser, std::string(kIEMenuExtKey) + "&Copy to Brivolan"));
  EXPECT_EQ(sys.registry.Value(kHKeyCurrentUser, kInstallRunKey, "Brivolan"), nullptr);
}

TEST_F(UninstallerTest, ParentKeysItMadeStayWhileSomethingElseLivesInThem) {
  Install();
  const std::string list = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
  // Another program's uninstall entry and another menu entry live in the parent keys the
  // installation created, which keeps those parents from being removed.
  sys.registry.Put(kHKeyCurrentUser, list + "\\OtherProgram", "DisplayName", "Other");
  sys.registry.Put(kHKeyCurrentUser, std::string(kIEMenuExtKey) + "Other menu", "", "other.htm");
  Uninstall();
  // Only this installation's own uninstall entry and menu key go.
  EXPECT_FALSE(sys.registry.KeyExists(kHKeyCurrentUser, kUninstallKey));
  EXPECT_EQ(sys.registry.Value(kHKeyCurrentUser, list + "\\OtherProgram", "DisplayName")->Text,
            "Other");
  EXPECT_FALSE(
      sys.registry.KeyExists(kHKeyCurrentUser, std::string(kIEMenuExtKey) + "&Copy to Brivolan"));
  EXPECT_EQ(
      sys.registry.Value(kHKeyCurrentUser, std::string(kIEMenuExtKey) + "Other menu", "")->Text,
      "other.htm");
}

TEST_F(UninstallerTest, AnEntryTakenOverByALaterInstallationElsewhereGoesWithIt) {
  const std::string other = "C:\\Other\\Brivolan\\";
  Install();
  // The same setup installed elsewhere rewrites the shared uninstall entry and Run value to point
  // at other.
  RunInstallation(sys.Ports(), kFixtureSetup, other, sys.progress);
  Uninstall();  // the first: the entry and the Run value are the second's now
  EXPECT_EQ(sys.registry.Value(kHKeyCurrentUser, kUninstallKey, "UninstallString")->Text,
            "\"" + other + "Uninstall.exe\"");
  EXPECT_EQ(sys.registry.Value(kHKeyCurrentUser, kInstallRunKey, "Brivolan")->Text,
            "\"" + other + "Agent.exe\" -hidden");
  // Uninstalling other removes both, because they now name other's programs.
  TUninstaller(sys.Ports(), other).Uninstall();
  EXPECT_FALSE(sys.registry.KeyExists(kHKeyCurrentUser, kUninstallKey));
  EXPECT_EQ(sys.registry.Value(kHKeyCurrentUser, kInstallRunKey, "Brivolan"), nullptr);
}

// The Run value and the uninstall entry are removed when they name this installation's
// program, quoted as now or unquoted as earlier versions wrote them; a later
// installation elsewhere that took them over keeps them.
TEST_F(UninstallerTest, RunValueAndUninstallEntryGoOnlyWhenTheyNameThisInstallation) {
  // agent is the Run value's text and uninstaller is UninstallString. ours says whether both name
  // kDir's programs: in any letter case, with forward slashes, quoted or not, with or without
  // arguments. They are not ours when they point to another folder, to the Brivolan2 sibling, to a
  // .bak name, or behind an unclosed quote.
  struct Case {
    std::string agent, uninstaller;
    bool ours;
  } cases[] = {
      {"\"C:\\Programs\\Brivolan\\Agent.exe\" -hidden", "\"C:\\Programs\\Brivolan\\Uninstall.exe\"",
       true},
      {"C:\\Programs\\Brivolan\\Agent.exe -hidden", "C:\\Programs\\Brivolan\\Uninstall.exe", true},
      {"\"c:\\programs\\BRIVOLAN\\agent.exe\"", "c:/programs/brivolan/uninstall.exe", true},
      {"\"C:\\Other Place\\Brivolan\\Agent.exe\" -hidden",
       "\"C:\\Other Place\\Brivolan\\Uninstall.exe\"", false},
      {"C:\\Other Place\\Brivolan\\Agent.exe -hidden", "C:\\Other Place\\Brivolan\\Uninstall.exe",
       false},
      {"\"C:\\Programs\\Brivolan2\\Agent.exe\" -hidden", "C:\\Programs\\Brivolan2\\Uninstall.exe",
       false},
      {"C:\\Programs\\Brivolan\\Agent.exe.bak", "\"C:\\Programs\\Brivolan\\Uninstall.exe", false},
  };
  for (const auto& c : cases) {
    // Each case gets its own system, so no state carries over between cases.
    TFakeSetupSystem s;
    s.registry.Put(kHKeyCurrentUser, kInstallRunKey, "Brivolan", c.agent);
    s.registry.Put(kHKeyCurrentUser, kUninstallKey, "DisplayName", "Brivolan");
    s.registry.Put(kHKeyCurrentUser, kUninstallKey, "UninstallString", c.uninstaller);
    // Registry lines give the root as a number, then | and the key, and for a value another | and
    // its name. 2147483649 is the root that the checks below read as kHKeyCurrentUser.
    const std::string cu = "2147483649|";
    s.files.PutFile(std::string(kDir) + "install.log", std::string());
    // The four lines name the uninstall key, two of its values and the Run value, in the action
    // words the uninstaller recognises.
    SaveJournal(s.files, std::string(kDir) + "install.log",
                {"CreteRegKey " + cu + kUninstallKey,
                 "CreteRegValue " + cu + kUninstallKey + "|DisplayName",
                 "CreteRegValue " + cu + kUninstallKey + "|UninstallString",
                 "CreteRegValue " + cu + kInstallRunKey + "|Brivolan"});
    TUninstaller u(s.Ports(), kDir);
    u.Uninstall();
    EXPECT_EQ(s.registry.Value(kHKeyCurrentUser, kInstallRunKey, "Brivolan") == nullptr, c.ours)
        << c.agent;
    // When UninstallString is ours, the uninstall key goes as a whole; otherwise it stays
    // untouched.
    EXPECT_EQ(s.registry.KeyExists(kHKeyCurrentUser, kUninstallKey), !c.ours) << c.uninstaller;
    if (!c.ours) {
      EXPECT_EQ(s.registry.Value(kHKeyCurrentUser, kUninstallKey, "UninstallString")->Text,
                c.uninstaller);
    }
    // When the values are not ours, all four lines are refused: the key and its two values belong
    // to a foreign entry, and the Run value names another program.
    EXPECT_EQ(u.Skipped(), c.ours ? 0 : 4) << c.agent;
  }
}

TEST_F(UninstallerTest, ReplaysFromTheLastLineAndSkipsWhatItDoesNotKnow) {
  const std::string menu = std::string(kIEMenuExtKey) + "&Copy to Brivolan";
  // The journal names both files, but names bridge.ocx only with a lower-case action word, which
  // the uninstaller does not recognise, so that file stays.
  sys.files.PutFile("C:\\Programs\\Brivolan\\my file.txt", "x");
  sys.files.PutFile("C:\\Programs\\Brivolan\\bridge.ocx", "x");
  // The menu key has a default value and a subkey; removing the key takes the subkey with it.
  sys.registry.Put(kHKeyCurrentUser, menu, "", "script");
  sys.registry.Put(kHKeyCurrentUser, menu + "\\Sub", "w", "2");
  PutJournal({
      "CreteRegKey 2147483649|" + menu,
      "CreteRegValue 2147483649|" + menu + "|",
      "CreateFile C:\\Programs\\Brivolan\\my file.txt",
      "RegisterServer C:\\Programs\\Brivolan\\bridge.ocx",
      "createfile C:\\Programs\\Brivolan\\bridge.ocx",  // the action word has its case
      "NoBlank",
      "",
      "########## Setup started at x ##########",
      "CreteRegValue "
      "2147483650|SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Brivolan|Gone",
  });
  // Marked as registered so that the RegisterServer line has a server to unregister; the file
  // itself stays.
  sys.com.registered.insert("C:\\Programs\\Brivolan\\bridge.ocx");
  TUninstaller u(sys.Ports(), kDir);
  u.Uninstall();
  EXPECT_FALSE(sys.files.FileExists("C:\\Programs\\Brivolan\\my file.txt"));
  EXPECT_TRUE(sys.files.FileExists("C:\\Programs\\Brivolan\\bridge.ocx"));
  EXPECT_FALSE(sys.registry.KeyExists(kHKeyCurrentUser, menu + "\\Sub"));
  EXPECT_FALSE(sys.files.FileExists(std::string(kDir) + "install.log"));
  EXPECT_EQ(sys.com.calls,
            std::vector<std::string>{"unregister C:\\Programs\\Brivolan\\bridge.ocx"});
  EXPECT_EQ(u.Skipped(), 0);  // unknown words and headers are no refusals
}

TEST_F(UninstallerTest, FailingStepsAreIgnoredAndTheJournalStillGoes) {
  // Every step fails here: the unregister reports failure, and the folder, file and keys do not
  // exist.
  sys.com.unregisterResult = TServerCall::Failed;
  PutJournal({"CreateFolder C:\\Nowhere\\", "CreateFile C:\\Nowhere\\x",
              "RegisterServer C:\\Programs\\Brivolan\\b.ocx",
              "CreteRegKey 2147483649|Software\\Missing",
              "CreteRegValue 2147483649|Software\\Missing|v"});
  EXPECT_NO_THROW(Uninstall());
  // The journal is deleted even though no step succeeded.
  EXPECT_FALSE(sys.files.FileExists(std::string(kDir) + "install.log"));
}

TEST_F(UninstallerTest, NoJournalNothingHappens) {
  // Without install.log the uninstall throws nothing and changes no file.
  EXPECT_NO_THROW(Uninstall());
  EXPECT_EQ(sys.files.List(), filesBefore);
}

// Something a journal line may name, made before the uninstallation and looked for after.
struct TThing {
  // Kind decides which of the other fields matter: Path alone for files and folders, Root and Path
  // for keys, and Name and Data as well for values.
  enum TKind { File, Folder, Key, Value } Kind;
  std::string Path;  // file, folder or key
  uint32_t Root = 0;
  std::string Name;  // a value's
  // The Run value case sets Data to this installation's agent command, so that value counts as
  // ours.
  std::string Data = "1";
};

// A key is made with a value named v so that it exists; a folder is made with its whole chain of
// parents.
void Make(TFakeSetupSystem& sys, const TThing& t) {
  switch (t.Kind) {
    case TThing::File:
      sys.files.PutFile(t.Path, "x");
      break;
    case TThing::Folder:
      ForceFolderPath(sys.files, t.Path);
      break;
    case TThing::Key:
      sys.registry.Put(t.Root, t.Path, "v", "1");
      break;
    case TThing::Value:
      sys.registry.Put(t.Root, t.Path, t.Name, t.Data);
      break;
  }
}

// Reports whether the thing still exists after the uninstall; the final return covers a Kind
// outside the enum.
bool Present(TFakeSetupSystem& sys, const TThing& t) {
  switch (t.Kind) {
    case TThing::File:
      return sys.files.FileExists(t.Path);
    case TThing::Folder:
      return sys.files.DirectoryExists(t.Path);
    case TThing::Key:
      return sys.registry.KeyExists(t.Root, t.Path);
    case TThing::Value:
      return sys.registry.Value(t.Root, t.Path, t.Name) != nullptr;
  }
  return false;
}

constexpr uint32_t kCU = kHKeyCurrentUser, kLM = kHKeyLocalMachine;
const std::string kRun = kInstallRunKey, kUninst = kUninstallKey;
const std::string kMenu = std::string(kIEMenuExtKey) + "&Copy to Brivolan";
// A class key under the user's Software\Classes. Named under the user's root or the machine's, in
// any case, it is ours; under the classes root it is refused.
const std::string kClass = "Software\\Classes\\CLSID\\{DA958689-C38D-4F02-AB7C-E2A516BC993C}";
const std::string kDesk = "C:\\Users\\u\\Desktop\\",
                  kMenuDir = "C:\\Users\\u\\Start Menu\\Programs\\";

struct TJournalCase {
  const char* Why;
  std::string Line;
  TThing Thing;
  bool Ours;             // must go; otherwise must stay
  // Refused can default to the opposite of Ours because Ours is initialised first. The cases for
  // the whole Run key and the whole uninstall list set both to false: the line is allowed, but the
  // key stays because something else lives in it.
  bool Refused = !Ours;  // counted in Skipped()
};

// An edited journal: every line that names something of somebody else's is refused and
// counted, while the installation's own lines around them are still carried out.
const TJournalCase kJournalCases[] = {
    {"system file",
     "CreateFile C:\\Windows\\win.ini",
     {TThing::File, "C:\\Windows\\win.ini"},
     false},
    {"user's document",
     "CreateFile C:\\Users\\u\\Documents\\letter.doc",
     {TThing::File, "C:\\Users\\u\\Documents\\letter.doc"},
     false},
    {"climbing out",
     "CreateFile C:\\Programs\\Brivolan\\..\\..\\Windows\\System32\\drivers\\etc\\hosts",
     {TThing::File, "C:\\Windows\\System32\\drivers\\etc\\hosts"},
     false},
    {"forward slashes out",
     "CreateFile C:/Programs/Brivolan/../Other/a.txt",
     {TThing::File, "C:\\Programs\\Other\\a.txt"},
     false},
    {"empty folder on another drive",
     "CreateFolder D:\\Empty\\",
     {TThing::Folder, "D:\\Empty\\"},
     false},
    {"a sibling sharing the prefix",
     "CreateFolder C:\\Programs\\Brivolan2\\",
     {TThing::Folder, "C:\\Programs\\Brivolan2\\"},
     false},
    {"a relative path",
     "CreateFile other.txt",
     {TThing::File, "C:\\Programs\\Brivolan\\other.txt"},
     false},
    {"another shortcut on the desktop",
     "CreateFile " + kDesk + "Other.lnk",
     {TThing::File, kDesk + "Other.lnk"},
     false},
    {"a shortcut in another menu folder",
     "CreateFile " + kMenuDir + "Other\\Brivolan.lnk",
     {TThing::File, kMenuDir + "Other\\Brivolan.lnk"},
     false},
    {"another menu folder",
     "CreateFolder " + kMenuDir + "Empty\\",
     {TThing::Folder, kMenuDir + "Empty\\"},
     false},
    {"machine software tree",
     "CreteRegKey 2147483650|SOFTWARE\\Vendor",
     {TThing::Key, "SOFTWARE\\Vendor", kLM},
     false},
    {"the uninstall list",
     "CreteRegKey 2147483650|SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
     {TThing::Key, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Other", kLM},
     false},
    {"a look-alike uninstall entry",
     "CreteRegKey 2147483650|" + kUninst + "X",
     {TThing::Key, kUninst + "X", kLM},
     false},
    {"climbing out of our key",
     "CreteRegKey 2147483649|" + kMenu + "\\..\\..",
     {TThing::Key, "Software\\Microsoft\\Internet Explorer", kCU},
     false},
    // A key the installer may have made to hold its value goes only when it is empty.
    {"the whole Run key",
     "CreteRegKey 2147483649|" + kRun,
     {TThing::Value, kRun, kCU, "Other"},
     false,
     false},
    {"the whole uninstall list",
     "CreteRegKey 2147483649|SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
     {TThing::Key, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Other", kCU},
     false,
     false},
    {"another Run value",
     "CreteRegValue 2147483649|" + kRun + "|Other",
     {TThing::Value, kRun, kCU, "Other"},
     false},
    {"the machine's Run value",
     "CreteRegValue 2147483650|" + kRun + "|Brivolan",
     {TThing::Value, kRun, kLM, "Brivolan"},
     false},
    {"another menu entry",
     "CreteRegKey 2147483649|" + std::string(kIEMenuExtKey) + "Other",
     {TThing::Key, std::string(kIEMenuExtKey) + "Other", kCU},
     false},
    {"every class",
     "CreteRegKey 2147483649|Software\\Classes\\CLSID",
     {TThing::Key, "Software\\Classes\\CLSID\\{x}", kCU},
     false},
    {"the classes root",
     "CreteRegKey 2147483648|" + kClass,
     {TThing::Key, kClass, 0x80000000u},
     false},
    {"a root that wraps to the user's",
     "CreteRegKey 6442450945|Software\\Keep2",
     {TThing::Key, "Software\\Keep2", kCU},
     false},
    {"the whole root", "CreteRegKey 2147483649|", {TThing::Key, "Software\\Keep", kCU}, false},
    {"a value without key",
     "CreteRegValue 2147483649|Brivolan",
     {TThing::Key, "Brivolan", kCU},
     false},
    {"a library outside",
     "RegisterServer C:\\Windows\\System32\\other.dll",
     {TThing::File, "C:\\Windows\\System32\\other.dll"},
     false},
    // The installation's own, in the forms the installer writes them and in other spellings.
    {"installed file",
     "CreateFile C:\\Programs\\Brivolan\\agent.exe",
     {TThing::File, "C:\\Programs\\Brivolan\\agent.exe"},
     true},
    {"another letter case and a detour",
     "CreateFile c:\\PROGRAMS\\brivolan\\data\\..\\bridge.ocx",
     {TThing::File, "C:\\Programs\\Brivolan\\bridge.ocx"},
     true},
    {"data folder",
     "CreateFolder C:\\Programs\\Brivolan\\data\\",
     {TThing::Folder, "C:\\Programs\\Brivolan\\data\\"},
     true},
    {"desktop shortcut",
     "CreateFile " + kDesk + "Brivolan.lnk",
     {TThing::File, kDesk + "Brivolan.lnk"},
     true},
    // Folders before what is in them, as the installer writes them (replayed backwards).
    {"menu folder",
     "CreateFolder " + kMenuDir + "Brivolan\\",
     {TThing::Folder, kMenuDir + "Brivolan\\"},
     true},
    {"menu shortcut",
     "CreateFile " + kMenuDir + "Brivolan\\Brivolan.lnk",
     {TThing::File, kMenuDir + "Brivolan\\Brivolan.lnk"},
     true},
    {"machine uninstall entry",
     "CreteRegKey 2147483650|" + kUninst,
     {TThing::Key, kUninst, kLM},
     true},
    {"per-user uninstall entry",
     "CreteRegKey 2147483649|" + kUninst,
     {TThing::Key, kUninst + "\\Sub", kCU},
     true},
    {"uninstall value",
     "CreteRegValue 2147483650|" + kUninst + "|DisplayName",
     {TThing::Value, kUninst, kLM, "DisplayName"},
     true},
    {"Run value",
     "CreteRegValue 2147483649|" + kRun + "|brivolan",
     {TThing::Value, kRun, kCU, "Brivolan", "\"C:\\Programs\\Brivolan\\Agent.exe\" -hidden"},
     true},
    {"menu key", "CreteRegKey 2147483649|" + kMenu, {TThing::Key, kMenu, kCU}, true},
    {"user class",
     "CreteRegKey 2147483649|" + kClass,
     {TThing::Key, kClass + "\\InprocServer32", kCU},
     true},
    {"machine class",
     "CreteRegKey 2147483650|SOFTWARE\\CLASSES\\CLSID\\{da958689-c38d-4f02-ab7c-e2a516bc993c}",
     {TThing::Key, kClass, kLM},
     true},
};

// Every thing is made first, then all lines go into one journal in table order, so the uninstall
// replays them from the last case up. Refused lines include paths that leave the folder through
// .., relative names, siblings sharing a prefix, other shortcuts and menu folders, keys wider than
// the installation's own, other roots (one of them only wrapping to the user's root), and a
// library outside the folder.
TEST_F(UninstallerTest, AnEditedJournalTouchesOnlyTheInstallationsOwnThings) {
  std::vector<std::string> lines;
  int hostile = 0;
  for (const auto& c : kJournalCases) {
    Make(sys, c.Thing);
    lines.push_back(c.Line);
  }
  // hostile counts only refused lines; the two lines that are allowed but whose keys are kept add
  // nothing.
  for (const auto& c : kJournalCases) hostile += c.Refused;
  // Arguments that are no key at all.
  lines.push_back("CreteRegKey 2147483649| ");
  lines.push_back("CreteRegKey x|Software");
  lines.push_back("CreteRegKey Software");
  PutJournal(lines);
  TUninstaller u(sys.Ports(), kDir);
  u.Uninstall();
  for (const auto& c : kJournalCases)
    EXPECT_EQ(Present(sys, c.Thing), !c.Ours) << c.Why << ": " << c.Line;
  // The only RegisterServer line names a library outside the folder, so no COM call is made.
  EXPECT_TRUE(sys.com.calls.empty());
  EXPECT_EQ(u.Skipped(), hostile + 3);
  EXPECT_FALSE(sys.files.FileExists(std::string(kDir) + "install.log"));
}

TEST_F(UninstallerTest, UnregisterServerTexts) {
  // UnregisterServer is called directly, and it must throw EUninstallException with a text that
  // depends on the result the COM side reports.
  TUninstaller u(sys.Ports(), kDir);
  std::string f = std::string(kDir) + "bridge.ocx";
  struct Case {
    TServerCall result;
    std::string text;
  } cases[] = {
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
  // Counts each search. Once the clock reaches closeAfter, the current window is replaced by next
  // and the timer is disarmed, so a second window never goes away by itself.
  TWindow FindRunningInstance() override {
    ++finds;
    // closeAfter of -1 means the window never goes away; otherwise it is compared with the
    // unsigned clock as a tick count.
    if (current != 0 && closeAfter >= 0 && now >= static_cast<uint32_t>(closeAfter)) {
      current = next;
      next = 0;
      closeAfter = -1;
    }
    return current;
  }
  void PostShutdown(TWindow w) override { posts.push_back(w); }
  uint32_t TickCount() override { return now; }
  // Advances the clock and counts the call; there is no real waiting.
  void Sleep(uint32_t ms) override {
    now += ms;
    ++sleeps;
  }
  TWindow current = 0, next = 0;
  int closeAfter = -1;
  // 0xFFFFF000 is 4096 ticks before the 32-bit counter wraps to 0, which puts the wrap inside a
  // ten-second wait, so comparing raw tick values rather than their difference would misjudge how
  // long has passed.
  uint32_t now = 0xFFFFF000u;  // the tick count wraps during the wait
  int sleeps = 0, finds = 0;
  std::vector<TWindow> posts;
};

TEST(WaitForAgentToClose, Cases) {
  {
    // With no window running the wait succeeds at once and posts nothing.
    TFakeAgentWindows w;
    EXPECT_TRUE(WaitForAgentToClose(w));
    EXPECT_TRUE(w.posts.empty());
  }
  {
    TFakeAgentWindows w;
    // The clock starts at 0 and the window goes at 3000. Three sleeps bring the clock there, the
    // window found at each earlier search gets a single shutdown post, and the fourth search finds
    // nothing.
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
    // Only one post is made, because the same window is found again on each search.
    EXPECT_EQ(w.posts.size(), 1u);
  }
  {
    TFakeAgentWindows w;
    w.now = 0;
    w.current = 7;
    w.next = 9;  // another agent program started meanwhile gets its own message
    w.closeAfter = 1000;
    // Window 9 takes over and never goes away, so the wait fails after posting once to each
    // window.
    EXPECT_FALSE(WaitForAgentToClose(w));
    EXPECT_EQ(w.posts, (std::vector<IAgentWindows::TWindow>{7, 9}));
  }
}

}  // namespace

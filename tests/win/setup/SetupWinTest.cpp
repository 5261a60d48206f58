/*
 * Runs the installer and uninstaller through the real Win32 ports inside the Wine prefix. RunChild
 * restarts a program with environment variables that make SetupChild.Run install, run the setup
 * window's installation, or uninstall; in the parent that test skips. The parent then checks the
 * files, shortcuts, registry values and install.log journal the child left, and what remains after
 * uninstalling. Further tests drive TUninstaller over a hand-edited journal, a partial
 * installation, a journal in the code page, the shipped programs' checksums, and a bundle entry
 * that climbs out of its target.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/TempDir.h"
#include "core/base/CodePage.h"
#include "core/base/Utils.h"
#include "core/setup/InstallJournal.h"
#include "core/setup/Installer.h"
#include "core/setup/PeChecksum.h"
#include "core/setup/SetupEntries.h"
#include "core/setup/Uninstaller.h"
#include "tests/winsupport/WinTestUtils.h"
#include "win/base/Handle.h"
#include "win/base/WidePaths.h"
#include "win/base/WideText.h"
#include "win/base/WinUtils.h"
#include "win/setup/Win32SetupPorts.h"

// A setup file is made around this test program as its stub and started as a real
// process: the copy finds its directory at the end of its own file and installs into
// the prefix; the installed stub copy then runs the uninstaller from its own folder.

namespace {

// RunChild sets these variables before the start and clears them right after. The child inherits
// them, while the parent's own SetupChild.Run still sees no mode.
constexpr char kModeVar[] = "BRIVOLAN_SETUP_CHILD";
constexpr char kTargetVar[] = "BRIVOLAN_SETUP_TARGET";
// Where a child that failed leaves the message the setup window would have shown.
constexpr char kMessageVar[] = "BRIVOLAN_SETUP_MESSAGE";
// Names of our own, so tests of other areas sharing the prefix see nothing of this.
constexpr char kLinkName[] = "BrivolanSetupTest.lnk";
constexpr char kSubFolder[] = "BrivolanSetupTest";
constexpr char kMenuText[] = "&Copy to BrivolanSetupTest";
constexpr char kRunName[] = "BrivolanSetupTest";
// RegisterServer on bridge.ocx, built from setup_test_server.dll, is expected to create this
// class. The test reads its InprocServer32 default value back.
constexpr char kServerClass[] = "Software\\Classes\\CLSID\\{5E1D0C7A-3B54-4C8E-9A61-0B2F7D4E8C13}";
const std::string kServerKey = std::string(kServerClass) + "\\InprocServer32";

// The installation the setup window makes, with those names; the uninstaller removes
// what this layout names and nothing else outside the installation folder.
TInstallLayout TestLayout() {
  // There is one desktop shortcut and two in the test's own Programs subfolder. The subfolder can
  // only go once both of its shortcuts are removed.
  return TInstallLayout{{{kCsidlDesktopDirectory, "", kLinkName, "Agent.exe", ""},
                         {kCsidlPrograms, kSubFolder, kLinkName, "Agent.exe", "-x"},
                         {kCsidlPrograms, kSubFolder, "Uninstall.lnk", "Uninstall.exe", ""}},
                        kRunName,
                        kMenuText,
                        kServerClass};
}

// No window is shown in the child or in the in-process installs, so progress calls do nothing.
class TNoProgress : public ISetupProgress {
public:
  void SetRange(int, int) override {}
  void SetPosition(int) override {}
  void Show() override {}
};

// Paths in the environment and on the command line in UTF-16, as any folder needs.
std::string Env(const char* name) {
  wchar_t v[4096] = {};
  DWORD n = ::GetEnvironmentVariableW(Utf8ToWide(name).c_str(), v, 4096);
  // When the buffer is too small, the return value is the size needed, not a length read. A result
  // of 4096 or more is therefore treated like a missing variable.
  return n > 0 && n < 4096 ? WideToUtf8(v) : "";
}

std::string ReadAll(const std::string& file) {
  // If the file does not exist, the handle is invalid and the loop never runs, giving an empty
  // string. Tests read an empty result as absent.
  TFileHandle h(::CreateFileW(Utf8ToWide(file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr));
  std::string r;
  char buf[65536];
  // The loop stops when ReadFile fails or reports 0 bytes at the end of the file.
  for (DWORD got = 0; h && ::ReadFile(h.Get(), buf, sizeof buf, &got, nullptr) && got > 0;)
    r.append(buf, got);
  return r;
}

void WriteAll(const std::string& file, const std::string& data) {
  // CREATE_ALWAYS truncates an existing file. If opening fails, nothing is written, which callers
  // only see by reading the file back.
  TFileHandle h(::CreateFileW(Utf8ToWide(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                              nullptr));
  DWORD done = 0;
  if (h) ::WriteFile(h.Get(), data.data(), static_cast<DWORD>(data.size()), &done, nullptr);
}

bool MakeFolder(const std::string& dir) {
  return ::CreateDirectoryW(Utf8ToWide(dir).c_str(), nullptr);
}

// Starts program with the child mode set, waits and returns its exit code.
DWORD RunChild(const std::string& program, const std::string& mode, const std::string& target,
               const std::string& message = "") {
  ::SetEnvironmentVariableW(Utf8ToWide(kModeVar).c_str(), Utf8ToWide(mode).c_str());
  ::SetEnvironmentVariableW(Utf8ToWide(kTargetVar).c_str(), Utf8ToWide(target).c_str());
  ::SetEnvironmentVariableW(Utf8ToWide(kMessageVar).c_str(),
                            message.empty() ? nullptr : Utf8ToWide(message).c_str());
  // The child is the given program run with a gtest filter, so only SetupChild.Run executes in it.
  TStartedProcess child = StartProcess(program, "--gtest_filter=SetupChild.Run --gtest_brief=1");
  ::SetEnvironmentVariableA(kModeVar, nullptr);
  ::SetEnvironmentVariableA(kTargetVar, nullptr);
  ::SetEnvironmentVariableA(kMessageVar, nullptr);
  // The values 1000, 1001 and 1002 mean no process, no exit within two minutes, and an exit code
  // that could not be read. They differ from 0, so the parent's ASSERT_EQ fails on each of them.
  if (!child.Handle) return 1000;
  if (::WaitForSingleObject(child.Handle.Get(), 120000) != WAIT_OBJECT_0) return 1001;
  DWORD code = 1002;
  ::GetExitCodeProcess(child.Handle.Get(), &code);
  return code;
}

std::optional<std::string> RegString(HKEY root, const std::string& key, const char* name) {
  TWin32SetupRegistry reg;
  // Only HKEY_LOCAL_MACHINE selects the machine root; any other root reads the current user's.
  auto k =
      reg.OpenKey(root == HKEY_LOCAL_MACHINE ? kHKeyLocalMachine : kHKeyCurrentUser, key, false);
  if (!k) return std::nullopt;
  // A null name reads the key's default value through the empty value name.
  return k->ReadString(name ? name : "");
}

bool KeyExists(HKEY root, const std::string& key) {
  HKEY h = nullptr;
  // The key is opened only to prove that it exists, and is closed at once.
  if (::RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
  ::RegCloseKey(h);
  return true;
}

// Target, arguments and working folder of a shortcut, read through the shell.
struct TLinkInfo {
  std::string Path, Args, WorkDir;
};
// If the shell link object or the file cannot be loaded, the fields stay empty, so the callers'
// comparisons fail instead of crashing.
TLinkInfo ReadLink(const std::string& file) {
  TLinkInfo r;
  IShellLinkW* sl = nullptr;
  if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&sl))))
    return r;
  IPersistFile* pf = nullptr;
  if (SUCCEEDED(sl->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&pf)))) {
    if (SUCCEEDED(pf->Load(Utf8ToWide(file).c_str(), STGM_READ))) {
      // The target as the shell resolves it, by its item list (the path string of a
      // link Wine saves holds only what the code page can).
      wchar_t buf[MAX_PATH] = {};
      PIDLIST_ABSOLUTE items = nullptr;
      if (SUCCEEDED(sl->GetIDList(&items)) && items && ::SHGetPathFromIDListW(items, buf))
        r.Path = WideToUtf8(buf);
      ::CoTaskMemFree(items);
      // buf is reused: each getter writes up to MAX_PATH wide characters into it before
      // conversion.
      sl->GetArguments(buf, MAX_PATH);
      r.Args = WideToUtf8(buf);
      sl->GetWorkingDirectory(buf, MAX_PATH);
      r.WorkDir = WideToUtf8(buf);
    }
    pf->Release();
  }
  sl->Release();
  return r;
}

// The installation the setup window makes, with the test's own names for what other
// areas' tests also look at (the Run value, the shortcuts, the context-menu entry).
void ChildInstall(const std::string& dir) {
  TWin32SetupSystem sys;
  TNoProgress progress;
  // Install unpacks the bundle found in this running file into dir. The calls after it add the
  // shortcuts, registry entries and server registration. SaveJournal comes last so install.log
  // holds every step in call order, which is the order the parent's want list expects.
  TInstaller inst(sys.Ports(), GetModuleFileNameText(), dir);
  inst.Install(progress);
  for (const TLayoutShortcut& l : TestLayout().Shortcuts)
    inst.CreateShortcut(l.Folder, dir + l.Target, l.Arguments, l.LinkName, l.SubFolder);
  inst.RegisterUninstall("Brivolan", QuotedPath(dir + "Uninstall.exe"));
  // The Run value as earlier versions wrote it, without quotes: still the installation's own.
  inst.WriteRegString(kHKeyCurrentUser, kInstallRunKey, kRunName, dir + "Agent.exe -hidden", true);
  // 0x10 is written as the Contexts value, which the parent reads back as a 4-byte REG_BINARY.
  inst.AddIEMenuExtension(kMenuText, dir + "data\\script.htm", 0x10);
  inst.RegisterServer(dir + "bridge.ocx");
  inst.SaveJournal();
}

TEST(SetupChild, Run) {
  // An unknown mode does nothing and passes.
  std::string mode = Env(kModeVar);
  if (mode.empty()) GTEST_SKIP() << "runs only as the child of SetupWin tests";
  if (mode == "install") {
    ASSERT_NO_THROW(ChildInstall(Env(kTargetVar)));
  } else if (mode == "setup") {
    // The setup window's installation, its failure kept for the parent.
    TWin32SetupSystem sys;
    TNoProgress progress;
    try {
      // A failure is written to the message file instead of failing this test. The child therefore
      // exits 0, and the parent checks the text.
      RunInstallation(sys.Ports(), GetModuleFileNameText(), Env(kTargetVar), progress);
    } catch (const std::exception& e) {
      WriteAll(Env(kMessageVar), e.what());
    }
  } else if (mode == "uninstall") {
    TWin32SetupSystem sys;
    // GetAppDir is the folder of the running copy, here the installed uninstall.exe, so the
    // uninstaller works on that installation folder.
    ASSERT_NO_THROW(TUninstaller(sys.Ports(), GetAppDir(), TestLayout()).Uninstall());
  }
}

// In a folder of ASCII letters, and in one no ANSI code page can name: the sender's,
// the setup file's and the installation's, with the stub started from there.
class SetupWinFolders : public testing::TestWithParam<bool> {};
// The parameter false names the instance Ascii; true names it AnyLetters and roots everything
// under MakeUnicodeFolder.
INSTANTIATE_TEST_SUITE_P(Folders, SetupWinFolders, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AnyLetters" : "Ascii"; });

TEST_P(SetupWinFolders, InstallsFromItsOwnFileAndUninstallsEverythingTheJournalNames) {
  TempDir tmp;
  std::string root =
      (GetParam() ? MakeUnicodeFolder(tmp.path().string()) : tmp.path().string()) + "\\";
  // dir's Program Files folder does not exist under the temporary root. The installation therefore
  // creates it and journals it first.
  std::string app = root + "app\\", setup = root + "dist\\setup_Test.exe";
  std::string dir = root + "Program Files\\Brivolan\\";
  std::string brain = "{11111111-2222-3333-4444-555555555555}.db";
  MakeFolder(app);
  MakeFolder(app + "data");
  // This test program's own image becomes uninstall.exe, so the installed copy can later run as
  // the uninstall child.
  std::string stub = ReadAll(GetModuleFileNameText());
  std::string server = ReadAll(GetAppDir() + "setup_test_server.dll");
  ASSERT_FALSE(server.empty()) << "setup_test_server.dll is built beside the test";
  std::string agent;
  // Agent.exe becomes 100000 lines of i*7919 % 10007, for example 15838 % 10007 = 5831 for i = 2.
  // The largest product, 99999*7919 = 791892081, still fits in an int.
  for (int i = 0; i < 100000; ++i) agent += "agent " + std::to_string(i * 7919 % 10007) + "\n";
  struct Src {
    std::string name, body;
    bool compress;
  } srcs[] = {
      {"uninstall.exe", stub, false},
      {"agent.exe", agent, true},
      {"bridge.ocx", server, true},
      {"data\\merlin.acs", std::string(5000, 'c'), true},
      {"data\\agent.dic", "verbs", true},
      {"data\\" + brain, "brain", true},
      {"data\\script.htm", "<html></html>", true},
  };
  TWin32FileSystem fs;
  // Parent keys that the installation has to make are journalled before their key.
  const std::string uninstList = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
  // These keys are checked before installing. The installation journals a parent key only if it
  // creates it, so each key stays in want only when it was missing here.
  const bool listMissing = !KeyExists(HKEY_CURRENT_USER, uninstList);
  const bool menuExtMissing =
      !KeyExists(HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\MenuExt");
  {
    // The bundle is scoped, so the object is gone before the child opens setup.
    TInstallBundle bundle(fs, setup, app);
    for (const auto& s : srcs) {
      WriteAll(app + s.name, s.body);
      ASSERT_TRUE(bundle.AddFile(s.name, s.name, s.compress)) << bundle.LastError();
    }
    bundle.Finish();
  }

  // The child finds its files in the bundle at the end of setup_Test.exe, not in app.
  ASSERT_EQ(RunChild(setup, "install", dir), 0u);

  for (const auto& s : srcs) EXPECT_EQ(ReadAll(dir + s.name), s.body) << s.name;
  TWin32SetupShell shell;
  std::string desktop = IncludeTrailingDelimiter(shell.SpecialFolderPath(kCsidlDesktopDirectory));
  std::string programs =
      IncludeTrailingDelimiter(shell.SpecialFolderPath(kCsidlPrograms)) + kSubFolder + "\\";
  std::string uninstKey = std::string(kUninstallKey),
              menuKey = std::string(kIEMenuExtKey) + kMenuText;
  // The journal lists folders before their files, then shortcuts, then each registry key before
  // its values, and the server registration last.
  std::vector<std::string> want = {
      "CreateFolder " + root + "Program Files\\",
      "CreateFolder " + dir,
      "CreateFile " + dir + "uninstall.exe",
      "CreateFile " + dir + "agent.exe",
      "CreateFile " + dir + "bridge.ocx",
      "CreateFolder " + dir + "data\\",
      "CreateFile " + dir + "data\\merlin.acs",
      "CreateFile " + dir + "data\\agent.dic",
      "CreateFile " + dir + "data\\" + brain,
      "CreateFile " + dir + "data\\script.htm",
      "CreateFile " + desktop + kLinkName,
      "CreateFolder " + programs,
      "CreateFile " + programs + kLinkName,
      "CreateFile " + programs + "Uninstall.lnk",
      "CreteRegKey 2147483649|" + uninstList,
      "CreteRegKey 2147483649|" + uninstKey,
      "CreteRegValue 2147483649|" + uninstKey + "|DisplayName",
      "CreteRegValue 2147483649|" + uninstKey + "|UninstallString",
      "CreteRegValue 2147483649|" + std::string(kInstallRunKey) + "|" + kRunName,
      "CreteRegKey 2147483649|Software\\Microsoft\\Internet Explorer\\MenuExt",
      "CreteRegKey 2147483649|" + menuKey,
      "RegisterServer " + dir + "bridge.ocx",
  };
  // std::erase removes the parent-key lines that already existed, since the installation did not
  // create them.
  if (!listMissing) std::erase(want, "CreteRegKey 2147483649|" + uninstList);
  if (!menuExtMissing)
    std::erase(want, "CreteRegKey 2147483649|Software\\Microsoft\\Internet Explorer\\MenuExt");
  auto journal = LoadJournal(fs, dir + "install.log");
  // The journal has one line more than want: the session header written first.
  ASSERT_EQ(journal.size(), want.size() + 1);
  EXPECT_TRUE(journal[0].starts_with("########## Setup started at ") &&
              journal[0].ends_with(" ##########"))
      << journal[0];
  EXPECT_EQ(std::vector<std::string>(journal.begin() + 1, journal.end()), want);
  // Every line ends in CRLF, including the last one.
  EXPECT_TRUE(ReadAll(dir + "install.log").ends_with("\r\n"));

  // The journal starts with the UTF-8 mark even when every path is ASCII.
  EXPECT_TRUE(ReadAll(dir + "install.log").starts_with(kJournalUtf8Mark));
  TLinkInfo desk = ReadLink(desktop + kLinkName), menu = ReadLink(programs + kLinkName);
  // The layout names Agent.exe but the bundle wrote agent.exe, so only a comparison that ignores
  // case holds for whichever spelling the shell returns.
  EXPECT_EQ(AsciiLowerCase(desk.Path), AsciiLowerCase(dir + "agent.exe"));
  // The working folder is the target's folder, with its trailing backslash.
  EXPECT_EQ(desk.WorkDir, dir);
  EXPECT_EQ(menu.Args, "-x");
  EXPECT_EQ(AsciiLowerCase(ReadLink(programs + "Uninstall.lnk").Path),
            AsciiLowerCase(dir + "uninstall.exe"));

  EXPECT_EQ(RegString(HKEY_CURRENT_USER, uninstKey, "DisplayName"), "Brivolan");
  EXPECT_EQ(RegString(HKEY_CURRENT_USER, uninstKey, "UninstallString"),
            "\"" + dir + "Uninstall.exe\"");
  // The unquoted Run value that ChildInstall wrote reads back unchanged.
  EXPECT_EQ(RegString(HKEY_CURRENT_USER, kInstallRunKey, kRunName), dir + "Agent.exe -hidden");
  EXPECT_EQ(RegString(HKEY_CURRENT_USER, menuKey, nullptr), dir + "data\\script.htm");
  // RRF_RT_ANY returns the stored type, so the value can be checked as a REG_BINARY of exactly 4
  // bytes.
  DWORD type = 0, contexts = 0, size = sizeof contexts;
  EXPECT_EQ(::RegGetValueA(HKEY_CURRENT_USER, menuKey.c_str(), "Contexts", RRF_RT_ANY, &type,
                           &contexts, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(contexts, 0x10u);
  EXPECT_EQ(AsciiLowerCase(RegString(HKEY_CURRENT_USER, kServerKey, nullptr).value_or("")),
            AsciiLowerCase(dir + "bridge.ocx"));

  // The installed stub copy uninstalls from its own folder; it cannot delete itself.
  ASSERT_EQ(RunChild(dir + "uninstall.exe", "uninstall", ""), 0u);

  // uninstall.exe is the only journalled file expected to remain.
  EXPECT_FALSE(fs.FileExists(dir + "install.log"));
  for (const auto& s : srcs) {
    if (s.name == "uninstall.exe") continue;
    EXPECT_FALSE(fs.FileExists(dir + s.name)) << s.name;
  }
  EXPECT_TRUE(fs.FileExists(dir + "uninstall.exe"));
  EXPECT_FALSE(fs.DirectoryExists(dir + "data"));
  EXPECT_FALSE(fs.FileExists(desktop + kLinkName));
  // The Programs subfolder must be gone, which needs both shortcuts in it removed first.
  EXPECT_FALSE(fs.DirectoryExists(programs));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, uninstKey));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, menuKey));
  EXPECT_FALSE(RegString(HKEY_CURRENT_USER, kInstallRunKey, kRunName).has_value());
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kServerKey));
  // A parent key the installation made goes when nothing else lives in it.
  if (listMissing) {
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, uninstList));
  }
}

std::string SpecialFolder(int csidl) {
  // The trailing delimiter lets callers append a file name directly.
  return IncludeTrailingDelimiter(TWin32SetupShell().SpecialFolderPath(csidl));
}

// data.size() + 1 stores the terminating null, as REG_SZ expects. A null name sets the key's
// default value.
void PutKey(HKEY root, const std::string& key, const char* name, const std::string& data = "1") {
  HKEY h = nullptr;
  ASSERT_EQ(
      ::RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr),
      ERROR_SUCCESS);
  ::RegSetValueExA(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>(data.size() + 1));
  ::RegCloseKey(h);
}

bool ValueExists(HKEY root, const std::string& key, const char* name) {
  return ::RegGetValueA(root, key.c_str(), name, RRF_RT_ANY, nullptr, nullptr, nullptr) ==
         ERROR_SUCCESS;
}

// An installation folder whose journal was edited by hand: the lines naming somebody
// else's files, folders, keys and values are refused, the installation's own still go.
TEST(SetupWin, AnEditedJournalRemovesOnlyTheInstallationsOwnThings) {
  TempDir tmp;
  std::string root = tmp.path().string() + "\\", dir = root + "Brivolan\\";
  std::string outside = root + "outside.txt",
              doc = SpecialFolder(CSIDL_PERSONAL) + "BrivolanSetupTest letter.txt";
  std::string sysFile = SpecialFolder(CSIDL_WINDOWS) + "BrivolanSetupTest.ini";
  std::string desk = SpecialFolder(kCsidlDesktopDirectory),
              menu = SpecialFolder(kCsidlPrograms) + kSubFolder + "\\";
  // An empty folder on another drive than the installation's, when there is one.
  std::string otherDrive;
  // The loop scans Z down to D for a fixed drive other than the root's drive. Bit 0 of
  // GetLogicalDrives is A, so shifting by d - 'A' tests the drive letter d.
  for (char d = 'Z'; d > 'C' && otherDrive.empty(); --d)
    if ((::GetLogicalDrives() >> (d - 'A')) & 1 &&
        std::toupper(static_cast<unsigned char>(root[0])) != d &&
        ::GetDriveTypeA((std::string(1, d) + ":\\").c_str()) == DRIVE_FIXED)
      otherDrive = std::string(1, d) + ":\\tmp\\BrivolanSetupTest-" +
                   std::to_string(::GetCurrentProcessId()) + "\\";
  // hostileKey goes under HKEY_LOCAL_MACHINE and otherRun under the current user's Run key. Both
  // stand for things that belong to somebody else.
  const std::string hostileKey = "Software\\BrivolanSetupTestVendor",
                    otherRun = "BrivolanSetupTestOther";
  const std::string menuKey = std::string(kIEMenuExtKey) + kMenuText;

  for (const char* d : {"", "data\\"}) ::CreateDirectoryA((dir + d).c_str(), nullptr);
  ::CreateDirectoryA(menu.c_str(), nullptr);
  ::CreateDirectoryA(SpecialFolder(CSIDL_PERSONAL).c_str(), nullptr);
  for (const std::string& f :
       {dir + "agent.exe", dir + "data\\agent.dic", outside, doc, sysFile, desk + kLinkName,
        menu + "Uninstall.lnk", desk + "BrivolanSetupTest other.lnk"})
    WriteAll(f, "x");
  if (!otherDrive.empty())
    ::CreateDirectoryA(otherDrive.substr(0, otherDrive.size() - 1).c_str(), nullptr);
  PutKey(HKEY_LOCAL_MACHINE, hostileKey + "\\Sub", "v");
  PutKey(HKEY_CURRENT_USER, kInstallRunKey, otherRun.c_str());
  // This Run value points into dir, quoted, so the uninstaller counts it as the installation's own
  // and deletes it.
  PutKey(HKEY_CURRENT_USER, kInstallRunKey, kRunName, "\"" + dir + "Agent.exe\" -hidden");
  PutKey(HKEY_CURRENT_USER, kUninstallKey, "DisplayName");
  // Both roots get the uninstall key, so the journal's current-user and machine lines can each be
  // checked.
  PutKey(HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayName");
  PutKey(HKEY_CURRENT_USER, menuKey, nullptr);
  PutKey(HKEY_CURRENT_USER, kServerKey, nullptr);

  // cu and lm are the root prefixes of registry lines in the journal.
  const std::string cu = "2147483649|", lm = "2147483650|";
  std::vector<std::string> journal = {
      "########## Setup started at now ##########",
      "CreateFolder " + dir,
      "CreateFile " + dir + "agent.exe",
      "CreateFolder " + dir + "data\\",
      "CreateFile " + dir + "data\\agent.dic",
      "CreateFile " + sysFile,
      "CreateFile " + doc,
      "CreateFile " + dir + "..\\outside.txt",
      "CreateFile " + desk + "BrivolanSetupTest other.lnk",
      "CreateFile " + desk + kLinkName,
      "CreateFolder " + menu,
      "CreateFile " + menu + "Uninstall.lnk",
      "CreteRegKey " + lm + hostileKey,
      "CreteRegValue " + cu + kInstallRunKey + "|" + otherRun,
      "CreteRegKey " + cu + kInstallRunKey,
      "CreteRegKey " + cu + kUninstallKey,
      "CreteRegKey " + lm + kUninstallKey,
      "CreteRegValue " + cu + kInstallRunKey + "|" + kRunName,
      "CreteRegKey " + cu + menuKey,
      "CreteRegKey " + cu + kServerClass,
      "RegisterServer C:\\windows\\system32\\ole32.dll",
  };
  // The other drive's folder is journalled only when such a drive was found.
  if (!otherDrive.empty()) journal.push_back("CreateFolder " + otherDrive);
  TWin32FileSystem fs;
  // SaveJournal writes the lines the way the installer would, so the uninstaller reads them as a
  // real log.
  SaveJournal(fs, dir + "install.log", journal);

  TWin32SetupSystem sys;
  // TestLayout tells the uninstaller which shortcuts, Run name, menu text and server class belong
  // to the installation.
  TUninstaller u(sys.Ports(), dir, TestLayout());
  ASSERT_NO_THROW(u.Uninstall());

  for (const std::string& f : {outside, doc, sysFile, desk + "BrivolanSetupTest other.lnk"})
    EXPECT_TRUE(fs.FileExists(f)) << f;
  if (!otherDrive.empty()) {
    EXPECT_TRUE(fs.DirectoryExists(otherDrive)) << otherDrive;
  }
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, hostileKey + "\\Sub"));
  // Seven lines are expected to be refused: sysFile, doc, the ..\outside.txt path, the other
  // desktop shortcut, the machine vendor key, the otherRun value and the ole32.dll registration.
  // The other-drive folder makes eight.
  EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, kInstallRunKey, otherRun.c_str()));
  // The Run key line is carried out but only removes an empty key.
  EXPECT_EQ(u.Skipped(), 7 + !otherDrive.empty());

  for (const std::string& f : {dir + "agent.exe", dir + "data\\agent.dic", desk + kLinkName,
                               menu + "Uninstall.lnk", dir + "install.log"})
    EXPECT_FALSE(fs.FileExists(f)) << f;
  EXPECT_FALSE(fs.DirectoryExists(menu));
  EXPECT_FALSE(fs.DirectoryExists(dir + "data\\"));
  EXPECT_FALSE(ValueExists(HKEY_CURRENT_USER, kInstallRunKey, kRunName));
  // Both uninstall keys go, including the machine one, because the name is the installation's own.
  for (HKEY r : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) EXPECT_FALSE(KeyExists(r, kUninstallKey));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, menuKey));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kServerClass));

  // The test removes the things the uninstaller refused to touch.
  for (const std::string& f : {outside, doc, sysFile, desk + "BrivolanSetupTest other.lnk"})
    ::DeleteFileA(f.c_str());
  if (!otherDrive.empty()) ::RemoveDirectoryA(otherDrive.c_str());
  ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, hostileKey.c_str());
  TWin32SetupRegistry reg;
  // Only the otherRun value is deleted; the rest of the Run key stays as it was.
  if (auto k = reg.OpenKey(kHKeyCurrentUser, kInstallRunKey, true)) k->DeleteValue(otherRun);
}

// A setup file that passes the check but meets a file in use: the message says where the
// program was partly installed, and the Uninstall.exe left there removes it.
TEST(SetupWin, AFileInUseLeavesAPartialInstallationItsUninstallerRemoves) {
  TempDir tmp;
  const std::string root = tmp.path().string() + "\\", app = root + "app\\",
                    setup = root + "setup_Test.exe";
  // The setup child writes its failure text to message.
  const std::string dir = root + "Brivolan\\", message = root + "message.txt";
  ::CreateDirectoryA(app.c_str(), nullptr);
  ::CreateDirectoryA((app + "data").c_str(), nullptr);
  TWin32FileSystem fs;
  {
    TInstallBundle bundle(fs, setup, app);
    struct Src {
      std::string name, body;
      bool compress;
    } srcs[] = {
        {"uninstall.exe", ReadAll(GetModuleFileNameText()), false},
        {"agent.exe", std::string(100000, 'a'), true},
        {"bridge.ocx", "ocx", true},
        {"data\\merlin.acs", "character", true},
        {"data\\agent.dic", "verbs", true},
        {"data\\{1}.db", ProfileRowBytes("CharacterFileName", "merlin.acs"), true},
        {"data\\script.htm", "<html></html>", true},
    };
    for (const auto& s : srcs) {
      WriteAll(app + s.name, s.body);
      ASSERT_TRUE(bundle.AddFile(s.name, s.name, s.compress)) << bundle.LastError();
    }
    bundle.Finish();
  }
  ::CreateDirectoryA(dir.c_str(), nullptr);
  {
    // The file is opened with no sharing and held during the child's run, so the installer cannot
    // write bridge.ocx. The handle closes at the end of this block, before the uninstaller has to
    // delete the file.
    TFileHandle inUse(::CreateFileA((dir + "bridge.ocx").c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(inUse);
    // The child exits 0 although installing failed, because setup mode keeps the exception text in
    // the message file instead.
    ASSERT_EQ(RunChild(setup, "setup", dir, message), 0u);
  }
  const std::string text = ReadAll(message);
  // The text must contain the partial-installation note, which starts after a blank line.
  EXPECT_NE(text.find("\r\n\r\nBrivolan was partly installed in \"" + dir +
                      "\". Run Uninstall.exe in that folder to remove it."),
            std::string::npos)
      << text;
  auto journal = LoadJournal(fs, dir + "install.log");
  ASSERT_FALSE(journal.empty());
  // The journal ends at the file that failed, and bridge.ocx itself is journalled, so the
  // uninstaller also removes the file that was in use.
  EXPECT_EQ(journal.back(), "CreateFile " + dir + "bridge.ocx");
  EXPECT_TRUE(fs.FileExists(dir + "agent.exe"));

  ASSERT_EQ(RunChild(dir + "uninstall.exe", "uninstall", ""), 0u);
  for (const char* f : {"agent.exe", "bridge.ocx", "install.log"})
    EXPECT_FALSE(fs.FileExists(dir + f)) << f;
  EXPECT_TRUE(fs.FileExists(dir + "uninstall.exe"));  // it cannot delete itself while it runs
}

// A reinstallation over a journal that an installer of the code page wrote: a UTF-8
// copy made under a name of the system's replaces it on the disk before the new lines.
TEST(SetupWin, AJournalOfTheCodePageIsRewrittenInUtf8BeforeTheNewLines) {
  TempDir tmp;
  const std::string root = tmp.path().string() + "\\", app = root + "app\\",
                    setup = root + "setup_Test.exe";
  // ë is outside ASCII, so the old journal line depends on the code page holding it.
  const std::string dir = root + "Zoë\\Brivolan\\", log = dir + "install.log";
  const std::vector<std::string> old = {"########## Setup started at 1.2.2020 10:00:00 ##########",
                                        "CreateFile " + dir + "readme.txt"};
  std::string text;
  for (const std::string& line : old) {
    bool exact = false;
    // exact reports whether the code page holds every character of the line. Without ë, a
    // code-page journal for this folder cannot exist, so the test skips.
    text += Utf8ToCodePage(line, &exact) + "\r\n";
    if (!exact) GTEST_SKIP() << "the code page has no \"ë\"";
  }
  // The folders are made parent first, since CreateDirectoryW makes one level at a time.
  for (const std::string& d : {app, root + "Zoë\\", dir}) ASSERT_TRUE(MakeFolder(d)) << d;
  WriteAll(log, text);
  WriteAll(app + "readme.txt", "new");
  TWin32FileSystem fs;
  {
    TInstallBundle bundle(fs, setup, app);
    ASSERT_TRUE(bundle.AddFile("readme.txt", "readme.txt", false)) << bundle.LastError();
    bundle.Finish();
  }
  {
    TWin32SetupSystem sys;
    TNoProgress progress;
    // The installer runs in-process here, with setup as its own file.
    TInstaller inst(sys.Ports(), setup, dir);
    ASSERT_NO_THROW(inst.Install(progress));
    inst.SaveJournal();
  }
  EXPECT_TRUE(ReadAll(log).starts_with(kJournalUtf8Mark));
  const std::vector<std::string> lines = LoadJournal(fs, log);
  // The expected lines are the two old lines as read from the code-page file, then the new header
  // and the readme line: 2 + 2 = 4.
  ASSERT_EQ(lines.size(), old.size() + 2);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 2), old);
  EXPECT_EQ(lines.back(), "CreateFile " + dir + "readme.txt");
  std::vector<std::string> names;
  for (const TFoundFile& f : FindFiles(dir + "*")) names.push_back(AsciiLowerCase(f.Name));
  std::sort(names.begin(), names.end());
  // Only the journal and readme remain, so no temporary UTF-8 copy is left beside install.log.
  EXPECT_EQ(names, (std::vector<std::string>{"install.log", "readme.txt"})) << "no copy stays";
}

// The program folder's programs as a recipient gets them: without their debug
// information, which lies in .debug\ behind a debug link, and with the checksum in
// their headers that the installer checks the stub by, as the system computes it.
TEST(SetupWin, TheShippedProgramsAreStrippedAndCarryTheirChecksum) {
  std::string dist = Env("BRIVOLAN_DIST");
  if (dist.empty()) GTEST_SKIP() << "no program folder";
  // WinePath turns the variable's value into a Windows path.
  dist = WinePath(dist);
  using TCheckSumMappedFile = void*(WINAPI*)(void*, DWORD, DWORD*, DWORD*);
  HMODULE imagehlp = ::LoadLibraryA("imagehlp.dll");
  ASSERT_NE(imagehlp, nullptr);
  auto checkSum = reinterpret_cast<TCheckSumMappedFile>(
      reinterpret_cast<void*>(::GetProcAddress(imagehlp, "CheckSumMappedFile")));
  ASSERT_NE(checkSum, nullptr);
  for (const char* f : {"Uninstall.exe", "Agent.exe", "bridge.ocx"}) {
    std::string bytes = ReadAll(dist + "\\" + f);
    ASSERT_FALSE(bytes.empty()) << f;
    // The file must not contain a .debug_info section name.
    EXPECT_EQ(bytes.find(".debug_info"), std::string::npos)
        << f << " carries its debug information";
    EXPECT_NE(bytes.find(std::string(f) + ".debug"), std::string::npos)
        << f << " has no debug link";
    EXPECT_NE(ReadAll(dist + "\\.debug\\" + f + ".debug").find(".debug_info"), std::string::npos)
        << f;
    DWORD header = 0, computed = 0;
    ASSERT_NE(checkSum(bytes.data(), static_cast<DWORD>(bytes.size()), &header, &computed), nullptr)
        << f;
    // A zero header would mean no checksum was written at all.
    EXPECT_NE(header, 0u) << f;
    EXPECT_EQ(header, computed) << f;
    TPeChecksum ours;
    // TPeChecksum is fed the whole file and must agree with the system on both values.
    ours.Add(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    EXPECT_EQ(ours.Stored(), std::optional<uint32_t>(header)) << f;
    EXPECT_EQ(ours.Computed(), computed) << f;
  }
  ::FreeLibrary(imagehlp);
}

TEST(SetupWin, RefusesAHostileEntryWithTheRealFileSystem) {
  TempDir tmp;
  std::string root = tmp.path().string() + "\\";
  TWin32FileSystem fs;
  // One raw entry whose folder climbs out of the target.
  std::string data = "evil";
  TFileData d = EmptyFileData();
  SetFileDataName(d, "evil.txt");
  // The record's path climbs from the target to its parent, where evil.txt would land.
  SetFileDataPath(d, ".\\..\\");
  // Size 4 matches the length of "evil".
  d.Size = 4;
  uint8_t rec[kFileDataSize], tail[8];
  EncodeFileData(d, rec);
  PutInt32LE(tail, 1);
  PutInt32LE(tail + 4, BundleSignature);
  WriteAll(root + "bad.exe", data + std::string(reinterpret_cast<char*>(rec), kFileDataSize) +
                                 std::string(reinterpret_cast<char*>(tail), 8));
  TWin32SetupSystem sys;
  TNoProgress progress;
  {
    TInstaller inst(sys.Ports(), root + "bad.exe", root + "target\\");
    // The entry must be refused with EInstallException.
    EXPECT_THROW(inst.Install(progress), EInstallException);
  }
  EXPECT_FALSE(fs.FileExists(root + "evil.txt"));
  // Neither evil.txt nor the target folder may exist, so nothing was written before the entry was
  // refused.
  EXPECT_FALSE(fs.DirectoryExists(root + "target"));
}

}  // namespace

/*
 * Runs the built programs end to end on the real system: copies the program folder's files into a
 * temporary sender folder, packs a setup file with the distribution logic, and starts it as a
 * separate process. Windows are found by process id and class, controls are clicked by id with
 * posted BM_CLICK messages, and dialog boxes (class "#32770") are waited for by polling. After the
 * install it checks files and per-user registry keys, lets Finish start the installed agent, then
 * runs the installed uninstaller while that agent runs and checks that the agent exited with code
 * 0 and that files and keys are gone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/TempDir.h"
#include "core/base/CodePage.h"
#include "core/base/Utils.h"
#include "core/distribute/Distribution.h"
#include "core/profile/IAgentConfig.h"
#include "core/setup/Installer.h"
#include "core/setup/SetupWindowTexts.h"
#include "core/setup/Uninstaller.h"
#include "core/store/DataStoreFactory.h"
#include "tests/winsupport/DistributeFakes.h"
#include "tests/winsupport/FormTestUtils.h"
#include "tests/winsupport/WinTestUtils.h"
#include "win/base/Handle.h"
#include "win/base/WinUtils.h"
#include "win/setup/FormUninstall.h"
#include "win/setup/SetupForm.h"
#include "win/setup/Win32SetupPorts.h"
#include "win/setup/Win32SetupWindowHost.h"

// The real programs of the program folder: a setup file is packed around Uninstall.exe
// by the distribution logic, started as its own process and driven through its windows
// as a user would; Finish starts the installed Agent.exe, and the installed
// Uninstall.exe, started while that agent runs, ends it and removes the installation.

namespace {

// HKEY_CLASSES_ROOT shows the per-user and the machine registration alike.
// The bridge's class in the user's own classes: the installation is this user's.
constexpr char kBridgeClassKey[] =
    "Software\\Classes\\CLSID\\{DA958689-C38D-4F02-AB7C-E2A516BC993C}";
// Opened under HKEY_CURRENT_USER by KeyExists: installation must create it and uninstallation
// remove it.
constexpr char kMenuKey[] = "Software\\Microsoft\\Internet Explorer\\MenuExt\\&Copy to Brivolan";

// Binary read of the whole file; a file that cannot be opened yields an empty string.
std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Opens read-only only to test existence; any failure, access denied included, counts as absent.
bool KeyExists(const std::string& key, HKEY root = HKEY_CURRENT_USER) {
  HKEY h = nullptr;
  if (::RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
  ::RegCloseKey(h);
  return true;
}

// Reads through the setup's own registry wrapper; nullopt when the key cannot be opened, otherwise
// ReadString's own result, which the checks below treat as empty for a missing value.
std::optional<std::string> RegString(const std::string& key, const char* name) {
  TWin32SetupRegistry reg;
  auto k = reg.OpenKey(kHKeyCurrentUser, key, false);
  if (!k) return std::nullopt;
  return k->ReadString(name);
}

// In/out block for EnumWindows: Pid and Class select the window, Found receives the first match.
struct TFindArgs {
  DWORD Pid;
  std::string Class;
  HWND Found = nullptr;
};

// Returning FALSE stops the enumeration at the first visible match; class names are read into 64
// chars, so a longer one is cut and cannot match.
BOOL CALLBACK FindTop(HWND w, LPARAM p) {
  auto* a = reinterpret_cast<TFindArgs*>(p);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(w, &pid);
  char cls[64] = {};
  ::GetClassNameA(w, cls, sizeof cls);
  if (pid == a->Pid && a->Class == cls && ::IsWindowVisible(w)) {
    a->Found = w;
    return FALSE;
  }
  return TRUE;
}

// A visible top-level window of the process with that class, waited for.
HWND WaitWindow(DWORD pid, const std::string& cls, int ms) {
  // The remaining time is a signed difference of tick counts, so the loop still ends when
  // GetTickCount wraps. With ms 1: end - now is 1, one enumeration runs, then after Sleep(100) the
  // difference is about -99 and the loop stops, so ms 1 means a single look.
  for (DWORD end = ::GetTickCount() + ms; static_cast<int>(end - ::GetTickCount()) > 0;
       ::Sleep(100)) {
    TFindArgs a{pid, cls};
    ::EnumWindows(FindTop, reinterpret_cast<LPARAM>(&a));
    if (a.Found) return a.Found;
  }
  return nullptr;
}

// Reads the dialog item with id 0xFFFF, which in a standard message box holds its text; at most
// 2047 characters.
std::string BoxText(HWND box) {
  char text[2048] = {};
  ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  return text;
}

// Polls every 100 ms until the deadline, then checks once more, so a condition that turns true
// during the last sleep still counts; with ms 0 the loop is skipped and pred runs exactly once.
template <typename Pred>
bool WaitFor(Pred pred, int ms) {
  for (DWORD end = ::GetTickCount() + ms; static_cast<int>(end - ::GetTickCount()) > 0;
       ::Sleep(100))
    if (pred()) return true;
  return pred();
}

// A process the scenario started or met; ended when the scenario leaves it running, so a
// failure never leaves a program waiting on a box for a click that will not come.
struct TProcess {
  TProcess() = default;
  TProcess(TProcess&&) = default;
  // Only a process that is still running is killed (a zero wait times out), with exit code 99,
  // then given up to 5 s to end.
  ~TProcess() {
    if (Handle && ::WaitForSingleObject(Handle.Get(), 0) == WAIT_TIMEOUT) {
      ::TerminateProcess(Handle.Get(), 99);
      ::WaitForSingleObject(Handle.Get(), 5000);
    }
  }
  TKernelHandle Handle;
  DWORD Pid = 0;
};

// Requests only the rights used here: waiting, termination and querying the image name; Pid stays
// 0 when opening fails.
TProcess Attach(DWORD pid) {
  TProcess p;
  p.Handle = TKernelHandle(::OpenProcess(
      SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
  if (p.Handle) p.Pid = pid;
  return p;
}

// Started without arguments and with its own folder as working directory.
TProcess Start(const std::string& program) {
  TStartedProcess started = StartProcess(program, {}, ExtractFilePath(program));
  TProcess p;
  p.Handle = std::move(started.Handle);
  p.Pid = started.Pid;
  return p;
}

// A posted click returns before the other process acts on it; the 300 ms sleep gives it time, and
// later checks still poll where it matters.
void Click(HWND w, int id) {
  ::PostMessageA(::GetDlgItem(w, id), BM_CLICK, 0, 0);
  ::Sleep(300);
}

// The 500 ms sleep happens with or without an artifacts folder, so timing is the same whether or
// not screenshots are saved.
void Capture(HWND w, const std::string& name) {
  std::string dir = ArtifactsDir();
  ::Sleep(500);
  if (!dir.empty()) CaptureWindowToBmp(w, dir + "\\" + name);
}

TEST(SetupProgram, PackedSetupInstallsStartsTheAgentAndUninstallsWhileItRuns) {
  const std::string dist = GetAppDir() + "..\\..\\dist\\";
  TWin32FileSystem fs;
  for (const char* f : {"Uninstall.exe", "Agent.exe", "bridge.ocx"})
    ASSERT_TRUE(fs.FileExists(dist + f)) << dist << f << " is built into the program folder";
  ASSERT_EQ(FindRunningInstance(), nullptr) << "no agent program may run before the test";

  // The sender: the program folder's files and a new brain.
  TempDir tmp;
  const std::string app = tmp.path().string() + "\\sender\\";
  const std::string out = tmp.path().string() + "\\out\\setup_Scientist.exe";
  ::CreateDirectoryA(app.c_str(), nullptr);
  ::CreateDirectoryA((app + "data").c_str(), nullptr);
  ::CreateDirectoryA((tmp.path().string() + "\\out").c_str(), nullptr);
  for (const char* f : {"Uninstall.exe", "Agent.exe", "bridge.ocx"})
    ASSERT_TRUE(::CopyFileA((dist + f).c_str(), (app + f).c_str(), FALSE)) << f;
  for (const char* f : {"agent.dic", "script.htm", "Scientist.acs"}) {
    std::string src = dist + "data\\" + f;
    // When the built data file is absent, a short text made from the name is written instead, so
    // all three data files exist for packing.
    std::string body = fs.FileExists(src) ? ReadAll(src) : std::string("stand-in for ") + f;
    std::ofstream(app + "data\\" + f, std::ios::binary) << body;
  }
  {
    auto store =
        TDataStoreFactory(TStorePorts{std::make_shared<TWin32FileSystem>(), app + "data\\"})
            .CreateStore();
    auto config = store->GetConfig();
    TSaveAs save(out);
    TNoBoxes boxes;
    TDistribution distribution(TDistributePorts{&fs, &save, &boxes}, store, config, app);
    distribution.SetRowChecked(2, false);
    distribution.Ok();
    // The distribution reports through `boxes`: success is exactly one info box; on failure the
    // first error is printed.
    ASSERT_EQ(boxes.infos, std::vector<std::string>{"Distributive successfully created"})
        << (boxes.errors.empty() ? "" : boxes.errors.front());
  }

  TWin32SetupWindowHost host;
  const std::string dir = IncludeTrailingDelimiter(host.UserProgramsFolder()) + "Brivolan\\";
  TWin32SetupSystem sys;
  // A leftover installation, recognised by its install.log, is removed first through the
  // uninstaller.
  if (fs.FileExists(dir + "install.log"))
    TUninstaller(sys.Ports(), dir).Uninstall();  // an earlier run's

  // Setup, as its own process.
  TProcess setup = Start(out);
  ASSERT_TRUE(setup.Handle);
  HWND w = WaitWindow(setup.Pid, "TSetupForm", 20000);
  ASSERT_NE(w, nullptr) << "the setup window appears";
  char caption[256] = {};
  ::GetWindowTextA(w, caption, sizeof caption);
  EXPECT_TRUE(std::string(caption).starts_with("Brivolan Installer  - Version ")) << caption;
  EXPECT_NE(ItemText(w, TSetupForm::kAgreeMemo).find("Brivolan licence"), std::string::npos);
  Capture(w, "e2e_setup_licence.bmp");
  Click(w, TSetupForm::kAgreeCheck);
  // The edit shows the folder without a trailing delimiter, so one is appended before comparing
  // with dir.
  EXPECT_EQ(ItemText(w, TSetupForm::kFolderEdit) + "\\", dir)
      << "the per-user programs folder is proposed";
  Capture(w, "e2e_setup_folder.bmp");
  Click(w, TSetupForm::kInstall);
  HWND box = nullptr;
  // Waits up to 60 s for either a box from the setup process or the Finish button; each poll takes
  // a single look for a box, and a box that appeared fails the test and prints its text.
  ASSERT_TRUE(WaitFor(
      [&] {
        box = WaitWindow(setup.Pid, "#32770", 1);
        return box || ItemVisible(w, TSetupForm::kFinish);
      },
      60000));
  ASSERT_EQ(box, nullptr) << BoxText(box);
  Capture(w, "e2e_setup_done.bmp");

  for (const char* f : {"uninstall.exe", "agent.exe", "bridge.ocx", "install.log",
                        "data\\agent.dic", "data\\script.htm", "data\\Scientist.acs"})
    EXPECT_TRUE(fs.FileExists(dir + f)) << f;
  EXPECT_EQ(RegString(kUninstallKey, "UninstallString"), "\"" + dir + "Uninstall.exe\"");
  EXPECT_EQ(RegString(kInstallRunKey, "Brivolan"), "\"" + dir + "Agent.exe\" -hidden");
  EXPECT_TRUE(KeyExists(kMenuKey));
  EXPECT_TRUE(KeyExists(kBridgeClassKey));
  EXPECT_FALSE(KeyExists(kBridgeClassKey, HKEY_LOCAL_MACHINE)) << "nothing machine-wide";

  Click(w, TSetupForm::kFinish);
  EXPECT_EQ(::WaitForSingleObject(setup.Handle.Get(), 10000), WAIT_OBJECT_0)
      << "Finish ends the setup";
  // The agent's main window is found first; its process id comes from the window's thread.
  ASSERT_TRUE(WaitFor([] { return FindRunningInstance() != nullptr; }, 15000))
      << "Finish starts Agent.exe";
  DWORD agentPid = 0;
  ::GetWindowThreadProcessId(FindRunningInstance(), &agentPid);
  TProcess agent = Attach(agentPid);
  ASSERT_TRUE(agent.Handle);
  char agentExe[MAX_PATH] = {};
  DWORD n = MAX_PATH;
  ::QueryFullProcessImageNameA(agent.Handle.Get(), 0, agentExe, &n);
  EXPECT_EQ(AsciiLowerCase(agentExe), AsciiLowerCase(dir + "agent.exe"))
      << "the installed one, by its full path";

  // Uninstall while the agent runs, as a user would: once it is up. The setup packed the
  // sender's brain, so the installed agent shows that agent's character, not the wizard.
  HWND character = WaitWindow(agentPid, "BrivolanCharacter", 60000);
  ASSERT_NE(character, nullptr) << "the installed agent shows the packed agent";
  EXPECT_EQ(WaitWindow(agentPid, "TCreateAgentForm", 1), nullptr) << "no first-start wizard";
  DWORD_PTR answered = 0;
  // Returns nonzero only if the agent's thread handled WM_NULL within 20 s, so the uninstaller
  // starts against an agent that answers messages.
  ASSERT_NE(
      ::SendMessageTimeoutA(FindRunningInstance(), WM_NULL, 0, 0, SMTO_NORMAL, 20000, &answered), 0)
      << "the installed agent takes messages";
  Capture(character, "e2e_setup_installed_agent.bmp");
  TProcess uninstall = Start(dir + "uninstall.exe");
  ASSERT_TRUE(uninstall.Handle);
  HWND u = WaitWindow(uninstall.Pid, "TFormUninstall", 20000);
  ASSERT_NE(u, nullptr) << "the uninstall window appears";
  Capture(u, "e2e_uninstall.bmp");
  Click(u, TFormUninstall::kUninstall);
  HWND done = nullptr;
  ASSERT_TRUE(
      WaitFor([&] { return (done = WaitWindow(uninstall.Pid, "#32770", 1)) != nullptr; }, 30000));
  Capture(done, "e2e_uninstall_done.bmp");
  ASSERT_EQ(BoxText(done), setup_window_text::kUninstalled);
  // Starts at 1 so a failed GetExitCodeProcess never reads as a clean exit.
  DWORD agentCode = 1;
  EXPECT_EQ(::WaitForSingleObject(agent.Handle.Get(), 0), WAIT_OBJECT_0)
      << "the agent ended before the files went";
  ::GetExitCodeProcess(agent.Handle.Get(), &agentCode);
  EXPECT_EQ(agentCode, 0u) << "it ended through its own shut-down";
  ::GetWindowTextA(done, caption, sizeof caption);
  EXPECT_STREQ(caption, "Brivolan Uninstaller");
  ::PostMessageA(done, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(done, IDOK)));
  EXPECT_EQ(::WaitForSingleObject(uninstall.Handle.Get(), 10000), WAIT_OBJECT_0)
      << "the uninstaller ends";

  EXPECT_EQ(FindRunningInstance(), nullptr) << "the agent was shut down";
  for (const char* f :
       {"agent.exe", "bridge.ocx", "install.log", "data\\agent.dic", "data\\script.htm"})
    EXPECT_FALSE(fs.FileExists(dir + f)) << f;
  EXPECT_FALSE(fs.DirectoryExists(dir + "data"));
  EXPECT_FALSE(KeyExists(kUninstallKey));
  EXPECT_FALSE(RegString(kInstallRunKey, "Brivolan").has_value());
  EXPECT_FALSE(KeyExists(kMenuKey));
  EXPECT_FALSE(KeyExists(kBridgeClassKey));
  // Shortcuts are looked up through the same shell wrapper the setup uses, so the paths match its
  // special folders.
  TWin32SetupShell shell;
  EXPECT_FALSE(fs.FileExists(
      IncludeTrailingDelimiter(shell.SpecialFolderPath(kCsidlDesktopDirectory)) + "Brivolan.lnk"));
  EXPECT_FALSE(fs.DirectoryExists(
      IncludeTrailingDelimiter(shell.SpecialFolderPath(kCsidlPrograms)) + "Brivolan"));
  // The running uninstaller cannot delete its own file; its folder stays with it.
  EXPECT_TRUE(fs.FileExists(dir + "uninstall.exe"));
  ::DeleteFileA((dir + "uninstall.exe").c_str());
  ::DeleteFileA(
      (dir + "agent.ini").c_str());  // the installed agent's own, made after the installation
  ::RemoveDirectoryA(dir.c_str());
}

}  // namespace

// Any folder a user can have: an agent packed in a folder whose name no ANSI code page
// holds is installed by its setup file into such a folder, starts from it, learns there,
// and the uninstaller started from it removes the installation. Once in a folder the user
// types into the setup window, once in the proposed per-user programs folder of an
// account with such a name.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/CodePage.h"
#include "core/base/Folders.h"
#include "core/base/Utf8.h"
#include "core/base/Utils.h"
#include "core/distribute/Distribution.h"
#include "core/setup/Installer.h"
#include "core/setup/SetupWindowTexts.h"
#include "core/setup/Uninstaller.h"
#include "core/store/DataStoreFactory.h"
#include "e2e/AgentProcess.h"
#include "e2e/BalloonDriver.h"
#include "tests/winsupport/DistributeFakes.h"
#include "tests/winsupport/FormTestUtils.h"
#include "tests/winsupport/WinTestUtils.h"
#include "win/base/WidePaths.h"
#include "win/base/WideText.h"
#include "win/base/WinUtils.h"
#include "win/setup/FormUninstall.h"
#include "win/setup/SetupForm.h"
#include "win/setup/Win32SetupPorts.h"
#include "win/setup/Win32SetupWindowHost.h"

namespace {
// Limits for the polls, in milliseconds: kWait for a window or process to come or go, kInstall for
// a whole installation or uninstallation to end.
constexpr DWORD kWait = 15000;
constexpr DWORD kInstall = 90000;
// The packed brain is new, so it must not know this question: TeachAnswer gives null unless the
// first answer is the not-found balloon.
constexpr char kQuestion[] = "Where does Zhanna keep her agent";
constexpr char kAnswer[] = "In a folder of any letters.";
// The values under this key may hold unexpanded variables; the Shell Folders key below keeps
// expanded copies. Both are set, so a program reading either one sees the account's folders.
const std::wstring kShellFolders =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
const std::wstring kShellFolderCache =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Reads the value from HKEY_CURRENT_USER as stored, without expanding variables (RRF_NOEXPAND), so
// writing it back restores the same text. Gives nullopt when the value cannot be read.
std::optional<std::wstring> ReadValue(const std::wstring& key, const std::wstring& name) {
  wchar_t data[1024] = {};
  DWORD size = sizeof data;
  if (::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(),
                     RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, data,
                     &size) != ERROR_SUCCESS)
    return std::nullopt;
  return std::wstring(data);
}

// nullopt deletes the value, so a value that was absent before the scenario is absent after it.
// Data is always written as REG_EXPAND_SZ with its terminating null counted: four letters take (4
// + 1) * 2 = 10 bytes. Nothing is written when the key cannot be opened or created.
void WriteValue(const std::wstring& key, const std::wstring& name,
                const std::optional<std::wstring>& data) {
  HKEY h = nullptr;
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h,
                        nullptr) != ERROR_SUCCESS)
    return;
  if (data)
    ::RegSetValueExW(h, name.c_str(), 0, REG_EXPAND_SZ,
                     reinterpret_cast<const BYTE*>(data->c_str()),
                     static_cast<DWORD>((data->size() + 1) * sizeof(wchar_t)));
  else
    ::RegDeleteValueW(h, name.c_str());
  ::RegCloseKey(h);
}

// The shell folders of an account named "Жанна 日本" for every program started while it
// lives: local application data (so the per-user programs folder), desktop, programs
// menu. The prefix's own come back at the end.
class TAccountWithAnyLetters {
public:
  explicit TAccountWithAnyLetters(const std::string& profile) {
    const std::pair<const wchar_t*, const char*> folders[] = {
        {L"Local AppData", "\\AppData\\Local"},
        {L"Desktop", "\\Desktop"},
        {L"Programs", "\\Start Menu\\Programs"}};
    for (const auto& [name, below] : folders) {
      ::SHCreateDirectoryExW(nullptr, Utf8ToWide(profile + below).c_str(), nullptr);
      for (const std::wstring& key : {kShellFolders, kShellFolderCache}) {
        saved_.push_back({key, name, ReadValue(key, name)});
        WriteValue(key, name, Utf8ToWide(profile + below));
      }
    }
  }
  // Each saved entry names its own key and value, so the restoring order does not matter.
  ~TAccountWithAnyLetters() {
    for (const TSaved& s : saved_) WriteValue(s.Key, s.Name, s.Data);
  }
  // Copying is not allowed, so the shell folders are restored by one destructor only.
  TAccountWithAnyLetters(const TAccountWithAnyLetters&) = delete;
  TAccountWithAnyLetters& operator=(const TAccountWithAnyLetters&) = delete;

private:
  // One value as it was before the scenario; Data is nullopt when the value was absent.
  struct TSaved {
    std::wstring Key, Name;
    std::optional<std::wstring> Data;
  };
  std::vector<TSaved> saved_;
};

// Equal when FoldPathCase gives the same text for both. It is used where the setup or the system
// may spell a path differently from the test, such as "agent.exe" against the packed "Agent.exe".
bool SamePath(const std::string& a, const std::string& b) {
  return FoldPathCase(a) == FoldPathCase(b);
}

// Empty for a null box, so failure messages can pass AnyBox's result straight in.
std::string BoxTextUtf8(HWND box) { return box ? ItemTextUtf8(box, 0xFFFF) : std::string(); }

// Finds the first visible window of the process with the system dialog class "#32770", the class
// that message boxes use. Install treats such a box as an error. The uninstaller reports its end
// with one.
HWND AnyBox(const TAgentProcess& p) {
  for (HWND w : p.VisibleWindows())
    if (ClassOf(w) == "#32770") return w;
  return nullptr;
}

// The visibility check is repeated after the poll because WaitFor's result is not used. A window
// that exists but is hidden at the end gives null.
HWND WaitTop(const TAgentProcess& p, const std::string& cls, DWORD ms = kWait) {
  HWND w = nullptr;
  WaitFor([&] { return (w = p.FindWindowOf(cls)) != nullptr && ::IsWindowVisible(w); }, ms);
  return w && ::IsWindowVisible(w) ? w : nullptr;
}

// BM_CLICK is posted, not sent, so the call returns before the control acts. Callers then wait for
// the effect.
void Click(HWND w, int id) { ::PostMessageA(::GetDlgItem(w, id), BM_CLICK, 0, 0); }

// The full path of the process's executable, or empty when the query fails.
std::string ImagePath(const TAgentProcess& p) {
  wchar_t path[1024] = {};
  DWORD n = 1024;
  return ::QueryFullProcessImageNameW(p.Process(), 0, path, &n) ? WideToUtf8(path) : std::string();
}

// What an earlier run that failed half way left in the folder.
void Clear(const std::string& dir) {
  if (IsExistingFile(dir + "install.log")) {
    TWin32SetupSystem sys;
    TUninstaller(sys.Ports(), dir).Uninstall();
  }
  RemoveTree(dir.substr(0, dir.size() - 1));
}

// The sender's agent, packed as Create Distributive packs it: a fresh program folder of
// any letters with a new brain. Returns the setup file.
std::string PackAgent() {
  // An empty result means no program folder could be made. SetUp then fails on the empty setup
  // file.
  const std::string sender = FreshProgramFolder(std::string(kUnicodeFolderName) + " sender");
  if (sender.empty()) return {};
  const std::string setup = sender + "\\setup_Scientist.exe";
  // The agent's folders are worked out from its Agent.exe path: AppDir is what gets packed, and
  // DataDir is where the new brain is created.
  const TFolders folders = ProgramFolders(sender + "\\Agent.exe");
  {
    // The store, the file system and the fakes live only inside this block, which ends before the
    // setup file is checked.
    auto store =
        TDataStoreFactory(TStorePorts{std::make_shared<TWin32FileSystem>(), folders.DataDir})
            .CreateStore();
    TWin32FileSystem fs;
    TSaveAs save(setup);
    TNoBoxes boxes;
    // TNoBoxes records the infos and errors instead of showing them. The expectation prints the
    // first error when the success info is missing.
    TDistribution(TDistributePorts{&fs, &save, &boxes}, store, store->GetConfig(), folders.AppDir)
        .Ok();
    EXPECT_EQ(boxes.infos, std::vector<std::string>{"Distributive successfully created"})
        << (boxes.errors.empty() ? "" : TextToUtf8(boxes.errors.front()));
  }
  return IsExistingFile(setup) ? setup : std::string();
}

// The setup as its own process: licence, the folder (typed, or the proposed one kept),
// Install, Finish. Returns the folder installed into, with its "\".
std::string Install(const std::string& setupFile, const std::string& typed,
                    const std::string& proposed, const std::string& shot) {
  // ExtractFilePath ends with the delimiter, which is dropped so that TAgentProcess gets the
  // folder alone.
  TAgentProcess setup(ExtractFilePath(setupFile).substr(0, ExtractFilePath(setupFile).size() - 1),
                      "", ExtractFileName(setupFile));
  HWND form = WaitTop(setup, "TSetupForm");
  if (!form) {
    ADD_FAILURE() << "no setup window: " << DescribeWindows(setup);
    return {};
  }
  // Ticking the agreement enables Install. The click is posted, so the test waits for the button
  // to become enabled.
  Click(form, TSetupForm::kAgreeCheck);
  EXPECT_TRUE(WaitFor(
      [&] { return ::IsWindowEnabled(::GetDlgItem(form, TSetupForm::kInstall)) != FALSE; }, kWait));
  // The proposed folder is checked before anything is typed over it.
  std::string folder = ItemTextUtf8(form, TSetupForm::kFolderEdit);
  EXPECT_TRUE(SamePath(folder, proposed)) << folder << " proposed, not " << proposed;
  // SetItemTextUtf8 gives false when the box did not keep every letter of the typed path.
  if (!typed.empty()) {
    EXPECT_TRUE(SetItemTextUtf8(form, TSetupForm::kFolderEdit, typed))
        << "the folder box keeps every letter";
    folder = typed;
  }
  Screenshot(shot);
  Click(form, TSetupForm::kInstall);
  HWND box = nullptr;
  // The install ends either with a message box (an error) or with the Finish button shown,
  // whichever comes first within kInstall.
  EXPECT_TRUE(WaitFor(
      [&] {
        return (box = AnyBox(setup)) != nullptr ||
               ::IsWindowVisible(::GetDlgItem(form, TSetupForm::kFinish));
      },
      kInstall))
      << "the installation did not end";
  if (box) {
    ADD_FAILURE() << BoxTextUtf8(box);
    return {};
  }
  EXPECT_EQ(ItemText(form, TSetupForm::kDoneLabel), setup_window_text::kInstalled);
  Click(form, TSetupForm::kFinish);
  EXPECT_TRUE(setup.WaitExit(kWait)) << "Finish ends the setup";
  // An empty result, from any failure above, makes the caller's path comparison fail.
  return IncludeTrailingDelimiter(folder);
}

// The agent Finish started from dir learns there; the uninstaller started from dir ends
// it and removes the installation, the shortcuts in the account's folders included.
void UseAndUninstall(const std::string& dir) {
  // Finish starts the agent without the test knowing its id, so the pid is taken from the thread
  // of the running instance's window.
  DWORD pid = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        if (HWND w = FindRunningInstance()) ::GetWindowThreadProcessId(w, &pid);
        return pid != 0;
      },
      kWait))
      << "Finish starts Agent.exe";
  TAgentProcess agent(pid);
  // The image path proves the agent runs from the installed folder and not from the sender's.
  EXPECT_TRUE(SamePath(ImagePath(agent), dir + "agent.exe")) << ImagePath(agent);
  ASSERT_TRUE(WaitFor([&] { return VisibleCharacter(agent) != nullptr; }, kWait))
      << "the agent shows its character from the data folder: " << DescribeWindows(agent);
  EXPECT_EQ(AnyBox(agent), nullptr) << BoxTextUtf8(AnyBox(agent));
  // Teach, then ask again: the found title and the same answer show the brain in the installed
  // folder kept what was taught.
  HWND thanks = TeachAnswer(agent, kQuestion, kAnswer, kWait);
  ASSERT_NE(thanks, nullptr) << "not taught: " << DescribeWindows(agent);
  PressBalloonButton(thanks, "&OK");
  HWND answer = AskQuestion(agent, kQuestion, kWait);
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(BalloonTitle(answer), kFoundTitle);
  EXPECT_EQ(BalloonAnswerText(answer), kAnswer) << "the brain in that folder holds what it learnt";
  EXPECT_TRUE(IsExistingFile(dir + "agent.ini")) << "the agent keeps its settings beside it";
  Screenshot("e2e_any_folder_answer");

  // The uninstaller runs from the installed folder; dir's trailing "\" is dropped.
  TAgentProcess uninstall(dir.substr(0, dir.size() - 1), "", "uninstall.exe");
  HWND u = WaitTop(uninstall, "TFormUninstall");
  ASSERT_NE(u, nullptr) << "the uninstall window appears: " << DescribeWindows(uninstall);
  Click(u, TFormUninstall::kUninstall);
  HWND done = nullptr;
  // The uninstaller's message box is its end.
  ASSERT_TRUE(WaitFor([&] { return (done = AnyBox(uninstall)) != nullptr; }, kInstall));
  EXPECT_EQ(BoxTextUtf8(done), setup_window_text::kUninstalled);
  DWORD code = 1;
  // A zero wait: the agent must already have ended by the time the box shows. code starts at 1, so
  // an unread exit code fails the next check.
  EXPECT_TRUE(agent.WaitExit(0, &code)) << "the agent ended before the files went";
  EXPECT_EQ(code, 0u);
  ClickButton(done, "OK");
  EXPECT_TRUE(uninstall.WaitExit(kWait));

  for (const char* f :
       {"agent.exe", "bridge.ocx", "install.log", "data\\agent.dic", "data\\script.htm"})
    EXPECT_FALSE(IsExistingFile(dir + f)) << f;
  EXPECT_TRUE(FindFiles(dir + "data\\*.db").empty()) << "the installed brain is gone";
  // The shortcuts are looked for where the shell folders point now. In the account test, that
  // means the account's folders set by TAccountWithAnyLetters.
  TWin32SetupShell shell;
  EXPECT_FALSE(IsExistingFile(
      IncludeTrailingDelimiter(shell.SpecialFolderPath(kCsidlDesktopDirectory)) + "Brivolan.lnk"));
  EXPECT_FALSE(IsExistingFolder(IncludeTrailingDelimiter(shell.SpecialFolderPath(kCsidlPrograms)) +
                                "Brivolan"));
  TWin32SetupRegistry reg;
  EXPECT_FALSE(reg.KeyExists(kHKeyCurrentUser, kUninstallKey));
  auto run = reg.OpenKey(kHKeyCurrentUser, kInstallRunKey, false);
  // A missing Run key (run null) also passes.
  EXPECT_FALSE(run && run->ReadString("Brivolan")) << "the Run value went";
}

// No agent may run beforehand, because UseAndUninstall takes the pid of whatever instance it
// finds. Each test packs a setup file of its own.
class AnyFolder : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(FindRunningInstance(), nullptr) << "no agent program may run before the scenario";
    setup_ = PackAgent();
    ASSERT_FALSE(setup_.empty()) << "no setup file packed";
  }
  std::string setup_;
};

TEST_F(AnyFolder, ATypedFolderInstallsStartsLearnsAndUninstalls) {
  const std::string typed = "C:\\" + std::string(kUnicodeFolderName) + "\\Brivolan";
  // Leftovers of an earlier run in the typed folder are removed first.
  Clear(typed + "\\");
  TWin32SetupWindowHost host;
  // The proposed folder is the per-user programs folder plus "Brivolan". The typed path replaces
  // it in the folder box.
  const std::string dir =
      Install(setup_, typed, IncludeTrailingDelimiter(host.UserProgramsFolder()) + "Brivolan",
              "e2e_any_folder_typed");
  ASSERT_EQ(dir, typed + "\\");
  UseAndUninstall(dir);
  // Removes the top folder that the typed path created.
  RemoveTree("C:\\" + std::string(kUnicodeFolderName));
}

TEST_F(AnyFolder, TheProposedFolderOfAnAccountWithAnyLettersInstallsStartsLearnsAndUninstalls) {
  const std::string profile = "C:\\users\\" + std::string(kUnicodeFolderName);
  // This is the Local AppData the account sets, plus "Programs\Brivolan": the folder the setup
  // should propose for this account.
  const std::string proposed = profile + "\\AppData\\Local\\Programs\\Brivolan";
  Clear(proposed + "\\");
  {
    TAccountWithAnyLetters account(profile);
    const std::string dir = Install(setup_, "", proposed, "e2e_any_folder_account");
    ASSERT_TRUE(SamePath(dir, proposed + "\\")) << dir;
    UseAndUninstall(dir);
  }
  RemoveTree(profile);
}

}  // namespace

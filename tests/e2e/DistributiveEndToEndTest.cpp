// One agent carried to another user's desktop: the running agent packs itself with Create
// Distributive, the setup file installs it for this user, the installed agent runs on the
// shipped brain, and the installed uninstaller ends it and removes the installation.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/base/CodePage.h"
#include "core/files/MemoryFileSystem.h"
#include "core/setup/SetupReader.h"
#include "core/setup/Uninstaller.h"
#include "core/tray/AgentMenu.h"
#include "e2e/AgentProcess.h"
#include "e2e/AgentWizardDriver.h"
#include "e2e/BalloonDriver.h"
#include "e2e/BrainEditorDriver.h"
#include "e2e/BrainFiles.h"
#include "e2e/Readability.h"
#include "e2e/SystemSnapshot.h"
#include "tests/winsupport/BrowserPage.h"
#include "win/base/WideText.h"
#include "win/base/WinUtils.h"
#include "win/distribute/DistributeForm.h"
#include "win/files/Win32FileSystem.h"
#include "win/setup/FormUninstall.h"
#include "win/setup/SetupForm.h"
#include "win/setup/Win32SetupPorts.h"
#include "win/tray/AgentTrayIcon.h"

namespace {
constexpr DWORD kWait = 15000;
constexpr DWORD kInstall = 90000;
constexpr char kBridgeClassKey[] = "CLSID\\{DA958689-C38D-4F02-AB7C-E2A516BC993C}";
// Where a per-user installation registers it.
const std::string kUserBridgeClass = std::string("Software\\Classes\\") + kBridgeClassKey;
constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char kUninstallList[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr char kMenuExtKey[] = "Software\\Microsoft\\Internet Explorer\\MenuExt";
constexpr char kQuestion[] = "What is the capital of Brivolandia";
constexpr char kAnswer[] = "Quillport, on the northern coast.";
// Taught and removed again by the sender: it must not leave with the agent.
constexpr char kSecretQuestion[] = "What is my bank PIN";
constexpr char kSecretAnswer[] = "Zebra-4711 opens the account";
// What a page of the browser sends to a teaching balloon through the installed bridge.
constexpr char kBrowserText[] = "Brivolandia lies between two seas.";
constexpr char kBrowserPage[] = "http://atlas.example/brivolandia";

std::string ShellFolder(int csidl) {
  char path[MAX_PATH] = {};
  return SUCCEEDED(::SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)) ? path
                                                                                          : "";
}

bool Exists(const std::string& path) {
  return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool KeyExists(HKEY root, const std::string& key) {
  HKEY h = nullptr;
  if (::RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
  ::RegCloseKey(h);
  return true;
}

// Everything the installation may change outside its own folder: the user's registry
// places it writes, the bridge's class under both roots, the desktop, the programs menu
// and the per-user programs folder around the installation.
std::vector<std::string> OutsideTheInstallation(const std::string& programs) {
  std::vector<std::string> all;
  auto add = [&](std::vector<std::string> part, const std::string& tag) {
    for (std::string& s : part) all.push_back(tag + s);
  };
  add(RegistryTree(HKEY_CURRENT_USER, "Software\\Classes"), "HKCU\\");
  add(RegistryTree(HKEY_LOCAL_MACHINE, std::string("Software\\Classes\\") + kBridgeClassKey),
      "HKLM\\");
  add(RegistryTree(HKEY_CURRENT_USER, kRunKey), "HKCU\\");
  add(RegistryTree(HKEY_CURRENT_USER, kUninstallList), "HKCU\\");
  add(RegistryTree(HKEY_CURRENT_USER, kMenuExtKey), "HKCU\\");
  add(FolderTree(ShellFolder(CSIDL_DESKTOPDIRECTORY)), "desktop\\");
  add(FolderTree(ShellFolder(CSIDL_PROGRAMS)), "menu\\");
  add(FolderTree(programs, "Brivolan"), "programs\\");
  // The shell's own cache of started programs is not the installation's.
  std::erase_if(
      all, [](const std::string& s) { return s.find("\\Local Settings\\") != std::string::npos; });
  std::sort(all.begin(), all.end());
  return all;
}

// Removes a taught question through its answer balloon (Remove, then Yes); the ask
// balloon follows.
void RemoveTaught(const TAgentProcess& agent, const std::string& question) {
  HWND found = AskQuestion(agent, question, kWait);
  ASSERT_NE(found, nullptr) << question;
  ASSERT_EQ(BalloonTitle(found), kFoundTitle) << question;
  ASSERT_TRUE(PressBalloonButton(found, "&Remove"));
  HWND confirm = WaitBalloon(agent, "Please confirm", kWait);
  ASSERT_NE(confirm, nullptr);
  ASSERT_TRUE(PressBalloonButton(confirm, "&Yes"));
  ASSERT_NE(WaitBalloon(agent, kAskTitle, kWait), nullptr) << "the ask balloon follows";
}

// The whole file, or empty.
std::string FileBytes(const std::string& path) {
  TWin32FileSystem fs;
  return fs.FileExists(path) ? ReadWholeFile(fs, path) : std::string();
}

// The brain a setup file carries, inflated.
std::string PackedBrain(const std::string& setup) {
  TWin32FileSystem fs;
  auto in = OpenToRead(fs, setup);
  ReadSetupSignature(*in);
  TSetupDirectory dir = ReadSetupDirectory(*in);
  for (size_t i = 0; i < dir.Entries.size(); ++i) {
    if (!FileDataName(dir.Entries[i]).ends_with(".db")) continue;
    TMemoryFileSystem memory;
    auto out = CreateToWrite(memory, "C:\\brain.db");
    CopySetupEntry(*in, dir.Entries[i], SetupEntryEnd(dir, i), *out);
    out->Close();
    return memory.FileText("C:\\brain.db");
  }
  return {};
}

// The bridge the installation registered for this user, as a page's script meets it.
std::string RegisteredBridge() {
  char path[MAX_PATH * 2] = {};
  DWORD size = sizeof path;
  const std::string key = kUserBridgeClass + "\\InprocServer32";
  if (::RegGetValueA(HKEY_CURRENT_USER, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, path,
                     &size) != ERROR_SUCCESS)
    return {};
  return path;
}

// The box of the process, whatever it says.
HWND AnyBox(const TAgentProcess& p) {
  for (HWND w : p.VisibleWindows())
    if (ClassOf(w) == "#32770") return w;
  return nullptr;
}

std::string BoxText(HWND box) {
  char text[2048] = {};
  ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  return text;
}

std::string ItemText(HWND w, int id) {
  char text[2048] = {};
  ::GetDlgItemTextA(w, id, text, sizeof text);
  return text;
}

void Click(HWND w, int id) { ::PostMessageA(::GetDlgItem(w, id), BM_CLICK, 0, 0); }

bool Checked(HWND button) {
  DWORD_PTR r = 0;
  ::SendMessageTimeoutA(button, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &r);
  return r == BST_CHECKED;
}

// The process's window of that class, by the caption it shows.
HWND WaitTop(const TAgentProcess& p, const std::string& cls, const std::string& caption,
             DWORD ms = kWait) {
  HWND w = nullptr;
  WaitFor([&] { return (w = p.FindWindowOf(cls, caption)) != nullptr && ::IsWindowVisible(w); },
          ms);
  return w && ::IsWindowVisible(w) ? w : nullptr;
}

// The running agent program's process, as the setup finds it.
DWORD RunningAgentId() {
  DWORD pid = 0;
  if (HWND w = FindRunningInstance()) ::GetWindowThreadProcessId(w, &pid);
  return pid;
}

std::string ImagePath(const TAgentProcess& p) {
  char path[MAX_PATH] = {};
  DWORD n = MAX_PATH;
  if (!::QueryFullProcessImageNameA(p.Process(), 0, path, &n)) return {};
  return path;
}

// Create Distributive of the running sender: "Distribute agent" unticked, the proposed
// file kept; returns the setup file's path.
std::string PackWithoutDistributeRight(const TAgentProcess& sender, const std::string& dir) {
  HWND icon = sender.FindWindowOf(kTrayIconWindowClass);
  EXPECT_NE(icon, nullptr);
  ::PostMessageA(icon, WM_COMMAND, cmDistributive, 0);
  HWND form = WaitTop(sender, "TDistributeForm", "Agent Distribution");
  if (!form) {
    ADD_FAILURE() << "Create Distributive opened no distribution window";
    return {};
  }
  HWND right = FindChild(form, "Button", "Distribute agent");
  EXPECT_NE(right, nullptr);
  EXPECT_TRUE(Checked(right)) << "the owner holds every right of a new agent";
  ::PostMessageA(right, BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitFor([&] { return !Checked(right); }, kWait));
  Screenshot("e2e_distribute");
  Click(form, TDistributeForm::kOk);

  HWND save = WaitTop(sender, "#32770", "Save distributive");
  if (!save) {
    ADD_FAILURE() << "no save dialog";
    return {};
  }
  HWND name = nullptr;
  for (int id : {0x480, 0x47c}) {  // the file name field of either dialog style
    if (HWND w = ::GetDlgItem(save, id)) name = w;
  }
  if (!name) {
    ADD_FAILURE() << "no file name field";
    return {};
  }
  EXPECT_EQ(ControlText(name), "setup_Scientist.exe");
  Screenshot("e2e_distribute_save");
  const std::string file =
      dir + "\\setup_Scientist.exe";  // the program folder, where the dialog opened
  ::PostMessageA(save, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(save, IDOK)));

  // The dialog may ask before it creates the file.
  HWND done = nullptr;
  WaitFor(
      [&] {
        if (HWND created = WaitBox(sender, "Distributive successfully created", 1))
          return (done = created) != nullptr;
        for (HWND w : sender.VisibleWindows())
          if (ClassOf(w) == "#32770" && w != save && FindChild(w, "Button", "&Yes"))
            ClickButton(w, "&Yes");
        return false;
      },
      kInstall);
  if (!done) {
    HWND box = AnyBox(sender);
    ADD_FAILURE() << "no success box" << (box ? ": " + BoxText(box) : std::string());
    return {};
  }
  Screenshot("e2e_distribute_done");
  ClickButton(done, "OK");
  EXPECT_TRUE(WaitFor([&] { return !::IsWindow(form); }, kWait))
      << "the distribution window closes";
  return file;
}
}  // namespace

TEST(DistributiveEndToEnd, PackedAgentInstallsRunsItsBrainAndUninstallsWhileRunning) {
  ASSERT_EQ(FindRunningInstance(), nullptr) << "no agent program may run before the scenario";
  const std::string programs = ShellFolder(CSIDL_LOCAL_APPDATA) + "\\Programs";
  const std::string target = programs + "\\Brivolan";
  if (Exists(target + "\\install.log")) {  // an earlier run's, left by a failure
    TWin32SetupSystem sys;
    TUninstaller(sys.Ports(), target + "\\").Uninstall();
  }

  // The sender: a new agent "Scientist" made through the first-start wizard.
  std::string dir = FreshProgramFolder("distribution");
  ASSERT_FALSE(dir.empty()) << "no program folder to copy";
  std::string setupFile;
  {
    TAgentProcess sender(dir, "");
    ASSERT_NO_FATAL_FAILURE(CreateAgentInWizard(sender, "Scientist"));
    ASSERT_TRUE(WaitFor([&] { return VisibleCharacter(sender) != nullptr; }, kWait))
        << "no character";
    HWND thanks = TeachAnswer(sender, kQuestion, kAnswer, kWait);
    ASSERT_NE(thanks, nullptr) << "the question was not taught through the balloons";
    Screenshot("e2e_dist_taught");
    PressBalloonButton(thanks, "&OK");
    HWND secret = TeachAnswer(sender, kSecretQuestion, kSecretAnswer, kWait);
    ASSERT_NE(secret, nullptr) << "the secret was not taught";
    PressBalloonButton(secret, "&OK");
    ASSERT_NO_FATAL_FAILURE(RemoveTaught(sender, kSecretQuestion));
    setupFile = PackWithoutDistributeRight(sender, dir);
    ASSERT_FALSE(setupFile.empty());
    ASSERT_TRUE(Exists(setupFile));
    // The recipient's desktop runs no agent of its own.
    ::PostMessageA(sender.FindWindowOf(kTrayIconWindowClass), WM_COMMAND, cmExit, 0);
    ASSERT_TRUE(sender.WaitExit(kWait)) << "Exit did not end the sender";
  }
  const std::vector<std::string> before = OutsideTheInstallation(programs);

  // The sender's brain still holds the removed pair's bytes (a brain only grows); the one
  // the setup file carries holds none of them and no earlier row of the profile.
  {
    const std::vector<std::string> brains = Brains(dir);
    ASSERT_EQ(brains.size(), 1u);
    const std::string own = FileBytes(dir + "\\data\\" + brains[0]);
    const std::string packed = PackedBrain(setupFile);
    ASSERT_FALSE(packed.empty()) << "the setup file carries no brain";
    for (const char* gone : {kSecretQuestion, kSecretAnswer}) {
      EXPECT_NE(own.find(gone), std::string::npos) << "the sender's brain still holds " << gone;
      EXPECT_EQ(packed.find(gone), std::string::npos) << "the setup file carries " << gone;
    }
    EXPECT_EQ(packed.find("65535"), std::string::npos) << "the sender's rights row went along";
    EXPECT_NE(packed.find(kAnswer), std::string::npos);
  }

  // A copy whose directory names "agent.fxe" for "agent.exe" installs nothing and says
  // which entry is damaged.
  {
    std::string bytes = FileBytes(setupFile);
    const size_t name = bytes.rfind("agent.exe");
    ASSERT_NE(name, std::string::npos);
    bytes[name + 6] = 'f';
    const std::string damaged = dir + "\\setup_damaged.exe";
    TWin32FileSystem fs;
    WriteWholeFile(fs, damaged, bytes);
    TAgentProcess setup(dir, "", "setup_damaged.exe");
    ASSERT_NE(setup.Id(), 0u);
    HWND form = WaitTop(setup, "TSetupForm", "");
    ASSERT_NE(form, nullptr);
    Click(form, TSetupForm::kAgreeCheck);
    ASSERT_TRUE(WaitFor(
        [&] { return ::IsWindowEnabled(::GetDlgItem(form, TSetupForm::kInstall)) != FALSE; },
        kWait));
    Click(form, TSetupForm::kInstall);
    HWND box = WaitBox(setup, "Setup entry \"agent.fxe\" is damaged", kInstall);
    ASSERT_NE(box, nullptr) << "no box naming the damaged entry";
    ExpectReadable(box, "setup-damaged");
    ClickButton(box, "OK");
    EXPECT_FALSE(Exists(target)) << "a damaged setup file installed something";
    EXPECT_EQ(OutsideTheInstallation(programs), before);
    // Closed, it may ask whether to end the installation.
    ::PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor(
        [&] {
          if (HWND ask = AnyBox(setup)) ClickButton(ask, "&Yes");
          return setup.WaitExit(0);
        },
        kWait))
        << "the damaged setup did not end";
    ::DeleteFileA(damaged.c_str());
  }

  // The setup as its own process: licence, proposed folder, install, done page, Finish.
  TAgentProcess setup(dir, "", "setup_Scientist.exe");
  ASSERT_NE(setup.Id(), 0u);
  HWND form = WaitTop(setup, "TSetupForm", "");
  ASSERT_NE(form, nullptr) << "the setup window appears (checks passed)";
  EXPECT_EQ(AnyBox(setup), nullptr);
  EXPECT_TRUE(TextOf(form).starts_with("Brivolan Installer  - Version ")) << TextOf(form);
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(form, TSetupForm::kInstall)));
  ExpectReadable(form, "setup-licence");
  Click(form, TSetupForm::kAgreeCheck);
  ASSERT_TRUE(WaitFor(
      [&] { return ::IsWindowEnabled(::GetDlgItem(form, TSetupForm::kInstall)) != FALSE; }, kWait));
  EXPECT_EQ(AsciiLowerCase(ItemText(form, TSetupForm::kFolderEdit)), AsciiLowerCase(target));
  ExpectReadable(form, "setup-folder");
  Click(form, TSetupForm::kInstall);
  HWND box = nullptr;
  ASSERT_TRUE(WaitFor(
      [&] {
        return (box = AnyBox(setup)) != nullptr ||
               ::IsWindowVisible(::GetDlgItem(form, TSetupForm::kFinish));
      },
      kInstall))
      << "the installation did not end";
  ASSERT_EQ(box, nullptr) << BoxText(box);
  EXPECT_EQ(ItemText(form, TSetupForm::kDoneLabel), "Brivolan installed sucessfuly.");
  ExpectReadable(form, "setup-done");
  for (const char* f : {"agent.exe", "uninstall.exe", "bridge.ocx", "install.log",
                        "data\\agent.dic", "data\\script.htm"})
    EXPECT_TRUE(Exists(target + "\\" + f)) << f;
  EXPECT_TRUE(Exists(ShellFolder(CSIDL_DESKTOPDIRECTORY) + "\\Brivolan.lnk"));
  EXPECT_TRUE(Exists(ShellFolder(CSIDL_PROGRAMS) + "\\Brivolan\\Uninstall.lnk"));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, std::string(kUninstallList) + "\\Brivolan"));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, std::string(kMenuExtKey) + "\\&Copy to Brivolan"));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kUserBridgeClass));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUserBridgeClass)) << "nothing machine-wide";
  Click(form, TSetupForm::kFinish);
  ASSERT_TRUE(setup.WaitExit(kWait)) << "Finish ends the setup";

  // Finish started the installed agent, which runs the shipped brain.
  ASSERT_TRUE(WaitFor([] { return RunningAgentId() != 0; }, kWait)) << "Finish starts Agent.exe";
  TAgentProcess installed(RunningAgentId());
  ASSERT_NE(installed.Id(), 0u);
  EXPECT_EQ(AsciiLowerCase(ImagePath(installed)), AsciiLowerCase(target + "\\agent.exe"));
  ASSERT_TRUE(WaitFor([&] { return VisibleCharacter(installed) != nullptr; }, kWait))
      << "the installed agent shows the shipped agent (no wizard)";
  EXPECT_EQ(installed.FindWindowOf(kWizardClass, kWizardCaption), nullptr);
  Screenshot("e2e_dist_installed_agent");

  {
    TBrainEditorDriver editor(installed);
    ASSERT_NE(editor.Window(), nullptr) << "Edit Brain of the installed agent opened no editor";
    EXPECT_EQ(editor.ShownAnswer(), kAnswer) << "the shipped brain holds what the sender taught";
    Screenshot("e2e_dist_installed_brain");
  }

  // The removed secret is not known there. Its teaching balloon takes a page's text
  // through the installed bridge, from the context-menu page installed beside it only.
  {
    HWND notFound = AskQuestion(installed, kSecretQuestion, kWait);
    ASSERT_NE(notFound, nullptr);
    ASSERT_EQ(BalloonTitle(notFound), kNotFoundTitle) << "the removed secret is not known";
    ASSERT_TRUE(PressBalloonButton(notFound, "&Teach"));
    HWND teach = WaitBalloon(installed, kTeachTitle, kWait);
    ASSERT_NE(teach, nullptr);
    const std::string bridgeFile = RegisteredBridge();
    EXPECT_EQ(AsciiLowerCase(bridgeFile), AsciiLowerCase(target + "\\bridge.ocx"));
    TBridgeFile bridge(bridgeFile);
    ASSERT_TRUE(bridge.Loaded()) << bridgeFile;
    const std::wstring text = Utf8ToWide(kBrowserText), page = Utf8ToWide(kBrowserPage);
    {
      TComPtr<IDispatch> onAnother = bridge.New();
      ASSERT_TRUE(onAnother);
      ASSERT_TRUE(
          PlaceOnPage(onAnother.Get(), L"http://atlas.example/evil.htm", TSiteRoute::Container));
      EXPECT_EQ(CallProcessText(onAnother.Get(), L"injected text", page.c_str()), E_ACCESSDENIED);
    }
    ::Sleep(500);  // more than the balloon's mailslot takes to deliver
    EXPECT_EQ(BalloonEditText(teach), "") << "another page typed into the balloon";
    TComPtr<IDispatch> onMenuPage = bridge.New();
    ASSERT_TRUE(onMenuPage);
    ASSERT_TRUE(PlaceOnPage(onMenuPage.Get(), FileAddress(target + "\\data\\script.htm"),
                            TSiteRoute::Container));
    EXPECT_EQ(CallProcessText(onMenuPage.Get(), text.c_str(), page.c_str()), S_OK);
    EXPECT_TRUE(WaitFor([&] { return BalloonEditText(teach) == kBrowserText; }, kWait))
        << "the balloon shows \"" << BalloonEditText(teach) << "\"";
    ExpectReadable(teach, "balloon-teach-browser");
    ASSERT_TRUE(PressBalloonButton(teach, "&Cancel"));
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(teach) || !::IsWindowVisible(teach); }, kWait));
  }

  // Asked, it answers from that brain; the balloon stays open while the uninstaller ends it.
  HWND answer = AskQuestion(installed, kQuestion, kWait);
  ASSERT_NE(answer, nullptr) << "the installed agent did not answer";
  std::vector<std::string> texts = BalloonTexts(answer);
  std::string shown;
  for (const std::string& t : texts) shown += t + "\n";
  EXPECT_EQ(BalloonTitle(answer), kFoundTitle) << shown;
  EXPECT_NE(std::find(texts.begin(), texts.end(), kQuestion), texts.end()) << shown;
  EXPECT_EQ(BalloonAnswerText(answer), kAnswer);
  Screenshot("e2e_dist_answer");

  // The recipient may not pass the agent on.
  ::PostMessageA(installed.FindWindowOf(kTrayIconWindowClass), WM_COMMAND, cmDistributive, 0);
  HWND refused = WaitTop(installed, "BrivolanToolForm", "Not permitted");
  ASSERT_NE(refused, nullptr)
      << "Create Distributive of the installed agent opens \"Not permitted\"";
  EXPECT_EQ(installed.FindWindowOf("TDistributeForm"), nullptr);
  ExpectReadable(refused, "not-permitted");

  // The installed uninstaller, while that agent runs (its "Not permitted" window open).
  TAgentProcess uninstall(target, "", "uninstall.exe");
  ASSERT_NE(uninstall.Id(), 0u);
  HWND u = WaitTop(uninstall, "TFormUninstall", "Brivolan Uninstaller");
  ASSERT_NE(u, nullptr) << "the uninstall window appears";
  ExpectReadable(u, "uninstall");
  Click(u, TFormUninstall::kUninstall);
  HWND done = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (done = AnyBox(uninstall)) != nullptr; }, kInstall));
  Screenshot("e2e_dist_uninstall_done");
  ASSERT_EQ(BoxText(done), "Brivolan uninstallation complete.");
  EXPECT_EQ(TextOf(done), "Brivolan Uninstaller");
  DWORD code = 1;
  EXPECT_TRUE(installed.WaitExit(0, &code)) << "the agent ended before the uninstaller went on";
  EXPECT_EQ(code, 0u) << "the agent ended through its shut-down, not killed";
  ClickButton(done, "OK");
  ASSERT_TRUE(uninstall.WaitExit(kWait)) << "the uninstaller ends";

  for (const char* f :
       {"agent.exe", "bridge.ocx", "install.log", "data\\agent.dic", "data\\script.htm"})
    EXPECT_FALSE(Exists(target + "\\" + f)) << f;
  EXPECT_FALSE(Exists(ShellFolder(CSIDL_DESKTOPDIRECTORY) + "\\Brivolan.lnk"));
  EXPECT_FALSE(Exists(ShellFolder(CSIDL_PROGRAMS) + "\\Brivolan"));
  char run[MAX_PATH] = {};
  DWORD runSize = sizeof run;
  EXPECT_NE(
      ::RegGetValueA(HKEY_CURRENT_USER, kRunKey, "Brivolan", RRF_RT_REG_SZ, nullptr, run, &runSize),
      ERROR_SUCCESS)
      << "the Run value stays: " << run;
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, std::string(kUninstallList) + "\\Brivolan"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, std::string(kMenuExtKey) + "\\&Copy to Brivolan"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kUserBridgeClass));
  const std::vector<std::string> after = OutsideTheInstallation(programs);
  EXPECT_EQ(after, before) << Difference(before, after);

  // What the running uninstaller and the agent's own files leave stays in the folder only.
  for (const char* f : {"uninstall.exe", "agent.ini"}) ::DeleteFileA((target + "\\" + f).c_str());
  ::RemoveDirectoryA((target + "\\data").c_str());
  ::RemoveDirectoryA(target.c_str());
}

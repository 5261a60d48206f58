#ifndef BRIVOLAN_WIN_SETUP_WIN32SETUPPORTS_H_
#define BRIVOLAN_WIN_SETUP_WIN32SETUPPORTS_H_

#include <memory>
#include <string>

#include "core/setup/IAgentWindows.h"
#include "core/setup/SetupPorts.h"
#include "win/base/Handle.h"
#include "win/base/Win.h"
#include "win/files/Win32FileSystem.h"

// HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE through the Reg*W functions. Keys, names and
// strings are UTF-8: the installation's values are paths and fixed ASCII texts.
class TWin32SetupRegistry : public ISetupRegistry {
public:
  bool KeyExists(uint32_t root, const std::string& key) override;
  std::unique_ptr<ISetupRegKey> OpenKey(uint32_t root, const std::string& key, bool write) override;
  std::unique_ptr<ISetupRegKey> CreateKey(uint32_t root, const std::string& key) override;
  bool DeleteKeyTree(uint32_t root, const std::string& key) override;
  bool DeleteEmptyKey(uint32_t root, const std::string& key) override;
};

// Special folders by CSIDL, IShellLinkW saved through IPersistFile, the folder picker,
// all with UTF-8 paths. COM must be initialised on the calling thread.
class TWin32SetupShell : public ISetupShell {
public:
  explicit TWin32SetupShell(HWND owner = nullptr) : owner_(owner) {}
  std::string SpecialFolderPath(int csidl) override;
  void SaveLink(const TShellLink& link, const std::string& linkFile) override;
  std::string BrowseForFolder(const std::string& title, unsigned flags) override;
  std::string ExpandEnvironment(const std::string& s) override;
  bool IsWindowsNT() override;
  std::string NowText() override;

private:
  HWND owner_;
};

// LoadLibrary + DllRegisterServer / DllUnregisterServer; ProgIDFromCLSID.
class TWin32SetupComServer : public ISetupComServer {
public:
  TServerCall Register(const std::string& fileName) override;
  TServerCall Unregister(const std::string& fileName) override;
  bool HasProgID(const TGUID& clsid) override;
};

// A Yes/No message box captioned "Confirm".
class TWin32SetupConfirm : public ISetupConfirm {
public:
  explicit TWin32SetupConfirm(HWND owner = nullptr) : owner_(owner) {}
  bool Confirm(const std::string& text) override;

private:
  HWND owner_;
};

// A progress-bar control.
class TWin32SetupProgress : public ISetupProgress {
public:
  explicit TWin32SetupProgress(HWND bar) : bar_(bar) {}
  void SetRange(int min, int max) override;
  void SetPosition(int position) override;
  void Show() override;

private:
  HWND bar_;
};

// The agent program's main window found by class and caption, WM_SHUTDOWNAGENT posted.
// A program asked to end counts as running until its process has ended, not only its
// window: its files cannot be replaced or deleted before. Sleep answers the messages other
// programs send to the waiting thread, so an ending agent that sends one is not held up.
class TWin32AgentWindows : public IAgentWindows {
public:
  TWindow FindRunningInstance() override;
  void PostShutdown(TWindow w) override;
  uint32_t TickCount() override;
  void Sleep(uint32_t ms) override;

private:
  TKernelHandle ending_;
  TWindow endingWindow_ = 0;
};

// Every port of the real system, for the setup and uninstall windows.
struct TWin32SetupSystem {
  explicit TWin32SetupSystem(HWND owner = nullptr) : Shell(owner), Confirm(owner) {}
  TWin32FileSystem Files;
  TWin32SetupRegistry Registry;
  TWin32SetupShell Shell;
  TWin32SetupComServer Com;
  TWin32SetupConfirm Confirm;
  TSetupPorts Ports() { return TSetupPorts{&Files, &Registry, &Shell, &Com, &Confirm}; }
};

#endif  // BRIVOLAN_WIN_SETUP_WIN32SETUPPORTS_H_

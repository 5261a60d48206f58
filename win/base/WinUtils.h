#ifndef BRIVOLAN_WIN_BASE_WINUTILS_H_
#define BRIVOLAN_WIN_BASE_WINUTILS_H_

#include <functional>
#include <string>

#include "core/base/Folders.h"
#include "core/base/PortScope.h"
#include "win/base/Win.h"

// The agent program's main window class and caption: how other processes find it.
inline constexpr char kMainAgentFormClass[] = "TMainAgentForm";
inline constexpr char kMainAgentFormCaption[] = "Brivolan";
// Makes a running agent program unload and end.
inline constexpr UINT WM_SHUTDOWNAGENT = WM_USER + 288;

// Full path of the running executable (no MAX_PATH limit), in UTF-8 as every path.
std::string GetModuleFileNameText(HMODULE module = nullptr);
// The folder of the running executable with its trailing delimiter.
std::string GetAppDir();
// The running executable's folder and its data folder, as the roots hand them down.
TFolders GetProgramFolders();
// The base services of every program, installed into its root's scope: the system's
// code page, version information of the running executable and the date-time formats. The other
// areas install their own ports (file system, settings, print, store, speech, conversation), each
// through its own Install function.
void InstallWin32BaseServices(TPortScope& scope);

// The main window of a running agent program, or null.
HWND FindRunningInstance();

// Makes W the foreground window despite the foreground lock; true when it is afterwards.
bool ForceForegroundWindow(HWND w);

// The application's help file and the viewer that shows its contents (the HTML Help
// viewer installs itself); ShowHelp falls back to the product's help page in the browser.
std::string& ApplicationHelpFile();
void SetHelpContentsHandler(std::function<void(const std::string& helpFile)> handler);
void ShowHelp();

// The text of a system error code as FormatMessage gives it, its line break included;
// empty when the system has none.
std::string SystemErrorText(DWORD code);
// The same without the trailing line break.
std::string SystemErrorMessage(DWORD code);

#endif  // BRIVOLAN_WIN_BASE_WINUTILS_H_

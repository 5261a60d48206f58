#ifndef BRIVOLAN_WIN_BASE_WINUTILS_H_
#define BRIVOLAN_WIN_BASE_WINUTILS_H_

#include <functional>
#include <string>

#include "win/base/Win.h"

// The agent program's main window class and caption: how other processes find it.
inline constexpr char kMainAgentFormClass[] = "TMainAgentForm";
inline constexpr char kMainAgentFormCaption[] = "Brivolan";
// Makes a running agent program unload and end.
inline constexpr UINT WM_SHUTDOWNAGENT = WM_USER + 288;

// Full path of the running executable (no MAX_PATH limit).
std::string GetModuleFileNameText(HMODULE module = nullptr);
// The folder of the running executable with its trailing delimiter.
std::string GetAppDir();
// Sets AppDir/DataDir and the system's code page, file system, date-time formats,
// settings ports (agent.ini, registry), default printer and file dialog, and version
// information.
// The programs' entries call it first.
void InitWin32Services();

// The main window of a running agent program, or null.
HWND FindRunningInstance();

// Makes W the foreground window despite the foreground lock; true when it is afterwards.
bool ForceForegroundWindow(HWND w);

// The application's help file and the viewer that shows its contents (the HTML Help
// viewer installs itself); ShowHelp falls back to the product's help page in the browser.
std::string& ApplicationHelpFile();
void SetHelpContentsHandler(std::function<void(const std::string& helpFile)> handler);
void ShowHelp();

// The text of a system error code (FormatMessage), without the trailing line break.
std::string SystemErrorMessage(DWORD code);

#endif  // BRIVOLAN_WIN_BASE_WINUTILS_H_

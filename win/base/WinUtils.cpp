/*
 * Gathers process-wide helpers for the Win32 programs: the running executable's path, installing
 * the base services into a port scope, finding and raising the agent's main window, showing help,
 * and system error texts. The help file and the help viewer live in two function-local statics
 * that callers set and ShowHelp reads.
 */
#include "win/base/WinUtils.h"

#include <memory>
#include <vector>

#include "core/base/CodePage.h"
#include "core/base/DateTime.h"
#include "core/base/Folders.h"
#include "core/base/IDateTimeFormat.h"
#include "core/base/Utils.h"
#include "core/base/VerInfo.h"
#include "win/base/Handle.h"
#include "win/base/WidePaths.h"
#include "win/base/WideText.h"
#include "win/base/Win32CodePage.h"
#include "win/base/Win32DateTimeFormat.h"
#include "win/base/Win32VerInfo.h"

std::string GetModuleFileNameText(HMODULE module) {
  std::vector<wchar_t> buf(MAX_PATH);
  for (;;) {
    // A path that does not fit is truncated, and the call returns the buffer size. A result equal
    // to the size therefore doubles the buffer (260, 520, …) and tries again; 0 means failure.
    DWORD n = ::GetModuleFileNameW(module, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return {};
    if (n < buf.size()) return WideToUtf8(std::wstring_view(buf.data(), n));
    buf.resize(buf.size() * 2);
  }
}

std::string GetAppDir() { return ExtractFilePath(GetModuleFileNameText()); }

TFolders GetProgramFolders() { return ProgramFolders(GetModuleFileNameText()); }

void InstallWin32BaseServices(TPortScope& scope) {
  scope.Install(&SetCodePage, std::make_shared<TWin32CodePage>());
  // The factory reads the module path on each call, so every version-info object it makes reads
  // the running executable.
  scope.Install(&SetVerInfoFactory, [] {
    return std::shared_ptr<IVerInfo>(std::make_shared<TWin32VerInfo>(GetModuleFileNameText()));
  });
  scope.Install(&SetDateTimeFormat, std::make_shared<TWin32DateTimeFormat>());
}

HWND FindRunningInstance() { return ::FindWindowA(kMainAgentFormClass, kMainAgentFormCaption); }

namespace {
bool SupportsForegroundLock() {
  OSVERSIONINFOA vi{};
  vi.dwOSVersionInfoSize = sizeof vi;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  // If the version cannot be read, the foreground lock is assumed to be present.
  if (!::GetVersionExA(&vi)) return true;
#pragma GCC diagnostic pop
  // NT version 5 or later, or a non-NT version after 4.0, counts as having the lock. NT 4.0 gives
  // false and takes the plain path.
  if (vi.dwPlatformId == VER_PLATFORM_WIN32_NT) return vi.dwMajorVersion >= 5;
  return vi.dwMajorVersion > 4 || (vi.dwMajorVersion == 4 && vi.dwMinorVersion > 0);
}
void BringToFront(HWND w) {
  ::BringWindowToTop(w);
  ::SetForegroundWindow(w);
}
}  // namespace

bool ForceForegroundWindow(HWND w) {
  if (::IsIconic(w)) ::ShowWindow(w, SW_RESTORE);
  if (::GetForegroundWindow() == w) return true;
  if (!SupportsForegroundLock()) {
    BringToFront(w);
    return ::GetForegroundWindow() == w;
  }
  // Attaching this window's thread input to the foreground thread's input lets the raise below
  // pass while the two threads share input.
  DWORD foregroundThread = ::GetWindowThreadProcessId(::GetForegroundWindow(), nullptr);
  DWORD thisThread = ::GetWindowThreadProcessId(w, nullptr);
  bool front = false;
  if (::AttachThreadInput(thisThread, foregroundThread, TRUE)) {
    BringToFront(w);
    ::AttachThreadInput(thisThread, foregroundThread, FALSE);
    front = ::GetForegroundWindow() == w;
  }
  // As a last resort, the lock timeout is set to zero, the window is raised, and the saved timeout
  // is put back.
  if (!front) {
    DWORD timeout = 0;
    ::SystemParametersInfoA(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0);
    ::SystemParametersInfoA(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, SPIF_SENDCHANGE);
    BringToFront(w);
    ::SystemParametersInfoA(SPI_SETFOREGROUNDLOCKTIMEOUT, 0,
                            reinterpret_cast<void*>(static_cast<uintptr_t>(timeout)),
                            SPIF_SENDCHANGE);
  }
  return ::GetForegroundWindow() == w;
}

namespace {
// A function-local static, so the handler exists before anything sets it; an empty function means
// no viewer is installed.
std::function<void(const std::string&)>& HelpHandler() {
  static std::function<void(const std::string&)> handler;
  return handler;
}
}  // namespace

std::string& ApplicationHelpFile() {
  static std::string file;
  return file;
}

void SetHelpContentsHandler(std::function<void(const std::string&)> handler) {
  HelpHandler() = std::move(handler);
}

void ShowHelp() {
  const std::string& file = ApplicationHelpFile();
  // The handler runs only when the help file exists. If no handler is set, nothing is shown and
  // the browser fallback is not tried either.
  if (!file.empty() && PathAttributes(file) != INVALID_FILE_ATTRIBUTES) {
    if (HelpHandler()) HelpHandler()(file);
    return;
  }
  // Otherwise the default browser opens the product homepage from the version info with
  // "/help.jsp" appended.
  std::string url = CreateVerInfo()->ProductHomepage() + "/help.jsp";
  ::ShellExecuteA(nullptr, nullptr, url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

std::string SystemErrorText(DWORD code) {
  TLocalMem<char*> text;
  DWORD n = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(text.Put()), 0, nullptr);
  // TLocalMem owns the buffer FormatMessage allocated. n counts the characters written, not the
  // terminator.
  return n && text ? std::string(text.Get(), n) : std::string();
}

std::string SystemErrorMessage(DWORD code) {
  std::string r = SystemErrorText(code);
  while (!r.empty() && (r.back() == '\n' || r.back() == '\r' || r.back() == ' ')) r.pop_back();
  return r;
}

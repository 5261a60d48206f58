/*
 * Loads the system HTML Help library once, by its full system-folder path, and keeps its HtmlHelpW
 * entry, the library handle and the owner window in one function-local static state that every
 * static method of THtmlHelpViewer shares. Initialize must succeed before ShowTableOfContents
 * shows anything. On success Initialize registers ShowTableOfContents as the help-contents
 * handler. Finalize asks the entry to close its windows but keeps the library loaded.
 */
#include "win/help/HtmlHelpViewer.h"

#include <vector>

#include "win/base/Handle.h"
#include "win/base/WidePaths.h"
#include "win/base/WideText.h"
#include "win/base/WinUtils.h"

namespace {
using THtmlHelpW = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);
constexpr UINT kDisplayToc = 1;
constexpr UINT kCloseAll = 18;

struct TState {
  HMODULE library = nullptr;
  THtmlHelpW entry = nullptr;
  HWND owner = nullptr;
};
TState& State() {
  static TState state;
  return state;
}
}  // namespace

std::string SystemHtmlHelpPath() {
  // A null buffer of size zero returns the length needed, including the terminator. Zero means
  // failure: the path comes back empty and Initialize reports the library missing.
  UINT n = ::GetSystemDirectoryW(nullptr, 0);
  if (n == 0) return {};
  std::vector<wchar_t> buf(n + 1);
  // The second call returns the length without the terminator, so the view holds no trailing null.
  n = ::GetSystemDirectoryW(buf.data(), static_cast<UINT>(buf.size()));
  std::string dir = WideToUtf8(std::wstring_view(buf.data(), n));
  // A folder without a trailing backslash gets one before the file name.
  if (!dir.empty() && dir.back() != '\\') dir += '\\';
  return dir + "hhctrl.ocx";
}

void THtmlHelpViewer::SetOwner(HWND owner) { State().owner = owner; }

bool THtmlHelpViewer::Initialize(TWarn warn) {
  TState& s = State();
  // Already initialized: there is no second load and no second warning.
  if (s.entry) return true;
  std::string path = SystemHtmlHelpPath();
  // The library's own imports are looked up from its folder first.
  TModule lib(path.empty() ? nullptr
                           : ::LoadLibraryExW(Utf8ToWide(path).c_str(), nullptr,
                                              LOAD_WITH_ALTERED_SEARCH_PATH));
  THtmlHelpW entry = lib ? reinterpret_cast<THtmlHelpW>(
                               reinterpret_cast<void*>(::GetProcAddress(lib.Get(), "HtmlHelpW")))
                         : nullptr;
  if (!entry) {
    if (warn)
      warn(kHtmlHelpMissingText, kHtmlHelpMissingCaption);
    else
      ::MessageBoxA(nullptr, kHtmlHelpMissingText, kHtmlHelpMissingCaption, MB_OK | MB_ICONWARNING);
    return false;
  }
  // The state takes the library only once its entry point has been found.
  s.library = lib.Release();
  s.entry = entry;
  SetHelpContentsHandler([](const std::string& file) { ShowTableOfContents(file); });
  return true;
}

void THtmlHelpViewer::Finalize() {
  // The library stays loaded: it goes with the process.
  if (State().entry) State().entry(nullptr, nullptr, kCloseAll, 0);
}

HMODULE THtmlHelpViewer::Library() { return State().library; }

bool THtmlHelpViewer::ShowTableOfContents(const std::string& helpFile) {
  TState& s = State();
  if (!s.entry || helpFile.empty() || PathAttributes(helpFile) == INVALID_FILE_ATTRIBUTES)
    return false;
  s.entry(s.owner, Utf8ToWide(helpFile).c_str(), kDisplayToc, 0);
  return true;
}

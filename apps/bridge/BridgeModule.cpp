/*
 * Finds the bridge DLL's own file and compares paths the way Windows names files. BridgeModulePath
 * asks for the module at __ImageBase, the image this code is linked into, so it names the DLL and
 * not the host process. ShippedPagePath builds the installed page's path from that folder.
 * SamePath resolves both sides to their full, long form and then compares them ordinally without
 * regard to case.
 */
#include "apps/bridge/BridgeModule.h"

#include "win/base/Win.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {
// A path in the form the system resolves it to: full, and long where the file exists.
std::wstring Resolved(const std::wstring& path) {
  if (path.empty()) return {};
  std::wstring full(MAX_PATH, L'\0');
  // GetFullPathNameW returns the length written, without the terminator, when the buffer fits, and
  // otherwise the size it needs, terminator included; so the loop grows to that size and asks
  // again. Example: a 300-character result first returns 301 for the 260-character buffer, and the
  // second call returns 300.
  for (;;) {
    DWORD n =
        ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (n == 0) return {};
    if (n < full.size()) {
      full.resize(n);
      break;
    }
    full.resize(n);
  }
  std::wstring longer(full.size() + MAX_PATH, L'\0');
  DWORD n = ::GetLongPathNameW(full.c_str(), longer.data(), static_cast<DWORD>(longer.size()));
  // A failure, for instance for a file that does not exist, or a buffer still too small keeps the
  // full name as it is.
  if (n == 0 || n >= longer.size()) return full;
  longer.resize(n);
  return longer;
}
}  // namespace

std::wstring BridgeModulePath() {
  std::wstring path(MAX_PATH, L'\0');
  // GetModuleFileNameW truncates and returns the buffer size when the buffer is too short, so n
  // equal to the size means grow: 260, then 520, then 1040, until the name fits.
  for (;;) {
    DWORD n = ::GetModuleFileNameW(reinterpret_cast<HMODULE>(&__ImageBase), path.data(),
                                   static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring ShippedPagePath() {
  std::wstring module = BridgeModulePath();
  size_t slash = module.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return {};
  return module.substr(0, slash + 1) + L"data\\script.htm";
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
  std::wstring ra = Resolved(a), rb = Resolved(b);
  // A side that cannot be resolved makes the paths unequal, so two empty or bad paths never match.
  if (ra.empty() || rb.empty()) return false;
  return ::CompareStringOrdinal(ra.c_str(), static_cast<int>(ra.size()), rb.c_str(),
                                static_cast<int>(rb.size()), TRUE) == CSTR_EQUAL;
}

/*
 * Lets callers pass and receive UTF-8 paths while every query goes to a W function: paths become
 * UTF-16 through Utf8ToWide on the way in and UTF-8 through WideToUtf8 on the way out. Failures
 * come back as an empty result, or for FullPathName as the input path unchanged.
 */
#include "win/base/WidePaths.h"

#include "win/base/Handle.h"
#include "win/base/WideText.h"

DWORD PathAttributes(const std::string& path) {
  return ::GetFileAttributesW(Utf8ToWide(path).c_str());
}

bool IsExistingFile(const std::string& path) {
  const DWORD a = PathAttributes(path);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsExistingFolder(const std::string& path) {
  const DWORD a = PathAttributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<TFoundFile> FindFiles(const std::string& pattern) {
  std::vector<TFoundFile> found;
  WIN32_FIND_DATAW fd{};
  TFindHandle h(::FindFirstFileW(Utf8ToWide(pattern).c_str(), &fd));
  // An empty vector comes back when the search cannot start, for example when the pattern matches
  // nothing.
  if (!h) return found;
  do {
    std::wstring_view name = fd.cFileName;
    if (name == L"." || name == L"..") continue;
    // The size joins the two 32-bit halves, so high 1 and low 5 give 4294967301 bytes.
    found.push_back({WideToUtf8(name), fd.dwFileAttributes,
                     (uint64_t(fd.nFileSizeHigh) << 32) | fd.nFileSizeLow});
  } while (::FindNextFileW(h.Get(), &fd));
  return found;
}

std::string FullPathName(const std::string& path) {
  const std::wstring w = Utf8ToWide(path);
  // The first call, with no buffer, returns the length needed including the terminator. The second
  // returns the length written without it, so a result not below the buffer size means the answer
  // grew between the calls, and the input is kept.
  DWORD n = ::GetFullPathNameW(w.c_str(), 0, nullptr, nullptr);
  if (n == 0) return path;
  std::wstring full(n, L'\0');
  n = ::GetFullPathNameW(w.c_str(), n, full.data(), nullptr);
  if (n == 0 || n >= full.size()) return path;
  full.resize(n);
  return WideToUtf8(full);
}

std::string ShellFolderPath(int csidl) {
  wchar_t path[MAX_PATH] = {};  // the size the call demands
  if (FAILED(::SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
  return WideToUtf8(path);
}

std::string KnownFolderPath(REFKNOWNFOLDERID id, DWORD flags) {
  TCoTaskMem<PWSTR> path;
  if (FAILED(::SHGetKnownFolderPath(id, flags, nullptr, path.Put())) || !path) return {};
  return WideToUtf8(path.Get());
}

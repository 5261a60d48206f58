#include "win/base/WidePaths.h"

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
  HANDLE h = ::FindFirstFileW(Utf8ToWide(pattern).c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return found;
  do {
    std::wstring_view name = fd.cFileName;
    if (name == L"." || name == L"..") continue;
    found.push_back({WideToUtf8(name), fd.dwFileAttributes});
  } while (::FindNextFileW(h, &fd));
  ::FindClose(h);
  return found;
}

std::string FullPathName(const std::string& path) {
  const std::wstring w = Utf8ToWide(path);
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
  PWSTR path = nullptr;
  std::string r;
  if (SUCCEEDED(::SHGetKnownFolderPath(id, flags, nullptr, &path)) && path) r = WideToUtf8(path);
  ::CoTaskMemFree(path);
  return r;
}

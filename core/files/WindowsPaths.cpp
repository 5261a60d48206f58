/*
 * Pure string functions for Windows paths: splitting off a drive or UNC share, an extension or a
 * parent folder, normalizing delimiters and dot segments, testing containment without case, and
 * judging whether a name is plain rather than a device. Normalize relies on FileDrive to know how
 * much of a path is root, IsPlainName relies on IsDeviceName, and IsRelativeFolder applies
 * IsPlainName to each segment.
 */
#include "core/files/WindowsPaths.h"

#include <cassert>
#include <vector>

#include "core/base/CodePage.h"
#include "core/base/Utf8.h"

namespace {
bool IsDelimiter(char c) { return c == '\\' || c == '/'; }
}  // namespace

std::string ExtractParentDir(std::string_view dir) {
  assert(!dir.empty());
  std::string_view s = dir;
  if (!s.empty() && IsDelimiter(s.back())) s.remove_suffix(1);
  size_t p = s.find_last_of("\\/");
  if (p == std::string_view::npos) return std::string(dir);
  return std::string(dir.substr(0, p + 1));
}

namespace windows_path {

// Any second character ':' counts as a drive. For a UNC path both the server and share names must
// be non-empty: \\server\share\x gives \\server\share, while \\\x or \\srv\\x give empty.
std::string FileDrive(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') return std::string(path.substr(0, 2));
  if (path.size() >= 2 && IsDelimiter(path[0]) && IsDelimiter(path[1])) {
    size_t server = path.find_first_of("\\/", 2);
    if (server == std::string_view::npos || server == 2) return {};
    size_t share = path.find_first_of("\\/", server + 1);
    if (share == server + 1) return {};
    return std::string(path.substr(0, share == std::string_view::npos ? path.size() : share));
  }
  return {};
}

// The last dot, delimiter or colon decides: a.tar.gz gives .gz, but a.b\c and C:x give nothing,
// because a delimiter or colon comes after any dot.
std::string FileExt(std::string_view path) {
  size_t p = path.find_last_of(".\\/:");
  if (p == std::string_view::npos || path[p] != '.') return {};
  return std::string(path.substr(p));
}

// Example: C:/a/./b/../c/ becomes C:\a\c\. The root is split off first, so a .. that would climb
// past it is dropped (C:\..\x gives C:\x). A UNC root always gets its delimiter back, whereas a
// drive letter gets one only when the rest began with one, which keeps C:a drive-relative.
std::string Normalize(std::string_view path) {
  std::string s(path);
  for (char& c : s)
    if (c == '/') c = '\\';
  std::string root = FileDrive(s);
  std::string_view rest = std::string_view(s).substr(root.size());
  bool rooted = !rest.empty() && rest.front() == '\\';
  bool trailing = !rest.empty() && rest.back() == '\\';
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i <= rest.size()) {
    size_t j = rest.find('\\', i);
    if (j == std::string_view::npos) j = rest.size();
    std::string_view part = rest.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (part == ".") {
    } else if (!part.empty()) {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string r = root;
  if (rooted || (!root.empty() && root.size() > 2)) r += '\\';
  for (size_t k = 0; k < parts.size(); ++k) {
    if (k) r += '\\';
    r += parts[k];
  }
  if (trailing && !parts.empty()) r += '\\';
  return r;
}

// Both sides end in a delimiter before the prefix test, so C:\ab is not taken as inside C:\a,
// while C:\a itself is.
bool IsInside(std::string_view path, std::string_view folder) {
  std::string p = FoldPathCase(path), f = FoldPathCase(folder);
  if (p.empty() || p.back() != '\\') p += '\\';
  if (f.empty() || f.back() != '\\') f += '\\';
  return p.compare(0, f.size(), f) == 0;
}

bool IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char ch : name) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 32) return false;
    switch (c) {
      case '\\':
      case '/':
      case ':':
      case '*':
      case '?':
      case '"':
      case '<':
      case '>':
      case '|':
        return false;
    }
  }
  if (name.back() == '.' || name.back() == ' ') return false;
  return !IsDeviceName(name);
}

bool IsDeviceName(std::string_view name) {
  // Only the part before the first dot counts, with trailing blanks cut, so "Con .txt" is a device
  // just as CON is.
  std::string base = AsciiLowerCase(name.substr(0, name.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  static const char* const kDevices[] = {"con", "prn", "aux", "nul", "conin$", "conout$"};
  for (const char* d : kDevices)
    if (base == d) return true;
  // COM1..COM9 and LPT1..LPT9, also with the superscript digits 1, 2 and 3, in the code
  // page or in UTF-8 (a name from the file system).
  auto deviceDigit = [](unsigned char c) {
    return (c >= '0' && c <= '9') || c == 0xB9 || c == 0xB2 || c == 0xB3;
  };
  const bool device = base.starts_with("com") || base.starts_with("lpt");
  if (device && base.size() == 4 && deviceDigit(static_cast<unsigned char>(base[3]))) return true;
  return device && base.size() == 5 && base[3] == '\xC2' &&
         deviceDigit(static_cast<unsigned char>(base[4]));
}

bool IsRelativeFolder(std::string_view path) {
  // Every segment between delimiters must be a plain name, so a doubled delimiter (an empty
  // segment), . or .. makes the folder fail.
  if (path.empty() || path == ".\\") return true;
  if (!path.starts_with(".\\") || path.back() != '\\') return false;
  std::string_view rest = path.substr(2);
  size_t i = 0;
  while (i < rest.size()) {
    size_t j = rest.find('\\', i);
    if (!IsPlainName(rest.substr(i, j - i))) return false;
    i = j + 1;
  }
  return true;
}

}  // namespace windows_path

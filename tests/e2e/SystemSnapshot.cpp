/*
 * Flattens a registry key or a folder into one-line entries and reports the lines one snapshot has
 * that another lacks. RegistryTree and FolderTree walk depth first through AddKey and AddFolder,
 * then sort the result. Difference needs that sorting, since std::set_difference expects both
 * inputs in the same order.
 */
#include "e2e/SystemSnapshot.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/base/CodePage.h"
#include "win/base/WidePaths.h"

namespace {
// Each key gives a "key|" line and one "key|name=value" line per value. A key that cannot be
// opened adds nothing, and none of its subkeys are walked either.
void AddKey(HKEY root, const std::string& key, std::vector<std::string>& out) {
  HKEY h = nullptr;
  if (::RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return;
  out.push_back(key + "|");
  std::vector<std::string> subs;
  for (DWORD i = 0;; ++i) {
    char name[16384];
    DWORD nameLen = sizeof name;
    BYTE data[4096];
    DWORD dataLen = sizeof data, type = 0;
    LONG rc = ::RegEnumValueA(h, i, name, &nameLen, nullptr, &type, data, &dataLen);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    // Strings stop at the first NUL or at the end of the data. Data over 4096 bytes shows as
    // "<long>", and other types as "<type:length>", so a four-byte REG_DWORD becomes "<4:4>".
    std::string value = rc == ERROR_MORE_DATA ? "<long>"
                        : type == REG_SZ || type == REG_EXPAND_SZ
                            ? std::string(reinterpret_cast<char*>(data),
                                          strnlen(reinterpret_cast<char*>(data), dataLen))
                            : "<" + std::to_string(type) + ":" + std::to_string(dataLen) + ">";
    out.push_back(key + "|" + std::string(name, nameLen) + "=" + value);
  }
  // Subkey names are gathered first and walked only after the handle is closed, so just one key is
  // open at any step of the recursion.
  for (DWORD i = 0;; ++i) {
    char name[256];
    DWORD nameLen = sizeof name;
    if (::RegEnumKeyExA(h, i, name, &nameLen, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    subs.emplace_back(name, nameLen);
  }
  ::RegCloseKey(h);
  for (const std::string& s : subs) AddKey(root, key + "\\" + s, out);
}

void AddFolder(const std::string& dir, const std::string& rel, const std::string& skip,
               std::vector<std::string>& out) {
  for (const TFoundFile& f : FindFiles(dir + "\\*")) {
    const std::string& n = f.Name;
    std::string r = rel.empty() ? n : rel + "\\" + n;
    // The skipped path is relative to dir and compared without case; a skipped folder's contents
    // are left out too.
    if (!skip.empty() && AsciiLowerCase(r) == AsciiLowerCase(skip)) continue;
    // Folder lines end in a backslash and file lines carry the size, as "sub\a.txt 120".
    if (f.Attributes & FILE_ATTRIBUTE_DIRECTORY) {
      out.push_back(r + "\\");
      AddFolder(dir + "\\" + n, r, skip, out);
    } else {
      out.push_back(r + " " + std::to_string(f.Size));
    }
  }
}
}  // namespace

std::vector<std::string> RegistryTree(HKEY root, const std::string& key) {
  std::vector<std::string> out;
  AddKey(root, key, out);
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> FolderTree(const std::string& dir, const std::string& skip) {
  std::vector<std::string> out;
  AddFolder(dir, "", skip, out);
  std::sort(out.begin(), out.end());
  return out;
}

// Lines only in after come first, marked "+ ", then lines only in before, marked "- "; equal
// snapshots give an empty string.
std::string Difference(const std::vector<std::string>& before,
                       const std::vector<std::string>& after) {
  std::vector<std::string> added, removed;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                      std::back_inserter(added));
  std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
                      std::back_inserter(removed));
  std::string out;
  for (const std::string& s : added) out += "+ " + s + "\n";
  for (const std::string& s : removed) out += "- " + s + "\n";
  return out;
}

/*
 * Reads an executable's version resource into memory on every call and answers either the fixed
 * version numbers or one string value. The core parses the resource and builds the query path;
 * VerQueryValueW looks the value up.
 */
#include "win/base/Win32VerInfo.h"

#include <cstring>
#include <vector>

#include "win/base/WideText.h"
#include "win/base/Win.h"

namespace {
bool ReadVersionBytes(const std::string& file, std::vector<char>& out) {
  DWORD handle = 0;
  const std::wstring name = Utf8ToWide(file);
  DWORD size = ::GetFileVersionInfoSizeW(name.c_str(), &handle);
  // A size of zero means the file has no version resource or cannot be read, so nothing is
  // queried.
  if (size == 0) return false;
  out.assign(size, 0);
  return ::GetFileVersionInfoW(name.c_str(), 0, size, out.data()) != FALSE;
}
}  // namespace

TFixedFileInfo TWin32VerInfo::FixedFileInfo() {
  std::vector<char> bytes;
  if (!ReadVersionBytes(fileName_, bytes)) return {};
  return ParseVersionResource(bytes.data(), bytes.size()).Fixed;
}

std::string TWin32VerInfo::GetValue(const std::string& key) {
  std::vector<char> bytes;
  if (!ReadVersionBytes(fileName_, bytes)) return {};
  TVerResourceInfo info = ParseVersionResource(bytes.data(), bytes.size());
  std::string path = VersionValuePath(info, key);
  wchar_t* value = nullptr;
  UINT length = 0;
  // VerQueryValueW points value into bytes itself rather than copying it out, so bytes must stay
  // alive until the conversion below.
  if (!::VerQueryValueW(bytes.data(), CodePageToWide(path).c_str(),
                        reinterpret_cast<void**>(&value), &length) ||
      !value)
    return {};
  // The value lies inside the buffer; never read past it even without a terminator.
  size_t room = static_cast<size_t>(bytes.data() + bytes.size() - reinterpret_cast<char*>(value)) /
                sizeof(wchar_t);
  // room counts the wide characters from the value to the end of the buffer, so 40 bytes left give
  // 20, and wcsnlen stops there at the latest.
  return WideToCodePage(std::wstring_view(value, wcsnlen(value, room)));
}

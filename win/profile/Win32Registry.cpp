/*
 * Reads, writes and deletes string values under HKEY_CURRENT_USER. Each call opens the key anew
 * with only the access it needs and never creates it. Names and data are UTF-8 outside and wide
 * text inside. InstallWin32SettingsPorts puts this registry, the ini file factory and appDir into
 * the launcher settings ports while a port scope lasts.
 */
#include "win/profile/Win32Registry.h"

#include <vector>

#include "core/profile/LauncherConfig.h"
#include "win/base/Handle.h"
#include "win/base/WideText.h"
#include "win/base/Win.h"
#include "win/profile/Win32IniFile.h"

namespace {
// Any failure to open, a missing key included, yields an empty TRegKey rather than an error.
TRegKey OpenUserKey(const std::string& key, REGSAM access) {
  HKEY h = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, Utf8ToWide(key).c_str(), 0, access, &h) != ERROR_SUCCESS)
    return {};
  return TRegKey(h);
}
}  // namespace

bool TWin32Registry::KeyExists(const std::string& key) const {
  return OpenUserKey(key, KEY_READ).Valid();
}

std::string TWin32Registry::ReadString(const std::string& key, const std::string& name) const {
  TRegKey k = OpenUserKey(key, KEY_READ);
  if (!k) throw ERegistryException("Failed to get data for '" + name + "'");
  const std::wstring wideName = Utf8ToWide(name);
  DWORD type = 0, size = 0;
  LONG rc = ::RegQueryValueExW(k.Get(), wideName.c_str(), nullptr, &type, nullptr, &size);
  // A missing value reads as an empty string, whereas a missing key has already thrown above.
  if (rc == ERROR_FILE_NOT_FOUND) return {};
  if (rc != ERROR_SUCCESS) throw ERegistryException("Failed to get data for '" + name + "'");
  if (type != REG_SZ && type != REG_EXPAND_SZ)
    throw ERegistryException("Invalid data type for '" + name + "'");
  // The value may change between the two calls; ask again until it fits.
  std::vector<wchar_t> buf(size / sizeof(wchar_t) + 1);
  for (;;) {
    // n counts bytes: the buffer's size on the way in, and the bytes written on the way out.
    DWORD n = static_cast<DWORD>(buf.size() * sizeof(wchar_t));
    rc = ::RegQueryValueExW(k.Get(), wideName.c_str(), nullptr, &type,
                            reinterpret_cast<BYTE*>(buf.data()), &n);
    if (rc == ERROR_MORE_DATA) {
      buf.resize(buf.size() * 2);
      continue;
    }
    if (rc != ERROR_SUCCESS) throw ERegistryException("Failed to get data for '" + name + "'");
    // Stored data may lack a terminator or carry several, so the length is capped at the buffer
    // and trailing zeros are stripped below.
    std::wstring s(buf.data(), std::min<size_t>(n / sizeof(wchar_t), buf.size()));
    while (!s.empty() && s.back() == L'\0') s.pop_back();
    return WideToUtf8(s);
  }
}

void TWin32Registry::WriteString(const std::string& key, const std::string& name,
                                 const std::string& data) {
  TRegKey k = OpenUserKey(key, KEY_SET_VALUE);
  const std::wstring value = Utf8ToWide(data);
  // The size given counts the terminating zero along with the characters.
  if (!k ||
      ::RegSetValueExW(k.Get(), Utf8ToWide(name).c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS)
    throw ERegistryException("Failed to set data for '" + name + "'");
}

bool TWin32Registry::DeleteValue(const std::string& key, const std::string& name) {
  TRegKey k = OpenUserKey(key, KEY_SET_VALUE);
  // False covers both a key that cannot be opened and a value that is not there.
  return k && ::RegDeleteValueW(k.Get(), Utf8ToWide(name).c_str()) == ERROR_SUCCESS;
}

void InstallWin32SettingsPorts(TPortScope& scope, const std::string& appDir) {
  scope.Install(
      &SetLauncherConfigPorts,
      TLauncherConfigPorts{&TWin32IniFile::Create, std::make_shared<TWin32Registry>(), appDir});
}

#include "win/profile/Win32Registry.h"

#include <vector>

#include "win/base/Win.h"
#include "core/profile/LauncherConfig.h"
#include "win/base/Handle.h"
#include "win/profile/Win32IniFile.h"

namespace {
TRegKey OpenUserKey(const std::string& key, REGSAM access) {
  HKEY h = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, access, &h) != ERROR_SUCCESS) return {};
  return TRegKey(h);
}
}  // namespace

bool TWin32Registry::KeyExists(const std::string& key) const {
  return OpenUserKey(key, KEY_READ).Valid();
}

std::string TWin32Registry::ReadString(const std::string& key, const std::string& name) const {
  TRegKey k = OpenUserKey(key, KEY_READ);
  if (!k) throw ERegistryException("Failed to get data for '" + name + "'");
  DWORD type = 0, size = 0;
  LONG rc = ::RegQueryValueExA(k.Get(), name.c_str(), nullptr, &type, nullptr, &size);
  if (rc == ERROR_FILE_NOT_FOUND) return {};
  if (rc != ERROR_SUCCESS) throw ERegistryException("Failed to get data for '" + name + "'");
  if (type != REG_SZ && type != REG_EXPAND_SZ)
    throw ERegistryException("Invalid data type for '" + name + "'");
  // The value may change between the two calls; ask again until it fits.
  std::vector<BYTE> buf(size + 1);
  for (;;) {
    DWORD n = static_cast<DWORD>(buf.size());
    rc = ::RegQueryValueExA(k.Get(), name.c_str(), nullptr, &type, buf.data(), &n);
    if (rc == ERROR_MORE_DATA) {
      buf.resize(buf.size() * 2);
      continue;
    }
    if (rc != ERROR_SUCCESS) throw ERegistryException("Failed to get data for '" + name + "'");
    std::string s(reinterpret_cast<const char*>(buf.data()), n);
    while (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
  }
}

void TWin32Registry::WriteString(const std::string& key, const std::string& name,
                                 const std::string& data) {
  TRegKey k = OpenUserKey(key, KEY_SET_VALUE);
  if (!k ||
      ::RegSetValueExA(k.Get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                       static_cast<DWORD>(data.size() + 1)) != ERROR_SUCCESS)
    throw ERegistryException("Failed to set data for '" + name + "'");
}

bool TWin32Registry::DeleteValue(const std::string& key, const std::string& name) {
  TRegKey k = OpenUserKey(key, KEY_SET_VALUE);
  return k && ::RegDeleteValueA(k.Get(), name.c_str()) == ERROR_SUCCESS;
}

void InstallWin32SettingsPorts(TPortScope& scope) {
  scope.Install(&SetLauncherConfigPorts, TLauncherConfigPorts{&TWin32IniFile::Create, std::make_shared<TWin32Registry>()});
}

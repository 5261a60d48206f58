#include "win/base/Handle.h"
#include "win/base/WinUtils.h"
#include "win/setup/Win32SetupPorts.h"

#include "core/base/Exception.h"

namespace {

HKEY RootHandle(uint32_t root) {
  return root == kHKeyLocalMachine ? HKEY_LOCAL_MACHINE : root == kHKeyCurrentUser ? HKEY_CURRENT_USER : nullptr;
}

class TWin32RegKey : public ISetupRegKey {
public:
  explicit TWin32RegKey(TRegKey key) : key_(std::move(key)) {}
  void WriteString(const std::string& name, const std::string& value) override {
    Check(::RegSetValueExA(key_.Get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>(value.size() + 1)));
  }
  void WriteBinary(const std::string& name, const std::vector<uint8_t>& data) override {
    Check(::RegSetValueExA(key_.Get(), name.c_str(), 0, REG_BINARY, data.data(), static_cast<DWORD>(data.size())));
  }
  std::optional<std::string> ReadString(const std::string& name) override {
    DWORD type = 0, size = 0;
    if (::RegQueryValueExA(key_.Get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
      return std::nullopt;
    std::string s(size, '\0');
    if (::RegQueryValueExA(key_.Get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(s.data()), &size) !=
        ERROR_SUCCESS)
      return std::nullopt;
    s.resize(std::min<size_t>(size, s.size()));
    while (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
  }
  bool DeleteValue(const std::string& name) override {
    return ::RegDeleteValueA(key_.Get(), name.c_str()) == ERROR_SUCCESS;
  }

private:
  static void Check(LONG rc) {
    if (rc != ERROR_SUCCESS) throw Exception(SystemErrorMessage(static_cast<DWORD>(rc)));
  }
  TRegKey key_;
};

}  // namespace

bool TWin32SetupRegistry::KeyExists(uint32_t root, const std::string& key) {
  TRegKey h;
  return RootHandle(root) && ::RegOpenKeyExA(RootHandle(root), key.c_str(), 0, KEY_READ, h.Put()) == ERROR_SUCCESS;
}

std::unique_ptr<ISetupRegKey> TWin32SetupRegistry::OpenKey(uint32_t root, const std::string& key, bool write) {
  TRegKey h;
  if (!RootHandle(root) ||
      ::RegOpenKeyExA(RootHandle(root), key.c_str(), 0, write ? KEY_ALL_ACCESS : KEY_READ, h.Put()) != ERROR_SUCCESS)
    return nullptr;
  return std::make_unique<TWin32RegKey>(std::move(h));
}

std::unique_ptr<ISetupRegKey> TWin32SetupRegistry::CreateKey(uint32_t root, const std::string& key) {
  TRegKey h;
  if (!RootHandle(root) || ::RegCreateKeyExA(RootHandle(root), key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                             KEY_ALL_ACCESS, nullptr, h.Put(), nullptr) != ERROR_SUCCESS)
    return nullptr;
  return std::make_unique<TWin32RegKey>(std::move(h));
}

bool TWin32SetupRegistry::DeleteKeyTree(uint32_t root, const std::string& key) {
  if (!RootHandle(root) || key.empty()) return false;
  LONG rc = ::RegDeleteTreeA(RootHandle(root), key.c_str());
  if (rc == ERROR_SUCCESS && KeyExists(root, key)) rc = ::RegDeleteKeyA(RootHandle(root), key.c_str());
  return rc == ERROR_SUCCESS;
}

bool TWin32SetupRegistry::DeleteEmptyKey(uint32_t root, const std::string& key) {
  TRegKey h;
  if (!RootHandle(root) || key.empty() ||
      ::RegOpenKeyExA(RootHandle(root), key.c_str(), 0, KEY_READ, h.Put()) != ERROR_SUCCESS)
    return false;
  DWORD keys = 0, values = 0;
  if (::RegQueryInfoKeyA(h.Get(), nullptr, nullptr, nullptr, &keys, nullptr, nullptr, &values, nullptr, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS ||
      keys != 0 || values != 0)
    return false;
  h.Reset();
  return ::RegDeleteKeyA(RootHandle(root), key.c_str()) == ERROR_SUCCESS;
}

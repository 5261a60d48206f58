/*
 * Gives the setup registry access to two roots through the wide Reg*W calls, with UTF-8 key and
 * value names. OpenKey and CreateKey return a TWin32RegKey that owns the handle, or null for an
 * unknown root or a failed call. Writes through that key throw Exception on error, while reads and
 * deletes report failure as nullopt or false. Both delete helpers refuse an empty key name, so
 * they never delete a root itself.
 */
#include "win/base/Handle.h"
#include "win/base/WideText.h"
#include "win/base/WinUtils.h"
#include "win/setup/Win32SetupPorts.h"

#include "core/base/Exception.h"

namespace {

// Any root value other than the two constants maps to nullptr, and each caller checks for that
// before using it.
HKEY RootHandle(uint32_t root) {
  return root == kHKeyLocalMachine  ? HKEY_LOCAL_MACHINE
         : root == kHKeyCurrentUser ? HKEY_CURRENT_USER
                                    : nullptr;
}

class TWin32RegKey : public ISetupRegKey {
public:
  explicit TWin32RegKey(TRegKey key) : key_(std::move(key)) {}
  void WriteString(const std::string& name, const std::string& value) override {
    const std::wstring data = Utf8ToWide(value);
    // The size counts the terminating null, so a 3-character value is stored as 8 bytes.
    Check(::RegSetValueExW(key_.Get(), Utf8ToWide(name).c_str(), 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(data.c_str()),
                           static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))));
  }
  void WriteBinary(const std::string& name, const std::vector<uint8_t>& data) override {
    Check(::RegSetValueExW(key_.Get(), Utf8ToWide(name).c_str(), 0, REG_BINARY, data.data(),
                           static_cast<DWORD>(data.size())));
  }
  std::optional<std::string> ReadString(const std::string& name) override {
    const std::wstring wideName = Utf8ToWide(name);
    DWORD type = 0, size = 0;
    // The first call passes no buffer and only asks for the type and byte size. Values of any
    // other type, such as REG_DWORD, read as nullopt.
    if (::RegQueryValueExW(key_.Get(), wideName.c_str(), nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
      return std::nullopt;
    // One character beyond the reported size leaves room for a terminator when the stored string
    // lacks one.
    std::wstring s(size / sizeof(wchar_t) + 1, L'\0');
    DWORD bytes = static_cast<DWORD>(s.size() * sizeof(wchar_t));
    if (::RegQueryValueExW(key_.Get(), wideName.c_str(), nullptr, &type,
                           reinterpret_cast<BYTE*>(s.data()), &bytes) != ERROR_SUCCESS)
      return std::nullopt;
    // Trims to the bytes actually returned, then drops trailing nulls, so abc stored as 8 bytes
    // with its null comes back as abc.
    s.resize(std::min<size_t>(bytes / sizeof(wchar_t), s.size()));
    while (!s.empty() && s.back() == L'\0') s.pop_back();
    return WideToUtf8(s);
  }
  bool DeleteValue(const std::string& name) override {
    return ::RegDeleteValueW(key_.Get(), Utf8ToWide(name).c_str()) == ERROR_SUCCESS;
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
  return RootHandle(root) && ::RegOpenKeyExW(RootHandle(root), Utf8ToWide(key).c_str(), 0, KEY_READ,
                                             h.Put()) == ERROR_SUCCESS;
}

std::unique_ptr<ISetupRegKey> TWin32SetupRegistry::OpenKey(uint32_t root, const std::string& key,
                                                           bool write) {
  TRegKey h;
  if (!RootHandle(root) ||
      ::RegOpenKeyExW(RootHandle(root), Utf8ToWide(key).c_str(), 0,
                      write ? KEY_ALL_ACCESS : KEY_READ, h.Put()) != ERROR_SUCCESS)
    return nullptr;
  return std::make_unique<TWin32RegKey>(std::move(h));
}

std::unique_ptr<ISetupRegKey> TWin32SetupRegistry::CreateKey(uint32_t root,
                                                             const std::string& key) {
  TRegKey h;
  if (!RootHandle(root) || ::RegCreateKeyExW(RootHandle(root), Utf8ToWide(key).c_str(), 0, nullptr,
                                             REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                             h.Put(), nullptr) != ERROR_SUCCESS)
    return nullptr;
  return std::make_unique<TWin32RegKey>(std::move(h));
}

bool TWin32SetupRegistry::DeleteKeyTree(uint32_t root, const std::string& key) {
  if (!RootHandle(root) || key.empty()) return false;
  const std::wstring wide = Utf8ToWide(key);
  LONG rc = ::RegDeleteTreeW(RootHandle(root), wide.c_str());
  // If the key itself still exists after its tree is removed, it is deleted in a second step.
  if (rc == ERROR_SUCCESS && KeyExists(root, key))
    rc = ::RegDeleteKeyW(RootHandle(root), wide.c_str());
  return rc == ERROR_SUCCESS;
}

bool TWin32SetupRegistry::DeleteEmptyKey(uint32_t root, const std::string& key) {
  TRegKey h;
  const std::wstring wide = Utf8ToWide(key);
  if (!RootHandle(root) || key.empty() ||
      ::RegOpenKeyExW(RootHandle(root), wide.c_str(), 0, KEY_READ, h.Put()) != ERROR_SUCCESS)
    return false;
  DWORD keys = 0, values = 0;
  // Only a key with zero subkeys and zero values is deleted. A key with any content returns false.
  if (::RegQueryInfoKeyW(h.Get(), nullptr, nullptr, nullptr, &keys, nullptr, nullptr, &values,
                         nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS ||
      keys != 0 || values != 0)
    return false;
  // The read handle is closed before the key is deleted.
  h.Reset();
  return ::RegDeleteKeyW(RootHandle(root), wide.c_str()) == ERROR_SUCCESS;
}

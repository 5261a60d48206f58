#ifndef BRIVOLAN_CORE_SETUP_ISETUPREGISTRY_H_
#define BRIVOLAN_CORE_SETUP_ISETUPREGISTRY_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Guid.h"

// Registry roots by their handle values, as the install journal writes them.
inline constexpr uint32_t kHKeyCurrentUser = 0x80000001u;
inline constexpr uint32_t kHKeyLocalMachine = 0x80000002u;

// An open registry key. Writes raise Exception with the system's message.
class ISetupRegKey {
public:
  static constexpr TGUID IID = MakeGUID("{F79C2816-D430-417C-A61E-76E22121E92B}");
  virtual ~ISetupRegKey() = default;
  // An empty name is the key's default value.
  virtual void WriteString(const std::string& name, const std::string& value) = 0;
  virtual void WriteBinary(const std::string& name, const std::vector<uint8_t>& data) = 0;
  // nullopt when the value is missing or not a string.
  virtual std::optional<std::string> ReadString(const std::string& name) = 0;
  virtual bool DeleteValue(const std::string& name) = 0;
};

// The registry below HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE. Keys are relative to the
// root, without a leading "\". Keys, value names and strings are UTF-8, as paths are.
class ISetupRegistry {
public:
  static constexpr TGUID IID = MakeGUID("{F858F6A3-325E-46D1-AAA5-30300FFFEB0C}");
  virtual ~ISetupRegistry() = default;
  virtual bool KeyExists(uint32_t root, const std::string& key) = 0;
  // Opens an existing key (for writing or only for reading); null when that fails.
  virtual std::unique_ptr<ISetupRegKey> OpenKey(uint32_t root, const std::string& key,
                                                bool write) = 0;
  // Opens the key for writing, creating it and its missing parents; null on failure.
  virtual std::unique_ptr<ISetupRegKey> CreateKey(uint32_t root, const std::string& key) = 0;
  // The key with all its sub-keys and values.
  virtual bool DeleteKeyTree(uint32_t root, const std::string& key) = 0;
  // The key only when it holds neither sub-keys nor values.
  virtual bool DeleteEmptyKey(uint32_t root, const std::string& key) = 0;
};

#endif  // BRIVOLAN_CORE_SETUP_ISETUPREGISTRY_H_

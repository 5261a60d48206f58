#ifndef BRIVOLAN_CORE_PROFILE_MEMREGISTRY_H_
#define BRIVOLAN_CORE_PROFILE_MEMREGISTRY_H_

#include <map>
#include <string>

#include "core/profile/IRegistry.h"

// An in-memory registry for tests and for systems without one.
class TMemRegistry : public IRegistry {
public:
  void CreateKey(const std::string& key);
  // A value that is not a string (REG_DWORD and the like).
  void SetOtherValue(const std::string& key, const std::string& name);

  bool KeyExists(const std::string& key) const override;
  std::string ReadString(const std::string& key, const std::string& name) const override;
  void WriteString(const std::string& key, const std::string& name,
                   const std::string& data) override;
  bool DeleteValue(const std::string& key, const std::string& name) override;
  // True when the value exists at all.
  bool HasValue(const std::string& key, const std::string& name) const;

private:
  struct TValue {
    bool isString = true;
    std::string data;
  };
  std::map<std::string, std::map<std::string, TValue>> keys_;
};

#endif  // BRIVOLAN_CORE_PROFILE_MEMREGISTRY_H_

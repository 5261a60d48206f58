#ifndef BRIVOLAN_CORE_PROFILE_IREGISTRY_H_
#define BRIVOLAN_CORE_PROFILE_IREGISTRY_H_

#include <string>

#include "core/base/Exception.h"

BRIVOLAN_EXCEPTION(ERegistryException, Exception);

// The current user's part of the registry, as the settings need it: keys are opened
// without being created. Key paths and value names ignore ASCII case; data does not.
// Everything is UTF-8: the one value the programs keep there is a path.
class IRegistry {
public:
  virtual ~IRegistry() = default;
  virtual bool KeyExists(const std::string& key) const = 0;
  // The string value's data; empty when the value is missing. Raises
  // ERegistryException when the key cannot be opened or the value is of another type.
  virtual std::string ReadString(const std::string& key, const std::string& name) const = 0;
  // Raises ERegistryException when the key is missing or refuses the write.
  virtual void WriteString(const std::string& key, const std::string& name,
                           const std::string& data) = 0;
  // Removes the value; false when it was not there or could not be removed.
  virtual bool DeleteValue(const std::string& key, const std::string& name) = 0;
};

#endif  // BRIVOLAN_CORE_PROFILE_IREGISTRY_H_

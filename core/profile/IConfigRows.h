#ifndef BRIVOLAN_CORE_PROFILE_ICONFIGROWS_H_
#define BRIVOLAN_CORE_PROFILE_ICONFIGROWS_H_

#include <optional>
#include <string>

// The Config table as the profile sees it: one value text per key name. The row id
// is CalcCRC32 of the name; implementations own that detail.
class IConfigRows {
public:
  virtual ~IConfigRows() = default;
  // The stored value of the key's row; nullopt when there is no row.
  virtual std::optional<std::string> Read(const std::string& name) = 0;
  // Replaces the key's row or adds it.
  virtual void Write(const std::string& name, const std::string& value) = 0;
};

#endif  // BRIVOLAN_CORE_PROFILE_ICONFIGROWS_H_

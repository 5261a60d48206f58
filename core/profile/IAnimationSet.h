#ifndef BRIVOLAN_CORE_PROFILE_IANIMATIONSET_H_
#define BRIVOLAN_CORE_PROFILE_IANIMATIONSET_H_

#include <string>
#include <vector>

#include "core/base/Guid.h"

// The animation names of the loaded character, sorted. The character driver fills it;
// the profile and the properties window only read it.
class IAnimationSet {
public:
  static constexpr TGUID IID = MakeGUID("{2394F707-E552-466E-A39E-9E99295B8C3A}");
  virtual ~IAnimationSet() = default;
  // Owned by the set; valid while the set lives and until the next Load.
  virtual const std::vector<std::string>& GetNames() const = 0;
  // Clears the list and fills it with the character's animation names.
  virtual void Load(const std::vector<std::string>& characterAnimationNames) = 0;
};

#endif  // BRIVOLAN_CORE_PROFILE_IANIMATIONSET_H_

#ifndef BRIVOLAN_CORE_PROFILE_ANIMATIONSET_H_
#define BRIVOLAN_CORE_PROFILE_ANIMATIONSET_H_

#include <string>
#include <string_view>
#include <vector>

#include "core/base/Guid.h"
#include "core/profile/IAnimationSet.h"

// Sorted names, looked up without regard to case.
class TAnimationSet : public IAnimationSet {
public:
  TAnimationSet() = default;
  explicit TAnimationSet(const std::vector<std::string>& names) { Load(names); }
  const std::vector<std::string>& GetNames() const override { return names_; }
  void Load(const std::vector<std::string>& characterAnimationNames) override;

private:
  std::vector<std::string> names_;
};

// Index of name in the list, compared without regard to case; -1 when absent.
int IndexOfAnimation(const std::vector<std::string>& names, std::string_view name);

#endif  // BRIVOLAN_CORE_PROFILE_ANIMATIONSET_H_

/*
 * Sorts a character's animation names by the code page's case-blind compare and finds a name's
 * position by the same compare.
 */
#include "core/profile/AnimationSet.h"

#include <algorithm>

#include "core/base/CodePage.h"

void TAnimationSet::Load(const std::vector<std::string>& characterAnimationNames) {
  names_ = characterAnimationNames;
  std::sort(names_.begin(), names_.end(), [](const std::string& a, const std::string& b) {
    return CodePage().Compare(a, b, true) < 0;
  });
}

int IndexOfAnimation(const std::vector<std::string>& names, std::string_view name) {
  // A linear scan, so the list need not be sorted.
  for (size_t i = 0; i < names.size(); ++i)
    if (CodePage().Compare(names[i], name, true) == 0) return static_cast<int>(i);
  return -1;
}

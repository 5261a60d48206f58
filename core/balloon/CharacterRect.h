#ifndef BRIVOLAN_CORE_BALLOON_CHARACTERRECT_H_
#define BRIVOLAN_CORE_BALLOON_CHARACTERRECT_H_

#include <cstdint>

// The character's rectangle on the screen, in this order.
struct TCharacterRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;

  friend bool operator==(const TCharacterRect&, const TCharacterRect&) = default;
};

#endif  // BRIVOLAN_CORE_BALLOON_CHARACTERRECT_H_

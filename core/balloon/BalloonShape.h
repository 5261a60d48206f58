#ifndef BRIVOLAN_CORE_BALLOON_BALLOONSHAPE_H_
#define BRIVOLAN_CORE_BALLOON_BALLOONSHAPE_H_

#include <array>
#include <cstdint>
#include <optional>

#include "core/balloon/BalloonLayout.h"
#include "core/balloon/CharacterRect.h"

struct TBalloonPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TBalloonPoint&, const TBalloonPoint&) = default;
};

namespace balloon {
inline constexpr uint8_t TailLeft = 0;
inline constexpr uint8_t TailRight = 1;
inline constexpr int32_t CornerSize = 20;  // the body's corner ellipses
inline constexpr int32_t ToolImageSize = 10;
}  // namespace balloon

// The body of a W x H balloon: a rounded rectangle between the two tail bands.
TBalloonRect BalloonBody(int32_t width, int32_t height);
// The tail's triangle (base top, base bottom, tip), or none for a side other than 0 or 1.
// The tip is tipY below the top edge: a quarter of the height unless the balloon was
// moved to stay on the screen (FitBalloonVertically).
std::optional<std::array<TBalloonPoint, 3>> BalloonTail(int32_t width, int32_t height,
                                                        uint8_t tailSide);
std::optional<std::array<TBalloonPoint, 3>> BalloonTail(int32_t width, int32_t height,
                                                        uint8_t tailSide, int32_t tipY);

// Where a balloon goes beside the character: right of it, tail left, unless that would
// pass the screen's right edge (strictly), then left of it, tail right. Never moved
// vertically, and a negative left edge is kept.
struct TBalloonPlacement {
  int32_t Left = 0;
  int32_t Top = 0;
  uint8_t TailSide = balloon::TailLeft;
  friend bool operator==(const TBalloonPlacement&, const TBalloonPlacement&) = default;
};
TBalloonPlacement PlaceBalloon(const TCharacterRect& rect, int32_t clientWidth,
                               int32_t screenWidth);

// The balloon's height once it is known: its top stays where the placement put it
// unless part of it would be above or below the work area of its screen; then it moves
// just enough (the top edge wins for a balloon taller than the area). The tail's tip
// then stays level with where it was, as far as the body's straight edge reaches;
// unmoved, it is a quarter of the height down.
struct TVerticalPlacement {
  int32_t Top = 0;
  int32_t TailTip = 0;
  friend bool operator==(const TVerticalPlacement&, const TVerticalPlacement&) = default;
};
TVerticalPlacement FitBalloonVertically(int32_t top, int32_t height, int32_t workTop,
                                        int32_t workBottom);

// The close image (top right) and the menu image (top left) of a window W wide.
TBalloonRect CloseImageRect(int32_t width);
TBalloonRect PullDownImageRect(int32_t width);

// The pictures of the two tool images: true where a pixel is red, the rest is the
// tooltip background. Indexed [y][x].
using TToolImageMask = std::array<std::array<bool, balloon::ToolImageSize>, balloon::ToolImageSize>;
TToolImageMask CloseImageMask();
TToolImageMask PullDownImageMask();

// Escape, or F4 with exactly Alt held, released: the keys that call the close handler.
bool IsBalloonCloseKey(uint32_t virtualKey, bool alt, bool shift, bool ctrl);

#endif  // BRIVOLAN_CORE_BALLOON_BALLOONSHAPE_H_

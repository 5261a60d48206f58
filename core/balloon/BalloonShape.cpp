/*
 * Computes balloon geometry and images: the body and tail shapes, placement beside the character
 * and within the work area, and the close and menu image rectangles with their 10x10 masks. Also
 * decides which keys close the balloon. All are pure functions with no shared state.
 * FitBalloonVertically's tip is meant for the four-argument BalloonTail.
 */
#include "core/balloon/BalloonShape.h"

#include <algorithm>

using namespace balloon;

TBalloonRect BalloonBody(int32_t width, int32_t height) {
  // TailWidth (16) is left free on each side for the tail, so a 382-wide window has a body from
  // 16, 350 wide.
  return {TailWidth, 0, width - 2 * TailWidth, height};
}

std::optional<std::array<TBalloonPoint, 3>> BalloonTail(int32_t width, int32_t height,
                                                        uint8_t tailSide) {
  // Default tip: a balloon 100 high gets tipY 25.
  return BalloonTail(width, height, tailSide, height / 4);
}

std::optional<std::array<TBalloonPoint, 3>> BalloonTail(int32_t width, int32_t, uint8_t tailSide,
                                                        int32_t tipY) {
  // half is 6, so the tail's base spans tipY-6 to tipY+6.
  int32_t half = TailHeight / 2;
  if (tailSide == TailLeft)
    return std::array<TBalloonPoint, 3>{
        {{TailWidth, tipY - half}, {TailWidth, tipY + half}, {0, tipY}}};
  if (tailSide == TailRight) {
    // The base stands one pixel inside the body's exclusive right edge.
    int32_t baseX = width - TailWidth - 1;
    return std::array<TBalloonPoint, 3>{
        {{baseX, tipY - half}, {baseX, tipY + half}, {width, tipY}}};
  }
  return std::nullopt;
}

TBalloonPlacement PlaceBalloon(const TCharacterRect& rect, int32_t clientWidth,
                               int32_t screenWidth) {
  // 64-bit sums: the rectangle comes from the character's position, which can be anything.
  int64_t right = int64_t{rect.Left} + rect.Width;
  // Example: character left 900, width 100, balloon 382 and screen 1280 give 1382 > 1280, so the
  // left edge becomes 518 with the tail on the right. A balloon ending exactly at the screen edge
  // stays on the right.
  if (right + clientWidth > screenWidth)
    return {static_cast<int32_t>(int64_t{rect.Left} - clientWidth), rect.Top, TailRight};
  return {static_cast<int32_t>(right), rect.Top, TailLeft};
}

TVerticalPlacement FitBalloonVertically(int32_t top, int32_t height, int32_t workTop,
                                        int32_t workBottom) {
  const int32_t quarter = height / 4;
  int64_t fitted = top;
  // The bottom is checked first and the top last, so the top edge wins for a balloon taller than
  // the work area.
  if (fitted + height > workBottom) fitted = int64_t{workBottom} - height;
  if (fitted < workTop) fitted = workTop;
  if (fitted == top) return {top, quarter};
  // The tip may move along the body's straight edge, between the corner arcs.
  const int64_t lowest = CornerSize / 2 + TailHeight / 2, highest = int64_t{height} - lowest;
  // The tip keeps its screen height. Example: top 700, height 200 and work bottom 800 give fitted
  // 600 and tip 700 + 50 - 600 = 150, which lies within 16 to 184.
  int64_t tip = int64_t{top} + quarter - fitted;
  // Below 32 pixels high the bounds cross, and std::clamp needs low <= high, so the tip is clamped
  // to 0..height instead.
  tip = highest >= lowest ? std::clamp(tip, lowest, highest) : std::clamp<int64_t>(tip, 0, height);
  return {static_cast<int32_t>(fitted), static_cast<int32_t>(tip)};
}

TBalloonRect CloseImageRect(int32_t width) {
  // Example: width 382 puts the close image at x 348, y 6.
  return {width - TailWidth - TailWidth / 2 - ToolImageSize, TailHeight / 2, ToolImageSize,
          ToolImageSize};
}

TBalloonRect PullDownImageRect(int32_t) {
  return {TailWidth / 2 + TailWidth, TailHeight / 2, ToolImageSize, ToolImageSize};
}

namespace {
TToolImageMask FramedMask() {
  TToolImageMask m{};
  for (int i = 0; i < ToolImageSize; ++i) {
    m[0][i] = m[ToolImageSize - 1][i] = true;
    m[i][0] = m[i][ToolImageSize - 1] = true;
  }
  return m;
}
void Bar(TToolImageMask& m, int left, int top, int right, int bottom) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) m[y][x] = true;
}
}  // namespace

TToolImageMask CloseImageMask() {
  TToolImageMask m = FramedMask();
  // Two lines two pixels wide, (2,2)-(7,7) and (7,2)-(2,7).
  for (int i = 2; i <= 7; ++i) {
    m[i][i] = true;
    // The second pixel sits beside the first; on the last row it moves to the inner side so both
    // lines stay within columns 2 to 7.
    m[i][i == 7 ? 6 : i + 1] = true;
    m[i][9 - i] = true;
    m[i][i == 7 ? 3 : 8 - i] = true;
  }
  return m;
}

TToolImageMask PullDownImageMask() {
  TToolImageMask m = FramedMask();
  // Three bars narrow downward: rows 2-3 cover columns 2-7, rows 4-5 cover 3-6 and rows 6-7 cover
  // 4-5, with right and bottom exclusive.
  Bar(m, 2, 2, 8, 4);
  Bar(m, 3, 4, 7, 6);
  Bar(m, 4, 6, 6, 8);
  return m;
}

bool IsBalloonCloseKey(uint32_t virtualKey, bool alt, bool shift, bool ctrl) {
  constexpr uint32_t kEscape = 0x1B, kF4 = 0x73;
  if (virtualKey == kEscape) return true;
  // Escape closes with any modifiers held; F4 closes only with Alt held and neither Shift nor
  // Ctrl.
  return virtualKey == kF4 && alt && !shift && !ctrl;
}

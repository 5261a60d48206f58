/*
 * Checks the balloon geometry helpers: horizontal placement beside the character, vertical fitting
 * into the work area, the tail triangle's points, the body and tool image rectangles, their 10 by
 * 10 masks, and which keys close a balloon. The tip offset FitBalloonVertically returns is what
 * BalloonTail takes as its optional last argument.
 */
#include "core/balloon/BalloonShape.h"

#include <gtest/gtest.h>

using namespace balloon;

TEST(BalloonShapeTest, PlacementFlipsOnePixelPastTheScreenEdge) {
  struct Case {
    const char* name;
    TCharacterRect rect;
    int screen;
    TBalloonPlacement expected;
  } cases[] = {
      // 500 + 142 + 382 = 1024: exactly on the edge stays right of the character.
      {"on the edge", {500, 300, 142, 128}, 1024, {642, 300, TailLeft}},
      {"one past", {501, 300, 142, 128}, 1024, {119, 300, TailRight}},
      {"plenty of room", {0, 10, 100, 100}, 1024, {100, 10, TailLeft}},
      {"negative left kept", {100, -40, 950, 120}, 1024, {-282, -40, TailRight}},
      {"character off screen left", {-300, 5, 100, 100}, 1024, {-200, 5, TailLeft}},
  };
  // The balloon goes right of the character unless its right edge would pass the screen width. In
  // that case it sits to the left at the character's left minus 382, for example 501 - 382 = 119,
  // or 100 - 382 = -282 with no clamping.
  for (auto& c : cases)
    EXPECT_EQ(PlaceBalloon(c.rect, BalloonWidth, c.screen), c.expected) << c.name;
}

TEST(BalloonShapeTest, PlacementOfExtremeRectanglesDoesNotOverflow) {
  // Left plus widths would pass INT32_MAX, yet the result is read as past the screen, giving a
  // left of INT32_MAX - 392.
  TBalloonPlacement p = PlaceBalloon({INT32_MAX - 10, 0, 100, 100}, BalloonWidth, 1024);
  EXPECT_EQ(p.TailSide, TailRight);
  EXPECT_EQ(p.Left, INT32_MAX - 10 - 382);
}

TEST(BalloonShapeTest, ABalloonPastTheWorkAreaMovesJustEnoughAndItsTailStaysLevel) {
  // A work area from 0 to 738 (a taskbar below it); the tip is level with the screen
  // row it had before the move, kept 16 pixels from the body's ends.
  struct Case {
    const char* name;
    int top, height, workTop, workBottom;
    TVerticalPlacement expected;
  } cases[] = {
      {"inside stays", 300, 172, 0, 738, {300, 43}},
      {"bottom exactly on the edge stays", 566, 172, 0, 738, {566, 43}},
      {"one past the bottom moves up one", 567, 172, 0, 738, {566, 44}},
      {"lower corner", 640, 172, 0, 738, {566, 117}},
      {"far below: tip at the body's lowest", 900, 172, 0, 738, {566, 156}},
      {"above the top moves down", -50, 172, 0, 738, {0, 16}},
      {"a little above", -10, 200, 0, 738, {0, 40}},
      {"work area not at 0", 10, 100, 40, 738, {40, 16}},
      {"taller than the area: top edge wins", 100, 800, 0, 738, {0, 300}},
  };
  // The tip is measured from the balloon's new top. In the lower corner case the top moves from
  // 640 to 566, so the tip is 43 (a quarter of 172) plus 74 = 117. Far below, 43 + 334 = 377 is
  // clamped to 172 - 16 = 156. Above the top, 43 - 50 is clamped up to 16.
  for (auto& c : cases)
    EXPECT_EQ(FitBalloonVertically(c.top, c.height, c.workTop, c.workBottom), c.expected) << c.name;
  // The tail follows the tip given.
  auto moved = BalloonTail(382, 172, TailRight, 117);
  ASSERT_TRUE(moved);
  EXPECT_EQ((*moved)[0], (TBalloonPoint{365, 111}));
  EXPECT_EQ((*moved)[2], (TBalloonPoint{382, 117}));
}

TEST(BalloonShapeTest, TailPointsOfA382By200Balloon) {
  auto left = BalloonTail(382, 200, TailLeft);
  ASSERT_TRUE(left);
  // The base is at x 16, from 44 to 56, six either side of the tip at y 50 (a quarter of 200), and
  // the tip is at x 0.
  EXPECT_EQ((*left)[0], (TBalloonPoint{16, 44}));
  EXPECT_EQ((*left)[1], (TBalloonPoint{16, 56}));
  EXPECT_EQ((*left)[2], (TBalloonPoint{0, 50}));
  auto right = BalloonTail(382, 200, TailRight);
  ASSERT_TRUE(right);
  EXPECT_EQ((*right)[0], (TBalloonPoint{365, 44}));
  EXPECT_EQ((*right)[1], (TBalloonPoint{365, 56}));
  EXPECT_EQ((*right)[2], (TBalloonPoint{382, 50}));
  // Side value 2 yields no tail.
  EXPECT_FALSE(BalloonTail(382, 200, 2));
  // The body leaves 16 at each side for a tail: 382 - 32 = 350 wide.
  EXPECT_EQ(BalloonBody(382, 200), (TBalloonRect{16, 0, 350, 200}));
  // The tip is a quarter of the height down, truncated.
  EXPECT_EQ((*BalloonTail(382, 203, TailLeft))[2].Y, 50);
}

TEST(BalloonShapeTest, ToolImagesSitInTheTopCorners) {
  // The close image sits 34 in from the right edge, so it follows the width, while the pull-down
  // image stays at 24.
  EXPECT_EQ(CloseImageRect(382), (TBalloonRect{348, 6, 10, 10}));
  EXPECT_EQ(CloseImageRect(402), (TBalloonRect{368, 6, 10, 10}));
  EXPECT_EQ(PullDownImageRect(382), (TBalloonRect{24, 6, 10, 10}));
}

TEST(BalloonShapeTest, ToolImagePictures) {
  auto close = CloseImageMask();
  auto menu = PullDownImageMask();
  for (int i = 0; i < 10; ++i) {
    // Both masks have a full one-pixel border.
    EXPECT_TRUE(close[0][i] && close[9][i] && close[i][0] && close[i][9]) << i;
    EXPECT_TRUE(menu[0][i] && menu[9][i] && menu[i][0] && menu[i][9]) << i;
  }
  // The close mask sets both diagonals from 2 to 7; (1, 4) is left blank.
  for (int i = 2; i <= 7; ++i) EXPECT_TRUE(close[i][i] && close[i][9 - i]) << i;
  EXPECT_FALSE(close[1][4]);
  // Arrow bars 6, 4 and 2 wide, each two high.
  int widths[8] = {};
  // Counting the set pixels inside the border, row by row, gives the arrow's bar widths.
  for (int y = 1; y < 9; ++y)
    for (int x = 1; x < 9; ++x) widths[y - 1] += menu[y][x];
  EXPECT_EQ(widths[0], 0);
  EXPECT_EQ(widths[1], 6);
  EXPECT_EQ(widths[2], 6);
  EXPECT_EQ(widths[3], 4);
  EXPECT_EQ(widths[4], 4);
  EXPECT_EQ(widths[5], 2);
  EXPECT_EQ(widths[6], 2);
  EXPECT_EQ(widths[7], 0);
}

TEST(BalloonShapeTest, CloseKeys) {
  struct Case {
    unsigned vk;
    bool alt, shift, ctrl, closes;
  } cases[] = {
      {0x1B, false, false, false, true},  {0x1B, true, true, true, true},
      {0x73, true, false, false, true},   {0x73, false, false, false, false},
      {0x73, true, true, false, false},   {0x73, true, false, true, false},
      {0x0D, false, false, false, false}, {0x72, true, false, false, false},
  };
  // 0x1B closes with any modifiers. 0x73 closes only with alt and neither shift nor ctrl. 0x0D and
  // 0x72 never close.
  for (auto& c : cases)
    EXPECT_EQ(IsBalloonCloseKey(c.vk, c.alt, c.shift, c.ctrl), c.closes)
        << c.vk << c.alt << c.shift << c.ctrl;
}

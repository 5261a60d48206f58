/*
 * Pins the pixel geometry of TBalloonLayout, a cursor that places balloon rows from top to bottom.
 * Each Place call returns a rectangle at the current top and moves NextTop past it plus a gap, so
 * the order of calls decides where everything lands. PopupHeight adds the margins to what has been
 * placed. A standard balloon is 382 wide, with content 318 wide starting at 32.
 */
#include "core/balloon/BalloonLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace balloon;

TEST(BalloonLayoutTest, ConstantsOfTheStandardBalloon) {
  EXPECT_EQ(BalloonWidth, 382);
  // Content is 64 narrower than the balloon at either width.
  EXPECT_EQ(ContentWidth(BalloonWidth), 318);
  EXPECT_EQ(ContentWidth(BalloonWidth + 20), 338);
  TBalloonLayout l;
  EXPECT_EQ(l.NextTop(), 8);
  EXPECT_EQ(l.PopupHeight(), 16);
}

// Each kind of row: its rectangle in a fresh balloon and how far the next top moves.
TEST(BalloonLayoutTest, RowsTakeTheirHeightPlusTheGap) {
  struct Case {
    const char* name;
    int height;
    int growth;
  } cases[] = {
      {"text line", LineHeight, 17}, {"two lines", 2 * LineHeight, 30},  {"memo", MemoHeight, 85},
      {"combo", ComboHeight, 25},    {"file list", FileListHeight, 154}, {"html", HtmlHeight, 105},
  };
  for (auto& c : cases) {
    TBalloonLayout l;
    // Every row starts at left 32 and top 8 in a fresh layout. A text line growing by 17 and two
    // lines by 30 give a line height of 13 and a gap of 4.
    TBalloonRect r = l.PlaceRow(BalloonWidth, c.height);
    EXPECT_EQ(r, (TBalloonRect{32, 8, 318, c.height})) << c.name;
    EXPECT_EQ(l.NextTop(), 8 + c.growth) << c.name;
  }
}

TEST(BalloonLayoutTest, DividerIsOnePixelAndMovesFour) {
  TBalloonLayout l;
  // The divider is one pixel high but advances four.
  EXPECT_EQ(l.PlaceDivider(BalloonWidth), (TBalloonRect{32, 8, 318, 1}));
  EXPECT_EQ(l.NextTop(), 12);
}

TEST(BalloonLayoutTest, SpaceMovesTheNextTextDown) {
  TBalloonLayout with, without;
  EXPECT_EQ(with.AddSpace(12), 12);
  // The row placed after the space sits exactly 12 lower than the same row without it.
  EXPECT_EQ(with.PlaceRow(BalloonWidth, 13).Top - without.PlaceRow(BalloonWidth, 13).Top, 12);
}

TEST(BalloonLayoutTest, TitleFitsOnOneLineOrWrapsAtTheContentWidth) {
  struct Case {
    int textWidth, height;
    TBalloonRect expected;
  } cases[] = {
      {100, 13, {141, 8, 100, 13}},  // as wide as its text, centred: (382 - 100) / 2
      {101, 13, {140, 8, 101, 13}},  // odd remainder truncates
      {318, 13, {32, 8, 318, 13}},   // exactly the content width still fits
      {319, 26, {32, 8, 318, 26}},   // wraps
      {900, 39, {32, 8, 318, 39}},
  };
  for (auto& c : cases) {
    TBalloonLayout l;
    // After a title, NextTop moves by its height plus 4, whether or not it wrapped.
    EXPECT_EQ(l.PlaceTitle(BalloonWidth, c.textWidth, c.height), c.expected) << c.textWidth;
    EXPECT_EQ(l.NextTop(), 8 + c.height + 4);
  }
  // A long title is not kept clear of the close image at 348..358.
  TBalloonLayout l;
  // A 330-wide text wraps to the content width, 32 to 350, which overlaps the close image starting
  // at 348.
  EXPECT_GT(l.PlaceTitle(BalloonWidth, 330, 13).Right(), 348);
}

TEST(BalloonLayoutTest, EditAndComboWithButton) {
  TBalloonLayout l;
  // The box ends where its 19-square button starts, 32 + 299 = 331, and the button ends at 350;
  // NextTop becomes 8 + 19 + 4 = 31.
  auto [box, button] = l.PlaceEditWithButton(BalloonWidth, 19);
  EXPECT_EQ(box, (TBalloonRect{32, 8, 299, 19}));
  EXPECT_EQ(button, (TBalloonRect{331, 8, 19, 19}));
  EXPECT_EQ(l.NextTop(), 31);
  // The combo list is 297 wide and its button 21 wide by 15 high, so it also ends at 350; NextTop
  // becomes 31 + 21 + 4 = 56.
  auto [list, listButton] = l.PlaceComboWithButton(BalloonWidth, 21);
  EXPECT_EQ(list, (TBalloonRect{32, 31, 297, 21}));
  EXPECT_EQ(listButton, (TBalloonRect{329, 31, 21, 15}));
  EXPECT_EQ(l.NextTop(), 56);
}

TEST(BalloonLayoutTest, RowOfFiveButtonsIsCentred) {
  // Caption widths as measured with the "&" counted: O&pen, &Add, &Remove, &OK, &Cancel.
  std::vector<int> widths = {34, 30, 50, 24, 45};
  TBalloonLayout l;
  // Each button is its caption width plus 8 and is 21 high, with 8 between buttons. Captions of
  // 183, padding of 40 and gaps of 32 give 255, so the row starts at (382 - 255) / 2 = 63. NextTop
  // becomes 8 + 21 + 4 = 33.
  auto row = l.PlaceButtons(BalloonWidth, widths);
  ASSERT_EQ(row.size(), 5u);
  int total = 0;
  for (size_t i = 0; i < row.size(); ++i) {
    EXPECT_EQ(row[i].Width, widths[i] + 8);
    EXPECT_EQ(row[i].Height, 21);
    EXPECT_EQ(row[i].Top, 8);
    if (i) {
      EXPECT_EQ(row[i].Left, row[i - 1].Right() + 8);
    }
    total += row[i].Width;
  }
  total += 4 * 8;
  EXPECT_EQ(total, 183 + 40 + 32);
  EXPECT_EQ(row[0].Left, (382 - total) / 2);
  EXPECT_EQ(l.NextTop(), 33);
}

TEST(BalloonLayoutTest, RowWiderThanTheWindowIsNotWrapped) {
  TBalloonLayout l;
  auto row = l.PlaceButtons(BalloonWidth, {200, 200});
  // Two 208-wide buttons and an 8 gap make 424, which is wider than 382, so the row starts left of
  // the balloon and stays on one line.
  EXPECT_EQ(row[0].Left, (382 - 424) / 2);  // -21: truncated towards zero
  EXPECT_EQ(row[1].Top, row[0].Top);
}

TEST(BalloonLayoutTest, PoppedUpHeightOfTitleSpaceTextButtons) {
  TBalloonLayout l;
  auto title = l.PlaceTitle(BalloonWidth, 120, 13);
  l.AddSpace(12);
  auto text = l.PlaceRow(BalloonWidth, 26);
  l.PlaceButtons(BalloonWidth, {30});
  // Top margin 8, each placement with its gap of 4, the 12 of space, a 21-high button row plus 4,
  // and a bottom margin of 8.
  EXPECT_EQ(l.PopupHeight(), 8 + (title.Height + 4) + 12 + (text.Height + 4) + 25 + 8);
}

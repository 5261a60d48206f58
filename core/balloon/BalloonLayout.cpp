/*
 * Places balloon controls in one column. Each method builds its rectangles at nextTop_ and then
 * moves nextTop_ down, so the calls must come in top-to-bottom order. Most controls advance by
 * their height plus RowGap (4). Widths come from the client width passed with each call.
 */
#include "core/balloon/BalloonLayout.h"

using namespace balloon;

TBalloonRect TBalloonLayout::PlaceRow(int32_t clientWidth, int32_t height) {
  // Example: a client width of 382 gives a row at left 32 that is 318 wide; a 21-pixel row moves
  // the next top by 25.
  TBalloonRect r{ContentLeft, nextTop_, ContentWidth(clientWidth), height};
  nextTop_ += height + RowGap;
  return r;
}

TBalloonRect TBalloonLayout::PlaceTitle(int32_t clientWidth, int32_t textWidth,
                                        int32_t wrappedHeight) {
  // A title wider than the content is held to it: a text 400 wide in a 382 window becomes 318
  // wide, with left edge (382-318)/2 = 32.
  int32_t width = textWidth <= ContentWidth(clientWidth) ? textWidth : ContentWidth(clientWidth);
  TBalloonRect r{(clientWidth - width) / 2, nextTop_, width, wrappedHeight};
  nextTop_ += wrappedHeight + RowGap;
  return r;
}

TBalloonRect TBalloonLayout::PlaceDivider(int32_t clientWidth) {
  TBalloonRect r{ContentLeft, nextTop_, ContentWidth(clientWidth), DividerHeight};
  // The line is 1 pixel high but advances the top by 4, with no RowGap added.
  nextTop_ += DividerGrowth;
  return r;
}

int32_t TBalloonLayout::AddSpace(int32_t height) {
  nextTop_ += height;
  return height;
}

std::pair<TBalloonRect, TBalloonRect> TBalloonLayout::PlaceEditWithButton(int32_t clientWidth,
                                                                          int32_t boxHeight) {
  // The button is square, with its side equal to the box height, and the box gives up that width.
  // Example: height 21 gives a box 297 wide and a button at left 329.
  int32_t button = boxHeight;
  TBalloonRect box{ContentLeft, nextTop_, ContentWidth(clientWidth) - button, boxHeight};
  TBalloonRect btn{box.Right(), nextTop_, button, button};
  nextTop_ += boxHeight + RowGap;
  return {box, btn};
}

std::pair<TBalloonRect, TBalloonRect> TBalloonLayout::PlaceComboWithButton(int32_t clientWidth,
                                                                           int32_t listHeight) {
  int32_t button = listHeight;
  TBalloonRect list{ContentLeft, nextTop_, ContentWidth(clientWidth) - button, listHeight};
  // The button is as wide as the list is high but 6 lower, so a 21-pixel list gets a 21x15 button
  // aligned to the list's top.
  TBalloonRect btn{list.Right(), nextTop_, button, listHeight - ComboButtonShrink};
  nextTop_ += listHeight + RowGap;
  return {list, btn};
}

std::vector<TBalloonRect> TBalloonLayout::PlaceButtons(int32_t clientWidth,
                                                       const std::vector<int32_t>& captionWidths) {
  std::vector<TBalloonRect> row;
  if (captionWidths.empty()) {
    // An empty row still takes ButtonHeight + RowGap = 25 pixels.
    nextTop_ += ButtonHeight + RowGap;
    return row;
  }
  int32_t total = 0;
  for (int32_t w : captionWidths) total += w + ButtonPadding;
  // The vector is non-empty here, so size() - 1 cannot wrap. Example: captions 40 and 60 give a
  // total of 48 + 68 + 8 = 124.
  total += ButtonGap * static_cast<int32_t>(captionWidths.size() - 1);
  // With that total, the left edge is (382-124)/2 = 129, and the second button starts at 185. The
  // row is not wrapped, so it can start left of 0.
  int32_t left = (clientWidth - total) / 2;
  for (int32_t w : captionWidths) {
    row.push_back({left, nextTop_, w + ButtonPadding, ButtonHeight});
    left += w + ButtonPadding + ButtonGap;
  }
  nextTop_ += ButtonHeight + RowGap;
  return row;
}

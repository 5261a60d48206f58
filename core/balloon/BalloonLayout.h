#ifndef BRIVOLAN_CORE_BALLOON_BALLOONLAYOUT_H_
#define BRIVOLAN_CORE_BALLOON_BALLOONLAYOUT_H_

#include <cstdint>
#include <utility>
#include <vector>

// Geometry of a balloon window, in pixels of its client area (the balloon has no border).
namespace balloon {
inline constexpr int32_t TailWidth = 16;
inline constexpr int32_t TailHeight = 12;
inline constexpr int32_t BalloonWidth = 2 * TailWidth + 350;  // 382
inline constexpr int32_t FirstRow = 8;
inline constexpr int32_t RowGap = 4;
inline constexpr int32_t BottomMargin = 8;
inline constexpr int32_t ContentLeft = 2 * TailWidth;  // 32
inline constexpr int32_t LineHeight = 13;              // Verdana, 11 px
inline constexpr int32_t FontHeight = 11;
inline constexpr int32_t ButtonHeight = 21;
inline constexpr int32_t ButtonGap = 8;
inline constexpr int32_t ButtonPadding = 8;  // added to a caption's width
inline constexpr int32_t ComboHeight = 21;
inline constexpr int32_t MemoHeight = 81;
inline constexpr int32_t DividerHeight = 1;
inline constexpr int32_t DividerGrowth = 4;
inline constexpr int32_t FileListHeight = 150;
inline constexpr int32_t HtmlHeight = 101;
inline constexpr int32_t ComboButtonShrink = 6;  // the "..." beside a list is this much lower

// client width - 4 x TailWidth: 318 in a balloon of the standard width.
constexpr int32_t ContentWidth(int32_t clientWidth) { return clientWidth - 4 * TailWidth; }
}  // namespace balloon

struct TBalloonRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Right() const { return Left + Width; }
  int32_t Bottom() const { return Top + Height; }
  friend bool operator==(const TBalloonRect&, const TBalloonRect&) = default;
};

// Where the controls of a balloon go: one column, top to bottom. Every placement puts
// its control at NextTop and moves NextTop below it; the window's width is passed in
// each time, since a dialog may widen the window before it adds anything.
class TBalloonLayout {
public:
  int32_t NextTop() const { return nextTop_; }
  // The window's height when it pops up.
  int32_t PopupHeight() const { return nextTop_ + balloon::BottomMargin; }

  // A control of the content width: texts, links, check boxes, edits, combo boxes,
  // memos, file lists and the HTML block. NextTop grows by height + 4.
  TBalloonRect PlaceRow(int32_t clientWidth, int32_t height);
  // A title label: as wide as its text when that fits on one line (textWidth is its
  // one-line width), else the content width; centred on the window. wrappedHeight is
  // the text's height at the width that results.
  TBalloonRect PlaceTitle(int32_t clientWidth, int32_t textWidth, int32_t wrappedHeight);
  // One-pixel line; NextTop grows by 4.
  TBalloonRect PlaceDivider(int32_t clientWidth);
  // An empty gap; returns height.
  int32_t AddSpace(int32_t height);
  // A text box and its square "..." button at its right end: {box, button}.
  std::pair<TBalloonRect, TBalloonRect> PlaceEditWithButton(int32_t clientWidth, int32_t boxHeight);
  // A drop-down list and its "..." button (as wide as the list is high, 6 lower): {list, button}.
  std::pair<TBalloonRect, TBalloonRect> PlaceComboWithButton(int32_t clientWidth,
                                                             int32_t listHeight);
  // A row of buttons, each its caption's width + 8, 8 apart, centred on the window
  // (not wrapped). NextTop grows by 25.
  std::vector<TBalloonRect> PlaceButtons(int32_t clientWidth,
                                         const std::vector<int32_t>& captionWidths);

private:
  int32_t nextTop_ = balloon::FirstRow;
};

#endif  // BRIVOLAN_CORE_BALLOON_BALLOONLAYOUT_H_

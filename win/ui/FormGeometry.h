#ifndef BRIVOLAN_WIN_UI_FORMGEOMETRY_H_
#define BRIVOLAN_WIN_UI_FORMGEOMETRY_H_

#include <vector>

#include "win/base/Win.h"

// The one set of measures every form is laid out with, in pixels at 96 dpi, so margins,
// spacing and button rows look the same in every window.
namespace form_geometry {

constexpr int Margin = 8;         // client edge to the controls
constexpr int Spacing = 6;        // between the controls of one group
constexpr int GroupSpacing = 12;  // between groups
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 23;
constexpr int ButtonGap = 6;  // between the buttons of a row
constexpr int EditHeight = 21;
constexpr int ComboHeight = 21;  // closed; the list is added to it at creation
constexpr int LabelHeight = 13;
constexpr int CheckBoxHeight = 17;
constexpr int LabelGap = 3;  // a label above its control

enum class TRowAlign { Right, Center, Left };

// The rectangles of a row of count buttons of width each, at the bottom margin of a
// client area clientWidth x clientHeight, left to right.
std::vector<RECT> ButtonRow(int clientWidth, int clientHeight, int count,
                            TRowAlign align = TRowAlign::Right, int width = ButtonWidth);
// The top of the button row: where the content above it ends, less Spacing.
constexpr int ButtonRowTop(int clientHeight) { return clientHeight - Margin - ButtonHeight; }
// A rectangle from position and size.
constexpr RECT Rect(int x, int y, int width, int height) {
  return RECT{x, y, x + width, y + height};
}

}  // namespace form_geometry

#endif  // BRIVOLAN_WIN_UI_FORMGEOMETRY_H_

/*
 * Lays out a bottom row of equal buttons from the shared form measures.
 */
#include "win/ui/FormGeometry.h"

namespace form_geometry {

std::vector<RECT> ButtonRow(int clientWidth, int clientHeight, int count, TRowAlign align,
                            int width) {
  std::vector<RECT> row;
  // A count of zero or less yields an empty row.
  if (count <= 0) return row;
  // For example, 3 buttons of 75 need 3*75 + 2*6 = 237 pixels; right-aligned in a client 400 wide,
  // the row starts at 400 - 8 - 237 = 155.
  int total = count * width + (count - 1) * ButtonGap;
  int left = align == TRowAlign::Left     ? Margin
             : align == TRowAlign::Center ? (clientWidth - total) / 2
                                          : clientWidth - Margin - total;
  int top = ButtonRowTop(clientHeight);
  for (int i = 0; i < count; ++i)
    row.push_back(Rect(left + i * (width + ButtonGap), top, width, ButtonHeight));
  return row;
}

}  // namespace form_geometry

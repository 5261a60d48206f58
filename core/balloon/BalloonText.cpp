/*
 * Shortens balloon label text to MaxTextLines lines through a binary search over prefix lengths,
 * measured with the caller's height function. Also estimates whether a text box can word-wrap its
 * text within WrapBudget.
 */
#include "core/balloon/BalloonText.h"

#include <algorithm>

#include "core/base/Utils.h"

using namespace balloon;

namespace {
std::string Cut(const std::string& text, size_t length) {
  // Blanks at the cut are dropped before "..." is appended.
  return TrimRight(std::string_view(text).substr(0, length)) + TextEllipsis;
}
}  // namespace

bool WrapsQuickly(std::string_view text) {
  uint64_t cost = 0, paragraph = 0;
  // i == size acts as a final paragraph end so the last paragraph is counted; the empty paragraph
  // between CR and LF costs 0.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') {
      ++paragraph;
      continue;
    }
    cost += paragraph * paragraph;
    // Returns as soon as the sum passes the budget, without reading the rest.
    if (cost > WrapBudget) return false;
    paragraph = 0;
  }
  return true;
}

std::string FitBalloonText(const std::string& text, int32_t width, int32_t lineHeight,
                           const TTextHeight& heightOf) {
  // max(…, 1) keeps the limits positive for zero or negative inputs. Example: lineHeight 13 allows
  // 78 pixels.
  const int64_t maxHeight = int64_t{MaxTextLines} * std::max(lineHeight, 1);
  // A width of 318 limits measuring to 1908 characters.
  const size_t measurable = static_cast<size_t>(MaxTextLines) * std::max(width, 1);
  if (text.size() <= measurable && heightOf(text) <= maxHeight) return text;
  // The longest beginning that fits with the ellipsis; a longer beginning never wraps
  // into fewer lines.
  size_t low = 0, high = std::min(text.size(), measurable);
  while (low < high) {
    // Rounding mid up makes low = mid always progress; if no prefix fits, low ends at 0 and the
    // result is just "...".
    size_t mid = low + (high - low + 1) / 2;
    if (heightOf(Cut(text, mid)) <= maxHeight)
      low = mid;
    else
      high = mid - 1;
  }
  return Cut(text, low);
}

#ifndef BRIVOLAN_CORE_BALLOON_BALLOONTEXT_H_
#define BRIVOLAN_CORE_BALLOON_BALLOONTEXT_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace balloon {
// A text or link label is never taller than this many lines of the balloon font, so a
// question or an error text of any length leaves the balloon on the screen.
inline constexpr int32_t MaxTextLines = 6;
inline constexpr char TextEllipsis[] = "...";
// The text boxes of the system word-wrap a paragraph in a time that grows with the
// square of its length (measured under Wine: a paragraph of 40,000 characters took
// 20 s): past this sum of squared paragraph lengths a box shows its lines unwrapped.
inline constexpr uint64_t WrapBudget = 40'000'000;
}  // namespace balloon

// The height of a text word-wrapped at the label's width in the label's font.
using TTextHeight = std::function<int32_t(const std::string& text)>;

// The text as a label of this width shows it: whole when it takes at most
// MaxTextLines lines of lineHeight, else its longest beginning (blanks at the cut
// dropped) followed by "..." that does. Only the first MaxTextLines x width
// characters are ever measured: no character is narrower than a pixel.
std::string FitBalloonText(const std::string& text, int32_t width, int32_t lineHeight,
                           const TTextHeight& heightOf);

// Whether a text box may word-wrap text: the squares of its paragraphs' lengths
// (paragraphs end at CR or LF) add up to at most WrapBudget.
bool WrapsQuickly(std::string_view text);

#endif  // BRIVOLAN_CORE_BALLOON_BALLOONTEXT_H_

/*
 * Tests FitBalloonText, which cuts a text to six lines of a box width through a measuring callback
 * and ends a cut text in three dots. Also tests WrapsQuickly, which decides from paragraph lengths
 * whether a text may be wrapped. Height is the measurer: fixed-width characters and a fixed line
 * height, so the expected cuts can be counted by hand.
 */
#include "core/balloon/BalloonText.h"

#include <gtest/gtest.h>

#include <string>

using namespace balloon;

namespace {
// 6 pixels a character, wrapping anywhere, 13 a line: as the recording balloon measures.
int32_t Height(const std::string& text, int32_t width, int* calls = nullptr) {
  // When given, calls counts measurements so the long-text test can bound them.
  if (calls) ++*calls;
  int64_t perLine = width / 6, lines = 1, used = 0;
  for (char c : text) {
    // A line feed or a full line starts a new line; the character that overflows is counted on the
    // new line.
    if (c == '\n' || used == perLine) ++lines, used = 0;
    if (c != '\n') ++used;
  }
  return static_cast<int32_t>(lines * 13);
}
}  // namespace

TEST(BalloonTextTest, TextsOfUpToSixLinesStayWholeLongerOnesEndInAnEllipsis) {
  const int32_t width = 318;  // 53 characters a line
  auto fit = [&](const std::string& text) {
    return FitBalloonText(text, width, 13, [&](const std::string& t) { return Height(t, width); });
  };
  struct Case {
    const char* name;
    std::string text, expected;
  };
  const std::string six(6 * 53, 'q');
  Case cases[] = {
      {"empty", "", ""},
      {"one line", "What is love", "What is love"},
      {"exactly six lines", six, six},
      {"one character more", six + "q", std::string(6 * 53 - 3, 'q') + "..."},
      {"a seventh line after six line breaks", "a\nb\nc\nd\ne\nf\ng", "a\nb\nc\nd\ne\nf..."},
      {"blanks at the cut are dropped", std::string(314, 'q') + "  " + std::string(10, 'r'),
       std::string(314, 'q') + "..."},
  };
  // Six full lines of 53 fit whole. One more character forces a cut that drops three characters to
  // make room for the dots, leaving 318 - 3 = 315.
  for (const Case& c : cases) EXPECT_EQ(fit(c.text), c.expected) << c.name;
}

TEST(BalloonTextTest, AHundredKilobyteTextIsMeasuredOnlyInItsFirstLines) {
  const std::string huge(100 * 1024, 'x');
  int calls = 0;
  size_t longest = 0;
  // The callback records the longest text it is given, showing that only a prefix is measured.
  std::string shown = FitBalloonText(huge, 318, 13, [&](const std::string& t) {
    longest = std::max(longest, t.size());
    return Height(t, 318, &calls);
  });
  EXPECT_EQ(shown, std::string(6 * 53 - 3, 'x') + "...");
  // 6 × 318 + 3 bounds the longest prefix passed to the measurer.
  EXPECT_LE(longest, 6u * 318 + 3) << "never the whole text";
  EXPECT_LE(calls, 16);
}

TEST(BalloonTextTest, OnlyTextsWhoseParagraphsTheBoxesWrapQuicklyAreWrapped) {
  const auto lines = [](size_t paragraph, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += std::string(paragraph, 'w') + "\r\n";
    return text;
  };
  struct Case {
    const char* name;
    std::string text;
    bool wraps;
  } cases[] = {
      {"empty", "", true},
      {"a typed answer", "Water boils at one hundred degrees.\r\nAt sea level.", true},
      {"one paragraph at the budget", std::string(6324, 'x'), true},  // 6324^2 < 4e7
      {"one paragraph past it", std::string(6325, 'x'), false},
      {"70,000 characters without a break", std::string(70000, 'x'), false},
      {"200,000 characters in paragraphs of 100", lines(100, 2000), true},
      {"200,000 characters in paragraphs of 2,000", lines(2000, 100), false},
      {"a line feed alone ends a paragraph", std::string(4000, 'a') + "\n" + std::string(4000, 'b'),
       true},
  };
  // The cases fit a budget of 40,000,000 on summed squared paragraph lengths. 6324² = 39,992,976
  // passes and 6325² = 40,005,625 fails. 2,000 paragraphs of 100 stay near 2e7, while 100
  // paragraphs of 2,000 reach about 4e8.
  for (const Case& c : cases) EXPECT_EQ(WrapsQuickly(c.text), c.wraps) << c.name;
}

#include <gtest/gtest.h>

#include "core/authoring/TrackBarScale.h"

namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double in;
    int64_t out;
  };
  for (Case c : {Case{0.5, 0},
                 {1.5, 2},
                 {2.5, 2},
                 {3.5, 4},
                 {-0.5, 0},
                 {-1.5, -2},
                 {2.4999, 2},
                 {2.5001, 3},
                 {7.0, 7}}) {
    EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
  }
}

struct TrackCase {
  uint32_t low, high, current;
  double step;
  int position;
};

class TrackBarCases : public testing::TestWithParam<TrackCase> {};

TEST_P(TrackBarCases, StepAndPosition) {
  const TrackCase& c = GetParam();
  const double step = TrackBarStep(c.low, c.high);
  EXPECT_DOUBLE_EQ(step, c.step);
  EXPECT_EQ(TrackBarPosition(c.low, c.current, step), c.position);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, TrackBarCases,
    testing::Values(TrackCase{50, 300, 100, 12.5, 4},  // ordinary pitch range
                    TrackCase{0, 40, 5, 2.0, 2},       // 2.5 rounds down to even
                    TrackCase{0, 40, 7, 2.0, 4},       // 3.5 rounds up to even
                    TrackCase{100, 100, 100, 1.0, 0},  // no range: step 1, position 0
                    TrackCase{0, 10, 3, 0.5, 6},       // range under 20 positions
                    TrackCase{0, 0xFFFFFFFFu, 0x7FFFFFFFu, 4294967295.0 / 20,
                              10},  // whole speed range
                    // A reversed range wraps as an unsigned difference.
                    TrackCase{300, 50, 100, static_cast<double>(uint32_t(50u - 300u)) / 20, 20},
                    // Below the lowest value wraps too and lands on the end of the bar.
                    TrackCase{50, 300, 10, 12.5, 20}));

TEST(TrackBarValue, LowestPlusRoundedSteps) {
  EXPECT_EQ(TrackBarValue(50, 1, 12.5), 62);  // 12.5 to even
  EXPECT_EQ(TrackBarValue(50, 3, 12.5), 88);  // 37.5 to even
  EXPECT_EQ(TrackBarValue(50, 20, 12.5), 300);
  EXPECT_EQ(TrackBarValue(100, 0, 1.0), 100);
  EXPECT_EQ(TrackBarValue(0, 20, 4294967295.0 / 20), 4294967295LL);
}

}  // namespace

/*
 * Maps an engine range onto the 21 track-bar positions and back: TrackBarStep gives engine units
 * per position, TrackBarPosition divides by it and TrackBarValue multiplies by it, each rounding
 * half to even.
 */
#include "core/authoring/TrackBarScale.h"

#include <algorithm>
#include <cmath>

int64_t RoundHalfEven(double value) {
  const double lower = std::floor(value);
  const double fraction = value - lower;
  auto result = static_cast<int64_t>(lower);
  // Example: 2.5 floors to 2, which is even, so it stays 2; 3.5 floors to 3, which is odd, so it
  // becomes 4; -2.5 floors to -3 and gives -2.
  if (fraction > 0.5 || (fraction == 0.5 && (result % 2 != 0))) ++result;
  return result;
}

double TrackBarStep(uint32_t low, uint32_t high) {
  const double step = static_cast<double>(static_cast<uint32_t>(high - low)) / kTrackBarMax;
  // A zero step, where low equals high, becomes 1 so TrackBarPosition never divides by zero.
  return step == 0 ? 1.0 : step;
}

int TrackBarPosition(uint32_t low, uint32_t current, double step) {
  const int64_t position =
      RoundHalfEven(static_cast<double>(static_cast<uint32_t>(current - low)) / step);
  // The difference is unsigned and the step positive, so the position is never below 0; the clamp
  // holds larger results at 20.
  return static_cast<int>(std::clamp<int64_t>(position, 0, kTrackBarMax));
}

int64_t TrackBarValue(uint32_t low, int position, double step) {
  return static_cast<int64_t>(low) + RoundHalfEven(position * step);
}

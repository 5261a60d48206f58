#ifndef BRIVOLAN_CORE_AUTHORING_TRACKBARSCALE_H_
#define BRIVOLAN_CORE_AUTHORING_TRACKBARSCALE_H_

#include <cstdint>

// The voice track bars: 21 positions (0 to 20) spread over the engine's range.
inline constexpr int kTrackBarMax = 20;

// Nearest integer, a half going to the even neighbour.
int64_t RoundHalfEven(double value);

// (high - low) taken as an unsigned 32-bit number, over 20; 1 when that is 0.
double TrackBarStep(uint32_t low, uint32_t high);
// (current - low), unsigned 32-bit, over step, rounded; kept on the bar (0 to 20).
int TrackBarPosition(uint32_t low, uint32_t current, double step);
// low + position * step, rounded.
int64_t TrackBarValue(uint32_t low, int position, double step);

#endif  // BRIVOLAN_CORE_AUTHORING_TRACKBARSCALE_H_

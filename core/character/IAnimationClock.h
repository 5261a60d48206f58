#ifndef BRIVOLAN_CORE_CHARACTER_IANIMATIONCLOCK_H_
#define BRIVOLAN_CORE_CHARACTER_IANIMATIONCLOCK_H_

#include <cstdint>

// Milliseconds from any fixed start, never going back: the sequencer's time.
class IAnimationClock {
public:
  virtual ~IAnimationClock() = default;
  virtual uint64_t NowMs() const = 0;
};

#endif  // BRIVOLAN_CORE_CHARACTER_IANIMATIONCLOCK_H_

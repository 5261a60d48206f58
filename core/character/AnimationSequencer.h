#ifndef BRIVOLAN_CORE_CHARACTER_ANIMATIONSEQUENCER_H_
#define BRIVOLAN_CORE_CHARACTER_ANIMATIONSEQUENCER_H_

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "core/character/CharacterFile.h"
#include "core/character/IAnimationClock.h"

// What a character shows when: a queue of requests (play an animation, show, hide) run
// one after the other against the clock. Between animations the character rests on the
// file's rest image. A showing request makes the character visible as it starts, a hiding
// one hidden as it ends, and StopAll keeps the visibility the stopped and queued requests
// asked for, so a cut-off showing still ends visible and a cut-off hiding still ends hidden.
// The file and the clock must outlive the sequencer.
class TAnimationSequencer {
public:
  TAnimationSequencer(const TCharacterFile& file, const IAnimationClock& clock);

  // Queued behind what is queued; ignored when the queue already ends visible (hidden).
  // Fast, or without a showing (hiding) animation in the file, they change only the visibility.
  void Show(bool fast);
  void Hide(bool fast);
  // Queues the named animation (case-insensitive); an unknown name throws ECharacterError.
  void Play(std::string_view name);
  // Ends the running request and empties the queue; the character rests.
  void StopAll();

  // Brings the state up to the clock's time.
  void Advance();

  bool Visible() const { return visible_; }
  // Whether the character is visible once every queued request has run.
  bool EndsVisible() const;
  // The image to show now.
  int Image() const;
  // The running animation's index, or kCharacterNoAnimation while resting.
  int Current() const;
  // Requests waiting behind the running one.
  size_t Queued() const { return queue_.size(); }
  // Milliseconds until the image next changes by itself; nullopt while resting.
  std::optional<uint64_t> NextChangeInMs() const;

private:
  enum class TKind { Play, Show, Hide };
  struct TRequest {
    TKind Kind;
    int Animation;  // kCharacterNoAnimation: a change of visibility only
  };

  void Enqueue(TRequest r);
  // Starts queued requests at time t while nothing runs.
  void StartNext(uint64_t t);
  void Finish();
  uint64_t FrameDuration() const;

  const TCharacterFile& file_;
  const IAnimationClock& clock_;
  std::deque<TRequest> queue_;
  std::optional<TRequest> current_;
  size_t frame_ = 0;
  uint64_t frameStart_ = 0;
  bool visible_ = false;
};

#endif  // BRIVOLAN_CORE_CHARACTER_ANIMATIONSEQUENCER_H_

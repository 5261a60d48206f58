/*
 * Runs queued requests against the clock lazily: nothing moves until Advance, which every Enqueue
 * calls first. Advance steps whole frames up to the clock's time. StartNext takes requests
 * whenever none runs, and Finish ends one. visible_ changes only as a Show starts or a Hide
 * finishes.
 */
#include "core/character/AnimationSequencer.h"

#include "core/character/ICharacterControl.h"

namespace {
// After a longer stall (a suspended machine, a blocked loop) the animation goes on from
// now instead of racing through every frame it missed.
constexpr uint64_t kMaxLagMs = 2000;
}  // namespace

TAnimationSequencer::TAnimationSequencer(const TCharacterFile& file, const IAnimationClock& clock)
    : file_(file), clock_(clock) {}

void TAnimationSequencer::Show(bool fast) {
  // Testing EndsVisible rather than Visible lets a Show still be queued behind a pending Hide.
  if (EndsVisible()) return;
  Enqueue({TKind::Show, fast ? kCharacterNoAnimation : file_.ShowAnimation});
}

void TAnimationSequencer::Hide(bool fast) {
  if (!EndsVisible()) return;
  Enqueue({TKind::Hide, fast ? kCharacterNoAnimation : file_.HideAnimation});
}

void TAnimationSequencer::Play(std::string_view name) {
  int index = FindCharacterAnimation(file_, name);
  if (index == kCharacterNoAnimation)
    throw ECharacterError("The character has no animation \"" + std::string(name) + "\"");
  Enqueue({TKind::Play, index});
}

void TAnimationSequencer::StopAll() {
  visible_ = EndsVisible();
  current_.reset();
  queue_.clear();
  frame_ = 0;
}

void TAnimationSequencer::Enqueue(TRequest r) {
  // Advancing before pushing means that a request whose predecessor ended long ago starts now, not
  // at that earlier frame boundary.
  Advance();
  queue_.push_back(r);
  if (!current_) StartNext(clock_.NowMs());
}

bool TAnimationSequencer::EndsVisible() const {
  bool v = visible_;
  if (current_ && current_->Kind != TKind::Play) v = current_->Kind == TKind::Show;
  for (const TRequest& r : queue_)
    if (r.Kind != TKind::Play) v = r.Kind == TKind::Show;
  return v;
}

void TAnimationSequencer::StartNext(uint64_t t) {
  while (!current_ && !queue_.empty()) {
    current_ = queue_.front();
    queue_.pop_front();
    frame_ = 0;
    frameStart_ = t;
    if (current_->Kind == TKind::Show) visible_ = true;
    // Visibility-only requests finish at once, so one call runs through any number of them.
    if (current_->Animation == kCharacterNoAnimation) Finish();
  }
}

void TAnimationSequencer::Finish() {
  if (current_ && current_->Kind == TKind::Hide) visible_ = false;
  current_.reset();
  frame_ = 0;
}

uint64_t TAnimationSequencer::FrameDuration() const {
  return file_.Animations[static_cast<size_t>(current_->Animation)].Frames[frame_].DurationMs;
}

void TAnimationSequencer::Advance() {
  uint64_t now = clock_.NowMs();
  // A frame started at 1000 and seen at 5000 restarts at 5000.
  if (current_ && now - frameStart_ > kMaxLagMs) frameStart_ = now;
  while (current_ && frameStart_ + FrameDuration() <= now) {
    frameStart_ += FrameDuration();
    if (++frame_ == file_.Animations[static_cast<size_t>(current_->Animation)].Frames.size()) {
      Finish();
      // The next request starts at the boundary where this one ended, so time already passed
      // counts. With 100 ms frames, an end at 200 seen at 250 leaves the next request 50 ms into
      // its first frame.
      StartNext(frameStart_);
    }
  }
}

int TAnimationSequencer::Image() const {
  if (!current_) return file_.RestImage;
  return file_.Animations[static_cast<size_t>(current_->Animation)].Frames[frame_].Image;
}

int TAnimationSequencer::Current() const {
  return current_ ? current_->Animation : kCharacterNoAnimation;
}

std::optional<uint64_t> TAnimationSequencer::NextChangeInMs() const {
  if (!current_) return std::nullopt;
  uint64_t now = clock_.NowMs(), due = frameStart_ + FrameDuration();
  // 0 when a change is already due but Advance has not run yet.
  return due > now ? due - now : 0;
}

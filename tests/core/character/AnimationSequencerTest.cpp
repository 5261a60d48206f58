/*
 * Drives TAnimationSequencer with a clock the test moves by hand, over eight blank images. Play
 * queues animations by name. Advance moves to the frame the clock has reached, and Show and Hide
 * switch visibility through the character's showing and hiding animations. Each test checks the
 * current image, the queue, the time to the next change and the visibility after a set series of
 * steps.
 */
#include "core/character/AnimationSequencer.h"

#include <gtest/gtest.h>

#include "core/character/ICharacterControl.h"

namespace {
// Time moves only when a test adds to now, starting from 1000.
class TFakeClock : public IAnimationClock {
public:
  uint64_t NowMs() const override { return now; }
  uint64_t now = 1000;
};

// Images: 0 rest, 1-2 showing, 3-4 "Wave", 5 "Nod", 6-7 hiding.
class AnimationSequencerTest : public testing::Test {
protected:
  AnimationSequencerTest() {
    file_.Width = file_.Height = 1;
    file_.Images.assign(8, std::string());
    // The animation indexes are Showing 0, Wave 1, Nod 2 and Hiding 3; each frame is {image,
    // milliseconds}.
    file_.Animations = {{"Showing", {{1, 100}, {2, 100}}},
                        {"Wave", {{3, 100}, {4, 300}}},
                        {"Nod", {{5, 50}}},
                        {"Hiding", {{6, 100}, {7, 100}}}};
    file_.ShowAnimation = 0;
    file_.HideAnimation = 3;
  }
  // Moves the clock first, so Advance sees the new time.
  void Step(uint64_t ms) {
    clock_.now += ms;
    seq_.Advance();
  }
  TCharacterFile file_;
  TFakeClock clock_;
  TAnimationSequencer seq_{file_, clock_};
};
}  // namespace

TEST_F(AnimationSequencerTest, PlaysQueuedAnimationsInOrderThenRests) {
  // Names match in any case. The first Play starts at once and shows image 3, while the second
  // waits in the queue.
  seq_.Play("wave");
  seq_.Play("NOD");
  EXPECT_EQ(seq_.Image(), 3);
  EXPECT_EQ(seq_.Queued(), 1u);
  EXPECT_EQ(seq_.NextChangeInMs(), 100u);
  Step(99);
  EXPECT_EQ(seq_.Image(), 3);
  Step(1);
  EXPECT_EQ(seq_.Image(), 4);
  // Wave's second frame lasts 300 ms, so Nod begins 400 ms after the start.
  Step(299);
  EXPECT_EQ(seq_.Image(), 4);
  Step(1);
  EXPECT_EQ(seq_.Image(), 5);
  EXPECT_EQ(seq_.Queued(), 0u);
  Step(50);
  // After Nod's 50 ms, the rest image shows and no change is pending.
  EXPECT_EQ(seq_.Image(), 0);
  EXPECT_EQ(seq_.Current(), kCharacterNoAnimation);
  EXPECT_FALSE(seq_.NextChangeInMs());
}

TEST_F(AnimationSequencerTest, LateTicksKeepTheScheduleWithoutDrift) {
  seq_.Play("Wave");
  seq_.Play("Nod");
  Step(420);  // one late tick passes Wave's end; Nod started at 400
  EXPECT_EQ(seq_.Image(), 5);
  // Nod's start is set by the schedule at 400, not by the tick at 420. That leaves 50 - 20 = 30
  // ms.
  EXPECT_EQ(seq_.NextChangeInMs(), 30u);
}

TEST_F(AnimationSequencerTest, StopAllEmptiesTheQueueAndRests) {
  seq_.Play("Wave");
  seq_.Play("Nod");
  seq_.Play("Wave");
  seq_.StopAll();
  EXPECT_EQ(seq_.Queued(), 0u);
  EXPECT_EQ(seq_.Image(), 0);
  Step(1000);
  EXPECT_EQ(seq_.Image(), 0);
  // A play after StopAll starts at once.
  seq_.Play("Nod");
  EXPECT_EQ(seq_.Image(), 5);
}

TEST_F(AnimationSequencerTest, UnknownNameFailsAndLeavesTheQueue) {
  seq_.Play("Wave");
  EXPECT_THROW(seq_.Play("Dance"), ECharacterError);
  // Current 1 is Wave; the failed name neither replaces it nor joins the queue.
  EXPECT_EQ(seq_.Current(), 1);
  EXPECT_EQ(seq_.Queued(), 0u);
}

TEST_F(AnimationSequencerTest, ShowingIsVisibleFromItsFirstFrameAndHidingHiddenAfterItsLast) {
  EXPECT_FALSE(seq_.Visible());
  seq_.Show(false);
  EXPECT_TRUE(seq_.Visible());
  EXPECT_EQ(seq_.Image(), 1);
  // Showing's two 100 ms frames finish at 200, and then the rest image shows.
  Step(200);
  EXPECT_EQ(seq_.Image(), 0);
  seq_.Hide(false);
  // Hiding also takes 100 + 100 ms: it stays visible on image 7 at 199 and hides at 200.
  Step(199);
  EXPECT_TRUE(seq_.Visible());
  EXPECT_EQ(seq_.Image(), 7);
  Step(1);
  EXPECT_FALSE(seq_.Visible());
}

// Whichever show or hide was requested last decides the visibility left by StopAll, even if it
// never got to play.
TEST_F(AnimationSequencerTest, CutOffShowingEndsVisibleAndCutOffHidingEndsHidden) {
  struct Case {
    const char* what;
    bool startVisible;
    void (*requests)(TAnimationSequencer&);
    bool visibleAfterStopAll;
  } cases[] = {
      {"showing cut off", false, [](TAnimationSequencer& s) { s.Show(false); }, true},
      {"hiding cut off", true, [](TAnimationSequencer& s) { s.Hide(false); }, false},
      {"hiding still queued", true, [](TAnimationSequencer& s) { s.Play("Wave"), s.Hide(false); },
       false},
      {"showing queued after a hiding", true,
       [](TAnimationSequencer& s) { s.Hide(false), s.Show(false); }, true},
  };
  for (const Case& c : cases) {
    TAnimationSequencer seq(file_, clock_);
    // Show(true) makes the character visible at once without playing Showing.
    if (c.startVisible) seq.Show(true);
    c.requests(seq);
    clock_.now += 50;
    seq.Advance();
    seq.StopAll();
    EXPECT_EQ(seq.Visible(), c.visibleAfterStopAll) << c.what;
    clock_.now += 1000;
    seq.Advance();
    EXPECT_EQ(seq.Visible(), c.visibleAfterStopAll) << c.what;
    EXPECT_EQ(seq.Image(), 0) << c.what;
  }
}

TEST_F(AnimationSequencerTest, FastOrMissingAnimationsChangeOnlyTheVisibility) {
  seq_.Show(true);
  EXPECT_TRUE(seq_.Visible());
  EXPECT_EQ(seq_.Image(), 0);
  // With no hiding animation, Hide changes the visibility straight away.
  file_.HideAnimation = kCharacterNoAnimation;
  seq_.Hide(false);
  EXPECT_FALSE(seq_.Visible());
  // Showing what is shown (or will be) plays nothing more.
  seq_.Show(false);
  seq_.Show(false);
  EXPECT_EQ(seq_.Queued(), 0u);
  EXPECT_TRUE(seq_.Visible());
}

TEST_F(AnimationSequencerTest, ShowAndHideWaitForWhatIsQueued) {
  seq_.Show(true);
  seq_.Play("Nod");
  // Hide(true) waits behind the queued Nod, so the character hides only after Nod's 50 ms.
  seq_.Hide(true);
  EXPECT_TRUE(seq_.Visible());
  Step(50);
  EXPECT_FALSE(seq_.Visible());
}

TEST_F(AnimationSequencerTest, ALongStallResumesFromNowInsteadOfRacing) {
  seq_.Play("Wave");
  // After a stall this long, the current frame is timed again from now instead of catching up
  // through frames.
  Step(60000);
  EXPECT_EQ(seq_.Image(), 3);
  Step(100);
  EXPECT_EQ(seq_.Image(), 4);
}

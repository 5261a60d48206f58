// The animations, as key poses eased into each other; hand positions are given from the
// shoulders so the same moods fit both figures.
#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/makechar/Characters.h"

namespace {
// Collects key poses at frame numbers. Keys must be added in rising frame order, because Frames
// walks consecutive pairs and a pair whose second frame is not greater yields no frames.
class TKeys {
public:
  explicit TKeys(TPose rest) : rest_(rest) {}
  // The pose at frame, made from the rest pose by the change.
  template <typename F>
  TKeys& At(int frame, F change) {
    // Each key starts from the rest pose, not from the previous key, so any field a change leaves
    // alone returns to rest.
    TPose p = rest_;
    change(p);
    keys_.emplace_back(frame, p);
    return *this;
  }
  TKeys& Rest(int frame) {
    keys_.emplace_back(frame, rest_);
    return *this;
  }
  // A segment from key f0 to f1 emits f1 - f0 frames, leaving out f1, which begins the next
  // segment; the last key is appended at the end. Keys from 0 to 24 therefore give 25 frames.
  // Frames are eased with smoothstep 3t² - 2t³, so t 0.25 mixes 0.156 of the way.
  std::vector<TPose> Frames() const {
    std::vector<TPose> out;
    for (size_t k = 0; k + 1 < keys_.size(); ++k) {
      auto [f0, a] = keys_[k];
      auto [f1, b] = keys_[k + 1];
      for (int f = f0; f < f1; ++f) {
        double t = double(f - f0) / (f1 - f0);
        out.push_back(Mix(a, b, t * t * (3 - 2 * t)));
      }
    }
    out.push_back(keys_.back().second);
    return out;
  }

private:
  TPose rest_;
  std::vector<std::pair<int, TPose>> keys_;
};

// Holds a reference to the figure, so it must not outlive it. Set mirrors x by side: for the
// Scientist (ShoulderX 18), side -1 with dx 6 gives x = -24.
struct THands {
  const TFigure& F;
  // A hand at (dx, dy) from its shoulder; side -1 is the screen-left arm.
  void Set(TPose& p, int side, double dx, double dy, bool low = false) const {
    double x = side * (F.ShoulderX + dx), y = F.ShoulderY + dy;
    (side < 0 ? p.LX : p.RX) = x;
    (side < 0 ? p.LY : p.RY) = y;
    (side < 0 ? p.LElbowLow : p.RElbowLow) = low ? 1 : 0;
  }
};

// An overshooting ease: 0 at t 0 and 1 at t 1, but above 1 in between. With s 1.7, t 0.5 gives
// 1.0875.
double OutBack(double t) {
  const double s = 1.7;
  t -= 1;
  return t * t * ((s + 1) * t + s) + 1;
}

// Showing pops the character up from a point, a little past full size; hiding is the
// same played backwards.
std::vector<TPose> Appear(const TPose& rest, bool showing) {
  // Nine frames with t from 1/9 to 1, so t is never 0 and the first showing frame is already
  // visible at scale 0.447. Alpha reaches 1 from t 5/9, and the lids are fully open from t 0.625.
  std::vector<TPose> out;
  const int n = 9;
  for (int i = 0; i < n; ++i) {
    double t = double(i + 1) / n;
    TPose p = rest;
    p.Scale = std::max(0.05, OutBack(t));
    p.Alpha = std::clamp(t * 1.8, 0.0, 1.0);
    p.Lid = std::max(0.0, 1 - t * 1.6);
    out.push_back(p);
  }
  // Reversed, the first frame is the t 1 frame, which matches the rest pose. It is dropped, and an
  // invisible frame at scale 0.05 is added last, so hiding also has nine frames.
  if (!showing) {
    std::reverse(out.begin(), out.end());
    out.erase(out.begin());
    TPose gone = rest;
    gone.Scale = 0.05, gone.Alpha = 0;
    out.push_back(gone);
  }
  return out;
}
}  // namespace

// Both hands sit 6 out from their shoulders and 0.9 of the reach below them; for the Scientist
// that is (±24, -27).
TPose RestPose(const TFigure& f) {
  TPose p;
  THands h{f};
  h.Set(p, -1, 6, f.Reach * 0.9);
  h.Set(p, 1, 6, f.Reach * 0.9);
  return p;
}

std::vector<TAnimationPlan> Moods(const TFigure& f) {
  const TPose rest = RestPose(f);
  THands h{f};
  // A negative dy raises the hand; the Scientist's wave height is -28.5, which gives y = -82.5.
  const double wave = -f.Reach * 0.95;  // hand above the shoulder
  std::vector<TAnimationPlan> out;
  out.push_back({kShowingName, 50, Appear(rest, true)});
  out.push_back({kHidingName, 50, Appear(rest, false)});

  // Greets: a little hop, the hand up, three waves, a happy word.
  auto up = [&](double x, double open) {
    // The returned change refers to h and wave by reference. That is only sound because TKeys::At
    // calls it at once, while Moods is still running.
    return [&, x, open](TPose& p) {
      h.Set(p, 1, x, wave);
      p.Smile = 1, p.MouthOpen = open, p.Brow = 0.6, p.HeadTilt = 0.06;
    };
  };
  TKeys initial(rest);
  initial.Rest(0).At(2, [&](TPose& p) { p.Dy = -4, p.Smile = 1, p.Brow = 0.4; }).At(4, up(10, 0.5));
  // Keys at 6 to 16 alternate the hand 18 and 6 out from the shoulder, which makes three waves.
  for (int i = 0; i < 3; ++i) initial.At(6 + 4 * i, up(18, 0.6)).At(8 + 4 * i, up(6, 0.45));
  initial.At(19, up(12, 0.15)).At(22, [&](TPose& p) { p.Smile = 0.9; }).Rest(24);
  out.push_back({"Initial", 75, initial.Frames()});

  // sink scales the whole droop; keys between 0.92 and 1.05 give the slump a slight sag and
  // recovery.
  auto slump = [&](double sink) {
    return [&, sink](TPose& p) {
      p.Dy = 2 * sink, p.Squash = 0.05 * sink, p.HeadDrop = 6 * sink, p.HeadTilt = -0.1 * sink;
      p.Lean = 0.02 * sink;
      h.Set(p, -1, 2, f.Reach);
      h.Set(p, 1, 2, f.Reach);
      p.Smile = -1, p.Brow = -1, p.LookY = 0.9, p.LookX = -0.3, p.Lid = 0.45, p.Sweat = sink;
    };
  };
  TKeys fail(rest);
  fail.Rest(0)
      .At(5, slump(1))
      .At(9, slump(0.92))
      .At(13, slump(1.05))
      .At(17, slump(1))
      .At(20, slump(0.4))
      .Rest(22);
  out.push_back({"Fail", 90, fail.Frames()});

  auto cheer = [&](double dy, double squash, double sparkle) {
    return [&, dy, squash, sparkle](TPose& p) {
      p.Dy = dy, p.Squash = squash, p.Sparkle = sparkle;
      h.Set(p, -1, f.Reach * 0.55, -f.Reach * 0.8);
      h.Set(p, 1, f.Reach * 0.55, -f.Reach * 0.8);
      p.Smile = 1, p.MouthOpen = 0.9, p.Brow = 0.9;
    };
  };
  TKeys success(rest);
  success.Rest(0)
      .At(2,
          [&](TPose& p) {
            // The two hand settings are joined into the same comma expression as the face values.
            p.Squash = 0.09, p.Dy = 1, p.Smile = 1, p.MouthOpen = 0.3,
            h.Set(p, -1, 10, f.Reach * 0.6), h.Set(p, 1, 10, f.Reach * 0.6);
          })
      .At(5, cheer(-6, -0.05, 0.4))
      .At(8, cheer(0, 0.07, 0.8))
      .At(10, cheer(-4, -0.03, 1))
      .At(12, cheer(0, 0.03, 1))
      .At(16, cheer(0, 0, 0.9))
      .At(19, [&](TPose& p) { p.Smile = 1, p.Sparkle = 0.3; })
      .Rest(20);
  out.push_back({"Success", 70, success.Frames()});

  auto look = [](double x, double tilt) {
    return [x, tilt](TPose& p) { p.LookX = x, p.HeadTilt = tilt; };
  };
  // A blink is a look with the lids shut, keyed one frame after and before matching looks, so the
  // eyes close and open within two frames.
  auto blink = [](double x, double tilt) {
    return [x, tilt](TPose& p) { p.LookX = x, p.HeadTilt = tilt, p.Lid = 1; };
  };
  TKeys idle(rest);
  idle.Rest(0)
      .At(4, look(-1, -0.05))
      .At(9, look(-1, -0.05))
      .At(10, blink(-1, -0.05))
      .At(11, look(-1, -0.05))
      .At(15, look(1, 0.05))
      .At(21, look(1, 0.05))
      .At(22, blink(0.5, 0.03))
      .At(23, look(0, 0))
      .At(26, look(0, 0))
      .At(27, blink(0, 0))
      .Rest(28);
  out.push_back({"Idle", 100, idle.Frames()});

  auto ponder = [&](double dots, double lookX) {
    return [&, dots, lookX](TPose& p) {
      // The right hand is set in absolute coordinates near the chin, not through THands. For a
      // figure with FoldArm, the left hand's dx of -ShoulderX - 4 puts it at x = 4, across the
      // body.
      p.RX = 3, p.RY = f.ChinY - 1, p.RElbowLow = 1;
      if (f.FoldArm) h.Set(p, -1, -f.ShoulderX - 4, f.Reach * 0.55, true);
      p.LookX = lookX, p.LookY = -1, p.Brow = 0.5, p.Smile = 0.05, p.HeadTilt = -0.08,
      p.Dots = dots;
    };
  };
  TKeys think(rest);
  // Key 23 applies the same ponder and then shuts the lids for a one-frame blink.
  think.Rest(0)
      .At(4, ponder(0, -0.5))
      .At(8, ponder(1, -0.5))
      .At(12, ponder(2, -0.5))
      .At(16, ponder(3, 0.5))
      .At(22, ponder(3, 0.5))
      .At(23, [&](TPose& p) { ponder(3, 0.5)(p), p.Lid = 1; })
      .At(24, ponder(3, -0.2))
      .At(27, ponder(3, -0.2))
      .Rest(29);
  out.push_back({"Think", 90, think.Frames()});

  auto wonder = [&](double q) {
    return [&, q](TPose& p) {
      p.HeadTilt = 0.22, p.Brow = 1, p.Smile = 0.15, p.MouthOpen = 0.22, p.LookX = 0.35,
      p.LookY = -0.4;
      // The left hand is raised only a quarter of the reach below the shoulder, with its elbow
      // forced low.
      h.Set(p, -1, 12, f.Reach * 0.25, true);
      p.Question = q;
    };
  };
  TKeys ask(rest);
  ask.Rest(0)
      .At(4, wonder(0))
      .At(8, wonder(1))
      .At(15, wonder(1))
      .At(16, [&](TPose& p) { wonder(1)(p), p.Lid = 1; })
      .At(17, wonder(1))
      .At(20, wonder(1))
      .Rest(22);
  out.push_back({"Ask", 90, ask.Frames()});

  auto hello = [&](double x) {
    return [&, x](TPose& p) {
      // Unlike Initial, which waves the right hand, Wave uses the screen-left arm.
      h.Set(p, -1, x, wave);
      p.Smile = 0.9, p.HeadTilt = -0.05;
    };
  };
  TKeys waving(rest);
  waving.Rest(0).At(3, hello(10));
  // Four waves, on keys 5 to 19.
  for (int i = 0; i < 4; ++i) waving.At(5 + 4 * i, hello(18)).At(7 + 4 * i, hello(5));
  waving.At(21, hello(12)).Rest(24);
  out.push_back({"Wave", 70, waving.Frames()});

  auto nod = [](double drop) {
    // The lids lower with the head: a drop of 4.5 gives a lid of 0.5625.
    return [drop](TPose& p) { p.HeadDrop = drop, p.Lid = drop / 8, p.Smile = 0.9; };
  };
  TKeys nodding(rest);
  nodding.Rest(0).At(3, nod(4.5)).At(5, nod(0)).At(8, nod(4.5)).At(10, nod(0)).Rest(12);
  out.push_back({"Nod", 80, nodding.Frames()});

  auto reading = [&](double x, double book) {
    return [&, x, book](TPose& p) {
      // Both hands are placed at ±14, independent of shoulder width, to hold the book in front.
      p.LX = -14, p.LY = f.ShoulderY + 14, p.RX = 14, p.RY = f.ShoulderY + 14;
      p.Book = book, p.LookX = x, p.LookY = 0.9, p.Lid = 0.3, p.HeadDrop = 1.5, p.Smile = 0.4;
    };
  };
  TKeys read(rest);
  read.Rest(0).At(4, reading(-0.8, 1));
  // The eyes sweep right over five frames and snap back left in one, repeated four times.
  for (int i = 0; i < 4; ++i) read.At(9 + 6 * i, reading(0.8, 1)).At(10 + 6 * i, reading(-0.8, 1));
  read.At(31, reading(0, 1)).Rest(35);
  out.push_back({"Read", 100, read.Frames()});
  return out;
}

#ifndef BRIVOLAN_TOOLS_MAKECHAR_CHARACTERS_H_
#define BRIVOLAN_TOOLS_MAKECHAR_CHARACTERS_H_

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/makechar/Pose.h"

// Where a figure's body is, so one set of moods fits both: the screen-right shoulder,
// the chin, the arm's reach.
// FoldArm: the other arm folds under the thinking one.
struct TFigure {
  double ShoulderX, ShoulderY, ChinY, Reach;
  bool FoldArm;
};
constexpr TFigure kScientistFigure{18, -54, -57, 30, true};
constexpr TFigure kQuillfernFigure{21, -38, -37, 25, false};

// Each draws its character in the pose, feet on the origin.
void DrawScientist(cairo_t* c, const TPose& p);
void DrawQuillfern(cairo_t* c, const TPose& p);

struct TAnimationPlan {
  std::string Name;
  int FrameMs;
  std::vector<TPose> Frames;
};
// Every animation of a figure, the showing and hiding ones first.
std::vector<TAnimationPlan> Moods(const TFigure& figure);
TPose RestPose(const TFigure& figure);
constexpr const char* kShowingName = "Showing";
constexpr const char* kHidingName = "Hiding";

#endif  // BRIVOLAN_TOOLS_MAKECHAR_CHARACTERS_H_

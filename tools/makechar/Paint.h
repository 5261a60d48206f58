#ifndef BRIVOLAN_TOOLS_MAKECHAR_PAINT_H_
#define BRIVOLAN_TOOLS_MAKECHAR_PAINT_H_

#include <cairo.h>

#include "tools/makechar/Pose.h"

struct TRgb {
  double R, G, B;
};
constexpr TRgb kInk{0.17, 0.18, 0.26};
constexpr double kLine = 1.8;

struct TPoint {
  double X, Y;
};

void SetColour(cairo_t* c, TRgb rgb, double alpha = 1);
// Fills the current path with the colour and strokes it in ink.
void FillInk(cairo_t* c, TRgb fill, double line = kLine);
// Fills with a vertical gradient from top to bottom colour, then strokes in ink.
void FillGradientInk(cairo_t* c, TRgb top, TRgb bottom, double y0, double y1, double line = kLine);
void Ellipse(cairo_t* c, double x, double y, double rx, double ry);
// A soft shadow on the ground, smaller while the body is in the air.
void GroundShadow(cairo_t* c, double width, double lift);
// The shadow (width 30 at rest), then the body's frame of the pose: its lean, lift and
// squash. Saved: the caller restores it.
void BeginBody(cairo_t* c, const TPose& p);
// The head's frame, turned by tilt about the neck at neckY and moved down by drop. Saved:
// the caller restores it.
void BeginHead(cairo_t* c, double neckY, double drop, double tilt);
// The elbow of a two-part limb from shoulder s to hand h.
TPoint Elbow(TPoint s, TPoint& h, double l1, double l2, bool low);
// A limb as an inked tube through the three points.
void Limb(cairo_t* c, TPoint s, TPoint e, TPoint h, double width, TRgb colour);

// Face parts shared by both characters.
// outline 0 draws the white without ink (behind glasses the frame is outline enough).
void Eye(cairo_t* c, double x, double y, double rx, double ry, const TPose& p, TRgb lid,
         double outline = 1.3);
void Brow(cairo_t* c, double x, double y, double half, double side, const TPose& p, TRgb colour,
          double width);
void Mouth(cairo_t* c, double x, double y, double width, const TPose& p);
void Blush(cairo_t* c, double x, double y, double r, double alpha);

// What floats beside the character, in its frame.
void ThoughtDots(cairo_t* c, double x, double y, double count);
void QuestionMark(cairo_t* c, double x, double y, double amount);
void Sparkles(cairo_t* c, double amount);
void SweatDrop(cairo_t* c, double x, double y, double amount);
void OpenBook(cairo_t* c, double x, double y, double amount, TRgb cover);

#endif  // BRIVOLAN_TOOLS_MAKECHAR_PAINT_H_

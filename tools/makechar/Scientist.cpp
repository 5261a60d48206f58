// The scientist: white lab coat, round glasses and a cloud of wild white hair.
#include <cmath>

#include "tools/makechar/Characters.h"
#include "tools/makechar/Paint.h"

namespace {
// kSkin fills the ears and hands and is the lid colour passed to Eye; kSkinShade is the outer stop
// of the face's radial gradient and the nose's fill.
constexpr TRgb kSkin{0.98, 0.82, 0.69}, kSkinShade{0.93, 0.66, 0.53};
constexpr TRgb kHair{0.97, 0.97, 0.98}, kHairShade{0.78, 0.8, 0.86};
constexpr TRgb kCoat{1, 1, 1}, kCoatShade{0.84, 0.88, 0.94};
constexpr TRgb kShirt{0.75, 0.87, 0.97}, kTie{0.88, 0.28, 0.31};
constexpr TRgb kTrousers{0.29, 0.31, 0.41}, kShoes{0.2, 0.19, 0.25};
// The two shoulders mirror each other about the centre line, so equal hand offsets give symmetric
// arms.
constexpr TPoint kLShoulder{-kScientistFigure.ShoulderX, kScientistFigure.ShoulderY},
    kRShoulder{kScientistFigure.ShoulderX, kScientistFigure.ShoulderY};
// The centre and radius of the head circle in the head's frame; the hair, ears, tuft, glasses,
// nose and mouth are all placed from kHeadY.
constexpr double kHeadY = -79, kHeadR = 22;

// top scales only the vertical reach of the tuft tips and their control points, so values below 1
// flatten the cloud while its width stays; Head passes 1.
void Hair(cairo_t* c, double top) {
  // Tufts around the crown and the sides; the face keeps its forehead free.
  cairo_new_path(c);
  // n = 15 gives 16 points, alternating between dips and tips.
  const int n = 15;
  for (int i = 0; i <= n; ++i) {
    // Angles in the y-down frame: i = 0 gives 0.88π, a little below the left side, and i = 15
    // gives 2.12π, the mirror point on the right, sweeping 1.24π over the top.
    double a = M_PI * (0.88 + 1.24 * i / n);  // from the left cheek over the top to the right
    // Odd i are tips at 22 + 11.5 = 33.5 and even i are dips at 26; i = 7 (15 / 2) is a tip pushed
    // to 35.5, the tallest tuft at the crown.
    double r = kHeadR + (i % 2 ? 11.5 : 4) + (i == n / 2 ? 2 : 0);
    // Every third point turns 0.06 rad and the rest turn -0.04, so the tufts are not evenly
    // spaced.
    double wob = (i % 3 == 0 ? 0.06 : -0.04);
    double x = std::cos(a + wob) * r, y = kHeadY + std::sin(a + wob) * r * top;
    // The start lies on a circle 2 px inside the face's edge and is not scaled by top, so the
    // hair's ends tuck under the face drawn afterwards.
    if (i == 0) cairo_move_to(c, std::cos(a) * (kHeadR - 2), kHeadY + std::sin(a) * (kHeadR - 2));
    // The control point sits halfway back towards the previous angle, at kHeadR + 5, so each
    // segment bulges outward between two points.
    double pa = a - M_PI * 1.24 / n / 2;
    cairo_curve_to(c, std::cos(pa) * (kHeadR + 5), kHeadY + std::sin(pa) * (kHeadR + 5) * top, x, y,
                   x, y);
  }
  // The straight closing edge runs through the head and is covered by the face circle that Head
  // fills next.
  cairo_line_to(c, std::cos(M_PI * 2.12) * (kHeadR - 2),
                kHeadY + std::sin(M_PI * 2.12) * (kHeadR - 2));
  cairo_close_path(c);
  // The gradient runs from 34 px above the head's centre to 14 px below it.
  FillGradientInk(c, kHair, kHairShade, kHeadY - 34, kHeadY + 14);
}

void Head(cairo_t* c, const TPose& p) {
  Hair(c, 1);
  for (int side = -1; side <= 1; side += 2) {
    // The ears sit 0.5 px inside the head's radius, so the face circle drawn next covers their
    // inner halves.
    Ellipse(c, side * (kHeadR - 0.5), kHeadY + 2, 4.5, 5.5);
    FillInk(c, kSkin);
  }
  cairo_arc(c, 0, kHeadY, kHeadR, 0, 2 * M_PI);
  // The inner circle is offset up and to the left of the centre, which puts the lightest skin
  // there.
  cairo_pattern_t* g = cairo_pattern_create_radial(-6, kHeadY - 8, 2, 0, kHeadY, kHeadR);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.9, 0.8);
  cairo_pattern_add_color_stop_rgb(g, 1, kSkinShade.R, kSkinShade.G, kSkinShade.B);
  cairo_set_source(c, g);
  cairo_fill_preserve(c);
  cairo_pattern_destroy(g);
  SetColour(c, kInk);
  cairo_set_line_width(c, kLine);
  cairo_stroke(c);
  // A tuft falling over the top of the forehead.
  cairo_move_to(c, -12, kHeadY - 17);
  cairo_curve_to(c, -8, kHeadY - 27, 2, kHeadY - 28, 6, kHeadY - 20);
  cairo_curve_to(c, 8, kHeadY - 25, 14, kHeadY - 24, 15, kHeadY - 15);
  cairo_curve_to(c, 8, kHeadY - 19, 2, kHeadY - 16, -2, kHeadY - 17);
  cairo_curve_to(c, -5, kHeadY - 14, -9, kHeadY - 14, -12, kHeadY - 17);
  cairo_close_path(c);
  FillGradientInk(c, kHair, kHairShade, kHeadY - 28, kHeadY - 12, 1.5);

  Blush(c, -14, kHeadY + 8, 5.5, 0.45);
  Blush(c, 14, kHeadY + 8, 5.5, 0.45);
  // Eyes behind round glasses.
  for (int side = -1; side <= 1; side += 2) {
    // The eyes go in before the lenses, so the tinted glass and its rim lie on top of them.
    Eye(c, side * 8.5, kHeadY - 1, 4.4, 4.8, p, kSkin, 0);
    Brow(c, side * 8.5, kHeadY - 10.5, 5, side, p, {0.62, 0.64, 0.7}, 3);
  }
  for (int side = -1; side <= 1; side += 2) {
    cairo_arc(c, side * 8.5, kHeadY - 1, 7, 0, 2 * M_PI);
    SetColour(c, {0.66, 0.84, 0.97}, 0.18);
    cairo_fill_preserve(c);
    SetColour(c, kInk);
    cairo_set_line_width(c, 2.2);
    cairo_stroke(c);
    // The glint is an arc from 1.1π to 1.45π, on the upper left of each lens.
    cairo_arc(c, side * 8.5, kHeadY - 1, 5, M_PI * 1.1, M_PI * 1.45);
    SetColour(c, {1, 1, 1}, 0.9);
    cairo_set_line_width(c, 1.3);
    cairo_stroke(c);
  }
  // The bridge joins the lenses, and each temple runs from a lens's outer rim (8.5 + 7 = 15.5) to
  // the head's edge.
  cairo_move_to(c, -1.5, kHeadY - 2);
  cairo_curve_to(c, -0.5, kHeadY - 4, 0.5, kHeadY - 4, 1.5, kHeadY - 2);
  cairo_move_to(c, -15.5, kHeadY - 2.5);
  cairo_line_to(c, -kHeadR + 0.5, kHeadY - 4);
  cairo_move_to(c, 15.5, kHeadY - 2.5);
  cairo_line_to(c, kHeadR - 0.5, kHeadY - 4);
  SetColour(c, kInk);
  cairo_set_line_width(c, 2);
  cairo_stroke(c);
  // Nose, a small moustache and the mouth.
  Ellipse(c, 0, kHeadY + 6, 2.8, 2.3);
  SetColour(c, kSkinShade);
  cairo_fill(c);
  cairo_move_to(c, -8, kHeadY + 10.5);
  cairo_curve_to(c, -5, kHeadY + 7.5, -1, kHeadY + 8, 0, kHeadY + 9.5);
  cairo_curve_to(c, 1, kHeadY + 8, 5, kHeadY + 7.5, 8, kHeadY + 10.5);
  cairo_curve_to(c, 4, kHeadY + 11.5, 1, kHeadY + 11, 0, kHeadY + 10.5);
  cairo_curve_to(c, -1, kHeadY + 11, -4, kHeadY + 11.5, -8, kHeadY + 10.5);
  cairo_close_path(c);
  FillInk(c, kHair, 1.1);
  Mouth(c, 0, kHeadY + 14.5, 11, p);
}

// Parts are painted back to front. The pocket comes last and covers the pens' lower ends (they
// stop at -42 and it starts at -43), so the pens seem to stand in it.
void Body(cairo_t* c) {
  // Legs and shoes under the coat.
  for (int side = -1; side <= 1; side += 2) {
    // The trousers' tops at -22 lie under the coat's hem, which ends between -14 and -17.
    cairo_rectangle(c, side * 8 - 4.5, -22, 9, 17);
    FillInk(c, kTrousers);
    Ellipse(c, side * 10, -4.5, 8.5, 4.8);
    FillInk(c, kShoes);
    Ellipse(c, side * 11.5, -6, 3, 1.2);
    SetColour(c, {1, 1, 1}, 0.35);
    cairo_fill(c);
  }
  // Shirt and tie, then the coat around them.
  cairo_move_to(c, -10, -58);
  cairo_line_to(c, 10, -58);
  cairo_line_to(c, 3, -30);
  cairo_line_to(c, -3, -30);
  cairo_close_path(c);
  FillInk(c, kShirt);
  cairo_move_to(c, -2.5, -56);
  cairo_line_to(c, 2.5, -56);
  cairo_line_to(c, 3.5, -38);
  cairo_line_to(c, 0, -33);
  cairo_line_to(c, -3.5, -38);
  cairo_close_path(c);
  FillInk(c, kTie, 1.2);
  // Each coat half runs from the collar to the hem, then back up to the centre at -27 and out to
  // side * 4, -32. This leaves the V where the shirt and tie show, and each half's inked edge at x
  // = 0 marks where the coat closes.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(c, side * 9, -59);
    cairo_curve_to(c, side * 16, -58, side * 21, -55, side * 22, -50);
    cairo_curve_to(c, side * 25, -38, side * 27, -26, side * 27, -17);
    cairo_curve_to(c, side * 18, -14, side * 8, -14, 0, -15);
    cairo_line_to(c, 0, -27);
    cairo_line_to(c, side * 4, -32);
    cairo_close_path(c);
    FillGradientInk(c, kCoat, kCoatShade, -60, -14);
    // Lapel.
    cairo_move_to(c, side * 9, -59);
    cairo_line_to(c, side * 12, -46);
    cairo_line_to(c, side * 4, -32);
    SetColour(c, kInk);
    cairo_set_line_width(c, 1.2);
    cairo_stroke(c);
  }
  // Buttons, and pens in the breast pocket.
  for (double y : {-25.0, -19.0}) {
    // Both buttons sit just left of the centre, on the left half of the coat.
    cairo_arc(c, -2.2, y, 1.3, 0, 2 * M_PI);
    FillInk(c, kCoatShade, 0.8);
  }
  cairo_rectangle(c, 16.5, -49, 2, 7);
  FillInk(c, {0.2, 0.45, 0.85}, 0.9);
  cairo_rectangle(c, 13.5, -48, 2, 6);
  FillInk(c, kTie, 0.9);
  cairo_rectangle(c, 11.5, -43, 9, 7);
  FillInk(c, kCoat, 1.1);
}

void Arm(cairo_t* c, TPoint s, double hx, double hy, bool low) {
  TPoint h{hx, hy};
  TPoint e = Elbow(s, h, 15, 15, low);
  Limb(c, s, e, h, 8.5, kCoat);
  // The sleeve's cuff, then the hand.
  double dx = h.X - e.X, dy = h.Y - e.Y, d = std::hypot(dx, dy);
  TPoint cuff{h.X - dx / d * 3, h.Y - dy / d * 3};
  cairo_arc(c, cuff.X, cuff.Y, 4.6, 0, 2 * M_PI);
  FillInk(c, kCoatShade, 1.2);
  cairo_arc(c, h.X + dx / d * 1.5, h.Y + dy / d * 1.5, 4.6, 0, 2 * M_PI);
  FillInk(c, kSkin);
}
}  // namespace

// BeginBody and BeginHead each save a state, and the two restores undo them in reverse order. The
// head is drawn over the collar, the book and arms over both, and the floating signs in the
// caller's frame, so they neither lean nor squash.
void DrawScientist(cairo_t* c, const TPose& p) {
  BeginBody(c, p);
  Body(c);
  BeginHead(c, -56, p.HeadDrop, p.HeadTilt);
  Head(c, p);
  // The sweat drop is drawn inside the head's frame, so it turns and sinks with the head.
  SweatDrop(c, 21, kHeadY - 14, p.Sweat);
  cairo_restore(c);
  OpenBook(c, 0, -42, p.Book, {0.2, 0.5, 0.45});
  Arm(c, kLShoulder, p.LX, p.LY, p.LElbowLow > 0.5);
  Arm(c, kRShoulder, p.RX, p.RY, p.RElbowLow > 0.5);
  cairo_restore(c);
  ThoughtDots(c, 30, -88, p.Dots);
  QuestionMark(c, 34, -100, p.Question);
  Sparkles(c, p.Sparkle);
}

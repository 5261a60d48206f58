// Quillfern: a round little fern sprout with a curled fiddlehead for a quill, big eyes and
// frond arms, standing in a skirt of fern leaves on two root feet.
#include <cmath>

#include "tools/makechar/Characters.h"
#include "tools/makechar/Paint.h"

namespace {
constexpr TRgb kLeaf{0.56, 0.82, 0.38}, kLeafShade{0.27, 0.6, 0.27};
constexpr TRgb kFrond{0.3, 0.64, 0.3}, kFrondLight{0.6, 0.85, 0.42};
constexpr TRgb kBelly{0.83, 0.95, 0.66}, kRoot{0.55, 0.36, 0.24};
constexpr TPoint kLShoulder{kQuillfernFigure.ShoulderX * -1, kQuillfernFigure.ShoulderY},
    kRShoulder{kQuillfernFigure.ShoulderX, kQuillfernFigure.ShoulderY};

// A pointed leaf from the base along the angle, as a closed path.
void LeafPath(cairo_t* c, double x, double y, double angle, double length, double width) {
  cairo_save(c);
  cairo_translate(c, x, y);
  cairo_rotate(c, angle);
  cairo_move_to(c, 0, 0);
  cairo_curve_to(c, length * 0.3, -width, length * 0.75, -width * 0.8, length, 0);
  cairo_curve_to(c, length * 0.75, width * 0.8, length * 0.3, width, 0, 0);
  cairo_close_path(c);
  cairo_restore(c);
}

void Leaf(cairo_t* c, double x, double y, double angle, double length, double width, TRgb fill) {
  LeafPath(c, x, y, angle, length, width);
  FillInk(c, fill, 1.3);
  // The midrib.
  cairo_save(c);
  cairo_translate(c, x, y);
  cairo_rotate(c, angle);
  cairo_move_to(c, length * 0.12, 0);
  cairo_line_to(c, length * 0.8, 0);
  cairo_restore(c);
  SetColour(c, kLeafShade, 0.8);
  cairo_set_line_width(c, 0.9);
  cairo_stroke(c);
}

// A fern frond: a gently bending stem with pairs of leaflets that shrink to its tip.
void Frond(cairo_t* c, double x, double y, double angle, double length, double bend) {
  cairo_save(c);
  cairo_translate(c, x, y);
  cairo_rotate(c, angle);
  const int n = 7;
  auto at = [&](double t) {
    return TPoint{t * length,
                  -bend * std::sin(t * M_PI) * length * 0.18 - bend * t * t * length * 0.12};
  };
  for (int i = n - 1; i >= 0; --i) {
    double t = 0.16 + 0.8 * i / n;
    TPoint q = at(t), r = at(t + 0.02);
    double dir = std::atan2(r.Y - q.Y, r.X - q.X);
    double len = (1 - t) * length * 0.36 + 2.5;
    Leaf(c, q.X, q.Y, dir - 1.05, len, len * 0.3, i % 2 ? kFrond : kFrondLight);
    Leaf(c, q.X, q.Y, dir + 1.05, len, len * 0.3, i % 2 ? kFrondLight : kFrond);
  }
  Leaf(c, at(0.93).X, at(0.93).Y, 0.2 * -bend, length * 0.12 + 2, 2.2, kFrondLight);
  cairo_move_to(c, 0, 0);
  for (int i = 1; i <= 12; ++i) cairo_line_to(c, at(i / 12.0).X, at(i / 12.0).Y);
  SetColour(c, kLeafShade);
  cairo_set_line_width(c, 1.8);
  cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(c);
  cairo_restore(c);
}

void Skirt(cairo_t* c) {
  // Fern fronds fanning out from behind the lower body.
  for (int side = -1; side <= 1; side += 2) {
    Frond(c, side * 12, -22, side > 0 ? -0.95 : M_PI + 0.95, 38, side);
    Frond(c, side * 14, -14, side > 0 ? -0.35 : M_PI + 0.35, 34, side);
  }
}

void Fiddlehead(cairo_t* c, const TPose& p) {
  // The stalk rises from the crown and rolls into a spiral; a slump bends it over.
  double droop = p.HeadDrop / 6;
  cairo_save(c);
  cairo_translate(c, 0, -80);
  cairo_rotate(c, droop * 0.9);
  cairo_new_path(c);
  cairo_move_to(c, 0, 4);
  cairo_curve_to(c, -1, -6, -3, -14, 2, -20);
  const double cx = 8, cy = -20;
  for (int i = 0; i <= 24; ++i) {
    double t = i / 24.0, a = M_PI + t * 1.75 * 2 * M_PI * 0.62;
    double r = 6.5 * (1 - 0.7 * t);
    cairo_line_to(c, cx + std::cos(a) * r, cy + std::sin(a) * r * 0.95);
  }
  cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
  cairo_path_t* path = cairo_copy_path(c);
  SetColour(c, kInk);
  cairo_set_line_width(c, 6.4);
  cairo_stroke(c);
  cairo_append_path(c, path);
  SetColour(c, kLeaf);
  cairo_set_line_width(c, 3.2);
  cairo_stroke(c);
  cairo_path_destroy(path);
  Leaf(c, -1.5, -9, M_PI + 0.5, 9, 3.2, kFrondLight);
  Leaf(c, 0.5, -13, -0.35, 8, 3, kFrondLight);
  cairo_restore(c);
}

void Body(cairo_t* c) {
  cairo_move_to(c, 0, -7);
  cairo_curve_to(c, 19, -7, 29, -18, 29, -36);
  cairo_curve_to(c, 29, -62, 17, -82, 0, -82);
  cairo_curve_to(c, -17, -82, -29, -62, -29, -36);
  cairo_curve_to(c, -29, -18, -19, -7, 0, -7);
  cairo_close_path(c);
  FillGradientInk(c, kLeaf, kLeafShade, -82, -7, 2);
  Ellipse(c, 0, -25, 16, 14);
  SetColour(c, kBelly, 0.9);
  cairo_fill(c);
  // Soft light on the upper left, fading out.
  cairo_pattern_t* g = cairo_pattern_create_radial(-11, -66, 1, -11, -66, 14);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(c, g);
  cairo_arc(c, -11, -66, 14, 0, 2 * M_PI);
  cairo_fill(c);
  cairo_pattern_destroy(g);
}

void Face(cairo_t* c, const TPose& p) {
  Blush(c, -18, -44, 6, 0.7);
  Blush(c, 18, -44, 6, 0.7);
  for (int side = -1; side <= 1; side += 2) {
    Eye(c, side * 9.5, -55, 6, 7.2, p, kLeaf);
    Brow(c, side * 9.5, -66.5, 4.5, side, p, kLeafShade, 2.4);
  }
  Mouth(c, 0, -42, 12, p);
}

void Arm(cairo_t* c, TPoint s, double hx, double hy, bool low) {
  TPoint h{hx, hy};
  TPoint e = Elbow(s, h, 12, 13, low);
  Limb(c, s, e, h, 4.5, kLeafShade);
  double a = std::atan2(h.Y - e.Y, h.X - e.X);
  // A frond for a hand: three small leaflets fanned at the end.
  for (double da : {-0.7, 0.7, 0.0})
    Leaf(c, h.X, h.Y, a + da, da == 0 ? 10 : 7.5, 3.2, kFrondLight);
}

void Feet(cairo_t* c) {
  for (int side = -1; side <= 1; side += 2) {
    Ellipse(c, side * 10, -5, 8, 4.5);
    FillInk(c, kRoot, 1.5);
    cairo_move_to(c, side * 16, -3);
    cairo_curve_to(c, side * 18, -1, side * 20, -1.5, side * 21, -2.5);
    SetColour(c, kInk);
    cairo_set_line_width(c, 1.4);
    cairo_stroke(c);
  }
}
}  // namespace

void DrawQuillfern(cairo_t* c, const TPose& p) {
  BeginBody(c, p);
  Skirt(c);
  Feet(c);
  // The head is the top of the body: tilting it bends the body above the waist.
  BeginHead(c, -20, p.HeadDrop * 0.5, p.HeadTilt * 0.8);
  Fiddlehead(c, p);
  Body(c);
  cairo_translate(c, 0, p.HeadDrop * 0.6);
  Face(c, p);
  SweatDrop(c, 24, -66, p.Sweat);
  cairo_restore(c);
  OpenBook(c, 0, -34, p.Book, {0.75, 0.35, 0.25});
  Arm(c, kLShoulder, p.LX, p.LY, p.LElbowLow > 0.5);
  Arm(c, kRShoulder, p.RX, p.RY, p.RElbowLow > 0.5);
  cairo_restore(c);
  ThoughtDots(c, 32, -86, p.Dots);
  QuestionMark(c, 36, -100, p.Question);
  Sparkles(c, p.Sparkle);
}

/*
 * Drawing helpers that the figures are built from: ink-outlined fills, ellipses, a ground shadow,
 * body and head transforms, an arm solved for its elbow, and face parts and effects each driven by
 * a pose field. The effect helpers save and restore the transform around their work, but BeginBody
 * and BeginHead leave a save open that the caller must close with cairo_restore, in reverse order.
 * Ellipse only adds a sub-path, while the others fill or stroke what they build.
 */
#include "tools/makechar/Paint.h"

#include <algorithm>
#include <cmath>

void SetColour(cairo_t* c, TRgb rgb, double alpha) {
  cairo_set_source_rgba(c, rgb.R, rgb.G, rgb.B, alpha);
}

// fill_preserve keeps the path, so the same outline is then stroked in ink; the stroke consumes
// the path.
void FillInk(cairo_t* c, TRgb fill, double line) {
  SetColour(c, fill);
  cairo_fill_preserve(c);
  SetColour(c, kInk);
  cairo_set_line_width(c, line);
  cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(c);
}

void FillGradientInk(cairo_t* c, TRgb top, TRgb bottom, double y0, double y1, double line) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, top.R, top.G, top.B);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.R, bottom.G, bottom.B);
  cairo_set_source(c, g);
  cairo_fill_preserve(c);
  cairo_pattern_destroy(g);
  SetColour(c, kInk);
  cairo_set_line_width(c, line);
  cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(c);
}

// Restoring undoes the scale but keeps the path, so a later stroke has an even width rather than
// one stretched by rx and ry. new_sub_path stops a line being drawn from the current point.
void Ellipse(cairo_t* c, double x, double y, double rx, double ry) {
  cairo_save(c);
  cairo_translate(c, x, y);
  cairo_scale(c, rx, ry);
  cairo_new_sub_path(c);
  cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(c);
}

void GroundShadow(cairo_t* c, double width, double lift) {
  // A rising figure has a negative Dy, which shrinks and fades the shadow: Dy -6 gives k = 0.8,
  // clamped to between 0.45 and 1.2.
  double k = std::clamp(1 + lift / 30, 0.45, 1.2);
  cairo_save(c);
  cairo_scale(c, width * k, 5 * k);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.1, 0.1, 0.2, 0.38 * k);
  cairo_pattern_add_color_stop_rgba(g, 0.6, 0.1, 0.1, 0.2, 0.22 * k);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.1, 0.2, 0);
  cairo_set_source(c, g);
  cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(c);
  cairo_pattern_destroy(g);
  cairo_restore(c);
}

// The shadow is drawn before the body transform, so it stays on the ground. Lean rotates about the
// feet, and squash then scales about the lifted point; Squash 0.05 makes the body 1.05 wide and
// 0.95 tall.
void BeginBody(cairo_t* c, const TPose& p) {
  GroundShadow(c, 30, p.Dy);
  cairo_save(c);
  cairo_rotate(c, p.Lean);
  cairo_translate(c, 0, p.Dy);
  cairo_scale(c, 1 + p.Squash, 1 - p.Squash);
}

// Moving to the neck, rotating, and moving back tilts the head about its neck while keeping head
// coordinates unchanged; drop lowers the pivot.
void BeginHead(cairo_t* c, double neckY, double drop, double tilt) {
  cairo_save(c);
  cairo_translate(c, 0, neckY + drop);
  cairo_rotate(c, tilt);
  cairo_translate(c, 0, -neckY);
}

// Solves a two-segment arm. h is both input and output: a hand out of reach is pulled in to just
// short of l1 + l2 and written back, so the hand is drawn where the arm ends. A hand on the
// shoulder is given a downward direction.
TPoint Elbow(TPoint s, TPoint& h, double l1, double l2, bool low) {
  double dx = h.X - s.X, dy = h.Y - s.Y, d = std::hypot(dx, dy);
  double reach = l1 + l2 - 0.01;
  if (d < 0.01) dx = 0, dy = 1, d = 1;
  if (d > reach) {
    h = {s.X + dx / d * reach, s.Y + dy / d * reach};
    dx = h.X - s.X, dy = h.Y - s.Y, d = reach;
  }
  double ux = dx / d, uy = dy / d;
  // a is the distance along the shoulder-hand line to the point under the elbow, and hgt is the
  // elbow's offset from that line. With l1 = l2 = 10 and d = 10, a = 5 and hgt = 8.66. The max
  // keeps sqrt from a negative when d is shorter than |l1 - l2|.
  double a = (l1 * l1 - l2 * l2 + d * d) / (2 * d);
  double hgt = std::sqrt(std::max(0.0, l1 * l1 - a * a));
  TPoint m{s.X + ux * a, s.Y + uy * a};
  TPoint e1{m.X - uy * hgt, m.Y + ux * hgt}, e2{m.X + uy * hgt, m.Y - ux * hgt};
  // y grows downward, so the larger Y is the lower elbow.
  if (low) return e1.Y > e2.Y ? e1 : e2;
  // Otherwise the elbow points away from the body.
  double side = s.X >= 0 ? 1 : -1;
  return e1.X * side > e2.X * side ? e1 : e2;
}

void Limb(cairo_t* c, TPoint s, TPoint e, TPoint h, double width, TRgb colour) {
  cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
  // An ink stroke wider by 2*kLine goes first, with the colour over it, which leaves an outline
  // around the limb.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(c, s.X, s.Y);
    cairo_line_to(c, e.X, e.Y);
    cairo_line_to(c, h.X, h.Y);
    SetColour(c, pass ? colour : kInk);
    cairo_set_line_width(c, pass ? width : width + 2 * kLine);
    cairo_stroke(c);
  }
}

void Eye(cairo_t* c, double x, double y, double rx, double ry, const TPose& p, TRgb lid,
         double outline) {
  // Above 0.85 only a closed arc is drawn. Otherwise the lid edge is y - ry + 2·ry·shut, so a shut
  // of 0.5 covers the upper half.
  double shut = std::clamp(p.Lid, 0.0, 1.0);
  if (shut > 0.85) {
    // A closed eye is a soft downward arc.
    cairo_move_to(c, x - rx, y);
    cairo_curve_to(c, x - rx * 0.4, y + ry * 0.55, x + rx * 0.4, y + ry * 0.55, x + rx, y);
    SetColour(c, kInk);
    cairo_set_line_width(c, 1.6);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(c);
    return;
  }
  Ellipse(c, x, y, rx, ry);
  if (outline > 0) {
    FillInk(c, {1, 1, 1}, outline);
  } else {
    SetColour(c, {1, 1, 1});
    cairo_fill(c);
  }
  cairo_save(c);
  Ellipse(c, x, y, rx, ry);
  cairo_clip(c);
  // The pupil moves up to 45% of rx with LookX and 40% of ry with LookY, clipped to the eye's
  // white.
  double px = x + p.LookX * rx * 0.45, py = y + p.LookY * ry * 0.4;
  double pr = std::min(rx, ry) * 0.7;
  cairo_arc(c, px, py, pr, 0, 2 * M_PI);
  SetColour(c, {0.16, 0.12, 0.2});
  cairo_fill(c);
  cairo_arc(c, px - pr * 0.35, py - pr * 0.4, pr * 0.36, 0, 2 * M_PI);
  SetColour(c, {1, 1, 1}, 0.95);
  cairo_fill(c);
  if (shut > 0.02) {
    double edge = y - ry + 2 * ry * shut;
    cairo_rectangle(c, x - rx - 1, y - ry - 1, 2 * rx + 2, edge - (y - ry) + 1);
    SetColour(c, lid);
    cairo_fill(c);
    cairo_move_to(c, x - rx, edge);
    cairo_line_to(c, x + rx, edge);
    SetColour(c, kInk);
    cairo_set_line_width(c, 1.4);
    cairo_stroke(c);
  }
  cairo_restore(c);
}

void Brow(cairo_t* c, double x, double y, double half, double side, const TPose& p, TRgb colour,
          double width) {
  // A positive Brow raises the whole brow, the outer end by less. A negative Brow lifts the inner
  // end 2.6 per unit and lowers the outer end 1.2, which makes a worried slant. side picks which
  // end is inner.
  double raise = 2.2 * std::max(p.Brow, 0.0), sad = std::max(-p.Brow, 0.0);
  double inner = y - raise - 2.6 * sad, outer = y - raise * 0.7 + 1.2 * sad;
  double xi = x - side * half, xo = x + side * half;
  cairo_move_to(c, xi, inner);
  cairo_curve_to(c, x, (inner + outer) / 2 - 1.4, x, (inner + outer) / 2 - 1.4, xo, outer);
  cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
  SetColour(c, colour);
  cairo_set_line_width(c, width);
  cairo_stroke(c);
}

void Mouth(cairo_t* c, double x, double y, double width, const TPose& p) {
  double s = p.Smile, o = std::clamp(p.MouthOpen, 0.0, 1.0);
  // (s < 0.3) counts as 0 or 1, so only a mouth that is open and not smiling narrows, by up to a
  // quarter. With s 1 the ends rise 2.2 and the curve's control points sit 3.2 below, which makes
  // a smile.
  double w = width * (0.75 + 0.25 * std::fabs(s)) * (1 - 0.25 * o * (s < 0.3));
  double ends = y - s * 2.2;
  if (o < 0.08) {
    cairo_move_to(c, x - w / 2, ends);
    cairo_curve_to(c, x - w / 4, y + s * 3.2, x + w / 4, y + s * 3.2, x + w / 2, ends);
    SetColour(c, kInk);
    cairo_set_line_width(c, 1.8);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(c);
    return;
  }
  // An open mouth is the upper lip curve and a deeper lower curve back; the tongue ellipse is
  // filled inside a clip to the mouth shape.
  double depth = 2 + o * 7;
  cairo_move_to(c, x - w / 2, ends);
  cairo_curve_to(c, x - w / 4, y + s * 1.5, x + w / 4, y + s * 1.5, x + w / 2, ends);
  cairo_curve_to(c, x + w / 3, ends + depth * (s >= 0 ? 1.2 : 0.6), x - w / 3,
                 ends + depth * (s >= 0 ? 1.2 : 0.6), x - w / 2, ends);
  cairo_close_path(c);
  cairo_save(c);
  SetColour(c, {0.48, 0.13, 0.18});
  cairo_fill_preserve(c);
  cairo_clip_preserve(c);
  Ellipse(c, x, ends + depth * 1.05, w * 0.28, depth * 0.45);
  SetColour(c, {0.95, 0.45, 0.5});
  cairo_fill(c);
  cairo_restore(c);
  SetColour(c, kInk);
  cairo_set_line_width(c, 1.5);
  cairo_stroke(c);
}

// Fades radially from alpha at the centre to transparent at r.
void Blush(cairo_t* c, double x, double y, double r, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.58, 0.66, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.58, 0.66, 0);
  cairo_set_source(c, g);
  cairo_arc(c, x, y, r, 0, 2 * M_PI);
  cairo_fill(c);
  cairo_pattern_destroy(g);
}

namespace {
// Ease only clamps t to between 0 and 1. Pop rises to 1.15 at t 0.7 and settles to 1 at t 1; any t
// at or below 0 gives 0.
double Ease(double t) { return std::clamp(t, 0.0, 1.0); }
// A gentle pop: grows a little past full size and settles.
double Pop(double t) {
  t = Ease(t);
  return t < 0.7 ? t / 0.7 * 1.15 : 1.15 - (t - 0.7) / 0.3 * 0.15;
}
}  // namespace

void ThoughtDots(cairo_t* c, double x, double y, double count) {
  const double r[3] = {2.4, 3.4, 4.6};
  const TPoint at[3] = {{0, 0}, {5, -9}, {12, -20}};
  for (int i = 0; i < 3; ++i) {
    // Dot i grows as count passes i: with count 1.35, dot 0 is full, dot 1 is at 0.575, and dot 2
    // is skipped.
    double k = Pop(count - i);
    if (k <= 0) continue;
    cairo_arc(c, x + at[i].X, y + at[i].Y, r[i] * k, 0, 2 * M_PI);
    FillInk(c, {0.97, 0.98, 1}, 1.4);
  }
}

void QuestionMark(cairo_t* c, double x, double y, double amount) {
  double k = Pop(amount);
  if (k <= 0) return;
  cairo_save(c);
  cairo_translate(c, x, y);
  cairo_scale(c, k, k);
  cairo_rotate(c, 0.15);
  auto shape = [&] {
    cairo_new_path(c);
    cairo_arc(c, 0, -6, 6, M_PI * 1.05, M_PI * 2.25);
    cairo_curve_to(c, 4.6, 0.5, 0, 0.5, 0, 4.5);
    cairo_line_to(c, 0, 6.5);
  };
  cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
  // Each pass rebuilds the shape because stroking consumes the path; the narrower blue and
  // highlight strokes over the wide ink stroke leave an ink outline.
  for (int pass = 0; pass < 3; ++pass) {
    shape();
    TRgb col = pass == 0 ? kInk : pass == 1 ? TRgb{0.17, 0.45, 0.9} : TRgb{0.5, 0.75, 1};
    double w = pass == 0 ? 6.8 : pass == 1 ? 4 : 1.3;
    SetColour(c, col, pass == 2 ? 0.7 : 1);
    cairo_set_line_width(c, w);
    if (pass == 2) cairo_translate(c, -0.6, -0.6);
    cairo_stroke(c);
  }
  cairo_new_path(c);
  cairo_arc(c, 0.6, 13, 2.6, 0, 2 * M_PI);
  FillInk(c, {0.17, 0.45, 0.9}, 1.4);
  cairo_restore(c);
}

void Sparkles(cairo_t* c, double amount) {
  if (amount <= 0.01) return;
  const struct {
    double x, y, r, phase;
  } stars[] = {{-42, -84, 7, 0},
               {42, -92, 8, 0.3},
               {-44, -52, 5.5, 0.6},
               {46, -58, 6, 0.15},
               {-26, -108, 5, 0.45}};
  for (const auto& s : stars) {
    // Stars appear in turn, delayed by phase: amount 0.4 with phase 0.6 gives k = 0.26. The
    // rotation also follows amount, so the stars turn as amount changes.
    double k = std::clamp(amount * 1.4 - s.phase * 0.5, 0.0, 1.0);
    if (k <= 0) continue;
    double r = s.r * k;
    cairo_save(c);
    cairo_translate(c, s.x, s.y);
    cairo_rotate(c, amount * 1.2 + s.phase);
    cairo_move_to(c, 0, -r);
    // Eight vertices every 45 degrees alternate the full radius and 0.32 of it, which makes a
    // four-pointed star.
    for (int i = 0; i < 4; ++i) {
      cairo_rotate(c, M_PI / 4);
      cairo_line_to(c, 0, -r * 0.32);
      cairo_rotate(c, M_PI / 4);
      cairo_line_to(c, 0, -r);
    }
    cairo_close_path(c);
    FillInk(c, {1, 0.86, 0.25}, 1.0);
    cairo_arc(c, 0, 0, r * 0.22, 0, 2 * M_PI);
    SetColour(c, {1, 1, 0.9});
    cairo_fill(c);
    cairo_restore(c);
  }
}

void SweatDrop(cairo_t* c, double x, double y, double amount) {
  if (amount <= 0.02) return;
  double k = std::clamp(amount, 0.0, 1.0);
  cairo_save(c);
  // The drop starts 3 above y and slides down as it grows; at amount 0.5 it is 1.5 above.
  cairo_translate(c, x, y + (1 - k) * -3);
  cairo_scale(c, k, k);
  cairo_move_to(c, 0, -6);
  cairo_curve_to(c, 2, -2, 4, 0, 4, 2.5);
  cairo_arc(c, 0, 2.5, 4, 0, M_PI);
  cairo_curve_to(c, -4, 0, -2, -2, 0, -6);
  cairo_close_path(c);
  FillInk(c, {0.55, 0.82, 1}, 1.3);
  cairo_arc(c, -1.4, 2.2, 1.1, 0, 2 * M_PI);
  SetColour(c, {1, 1, 1}, 0.9);
  cairo_fill(c);
  cairo_restore(c);
}

void OpenBook(cairo_t* c, double x, double y, double amount, TRgb cover) {
  if (amount <= 0.02) return;
  double k = std::clamp(amount, 0.0, 1.0);
  cairo_save(c);
  cairo_translate(c, x, y);
  cairo_scale(c, k, k);
  // Cover, then the two pages bowing from the spine, then lines of text.
  cairo_move_to(c, -17, -10);
  cairo_line_to(c, 0, -7);
  cairo_line_to(c, 17, -10);
  cairo_line_to(c, 17, 5);
  cairo_line_to(c, 0, 8);
  cairo_line_to(c, -17, 5);
  cairo_close_path(c);
  FillInk(c, cover, 1.5);
  // side -1 and 1 mirror each page about the spine, and each page's three text lines are stroked
  // together.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(c, 0, -6);
    cairo_curve_to(c, side * 6, -10, side * 11, -10, side * 15.5, -8.5);
    cairo_line_to(c, side * 15.5, 3.5);
    cairo_curve_to(c, side * 11, 2, side * 6, 2, 0, 6);
    cairo_close_path(c);
    FillInk(c, {0.99, 0.97, 0.9}, 1.2);
    SetColour(c, {0.55, 0.55, 0.65});
    cairo_set_line_width(c, 0.9);
    for (int l = 0; l < 3; ++l) {
      double ly = -5 + l * 3;
      cairo_move_to(c, side * 3, ly + 0.5);
      cairo_line_to(c, side * 13, ly - 0.5);
    }
    cairo_stroke(c);
  }
  cairo_restore(c);
}

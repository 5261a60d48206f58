/*
 * Draws the tool bar pictures in code. Draw paints one picture into a TRaster as layered shapes on
 * a 20-unit grid, with later shapes laid over earlier ones. Pixels then packs the premultiplied
 * result into 32-bit words, greyed out when the picture is disabled. DrawToolPicture returns those
 * words, and MakeToolPictureBitmap copies them into a top-down DIB section.
 */
#include "win/base/Win.h"

#include "win/ui/ToolPictures.h"

#include <algorithm>
#include <cmath>

namespace {

// A colour with alpha; inside the raster the channels are stored premultiplied by a.
struct TColor {
  float r, g, b, a = 1.0f;
};
constexpr TColor Rgb(int r, int g, int b, float a = 1.0f) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

const TColor kWhite = Rgb(255, 255, 255);
const TColor kSheetEdge = Rgb(0x6E, 0x76, 0x80);
const TColor kText = Rgb(0xA8, 0xB0, 0xBA);
const TColor kRed = Rgb(0xD9, 0x2B, 0x22);
const TColor kDarkRed = Rgb(0x86, 0x14, 0x10);
const TColor kGreen = Rgb(0x2F, 0xA0, 0x3B);
const TColor kDarkGreen = Rgb(0x15, 0x5E, 0x1E);

// A small coverage rasteriser on a 20-unit grid: rectangles, round-capped lines and rings,
// each pixel blended by how much of it the shape covers, so lines stay smooth at any size.
class TRaster {
public:
  // scale_ is pixels per unit, so a 16-pixel picture has 0.8; every pixel starts fully
  // transparent.
  explicit TRaster(int size)
      : n_(size), scale_(size / 20.0f), px_(static_cast<size_t>(size) * size, TColor{0, 0, 0, 0}) {}

  void Rect(float x0, float y0, float x1, float y1, TColor c) {
    x0 *= scale_, y0 *= scale_, x1 *= scale_, y1 *= scale_;
    // Visits only the rows and columns the rectangle touches, clipped to the picture.
    for (int y = std::max(0, int(y0)); y < std::min(n_, int(std::ceil(y1))); ++y)
      for (int x = std::max(0, int(x0)); x < std::min(n_, int(std::ceil(x1))); ++x) {
        // Each pixel is weighted by the area of its overlap: at scale 0.8, a rectangle starting at
        // unit 2 (pixel 1.6) covers 0.4 of pixel column 1.
        const float cx = std::min(x1, x + 1.0f) - std::max(x0, float(x));
        const float cy = std::min(y1, y + 1.0f) - std::max(y0, float(y));
        if (cx > 0 && cy > 0) Blend(x, y, c, cx * cy);
      }
  }
  // A filled rectangle with a one-unit edge.
  void Box(float x0, float y0, float x1, float y1, TColor fill, TColor edge) {
    // Edge first, then the fill inset by one unit on every side, which leaves a one-unit border.
    Rect(x0, y0, x1, y1, edge);
    Rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, fill);
  }
  void Line(float x0, float y0, float x1, float y1, float width, TColor c) {
    // The distance to the segment less half the width; because the segment distance clamps at the
    // ends, the caps come out round.
    Shape([=](float x, float y) { return SegmentDistance(x, y, x0, y0, x1, y1) - width / 2; }, c);
  }
  void Disk(float cx, float cy, float r, TColor c) {
    Shape([=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, c);
  }
  void Ring(float cx, float cy, float r, float width, TColor c) {
    // The distance from the circle of radius r, so the band of the given width centred on that
    // circle counts as inside.
    Shape([=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - width / 2; },
          c);
  }

  std::vector<uint32_t> Pixels(bool disabled) const {
    std::vector<uint32_t> out(px_.size());
    for (size_t i = 0; i < px_.size(); ++i) {
      TColor p = px_[i];
      // The stored channels are premultiplied, so the brightness is divided by alpha first; v then
      // lies between 0.42 and 0.92. Example: opaque white gives v 0.92 and alpha 0.55, so each
      // channel is stored as 0.506, byte 129.
      if (disabled && p.a > 0) {
        // A pale grey of the picture's brightness, half transparent.
        const float lum = (0.30f * p.r + 0.59f * p.g + 0.11f * p.b) / p.a;
        const float v = 0.5f * lum + 0.42f;
        p.a *= 0.55f;
        p.r = p.g = p.b = v * p.a;
      }
      auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
      };
      // Blue goes in the low byte and alpha in the high one, which little-endian memory lays out
      // as B, G, R, A.
      out[i] = byte(p.b) | byte(p.g) << 8 | byte(p.r) << 16 | byte(p.a) << 24;
    }
    return out;
  }

private:
  static float SegmentDistance(float x, float y, float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float len2 = dx * dx + dy * dy;
    // t is the projection onto the segment, clamped to its ends; a zero-length segment uses its
    // start point, which gives a disk.
    float t = len2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
  }
  // Signed distance in units; a pixel's coverage is how far its centre lies inside.
  template <typename F>
  void Shape(F distance, TColor c) {
    for (int y = 0; y < n_; ++y)
      for (int x = 0; x < n_; ++x) {
        // Sampled at pixel centres converted to units, then the distance is turned back into
        // pixels.
        const float d = distance((x + 0.5f) / scale_, (y + 0.5f) / scale_) * scale_;
        // A centre exactly on the edge gets half coverage and one half a pixel inside gets full
        // coverage; a distance of -0.2 pixels gives 0.7.
        const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
        if (cover > 0) Blend(x, y, c, cover);
      }
  }
  void Blend(int x, int y, TColor c, float cover) {
    TColor& p = px_[static_cast<size_t>(y) * n_ + x];
    // Source-over blending; starting from zero, this keeps every channel premultiplied by p.a.
    const float a = c.a * cover;
    p.r = c.r * a + p.r * (1 - a);
    p.g = c.g * a + p.g * (1 - a);
    p.b = c.b * a + p.b * (1 - a);
    p.a = a + p.a * (1 - a);
  }

  int n_;
  float scale_;
  std::vector<TColor> px_;
};

void TextLines(TRaster& r, float x0, float x1, float y0, float y1) {
  // One-unit bars every two units while y stays below y1: from 12 to 17 that gives bars at 12, 14
  // and 16.
  for (float y = y0; y < y1; y += 2) r.Rect(x0, y, x1, y + 1, kText);
}

void Draw(TRaster& r, TToolPicture picture) {
  // Each case lays its shapes from back to front, so later calls cover earlier ones where they
  // overlap.
  switch (picture) {
    case TToolPicture::Save:
      r.Box(2, 2, 18, 18, Rgb(0x2F, 0x55, 0x9C), Rgb(0x18, 0x2C, 0x58));
      r.Box(6, 2, 14, 8, Rgb(0xD4, 0xD8, 0xDE), Rgb(0x18, 0x2C, 0x58));
      r.Rect(10.5f, 3, 12.5f, 7, Rgb(0x2F, 0x55, 0x9C));
      r.Box(5, 10, 15, 18, kWhite, Rgb(0x18, 0x2C, 0x58));
      TextLines(r, 7, 13, 12, 17);
      break;
    case TToolPicture::Print:
      r.Box(5, 2, 15, 9, kWhite, kSheetEdge);
      r.Box(2, 8, 18, 15, Rgb(0xA4, 0xAA, 0xB2), Rgb(0x4E, 0x54, 0x5C));
      r.Rect(3, 9, 17, 10, Rgb(0xC8, 0xCD, 0xD3));
      r.Rect(14, 10.5f, 16, 12, Rgb(0x3C, 0xC8, 0x4A));
      r.Box(5, 12, 15, 18, kWhite, kSheetEdge);
      TextLines(r, 7, 13, 14, 17);
      break;
    case TToolPicture::Find:
      // The handle comes first, so the lens disk hides its inner end and the ring goes over both.
      r.Line(12.2f, 12.2f, 17.2f, 17.2f, 3.4f, Rgb(0x74, 0x48, 0x1E));
      r.Disk(8, 8, 5, Rgb(0xC4, 0xE2, 0xF8));
      r.Disk(6.6f, 6.4f, 1.6f, Rgb(0xFF, 0xFF, 0xFF, 0.9f));
      r.Ring(8, 8, 5.5f, 2.0f, Rgb(0x3A, 0x3F, 0x48));
      break;
    case TToolPicture::Edit:
      r.Line(5.8f, 14.2f, 16.2f, 3.8f, 5.6f, Rgb(0x5A, 0x40, 0x12));
      r.Line(6.5f, 13.5f, 14.0f, 6.0f, 3.8f, Rgb(0xF4, 0xBC, 0x2C));
      r.Line(14.6f, 5.4f, 16.0f, 4.0f, 3.8f, Rgb(0xE6, 0x8C, 0x9C));
      r.Line(3.4f, 16.6f, 5.6f, 14.4f, 2.4f, Rgb(0xEA, 0xCC, 0x9C));
      r.Disk(3.2f, 16.8f, 1.1f, Rgb(0x30, 0x30, 0x30));
      break;
    case TToolPicture::AddNew:
      r.Box(3, 1, 14, 18, kWhite, kSheetEdge);
      TextLines(r, 5, 12, 4, 11);
      // A dark plus, then a green one a unit smaller on each side, so the dark one shows as its
      // rim.
      r.Rect(11.5f, 8.5f, 16.5f, 19.5f, kDarkGreen);
      r.Rect(8.5f, 11.5f, 19.5f, 16.5f, kDarkGreen);
      r.Rect(12.5f, 9.5f, 15.5f, 18.5f, kGreen);
      r.Rect(9.5f, 12.5f, 18.5f, 15.5f, kGreen);
      break;
    case TToolPicture::Delete:
      // Wide dark strokes under narrower bright strokes along the same paths give each stroke a
      // dark outline.
      r.Line(4.5f, 4.5f, 15.5f, 15.5f, 4.8f, kDarkRed);
      r.Line(15.5f, 4.5f, 4.5f, 15.5f, 4.8f, kDarkRed);
      r.Line(4.5f, 4.5f, 15.5f, 15.5f, 3.0f, kRed);
      r.Line(15.5f, 4.5f, 4.5f, 15.5f, 3.0f, kRed);
      break;
    case TToolPicture::Apply:
      r.Line(3.5f, 10.5f, 8, 15, 4.8f, kDarkGreen);
      r.Line(8, 15, 16.5f, 4.5f, 4.8f, kDarkGreen);
      r.Line(3.5f, 10.5f, 8, 15, 3.0f, kGreen);
      r.Line(8, 15, 16.5f, 4.5f, 3.0f, kGreen);
      break;
    case TToolPicture::Cancel:
      r.Disk(10, 10, 7.6f, kDarkRed);
      r.Disk(10, 10, 6.6f, kRed);
      r.Line(6.6f, 6.6f, 13.4f, 13.4f, 2.6f, kWhite);
      r.Line(13.4f, 6.6f, 6.6f, 13.4f, 2.6f, kWhite);
      break;
    case TToolPicture::Copy:
      r.Box(2, 2, 12, 14, kWhite, kSheetEdge);
      TextLines(r, 4, 10, 5, 12);
      r.Box(8, 6, 18, 18, kWhite, kSheetEdge);
      TextLines(r, 10, 16, 9, 16);
      break;
    case TToolPicture::Cut:
      r.Line(7.2f, 11.6f, 13.2f, 2.2f, 1.9f, Rgb(0x5C, 0x64, 0x6E));
      r.Line(12.8f, 11.6f, 6.8f, 2.2f, 1.9f, Rgb(0x7C, 0x86, 0x92));
      r.Disk(10, 8.6f, 0.9f, Rgb(0x30, 0x30, 0x30));
      r.Ring(6, 14.6f, 2.8f, 1.9f, Rgb(0x2A, 0x4E, 0x9A));
      r.Ring(14, 14.6f, 2.8f, 1.9f, Rgb(0x2A, 0x4E, 0x9A));
      break;
    case TToolPicture::Paste:
      r.Box(3, 3, 17, 19, Rgb(0xB0, 0x80, 0x40), Rgb(0x5E, 0x3E, 0x14));
      r.Box(6, 6, 15, 17, kWhite, kSheetEdge);
      TextLines(r, 8, 13, 9, 16);
      r.Box(7, 1, 13, 5, Rgb(0xC8, 0xCC, 0xD2), Rgb(0x44, 0x48, 0x50));
      break;
  }
}

}  // namespace

std::vector<uint32_t> DrawToolPicture(TToolPicture picture, int size, bool disabled) {
  TRaster r(size);
  Draw(r, picture);
  return r.Pixels(disabled);
}

HBITMAP MakeToolPictureBitmap(TToolPicture picture, int size, bool disabled) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = size;
  bi.bmiHeader.biHeight = -size;  // top row first
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bmp = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Nothing is drawn when the section could not be made.
  if (!bmp) return nullptr;
  const auto pixels = DrawToolPicture(picture, size, disabled);
  // A 32-bit row needs no padding, so each row is exactly size words and the pixel vector fits the
  // bits exactly.
  std::copy(pixels.begin(), pixels.end(), static_cast<uint32_t*>(bits));
  return bmp;
}

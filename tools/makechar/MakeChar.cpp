// Draws the default characters and writes them as character files:
//   makechar DATA_DIR [--test TEST_DIR] [--png PNG_DIR]
// DATA_DIR gets Scientist.acs and Quillfern.acs, TEST_DIR the test-only Sprout.acs (a
// character lacking some moods), PNG_DIR a sheet of every animation of each for review.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/character/CharacterFile.h"
#include "tools/makechar/Characters.h"

namespace {
// Side of every rendered image in pixels; main writes it as the file's width and height, and
// Pixels expects buffers of exactly this size.
constexpr int kSize = 128;
// The figure's origin sits this far down the 128-pixel image, so feet drawn at y 0 stand 3 pixels
// above the bottom edge.
constexpr double kGroundY = 125;

using TDraw = void (*)(cairo_t*, const TPose&);

// Returns a new kSize-square surface that the caller must destroy. Scale is applied about the
// feet, so Showing and Hiding grow and shrink toward the ground. Below full alpha the figure is
// drawn into a group and painted at that alpha as one image, so overlapping parts don't show
// through each other.
cairo_surface_t* Render(TDraw draw, const TPose& p) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
  cairo_t* c = cairo_create(s);
  cairo_set_antialias(c, CAIRO_ANTIALIAS_BEST);
  cairo_translate(c, kSize / 2.0, kGroundY);
  cairo_scale(c, p.Scale, p.Scale);
  if (p.Alpha < 1) cairo_push_group(c);
  draw(c, p);
  if (p.Alpha < 1) {
    cairo_pop_group_to_source(c);
    cairo_identity_matrix(c);
    cairo_paint_with_alpha(c, p.Alpha);
  }
  cairo_destroy(c);
  // Flush before Pixels reads the surface memory directly.
  cairo_surface_flush(s);
  return s;
}

// Cairo's ARGB32 is premultiplied and, on a little-endian machine, B G R A in memory:
// the file's pixel layout, row by row without the stride's padding.
std::vector<uint8_t> Pixels(cairo_surface_t* s) {
  // Rows are read at the surface stride, which can exceed kSize*4; for example pixel (2, 1) starts
  // at stride + 8. Each pixel is read as a native 32-bit word and split low byte first, so the
  // output is B, G, R, A whatever the machine's byte order.
  const unsigned char* d = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  std::vector<uint8_t> out;
  out.reserve(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      uint32_t v;
      std::memcpy(&v, d + y * stride + x * 4, 4);
      out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
    }
  }
  return out;
}

// Builds one character file for one drawing function. index_ maps raw pixel bytes to image
// numbers, so every pose that renders identically, such as the rest pose reached at the end of
// each mood, is stored once and shared by its frames.
class TBuilder {
public:
  explicit TBuilder(TDraw draw) : draw_(draw) {}
  // Looks up the uncompressed pixels; a new image is appended compressed, and its number is its
  // position in Images.
  uint16_t Image(const TPose& p) {
    cairo_surface_t* s = Render(draw_, p);
    std::vector<uint8_t> px = Pixels(s);
    cairo_surface_destroy(s);
    auto it = index_.find(px);
    if (it != index_.end()) return it->second;
    auto i = static_cast<uint16_t>(file_.Images.size());
    file_.Images.push_back(CompressCharacterImage(px));
    index_.emplace(std::move(px), i);
    return i;
  }
  // An empty only keeps every mood; otherwise only moods named in it are kept. On a fresh builder
  // the rest image becomes image 0.
  TCharacterFile Build(const TFigure& figure, const std::vector<std::string>& only) {
    file_.Width = file_.Height = kSize;
    file_.RestImage = Image(RestPose(figure));
    for (const TAnimationPlan& plan : Moods(figure)) {
      bool keep = only.empty();
      for (const std::string& n : only) keep |= n == plan.Name;
      if (!keep) continue;
      TCharacterAnimation a{plan.Name, {}};
      for (const TPose& p : plan.Frames)
        a.Frames.push_back({Image(p), static_cast<uint16_t>(plan.FrameMs)});
      // The index is taken before push_back, so it equals the position the animation is about to
      // take in the kept list.
      if (plan.Name == kShowingName)
        file_.ShowAnimation = static_cast<int>(file_.Animations.size());
      if (plan.Name == kHidingName) file_.HideAnimation = static_cast<int>(file_.Animations.size());
      file_.Animations.push_back(std::move(a));
    }
    return file_;
  }

private:
  TDraw draw_;
  TCharacterFile file_;
  std::map<std::vector<uint8_t>, uint16_t> index_;
};

// Creates missing directories and truncates any old file; a failed write throws, which main
// reports before returning 1.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Every frame of every animation on a desktop-blue ground, one row per animation.
void WriteSheet(TDraw draw, const TFigure& figure, const std::filesystem::path& path) {
  auto moods = Moods(figure);
  size_t cols = 12;
  size_t rows = 0;
  // Each animation takes ceil(frames / 12) rows; Initial's 25 frames take (25 + 11) / 12 = 3.
  for (const auto& m : moods) rows += (m.Frames.size() + cols - 1) / cols;
  // The sheet is opaque on its blue ground, so it needs no alpha channel.
  cairo_surface_t* sheet =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(cols * kSize), int(rows * kSize));
  cairo_t* c = cairo_create(sheet);
  cairo_set_source_rgb(c, 0.23, 0.43, 0.65);
  cairo_paint(c);
  size_t row = 0;
  for (const auto& m : moods) {
    for (size_t i = 0; i < m.Frames.size(); ++i) {
      cairo_surface_t* f = Render(draw, m.Frames[i]);
      // Frame i goes to column i % 12 of its animation's rows; frame 13, for example, is column 1
      // of its second row.
      double x = double(i % cols * kSize), y = double((row + i / cols) * kSize);
      cairo_set_source_surface(c, f, x, y);
      cairo_paint(c);
      cairo_surface_destroy(f);
      // The animation's name is written in the top-left of its first cell.
      if (i == 0) {
        cairo_move_to(c, x + 3, y + 11);
        cairo_set_source_rgb(c, 1, 1, 1);
        cairo_set_font_size(c, 10);
        cairo_show_text(c, m.Name.c_str());
      }
    }
    row += (m.Frames.size() + cols - 1) / cols;
  }
  cairo_destroy(c);
  std::filesystem::create_directories(path.parent_path());
  cairo_surface_write_to_png(sheet, path.string().c_str());
  cairo_surface_destroy(sheet);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: makechar DATA_DIR [--test TEST_DIR] [--png PNG_DIR]\n");
    return 2;
  }
  std::filesystem::path data = argv[1], test, png;
  // Options are read in flag-value pairs after DATA_DIR; an unknown flag is skipped along with its
  // value, and a final flag without a value is ignored.
  for (int i = 2; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--test") == 0)
      test = argv[i + 1];
    else if (std::strcmp(argv[i], "--png") == 0)
      png = argv[i + 1];
  }
  try {
    struct TCharacter {
      const char* file;
      TDraw draw;
      TFigure figure;
    } characters[] = {{"Scientist", DrawScientist, kScientistFigure},
                      {"Quillfern", DrawQuillfern, kQuillfernFigure}};
    for (const TCharacter& ch : characters) {
      TCharacterFile f = TBuilder(ch.draw).Build(ch.figure, {});
      std::string bytes = WriteCharacterFile(f);
      // The encoded bytes are read back before being saved. The result is unused, so this has
      // effect only if the read reports a failure as an exception, which ends the run with status
      // 1 before the file is written.
      ReadCharacterFile(bytes);
      WriteFile(data / (std::string(ch.file) + ".acs"), bytes);
      if (!png.empty()) WriteSheet(ch.draw, ch.figure, png / (std::string(ch.file) + ".png"));
    }
    // Sprout uses Quillfern's drawing and figure and keeps only the five named moods.
    if (!test.empty()) {
      // For the driver's fallback: no Fail, Success, Think or Ask.
      TCharacterFile f =
          TBuilder(DrawQuillfern)
              .Build(kQuillfernFigure, {kShowingName, kHidingName, "Initial", "Idle", "Wave"});
      WriteFile(test / "Sprout.acs", WriteCharacterFile(f));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "makechar: %s\n", e.what());
    return 1;
  }
  return 0;
}

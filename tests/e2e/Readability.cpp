/*
 * Judges whether a window's text can be read on the real screen. A Unix capture program started
 * from the Windows side writes the whole screen to a bitmap, TScreen loads it, and each visible
 * text-bearing child is compared with the commonest colour of its own rectangle. ExpectReadable
 * takes one shot and reports unreadable and crowded controls as test failures; ExpectDrawn only
 * checks that the window shows more than one colour. TextInk counts a box's dark pixels beside the
 * same text drawn regular and bold off-screen, so a caller can tell which weight is shown. Shots
 * go to a folder named by environment variables; without one, every check fails at once.
 */
#include "e2e/Readability.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include "e2e/AgentProcess.h"
#include "win/base/Handle.h"
#include "winsupport/FormTestUtils.h"
#include "winsupport/WinTestUtils.h"

namespace {
// A pixel stands out from the background by this much luminance (0..255): enough for
// grey disabled text on a light face, not for the fringe of a painted-over label.
constexpr int kContrast = 48;
// Fewer standing-out pixels than this is no text at all ("..." on a button is three).
constexpr int kMinInk = 2;
// Text drawn darker than its background by this much counts as ink of a text box.
constexpr int kTextInk = 96;

// Weighted per thousand, so pure red 0xFF0000 gives 299*255/1000 = 76 and white gives 255.
int Luminance(uint32_t rgb) {
  return static_cast<int>(
      (299 * ((rgb >> 16) & 0xFF) + 587 * ((rgb >> 8) & 0xFF) + 114 * (rgb & 0xFF)) / 1000);
}

std::string Hex(uint32_t rgb) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(rgb));
  return buf;
}

std::string At(const RECT& r) {
  return " at (" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

// Only a Z: path loses its drive letter, e.g. Z:\tmp\a.bmp becomes /tmp/a.bmp for the Unix
// program.
std::string UnixPath(const std::string& windowsPath) {
  std::string p = windowsPath;
  if (p.size() > 2 && (p[0] == 'Z' || p[0] == 'z') && p[1] == ':') p.erase(0, 2);
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

// Little-endian, as BMP headers store it; the caller must keep at+3 inside the string.
uint32_t Read32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// The rectangle's pixels on the screen, clipped to it.
std::vector<uint32_t> PixelsIn(const TScreen& s, RECT r) {
  std::vector<uint32_t> out;
  // A rectangle partly off the screen keeps its visible part; one wholly off it yields no pixels,
  // because the loops never run.
  r.left = std::max<LONG>(r.left, 0);
  r.top = std::max<LONG>(r.top, 0);
  r.right = std::min<LONG>(r.right, s.Width());
  r.bottom = std::min<LONG>(r.bottom, s.Height());
  for (LONG y = r.top; y < r.bottom; ++y)
    for (LONG x = r.left; x < r.right; ++x) out.push_back(s.At(x, y));
  return out;
}

// A tie goes to the lowest colour value, since the map is ordered and max_element keeps the first
// maximum; callers must not pass an empty vector.
uint32_t Commonest(const std::vector<uint32_t>& pixels) {
  std::map<uint32_t, int> count;
  for (uint32_t p : pixels) ++count[p];
  return std::max_element(count.begin(), count.end(),
                          [](auto& a, auto& b) { return a.second < b.second; })
      ->first;
}

// The difference is absolute, so light text on a dark face counts as ink too.
int InkAgainst(const std::vector<uint32_t>& pixels, uint32_t background, int contrast) {
  const int bg = Luminance(background);
  return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [&](uint32_t p) {
    return std::abs(Luminance(p) - bg) >= contrast;
  }));
}

// Only static styles that draw their text qualify; icons, bitmaps and frames are never judged.
bool IsTextStatic(HWND w) {
  const LONG type = ::GetWindowLongA(w, GWL_STYLE) & SS_TYPEMASK;
  return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
         type == SS_LEFTNOWORDWRAP;
}

// The first eight letters cover both spellings of the rich-edit class names.
bool IsRichEdit(const std::string& cls) {
  return cls.size() >= 8 &&
         (cls.compare(0, 8, "RichEdit") == 0 || cls.compare(0, 8, "RICHEDIT") == 0);
}

bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

struct TChildren {
  std::vector<HWND> All;
};
// EnumChildWindows also visits grandchildren, so controls nested in panels are judged as well.
BOOL CALLBACK AddChild(HWND w, LPARAM lp) {
  reinterpret_cast<TChildren*>(lp)->All.push_back(w);
  return TRUE;
}

// Pixels of text drawn into a box of this size, as a rich-edit box draws it (a
// one-pixel margin, words wrapped), black on white.
int DrawnInk(const std::string& text, SIZE box, const char* face, int pixelHeight, int weight) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = box.cx;
  // A negative height makes rows run top-down, so px[i] walks row by row from the top.
  bi.bmiHeader.biHeight = -box.cy;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  TBitmapHandle bitmap(::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
  TDCHandle dc(::CreateCompatibleDC(nullptr));
  TFontHandle font(::CreateFontA(-pixelHeight, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH, face));
  // Any failed GDI object yields 0 ink, which LooksRegular then compares like any other count.
  if (!bitmap || !dc || !font) return 0;
  TSelectObject b(dc.Get(), bitmap.Get());
  TSelectObject f(dc.Get(), font.Get());
  RECT all{0, 0, box.cx, box.cy};
  ::FillRect(dc.Get(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  ::SetTextColor(dc.Get(), RGB(0, 0, 0));
  ::SetBkMode(dc.Get(), TRANSPARENT);
  RECT inner{1, 1, box.cx - 1, box.cy - 1};
  std::string t = text;
  ::DrawTextA(dc.Get(), t.data(), static_cast<int>(t.size()), &inner,
              DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
  ::GdiFlush();
  const auto* px = static_cast<const uint32_t*>(bits);
  int ink = 0;
  for (LONG i = 0; i < box.cx * box.cy; ++i)
    if (255 - Luminance(px[i] & 0xFFFFFF) >= kTextInk) ++ink;
  return ink;
}
}  // namespace

// The old file is deleted first, so a stale shot can never load; the file is then polled every 50
// ms for up to 20 s.
bool TScreen::Capture(const std::string& path) {
  ::DeleteFileA(path.c_str());
  if (!StartUnixProgram("Z:\\usr\\bin\\import -window root -type TrueColor BMP3:" + UnixPath(path)))
    return false;
  // The whole file is the answer.
  for (int waited = 0; waited < 20000; waited += 50, ::Sleep(50))
    if (Load(path)) return true;
  return false;
}

bool TScreen::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 54 bytes is the file header plus the info header; a file shorter than its own declared size is
  // still being written and is refused.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || b.size() < Read32(b, 2)) return false;
  const uint32_t offset = Read32(b, 10);
  const int w = static_cast<int>(Read32(b, 18));
  // The height is signed: positive means rows are stored bottom-up, negative top-down, and the row
  // choice below follows it.
  const int h = static_cast<int32_t>(Read32(b, 22));
  const int bpp = static_cast<unsigned char>(b[28]) | static_cast<unsigned char>(b[29]) << 8;
  if (w <= 0 || h == 0 || (bpp != 24 && bpp != 32)) return false;
  const int rows = std::abs(h), step = bpp / 8;
  // Rows are padded to four bytes: a width of 1001 at 24 bpp gives 3003 bytes, stored as 3004.
  const size_t stride = (static_cast<size_t>(w) * step + 3) & ~size_t{3};
  if (b.size() < offset + stride * rows) return false;
  width_ = w;
  height_ = rows;
  pixels_.assign(static_cast<size_t>(w) * rows, 0);
  for (int y = 0; y < rows; ++y) {
    const size_t row = offset + stride * static_cast<size_t>(h > 0 ? rows - 1 - y : y);
    for (int x = 0; x < w; ++x) {
      const size_t at = row + static_cast<size_t>(x) * step;
      // Pixels are stored blue, green, red; they are kept as 0xRRGGBB, and the fourth byte of a
      // 32-bit pixel is ignored.
      pixels_[static_cast<size_t>(y) * w + x] =
          static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
          static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
          static_cast<unsigned char>(b[at]);
    }
  }
  return true;
}

// Returns an empty string when readable, otherwise the reason with the colour and the rectangle.
std::string Unreadable(const TScreen& screen, HWND control) {
  RECT r{};
  ::GetWindowRect(control, &r);
  const std::string cls = ClassOf(control);
  // A button's and a box's own edges are not its text.
  const int inset = cls == "Button" ? 3 : IsRichEdit(cls) ? 2 : 0;
  ::InflateRect(&r, -inset, -inset);
  std::vector<uint32_t> pixels = PixelsIn(screen, r);
  if (pixels.empty()) return "not on the screen";
  const uint32_t background = Commonest(pixels);
  if (std::all_of(pixels.begin(), pixels.end(), [&](uint32_t p) { return p == background; }))
    return "one solid colour " + Hex(background) + At(r);
  // Text must differ from the background by kContrast in at least kMinInk pixels; a control of
  // exactly one colour has already been reported above.
  const int ink = InkAgainst(pixels, background, kContrast);
  if (ink < kMinInk) return "nothing stands out from its background " + Hex(background) + At(r);
  return {};
}

std::vector<std::string> UnreadableControls(const TScreen& screen, HWND window, int* checked) {
  TChildren children;
  ::EnumChildWindows(window, AddChild, reinterpret_cast<LPARAM>(&children));
  std::vector<std::string> out;
  int judged = 0;
  for (HWND c : children.All) {
    if (!::IsWindowVisible(c)) continue;
    const std::string cls = ClassOf(c);
    // Statics and buttons are read by window text, other classes through ControlText; blank text
    // means nothing to judge.
    const std::string text = cls == "Static" || cls == "Button" ? TextOf(c) : ControlText(c);
    const bool judge = (cls == "Static" && IsTextStatic(c) && !Blank(text)) ||
                       (cls == "Button" && !Blank(text)) || (IsRichEdit(cls) && !Blank(text));
    if (!judge) continue;
    ++judged;
    std::string why = Unreadable(screen, c);
    if (!why.empty()) out.push_back(cls + " \"" + text.substr(0, 40) + "\": " + why);
  }
  // The count lets a caller fail a window in which no control was judged at all.
  if (checked) *checked = judged;
  return out;
}

// Example: Shown 500, Regular 480, Bold 700 gives 20 < 200, so the box looks regular; no shown ink
// is never regular.
bool TTextInk::LooksRegular() const {
  return Shown > 0 && std::abs(Shown - Regular) < std::abs(Shown - Bold);
}

TTextInk TextInk(const TScreen& screen, HWND box, const std::string& text, const char* face,
                 int pixelHeight) {
  RECT client{};
  ::GetClientRect(box, &client);
  POINT origin{0, 0};
  ::ClientToScreen(box, &origin);
  ::OffsetRect(&client, origin.x, origin.y);
  std::vector<uint32_t> pixels = PixelsIn(screen, client);
  TTextInk ink;
  if (pixels.empty()) return ink;
  const uint32_t background = Commonest(pixels);
  const int bg = Luminance(background);
  ink.Shown = static_cast<int>(std::count_if(
      pixels.begin(), pixels.end(), [&](uint32_t p) { return bg - Luminance(p) >= kTextInk; }));
  const SIZE size{client.right - client.left, client.bottom - client.top};
  ink.Regular = DrawnInk(text, size, face, pixelHeight, FW_NORMAL);
  ink.Bold = DrawnInk(text, size, face, pixelHeight, FW_BOLD);
  return ink;
}

// With BRIVOLAN_E2E_SCREEN unset or empty the shots go to readable-plain; SHCreateDirectoryExA
// also creates missing parent folders.
std::string ReadableShotsDir() {
  const char* base = std::getenv("BRIVOLAN_E2E_ARTIFACTS");
  const char* condition = std::getenv("BRIVOLAN_E2E_SCREEN");
  std::string dir = base ? base : "";
  if (dir.empty()) return {};
  dir = WinePath(dir);
  dir += std::string("\\readable-") + (condition && *condition ? condition : "plain");
  ::SHCreateDirectoryExA(nullptr, dir.c_str(), nullptr);
  return dir;
}

namespace {
// The screen once the windows have had about 1.5 s to paint, kept as name.bmp.
bool TakeShot(TScreen& screen, const std::string& name) {
  const std::string dir = ReadableShotsDir();
  if (dir.empty()) {
    ADD_FAILURE() << "no artifacts folder for the screenshots";
    return false;
  }
  ::Sleep(1500);  // a window that just appeared finishes painting
  if (!screen.Capture(dir + "\\" + name + ".bmp")) {
    ADD_FAILURE() << "the screen could not be taken for " << name;
    return false;
  }
  return true;
}
}  // namespace

// The screen is returned even when no shot could be taken, then empty.
TScreen ExpectReadable(HWND window, const std::string& name) {
  TScreen screen;
  if (!TakeShot(screen, name)) return screen;
  int checked = 0;
  for (const std::string& line : UnreadableControls(screen, window, &checked))
    ADD_FAILURE() << name << ": " << line;
  EXPECT_GT(checked, 0) << name << ": no text to read in \"" << TextOf(window) << "\"";
  for (const std::string& line : CrowdedControls(window)) ADD_FAILURE() << name << ": " << line;
  return screen;
}

// The whole window is judged as one control, so it passes if any kMinInk pixels stand out from its
// commonest colour.
void ExpectDrawn(HWND window, const std::string& name) {
  TScreen screen;
  if (!TakeShot(screen, name)) return;
  const std::string why = Unreadable(screen, window);
  EXPECT_TRUE(why.empty()) << name << ": " << why;
}

#ifndef BRIVOLAN_TESTS_E2E_READABILITY_H_
#define BRIVOLAN_TESTS_E2E_READABILITY_H_

#include <cstdint>
#include <string>
#include <vector>

#include "win/base/Win.h"

// What a user sees of the programs' windows: the screen as the X server shows it (the
// compositing manager's picture where one runs), read by the system's screenshot tool,
// and whether the texts of a window's controls can be read there.

// The screen's pixels as 0xRRGGBB, top row first.
class TScreen {
public:
  // Takes the screen with `import` (run through Wine) into the BMP file at the Windows
  // path; false when the tool could not be run or its file not read.
  bool Capture(const std::string& path);
  int Width() const { return width_; }
  int Height() const { return height_; }
  uint32_t At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

private:
  bool Load(const std::string& path);
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
};

// Why the control's text cannot be read on the screen, or empty when it can: its
// rectangle is one colour, or nothing in it stands out from its background (black on
// black, a label painted over).
std::string Unreadable(const TScreen& screen, HWND control);

// The window's visible statics with text, buttons and rich-edit boxes, each judged by
// Unreadable; one line per control that cannot be read. checked counts those judged.
std::vector<std::string> UnreadableControls(const TScreen& screen, HWND window,
                                            int* checked = nullptr);

// Pixels that stand out from the background in the text box on the screen, and in the
// same text drawn by the test in the box's font, regular and bold.
struct TTextInk {
  int Shown = 0, Regular = 0, Bold = 0;
  // The shown text is nearer the regular drawing than the bold one.
  bool LooksRegular() const;
};
TTextInk TextInk(const TScreen& screen, HWND box, const std::string& text, const char* face,
                 int pixelHeight);

// Takes the screen once the window has had about 1.5 s to paint, keeps it as name.bmp in
// ReadableShotsDir(), and fails the test for each of the window's controls that cannot be
// read there (and when it has none to judge) and for each that CrowdedControls (FormTestUtils.h)
// names. The screen is returned for further checks.
TScreen ExpectReadable(HWND window, const std::string& name);

// The same for a window that draws its texts itself (a menu): the screen taken and kept,
// and the test failed when nothing stands out on the window.
void ExpectDrawn(HWND window, const std::string& name);

// Where this run's screenshots of readable windows go (a Windows path, created):
// the e2e artifacts' "readable-<condition>" folder, the condition being
// BRIVOLAN_E2E_SCREEN ("plain" when unset; "composited" under a compositing manager).
std::string ReadableShotsDir();

#endif  // BRIVOLAN_TESTS_E2E_READABILITY_H_

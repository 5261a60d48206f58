#ifndef BRIVOLAN_TESTS_WINSUPPORT_FORMTESTUTILS_H_
#define BRIVOLAN_TESTS_WINSUPPORT_FORMTESTUTILS_H_

#include <string>
#include <vector>

#include "win/base/Win.h"

// A control of a window found by its id, as another process would find it.
HWND Item(HWND window, int id);
bool ItemVisible(HWND window, int id);
bool ItemEnabled(HWND window, int id);
std::string ItemText(HWND window, int id);
// The control's text in UTF-8, and putting it there (true when it reads back the same).
std::string ItemTextUtf8(HWND window, int id);
bool SetItemTextUtf8(HWND window, int id, const std::string& text);
// BM_CLICK through the queue (so a box the click opens does not block the caller),
// then the messages handled for a while.
void PostClick(HWND window, int id);
// Where the window's visible controls crowd each other: one line for each two that
// overlap, and for each control that crosses the edge of the tab page or group box it
// lies on, or of the window's client area. The window may be another process's.
std::vector<std::string> CrowdedControls(HWND window);

// Saves the window as BMP artifact name (under the test run's artifacts folder).
void SaveArtifact(HWND window, const std::string& name);

// Answers the message boxes of this thread from inside their modal loops: each box's
// caption and text are recorded, then the next button of the list is pressed (IDOK when
// the list is empty). Lives for one test.
class TBoxAnswerer {
public:
  TBoxAnswerer();
  ~TBoxAnswerer();
  TBoxAnswerer(const TBoxAnswerer&) = delete;
  TBoxAnswerer& operator=(const TBoxAnswerer&) = delete;
  std::vector<int> Presses;
  // "caption: text" of every box seen.
  std::vector<std::string> Seen;

private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  UINT_PTR timer_ = 0;
};

#endif  // BRIVOLAN_TESTS_WINSUPPORT_FORMTESTUTILS_H_

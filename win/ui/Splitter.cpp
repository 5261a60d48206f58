/*
 * Registers and creates a thin child bar with the button-face background and turns a left-button
 * drag on it into OnMoved calls with a clamped left edge. The bar never moves itself: the OnMoved
 * handler lays out the bar and the panes.
 */
#include "win/base/Win.h"

#include "win/ui/Splitter.h"

#include <algorithm>

void TSplitter::Create(HWND parent, int x, int y, int width, int height) {
  TWindowParams p;
  p.ClassName = "BrivolanSplitter";
  p.Style = WS_CHILD | WS_VISIBLE;
  p.Parent = parent;
  p.X = x;
  p.Y = y;
  p.Width = width;
  p.Height = height;
  p.Background = COLOR_BTNFACE;
  TWindow::Create(p);
}

int TSplitter::Clamp(int left) const {
  RECT parent{};
  ::GetClientRect(::GetParent(Handle()), &parent);
  const int width = ClientWidth();
  // Example: a parent 400 wide, a bar 5 wide and MinRight 30 give hi 365, so 380 becomes 365 and
  // 10 becomes MinLeft, 30; if hi falls below MinLeft, MinLeft wins.
  const int hi = parent.right - MinRight - width;
  return std::max(MinLeft, std::min(left, hi));
}

LRESULT TSplitter::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SETCURSOR:
      ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
      return TRUE;
    case WM_LBUTTONDOWN:
      // The pointer's offset inside the bar, kept so the bar's edge stays the same distance from
      // the pointer throughout the drag.
      grab_ = static_cast<short>(LOWORD(lParam));
      dragging_ = true;
      ::SetCapture(Handle());
      return 0;
    case WM_MOUSEMOVE:
      if (dragging_) {
        // Under capture the pointer can be left of the bar, so the coordinates are read as signed
        // shorts.
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ::MapWindowPoints(Handle(), ::GetParent(Handle()), &pt, 1);
        const int left = Clamp(pt.x - grab_);
        // A copy, so a handler that replaces OnMoved does not destroy the function while it runs.
        auto moved = OnMoved;
        if (moved) moved(left);
      }
      return 0;
    case WM_LBUTTONUP:
    // Losing capture to another window ends the drag without a release call.
    case WM_CAPTURECHANGED:
      if (dragging_) {
        dragging_ = false;
        if (msg == WM_LBUTTONUP) ::ReleaseCapture();
      }
      return 0;
    default:
      return TWindow::HandleMessage(msg, wParam, lParam);
  }
}

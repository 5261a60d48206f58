/*
 * A small child window that paints its mask pixel by pixel and acts as a button: a press captures
 * the mouse and shifts it a pixel, and release puts it back, calling OnClick only for a left
 * release inside. left_ and top_ keep the unpressed place so Place can add the offset.
 */
#include "win/balloon/ToolImage.h"

using namespace balloon;

void TToolImage::Create(HWND parent, int left, int top) {
  TWindowParams p;
  p.ClassName = "BrivolanToolImage";
  p.Style = WS_CHILD | WS_VISIBLE;
  p.Parent = parent;
  p.X = left_ = left;
  p.Y = top_ = top;
  p.Width = p.Height = ToolImageSize;
  p.Background = COLOR_INFOBK;
  TWindow::Create(p);
}

void TToolImage::Place(int left, int top) {
  left_ = left;
  top_ = top;
  SetBounds(left_ + (pressed_ ? 1 : 0), top_ + (pressed_ ? 1 : 0), ToolImageSize, ToolImageSize);
}

void TToolImage::OnPaint(HDC dc, const PAINTSTRUCT&) {
  COLORREF back = ::GetSysColor(COLOR_INFOBK);
  for (int y = 0; y < ToolImageSize; ++y)
    for (int x = 0; x < ToolImageSize; ++x)
      ::SetPixelV(dc, x, y, mask_[y][x] ? RGB(255, 0, 0) : back);
}

void TToolImage::Press() {
  if (pressed_) return;
  pressed_ = true;
  ::SetCapture(Handle());
  Place(left_, top_);
}

// pressed_ is cleared before ReleaseCapture, so the WM_CAPTURECHANGED it sends finds nothing to
// release.
void TToolImage::Release(bool click) {
  if (!pressed_) return;
  pressed_ = false;
  Place(left_, top_);
  if (::GetCapture() == Handle()) ::ReleaseCapture();
  if (click) {
    // The handler may end the balloon and this image with it.
    auto handler = OnClick;
    if (handler) handler();
  }
}

LRESULT TToolImage::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      Press();
      return 0;
    case WM_LBUTTONUP: {
      // Signed, because under capture the point can lie left of or above the image.
      POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      RECT r{0, 0, ToolImageSize, ToolImageSize};
      Release(pressed_ && ::PtInRect(&r, pt));
      return 0;
    }
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_CAPTURECHANGED:
      // Capture moving to another window ends the press without a click.
      if (msg != WM_CAPTURECHANGED || reinterpret_cast<HWND>(lParam) != Handle()) Release(false);
      return 0;
    default:
      return TWindow::HandleMessage(msg, wParam, lParam);
  }
}

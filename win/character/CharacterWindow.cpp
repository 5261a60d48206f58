/*
 * Draws one character as a layered window and turns mouse input into character events. Sync is the
 * single way state reaches the screen: it paints when the sequencer's image changed, follows the
 * sequencer's visibility, and rearms a frame timer whose tick advances the sequencer and syncs
 * again. Decoded images are cached by index in images_, and each frame is copied into the DIB
 * section made at construction before UpdateLayeredWindow shows it. The alive_ flag, shared with
 * Fire, lets the mouse code notice a handler that destroyed the window.
 */
#include "win/character/CharacterWindow.h"

#include <windowsx.h>

#include <cstring>

namespace {
constexpr UINT_PTR kFrameTimer = 1;
// Decoded images kept; past this the cache starts again (a large character still runs).
constexpr size_t kCacheBytes = 48u << 20;

// Returns bits 1, 2 and 4 for Shift, Ctrl and Alt, so Ctrl+Alt gives 6. Alt is read from the
// keyboard state because the mouse message's key flags do not carry it.
int ShiftState(WPARAM keys) {
  int shift = 0;
  if (keys & MK_SHIFT) shift |= 1;
  if (keys & MK_CONTROL) shift |= 2;
  if (::GetKeyState(VK_MENU) < 0) shift |= 4;
  return shift;
}
}  // namespace

TCharacterWindow::TCharacterWindow(const TCharacterFile& file, TAnimationSequencer& sequencer,
                                   THandler handler)
    : file_(file), sequencer_(sequencer), handler_(std::move(handler)) {
  TWindowParams p;
  p.ClassName = kCharacterWindowClass;
  p.Style = WS_POPUP;
  p.ExStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  p.X = 0;
  p.Y = 0;
  p.Width = file.Width;
  p.Height = file.Height;
  p.Background = -1;  // no class brush: the layered bits are the whole picture
  Create(p);

  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = file.Width;
  // A negative height makes the DIB top-down, so a decoded image copies into it with a single
  // memcpy.
  bi.bmiHeader.biHeight = -file.Height;  // top row first, as the file stores it
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  bitmap_.Reset(::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits_, nullptr, 0));
  if (!bitmap_) throw Exception("The character's picture could not be made");
}

TCharacterWindow::~TCharacterWindow() {
  *alive_ = false;
  Destroy();
}

const std::vector<uint8_t>& TCharacterWindow::ImagePixels(int image) {
  auto it = images_.find(image);
  if (it != images_.end()) return it->second;
  // Each new image adds ImageBytes. When the next one would pass kCacheBytes, the whole map is
  // dropped and counting restarts from this image.
  if (cachedBytes_ + file_.ImageBytes() > kCacheBytes) images_.clear(), cachedBytes_ = 0;
  cachedBytes_ += file_.ImageBytes();
  return images_.emplace(image, DecodeCharacterImage(file_, static_cast<size_t>(image)))
      .first->second;
}

void TCharacterWindow::Paint() {
  int image = sequencer_.Image();
  const std::vector<uint8_t>& px = ImagePixels(image);
  std::memcpy(bits_, px.data(), px.size());
  TWindowDC screen(nullptr);
  TDCHandle mem(::CreateCompatibleDC(screen.Get()));
  TSelectObject select(mem.Get(), bitmap_.Get());
  RECT r = WindowRect();
  POINT dst{r.left, r.top}, src{0, 0};
  SIZE size{file_.Width, file_.Height};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ::UpdateLayeredWindow(Handle(), screen.Get(), &dst, &size, mem.Get(), &src, 0, &blend, ULW_ALPHA);
  shownImage_ = image;
}

void TCharacterWindow::Sync() {
  if (!Handle()) return;
  // Paints only when the image index changed, since each paint costs a copy and a layered update.
  if (sequencer_.Image() != shownImage_) Paint();
  bool visible = sequencer_.Visible();
  if (visible != Visible()) {
    ::ShowWindow(Handle(), visible ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (visible) BringToTop();
  }
  ::KillTimer(Handle(), kFrameTimer);
  if (auto due = sequencer_.NextChangeInMs())
    ::SetTimer(Handle(), kFrameTimer,
               static_cast<UINT>(std::max<uint64_t>(*due, USER_TIMER_MINIMUM)), nullptr);
}

void TCharacterWindow::OnTimer(UINT_PTR id) {
  if (id != kFrameTimer) return;
  sequencer_.Advance();
  Sync();
}

void TCharacterWindow::MoveTo(int left, int top) {
  ::SetWindowPos(Handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

POINT TCharacterWindow::Position() const {
  RECT r = WindowRect();
  return {r.left, r.top};
}

void TCharacterWindow::BringToTop() {
  ::SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool TCharacterWindow::Opaque(POINT pt) {
  if (pt.x < 0 || pt.y < 0 || pt.x >= file_.Width || pt.y >= file_.Height || shownImage_ < 0)
    return false;
  const std::vector<uint8_t>& px = ImagePixels(shownImage_);
  // Each pixel is 4 bytes with alpha last. At width 100, point (3,2) reads byte (2*100+3)*4+3 =
  // 815.
  return px[(static_cast<size_t>(pt.y) * file_.Width + pt.x) * 4 + 3] > kOpaqueAlpha;
}

POINT TCharacterWindow::ScreenPoint(LPARAM lp) const {
  POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  ::ClientToScreen(Handle(), &pt);
  return pt;
}

bool TCharacterWindow::Fire(TEvent event, int button, WPARAM keys, LPARAM lp) {
  POINT pt = ScreenPoint(lp);
  TCharacterMouse m;
  m.Button = button;
  m.Shift = ShiftState(keys);
  m.X = pt.x;
  m.Y = pt.y;
  std::shared_ptr<bool> alive = alive_;
  // A copy: the handler may replace itself, or destroy this window, while it runs.
  if (THandler handler = handler_) handler(event, m);
  // If the handler destroyed the window, members must no longer be read; the local copy of the
  // flag still can be.
  return *alive;
}

LRESULT TCharacterWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCHITTEST: {
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      ::ScreenToClient(Handle(), &pt);
      // HTTRANSPARENT passes clicks on nearly transparent pixels to whatever lies beneath.
      return Opaque(pt) ? HTCLIENT : HTTRANSPARENT;
    }
    case WM_MOUSEACTIVATE:
      // Clicking the character leaves the focus with the application that had it.
      return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
      pressed_ = true;
      dragging_ = false;
      pressScreen_ = ScreenPoint(lp);
      // Saves the press's screen point and the window's position, so each move places the window
      // at its start plus the cursor offset. A press at (500,300) moved to (520,310) shifts the
      // window by (20,10).
      pressWindow_ = Position();
      ::SetCapture(Handle());
      return 0;
    case WM_MOUSEMOVE: {
      if (!pressed_) return 0;
      POINT pt = ScreenPoint(lp);
      int dx = pt.x - pressScreen_.x, dy = pt.y - pressScreen_.y;
      if (!dragging_) {
        // Within the system drag threshold the move is ignored, so a release still counts as a
        // click.
        if (std::abs(dx) <= ::GetSystemMetrics(SM_CXDRAG) &&
            std::abs(dy) <= ::GetSystemMetrics(SM_CYDRAG))
          return 0;
        dragging_ = true;
        // False means the handler destroyed the window; return without touching any member.
        if (!Fire(TEvent::DragStart, 1, wp, lp)) return 0;
        if (!pressed_) return 0;  // the handler ended the press
      }
      MoveTo(pressWindow_.x + dx, pressWindow_.y + dy);
      return 0;
    }
    case WM_LBUTTONUP: {
      // The flags are read and cleared before capture is released, because ReleaseCapture sends
      // WM_CAPTURECHANGED, which would otherwise end the drag a second time.
      bool wasDragging = dragging_, wasPressed = pressed_, afterDbl = afterDblClick_;
      pressed_ = dragging_ = afterDblClick_ = false;
      if (::GetCapture() == Handle()) ::ReleaseCapture();
      if (wasDragging) {
        Fire(TEvent::DragComplete, 1, wp, lp);
      } else if (wasPressed && !afterDbl) {
        Fire(TEvent::Click, 1, wp, lp);
      }
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      // The second press of a double click: no drag and no second Click.
      pressed_ = dragging_ = false;
      afterDblClick_ = true;
      Fire(TEvent::DblClick, 1, wp, lp);
      return 0;
    // The right button reports on release only; its press is swallowed below.
    case WM_RBUTTONUP:
      Fire(TEvent::Click, 2, wp, lp);
      return 0;
    case WM_RBUTTONDBLCLK:
      Fire(TEvent::DblClick, 2, wp, lp);
      return 0;
    case WM_RBUTTONDOWN:
      return 0;
    case WM_CAPTURECHANGED:
      // Capture taken away mid-drag (a menu, another window): the drag ends where it is.
      if (dragging_ && reinterpret_cast<HWND>(lp) != Handle()) {
        pressed_ = dragging_ = false;
        POINT pt;
        ::GetCursorPos(&pt);
        ::ScreenToClient(Handle(), &pt);
        // The cursor is converted to client coordinates because Fire converts its point from
        // client to screen.
        Fire(TEvent::DragComplete, 1, 0, MAKELPARAM(pt.x, pt.y));
      }
      pressed_ = false;
      return 0;
    default:
      break;
  }
  return TWindow::HandleMessage(msg, wp, lp);
}

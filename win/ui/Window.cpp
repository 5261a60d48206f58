/*
 * Ties each system window to its TWindow object. Create passes the object through CreateWindowExA,
 * and WndProc stores it as a window property at WM_NCCREATE and removes it at WM_NCDESTROY. Every
 * message in between goes to HandleMessage. HandleMessage first lets Reflect hand control notices
 * to their TControl objects, then dispatches to the On* hooks. For windows with dialog keys, it
 * also keeps the focused control across deactivation and activation.
 */
#include "win/ui/Window.h"

#include <set>

#include "core/base/Exception.h"
#include "win/base/WinUtils.h"
#include "win/ui/Application.h"
#include "win/ui/Control.h"
#include "win/ui/DialogKeys.h"
#include "win/ui/Dialogs.h"
#include "win/ui/WindowRef.h"

namespace {
// The name of the window property that holds the object pointer; FromHandle and WndProc both read
// it.
constexpr char kObjectProp[] = "Brivolan.Window";

// EnumChildWindows visits every descendant, so controls inside nested children are detached too.
BOOL CALLBACK DetachChild(HWND child, LPARAM) {
  if (TControl* c = TControl::FromHandle(child)) c->Detach();
  return TRUE;
}
}  // namespace

void TWindow::RegisterOnce(const TWindowParams& p) {
  // Class names already registered by this process; a later Create with the same class skips
  // registration.
  static std::set<std::string> registered;
  if (registered.count(p.ClassName)) return;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = p.ClassStyle;
  wc.lpfnWndProc = &TWindow::WndProc;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  // The system takes a colour index plus one as a class brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(p.Background + 1));
  wc.lpszClassName = p.ClassName.c_str();
  // Icon resource 1 of the executable.
  wc.hIcon = ::LoadIconA(wc.hInstance, MAKEINTRESOURCEA(1));
  // A class already registered in the process under the same name is accepted and used as it is.
  if (!::RegisterClassExA(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    throw Exception(SystemErrorMessage(::GetLastError()));
  registered.insert(p.ClassName);
}

TWindow::~TWindow() { Destroy(); }

void TWindow::Create(const TWindowParams& p) {
  RegisterOnce(p);
  HWND h =
      ::CreateWindowExA(p.ExStyle, p.ClassName.c_str(), p.Caption.c_str(), p.Style, p.X, p.Y,
                        p.Width, p.Height, p.Parent, nullptr, ::GetModuleHandleA(nullptr), this);
  if (!h) throw Exception(SystemErrorMessage(::GetLastError()));
}

void TWindow::Destroy() {
  // hwnd_ is cleared only at WM_NCDESTROY, so a second call after the window is gone does nothing.
  if (hwnd_) ::DestroyWindow(hwnd_);
}

TWindow* TWindow::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  return static_cast<TWindow*>(::GetPropA(hwnd, kObjectProp));
}

void TWindow::Show(int cmd) const { TWindowRef(hwnd_).Show(cmd); }
bool TWindow::Visible() const { return TWindowRef(hwnd_).GetVisible(); }
void TWindow::SetBounds(int x, int y, int w, int h) const {
  TWindowRef(hwnd_).SetBounds(x, y, w, h);
}
RECT TWindow::WindowRect() const { return TWindowRef(hwnd_).WindowRect(); }
int TWindow::ClientWidth() const { return TWindowRef(hwnd_).ClientRect().right; }
int TWindow::ClientHeight() const { return TWindowRef(hwnd_).ClientRect().bottom; }
std::string TWindow::GetText() const { return TWindowRef(hwnd_).GetText(); }
void TWindow::SetText(const std::string& text) const { TWindowRef(hwnd_).SetText(text); }

void TWindow::SetDefaultButton(HWND button) {
  if (defaultButton_ == button) return;
  // The old button gets its plain style back only if it still exists.
  if (defaultButton_ && ::IsWindow(defaultButton_))
    ::SendMessageA(defaultButton_, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  defaultButton_ = button;
  if (button) ::SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void TWindow::SetActiveControl(HWND control) {
  activeControl_ = control;
  // The control gets the focus now only when this window is active; otherwise RestoreFocus gives
  // it the focus at the next activation.
  if (control && hwnd_ && ::GetActiveWindow() == hwnd_) ::SetFocus(control);
}

bool TWindow::HandleDialogKey(const MSG& msg) {
  return dialogKeys_ && dialog_keys::Handle(hwnd_, msg, defaultButton_, cancelButton_);
}

bool TWindow::RestoreFocus() {
  HWND c = activeControl_;
  // Falls back to the first tab stop when the remembered control is gone, belongs elsewhere, is
  // hidden or is disabled.
  if (!c || !::IsWindow(c) || !::IsChild(hwnd_, c) || !::IsWindowVisible(c) ||
      !::IsWindowEnabled(c))
    c = dialog_keys::NextTabStop(hwnd_, nullptr, false);
  if (c) ::SetFocus(c);
  return c != nullptr;
}

LRESULT TWindow::Default(UINT msg, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcA(hwnd_, msg, wParam, lParam);
}

LRESULT TWindow::Reflect(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
  LRESULT result = 0;
  // Menus and accelerators send lParam 0; only a control's command carries its handle, and the
  // control receives the notification code.
  if (msg == WM_COMMAND && lParam) {
    if (TControl* c = TControl::FromHandle(reinterpret_cast<HWND>(lParam)))
      handled = c->OnCommand(HIWORD(wParam));
  } else if (msg == WM_NOTIFY) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (TControl* c = TControl::FromHandle(hdr->hwndFrom)) handled = c->OnNotify(*hdr, result);
  } else if (msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORBTN ||
             msg == WM_CTLCOLORLISTBOX) {
    if (TControl* c = TControl::FromHandle(reinterpret_cast<HWND>(lParam))) {
      // A null brush leaves the message unhandled, so the default colours apply.
      if (HBRUSH b = c->OnCtlColor(reinterpret_cast<HDC>(wParam))) {
        handled = true;
        result = reinterpret_cast<LRESULT>(b);
      }
    }
  } else if (msg == WM_HSCROLL || msg == WM_VSCROLL) {
    // A control's scroll message carries its handle in lParam; the low word, the scroll request,
    // is passed to OnCommand.
    if (lParam)
      if (TControl* c = TControl::FromHandle(reinterpret_cast<HWND>(lParam)))
        handled = c->OnCommand(LOWORD(wParam));
  }
  return result;
}

LRESULT TWindow::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  bool handled = false;
  // Control objects see reflected messages before the window's own hooks do.
  LRESULT r = Reflect(msg, wParam, lParam, handled);
  if (handled) return r;
  switch (msg) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_DESTROY:
      // Controls die with the window; their objects may be kept longer.
      ::EnumChildWindows(hwnd_, DetachChild, 0);
      OnDestroy();
      return 0;
    case WM_COMMAND:
      if (OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam))) return 0;
      break;
    case WM_NOTIFY: {
      LRESULT result = 0;
      if (OnNotify(*reinterpret_cast<NMHDR*>(lParam), result)) return result;
      break;
    }
    case WM_SIZE:
      OnSize(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_PAINT:
      if (HasPaint()) {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(hwnd_, &ps);
        OnPaint(dc, ps);
        ::EndPaint(hwnd_, &ps);
        return 0;
      }
      break;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_TIMER:
      OnTimer(wParam);
      return 0;
    case WM_ACTIVATE:
      if (!dialogKeys_) break;
      // On deactivation the focused child is remembered, so activating the window again restores
      // it.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = ::GetFocus();
        if (focus && ::IsChild(hwnd_, focus)) activeControl_ = focus;
        return 0;
      }
      // The high word is nonzero when the window is minimised.
      if (HIWORD(wParam) || !RestoreFocus()) break;  // minimised, or nothing to focus
      return 0;
    case WM_SETFOCUS:
      // The window itself takes no keys; its control does.
      if (!dialogKeys_) break;
      RestoreFocus();
      return 0;
    default:
      // The find dialog's message is registered at run time and has no fixed number, so it is
      // compared here rather than in a case label.
      if (msg == TFindDialog::Message()) {
        TFindDialog::Dispatch(lParam);
        return 0;
      }
      break;
  }
  return Default(msg, wParam, lParam);
}

LRESULT CALLBACK TWindow::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<TWindow*>(::GetPropA(hwnd, kObjectProp));
  // Messages that arrive before WM_NCCREATE find no property and go to DefWindowProcA.
  if (msg == WM_NCCREATE && !self) {
    self = static_cast<TWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    if (self) {
      self->hwnd_ = hwnd;
      ::SetPropA(hwnd, kObjectProp, self);
    }
  }
  if (!self) return ::DefWindowProcA(hwnd, msg, wParam, lParam);
  LRESULT r = 0;
  try {
    r = self->HandleMessage(msg, wParam, lParam);
  } catch (...) {
    // The exception is reported and the message returns 0.
    TApplication::Instance().HandleException(std::current_exception());
  }
  // After WM_NCDESTROY the handle is no longer valid; clearing hwnd_ leaves the object detached
  // and turns Destroy into a no-op.
  if (msg == WM_NCDESTROY) {
    ::RemovePropA(hwnd, kObjectProp);
    self->hwnd_ = nullptr;
  }
  return r;
}

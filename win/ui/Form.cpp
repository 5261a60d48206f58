/*
 * Builds top-level forms from TFormParams and runs their modal loops. CreateForm derives the
 * styles from the border kind, adds the frame to the client size with AdjustWindowRectEx, creates
 * the window hidden and turns on the dialog keys. HandleMessage gives the form's message font to
 * each child as it is created. ShowModal disables the program's other windows through a
 * TDisabledWindows, pumps messages through the application until a result is set, the window goes
 * or the application ends, then hides the form and restores the previous active window. OnClose
 * either ends the modal loop with mrCancel or hides a modeless form.
 */
#include "win/ui/Form.h"

#include <vector>

#include "core/base/Exception.h"
#include "win/ui/Application.h"

namespace {

// Both sizeable kinds get a thick frame; the box flags add the minimize and maximize buttons.
DWORD BorderStyle(const TFormParams& p) {
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  if (p.Border == TFormBorder::Sizeable || p.Border == TFormBorder::SizeToolWindow)
    style |= WS_THICKFRAME;
  if (p.MinimizeBox) style |= WS_MINIMIZEBOX;
  if (p.MaximizeBox) style |= WS_MAXIMIZEBOX;
  return style;
}

DWORD BorderExStyle(const TFormParams& p) {
  // WS_EX_CONTROLPARENT is always set, whatever the border.
  DWORD ex = WS_EX_CONTROLPARENT | p.ExStyle;
  if (p.Border == TFormBorder::Dialog) ex |= WS_EX_DLGMODALFRAME;
  if (p.Border == TFormBorder::ToolWindow || p.Border == TFormBorder::SizeToolWindow)
    ex |= WS_EX_TOOLWINDOW;
  return ex;
}

// Null when the metrics cannot be read; font_ then stays empty and HandleMessage gives controls no
// font.
HFONT MessageFont() {
  NONCLIENTMETRICSA m{};
  m.cbSize = sizeof m;
  if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0))
    return ::CreateFontIndirectA(&m.lfMessageFont);
  return nullptr;
}

// The program's other windows are disabled while a form is modal, and enabled again
// when it ends, however it ends.
class TDisabledWindows {
public:
  // Disables the thread's visible, enabled windows and then the whole owner chain, so input
  // reaches only the modal form.
  explicit TDisabledWindows(HWND modal) : modal_(modal) {
    ::EnumThreadWindows(::GetCurrentThreadId(), &TDisabledWindows::Visit,
                        reinterpret_cast<LPARAM>(this));
    // The owner chain, shown or not: its keys and clicks must not reach it either.
    for (HWND o = ::GetWindow(modal, GW_OWNER); o; o = ::GetWindow(o, GW_OWNER)) Disable(o);
  }
  ~TDisabledWindows() {
    // Re-enables in reverse order only the windows this object disabled, skipping any destroyed
    // meanwhile.
    for (auto it = disabled_.rbegin(); it != disabled_.rend(); ++it)
      if (::IsWindow(*it)) ::EnableWindow(*it, TRUE);
  }
  TDisabledWindows(const TDisabledWindows&) = delete;
  TDisabledWindows& operator=(const TDisabledWindows&) = delete;

private:
  static BOOL CALLBACK Visit(HWND hwnd, LPARAM data) {
    auto* self = reinterpret_cast<TDisabledWindows*>(data);
    if (::IsWindowVisible(hwnd)) self->Disable(hwnd);
    return TRUE;
  }
  void Disable(HWND hwnd) {
    // The modal form and windows that were already disabled are skipped, so the latter stay
    // disabled afterwards and no window is recorded twice.
    if (hwnd == modal_ || !::IsWindowEnabled(hwnd)) return;
    ::EnableWindow(hwnd, FALSE);
    disabled_.push_back(hwnd);
  }
  HWND modal_;
  std::vector<HWND> disabled_;
};

}  // namespace

TForm::~TForm() { Destroy(); }

void TForm::CreateForm(const TFormParams& params) {
  font_.Reset(MessageFont());
  TWindowParams p;
  p.ClassName = params.ClassName;
  p.Caption = params.Caption;
  p.Style = BorderStyle(params);
  p.ExStyle = BorderExStyle(params);
  // The client size grows by the frame: a 300 by 200 client area becomes a window as large as the
  // two borders plus the caption require.
  RECT r{0, 0, params.ClientWidth, params.ClientHeight};
  ::AdjustWindowRectEx(&r, p.Style, FALSE, p.ExStyle);
  // A default position starts at 0 and is replaced by centring after creation, once the window's
  // real size is known.
  p.X = params.X == CW_USEDEFAULT ? 0 : params.X;
  p.Y = params.Y == CW_USEDEFAULT ? 0 : params.Y;
  p.Width = r.right - r.left;
  p.Height = r.bottom - r.top;
  // A popup's parent is its owner; without one the application's hidden window owns the form.
  p.Parent = params.Owner ? params.Owner : TApplication::Instance().Handle();
  p.Background = COLOR_BTNFACE;
  Create(p);
  SetDialogKeys(true);
  if (params.X == CW_USEDEFAULT || params.Y == CW_USEDEFAULT) CenterOnOwner();
}

void TForm::SetClientSize(int width, int height) {
  if (!Handle()) return;
  RECT r{0, 0, width, height};
  // The current styles are read so the frame added matches the window as it is now.
  auto style = static_cast<DWORD>(::GetWindowLongPtrA(Handle(), GWL_STYLE));
  auto ex = static_cast<DWORD>(::GetWindowLongPtrA(Handle(), GWL_EXSTYLE));
  ::AdjustWindowRectEx(&r, style, FALSE, ex);
  ::SetWindowPos(Handle(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::CenterOnOwner() {
  if (!Handle()) return;
  RECT area{};
  HWND owner = ::GetWindow(Handle(), GW_OWNER);
  if (owner && ::IsWindowVisible(owner) && !::IsIconic(owner))
    ::GetWindowRect(owner, &area);
  else
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  RECT w = WindowRect();
  int width = w.right - w.left, height = w.bottom - w.top;
  // Example: a work area from 0 to 1920 and a window 400 wide give x = 0 + (1920 - 400) / 2 = 760.
  int x = area.left + (area.right - area.left - width) / 2;
  int y = area.top + (area.bottom - area.top - height) / 2;
  // Never off the top or left of the screen: the caption must stay reachable.
  ::SetWindowPos(Handle(), nullptr, x < 0 ? 0 : x, y < 0 ? 0 : y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::ShowModeless() {
  if (!Handle()) return;
  // A minimized form is restored rather than just shown.
  Show(::IsIconic(Handle()) ? SW_RESTORE : SW_SHOW);
  ::SetForegroundWindow(Handle());
}

int TForm::ShowModal() {
  if (!Handle()) throw Exception("Cannot show a form that has no window");
  // A form already in its modal loop cannot start another one.
  if (modal_) throw Exception("The form is modal already");
  TApplication& app = TApplication::Instance();
  // The window active before the form, to be activated again when the loop ends.
  HWND before = ::GetActiveWindow();
  modal_ = true;
  // Cleared so that a result left from an earlier run does not end the loop at once.
  modalResult_ = mrNone;
  {
    TDisabledWindows others(Handle());
    Show(SW_SHOW);
    ::SetForegroundWindow(Handle());
    // The loop ends when a result is set, the window is gone, the application is terminating, or
    // HandleMessage returns false.
    while (modalResult_ == mrNone && Handle() && !app.Terminated() && app.HandleMessage()) {
    }
    // Enabled again before the form hides, so the activation goes back to the program.
  }
  // The enclosing scope has ended, so the other windows are already enabled when the form hides.
  if (Handle()) Show(SW_HIDE);
  if (before && ::IsWindow(before) && before != Handle()) ::SetActiveWindow(before);
  modal_ = false;
  // A loop ended without a result (window destroyed, quit) reports mrCancel, and that value is
  // also kept as ModalResult.
  int result = modalResult_ == mrNone ? mrCancel : modalResult_;
  modalResult_ = result;
  return result;
}

TForm* TForm::FromChild(HWND hwnd) {
  // GA_ROOT gives the top-level window holding hwnd; dynamic_cast gives null when that window is
  // not a form.
  HWND root = hwnd ? ::GetAncestor(hwnd, GA_ROOT) : nullptr;
  return dynamic_cast<TForm*>(TWindow::FromHandle(root));
}

void TForm::OnClose() {
  if (!CanClose()) return;
  if (modal_) {
    // A modal form only sets its result; ShowModal's loop then ends and hides it.
    modalResult_ = mrCancel;
    return;
  }
  Show(SW_HIDE);
  // The handler is copied before the call, so it may reassign OnClosed without destroying the
  // function that is running.
  auto closed = OnClosed;
  if (closed) closed();
}

LRESULT TForm::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  // For WM_PARENTNOTIFY with WM_CREATE, lParam is the new child window; FALSE means the font is
  // set without a redraw.
  if (msg == WM_PARENTNOTIFY && LOWORD(wParam) == WM_CREATE && font_) {
    // Each control takes the form's font when it is made; one that sets its own later keeps that.
    ::SendMessageA(reinterpret_cast<HWND>(lParam), WM_SETFONT,
                   reinterpret_cast<WPARAM>(font_.Get()), FALSE);
  }
  return TWindow::HandleMessage(msg, wParam, lParam);
}

#include "win/balloon/BalloonControls.h"

#include "core/balloon/BalloonText.h"
#include "win/ui/Window.h"

namespace {
DWORD MemoStyle(bool wrap) {
  return ES_MULTILINE | WS_VSCROLL | (wrap ? 0 : ES_AUTOHSCROLL | WS_HSCROLL);
}
}  // namespace

void TBalloonMemo::Create(const TControlParams& params) {
  params_ = params;
  params_.Style = MemoStyle(true);
  ctl_.Create(params_);
}

void TBalloonMemo::SetText(const std::string& text) {
  const bool wrap = WrapsQuickly(text);
  if (wrap != wraps_) Remake(wrap);
  ctl_.SetText(text);
}

void TBalloonMemo::Remake(bool wrap) {
  // Wrapping is a style the edit control takes only when it is made.
  const HWND old = ctl_.Handle();
  if (!old) return;
  RECT r = ctl_.Bounds();
  TControlParams p = params_;
  p.X = r.left, p.Y = r.top, p.Width = r.right - r.left, p.Height = r.bottom - r.top;
  p.Style = MemoStyle(wrap);
  if (!::IsWindowEnabled(old)) p.Style |= WS_DISABLED;
  const HFONT font = reinterpret_cast<HFONT>(::SendMessageA(old, WM_GETFONT, 0, 0));
  const bool readOnly = ctl_.GetReadOnly();
  const HWND root = ::GetAncestor(old, GA_ROOT);
  TWindow* window = TWindow::FromHandle(root);
  const bool focused = ::GetFocus() == old;
  const bool active = window && window->ActiveControl() == old;
  ctl_.Detach();
  try {
    ctl_.Create(p);
  } catch (...) {
    ctl_.Attach(old);  // the box as it was, wrapping or not
    throw;
  }
  const HWND fresh = ctl_.Handle();
  // Same place in the Tab order: right after the old box, which then goes.
  ::SetWindowPos(fresh, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ctl_.SetFont(font);
  ctl_.SetMaxLength(GetMaxLength());
  ctl_.SetReadOnly(readOnly);
  ::DestroyWindow(old);
  if (active) window->SetActiveControl(fresh);
  if (focused) ::SetFocus(fresh);
  wraps_ = wrap;
}

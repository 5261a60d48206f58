/*
 * Implements a static text whose click, hover and cursor behaviour is switched on at creation,
 * depending on which handlers and fields are already set. Clicks arrive as STN_CLICKED through
 * OnCommand, and pointer tracking and the cursor come through the subclassed window's messages.
 * Also picks a link colour that stands out on a given background.
 */
#include "win/ui/Label.h"

void TLabel::Create(const TControlParams& params) {
  TControlParams p = params;
  // Only a handler set before Create gets SS_NOTIFY; one assigned afterwards never receives
  // clicks.
  if (OnClick) p.Style |= SS_NOTIFY;
  CreateControl("STATIC", p);
  if (OnMouseEnter || OnMouseLeave || Cursor) Subclass();
}

void TLabel::Click() const {
  if (Handle())
    ::SendMessageA(::GetParent(Handle()), WM_COMMAND,
                   MAKEWPARAM(::GetDlgCtrlID(Handle()), STN_CLICKED),
                   reinterpret_cast<LPARAM>(Handle()));
}

bool TLabel::OnCommand(WORD code) {
  if (code != STN_CLICKED) return false;
  if (OnClick) OnClick();
  return true;
}

HBRUSH TLabel::OnCtlColor(HDC dc) {
  // With no background brush, null is returned and the colours are left to the default handling.
  if (!Background) return nullptr;
  if (TextColor != CLR_INVALID) ::SetTextColor(dc, TextColor);
  ::SetBkMode(dc, TRANSPARENT);
  return Background;
}

bool TLabel::OnMessage(UINT msg, WPARAM, LPARAM, LRESULT& result) {
  switch (msg) {
    case WM_SETCURSOR:
      if (!Cursor) return false;
      ::SetCursor(Cursor);
      result = TRUE;
      return true;
    case WM_MOUSEMOVE:
      // inside_ makes each visit of the pointer fire one enter and arm one leave request.
      // TME_LEAVE fires once, so it is armed again on the next entry.
      if (!inside_) {
        inside_ = true;
        TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, Handle(), 0};
        ::TrackMouseEvent(&t);
        if (OnMouseEnter) OnMouseEnter();
      }
      // Returning false lets the default processing still see the mouse message.
      return false;
    case WM_MOUSELEAVE:
      inside_ = false;
      if (OnMouseLeave) OnMouseLeave();
      return false;
    default:
      return false;
  }
}

COLORREF LinkColor(COLORREF background) {
  auto luminance = [](COLORREF c) {
    return (GetRValue(c) * 299 + GetGValue(c) * 587 + GetBValue(c) * 114) / 1000;
  };
  const COLORREF hot = ::GetSysColor(COLOR_HOTLIGHT);
  const int diff = luminance(hot) - luminance(background);
  // Luminance weights R, G and B by 0.299, 0.587 and 0.114. For example, a hot colour of luminance
  // 83 on a background of 120 differs by -37, which is within ±80, so the fixed blue is used.
  return diff < -80 || diff > 80 ? hot : RGB(0, 102, 204);
}

/*
 * Runs the speech-balloon popup: the constructor builds the window, its close and menu tool images
 * and a tooltip window, and the shape is BalloonBody and BalloonTail combined into a window
 * region. Showing, sizing and painting reapply the region and re-place the images, using tailSide_
 * and tailTip_. Fonts and the file-list images are made on first request and kept until the window
 * goes. Releasing a close key calls OnCloseRequest, and colour and owner-draw messages give
 * children the balloon's colours.
 */
#include "win/balloon/BalloonFrm.h"

#include "win/ui/Menu.h"

using namespace balloon;

namespace {
// A 16 x 16 page with a folded corner for every entry of a file list.
TImageListHandle MakeDocumentImages() {
  // Pixels outside the page get the key colour, which ImageList_AddMasked makes transparent. The
  // corner cut is x > 8 with y < x - 7, so at x = 12 rows 1 to 4 are outside; the fold runs from
  // (9, 2) to (12, 5) and is closed by x == 9 and y == 5; text lines are the odd rows 7, 9 and 11
  // from x 5 to 10.
  TImageListHandle list(ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 0));
  TWindowDC screen(nullptr);
  TDCHandle dc(::CreateCompatibleDC(screen.Get()));
  TBitmapHandle bmp(::CreateCompatibleBitmap(screen.Get(), 16, 16));
  const COLORREF key = RGB(255, 0, 255), ink = RGB(96, 96, 96), paper = RGB(255, 255, 255);
  {
    // The scope ends before ImageList_AddMasked, so the bitmap is no longer selected into dc when
    // the image list takes it.
    TSelectObject select(dc.Get(), bmp.Get());
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        bool inside = x >= 3 && x <= 12 && y >= 1 && y <= 14 && !(x > 8 && y < 1 + (x - 8));
        bool edge = inside && (x == 3 || x == 12 || y == 1 || y == 14 || x - 8 == y - 1 ||
                               (x == 9 && y <= 5) || (y == 5 && x >= 9));
        bool line = inside && !edge && x >= 5 && x <= 10 && y >= 7 && y <= 12 && y % 2 == 1;
        ::SetPixelV(dc.Get(), x, y, !inside ? key : edge || line ? ink : paper);
      }
  }
  ImageList_AddMasked(list.Get(), bmp.Get(), key);
  return list;
}
}  // namespace

// The window must exist first: the images are its children, the tooltip is owned by it, and
// AddHint, DrawToolButtons and ApplyRegion use its handle.
TBalloonFrm::TBalloonFrm(HWND owner)
    : closeImage_(CloseImageMask()), pullDownImage_(PullDownImageMask()) {
  TWindowParams p;
  p.ClassName = "TBalloonFrm";
  p.Style = WS_POPUP | WS_CLIPCHILDREN;
  p.ExStyle = WS_EX_TOPMOST;
  p.X = p.Y = 0;
  p.Width = BalloonWidth;
  p.Height = 100;
  p.Parent = owner;
  p.Background = COLOR_INFOBK;
  Create(p);
  SetKeyPreview(true);
  // Tab, the access keys of the buttons and Enter on a focused button, as in forms.
  SetDialogKeys(true);

  closeImage_.Create(Handle(), 0, 0);
  pullDownImage_.Create(Handle(), 0, 0);
  // The handler runs from a copy, so it may clear or replace OnCloseRequest while it runs.
  closeImage_.OnClick = [this] {
    auto close = OnCloseRequest;
    if (close) close(&closeImage_);
  };
  pullDownImage_.OnClick = [this] {
    POINT pt;
    ::GetCursorPos(&pt);
    ShowMenu(pt);
  };
  // If creation fails, hints_ stays null and AddHint does nothing.
  hints_ = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                             WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                             ::GetModuleHandleA(nullptr), nullptr);
  AddHint(closeImage_.Handle(), "Close");
  AddHint(pullDownImage_.Handle(), "Menu");
  DrawToolButtons();
  ApplyRegion();
}

TBalloonFrm::~TBalloonFrm() {
  // Our OnDestroy needs the members; run it before they go.
  Destroy();
}

// TTF_IDISHWND makes the whole tool window the hint area, and TTF_SUBCLASS lets the tooltip watch
// that window's mouse messages itself.
void TBalloonFrm::AddHint(HWND tool, const char* text) {
  if (!hints_) return;
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = Handle();
  ti.uId = reinterpret_cast<UINT_PTR>(tool);
  ti.lpszText = const_cast<char*>(text);
  ::SendMessageA(hints_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

void TBalloonFrm::OnDestroy() {
  if (hints_) ::DestroyWindow(hints_);
  hints_ = nullptr;
}

// With dialog keys on in the control's top-level window, the control becomes that window's active
// control; otherwise it only takes the focus.
void FocusBalloonControl(HWND control) {
  if (!control) return;
  TWindow* w = TWindow::FromHandle(::GetAncestor(control, GA_ROOT));
  if (w && w->DialogKeys())
    w->SetActiveControl(control);
  else
    ::SetFocus(control);
}

void TBalloonFrm::SetActiveControl(IBalloonControl* control) {
  if (control) control->SetFocus();
}

void TBalloonFrm::FocusActiveControl() {
  // Acts only while the balloon is the active window; a descendant that already has the focus
  // keeps it.
  if (!Handle() || ::GetActiveWindow() != Handle()) return;
  HWND focus = ::GetFocus();
  if (focus && ::IsChild(Handle(), focus)) return;
  RestoreFocus();
}

int32_t TBalloonFrm::GetWidth() const { return ClientWidth(); }
int32_t TBalloonFrm::GetHeight() const { return ClientHeight(); }

void TBalloonFrm::SetWidth(int32_t width) {
  if (!Handle()) return;
  ::SetWindowPos(Handle(), nullptr, 0, 0, width, GetHeight(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The outline moved, so the whole window repaints with its background erased.
void TBalloonFrm::SetTailSide(uint8_t side) {
  tailSide_ = side;
  ApplyRegion();
  if (Handle()) ::InvalidateRect(Handle(), nullptr, TRUE);
}

void TBalloonFrm::SetTailTip(int32_t tip) {
  if (tip == tailTip_) return;
  tailTip_ = tip;
  ApplyRegion();
  if (Handle()) ::InvalidateRect(Handle(), nullptr, TRUE);
}

// Body and tail are ORed into one region in client coordinates, which equal window coordinates
// because the window has no border; without a tail the region is the body alone.
TRegionHandle TBalloonFrm::CreateRegion() const {
  int w = ClientWidth(), h = ClientHeight();
  TBalloonRect body = BalloonBody(w, h);
  TRegionHandle rgn(::CreateRoundRectRgn(body.Left, body.Top, body.Right(), body.Bottom(),
                                         CornerSize, CornerSize));
  // A negative tailTip_ means a quarter of the height: for h = 100, BalloonTail gets 25.
  if (auto tail = BalloonTail(w, h, tailSide_, tailTip_ >= 0 ? tailTip_ : h / 4)) {
    POINT pts[3];
    for (int i = 0; i < 3; ++i) pts[i] = {(*tail)[i].X, (*tail)[i].Y};
    TRegionHandle t(::CreatePolygonRgn(pts, 3, ALTERNATE));
    ::CombineRgn(rgn.Get(), rgn.Get(), t.Get(), RGN_OR);
  }
  return rgn;
}

void TBalloonFrm::ApplyRegion() {
  if (!Handle()) return;
  TRegionHandle fresh = CreateRegion();
  TRegionHandle current(::CreateRectRgn(0, 0, 0, 0));
  // GetWindowRgn returns ERROR while no region is set, so the first call goes on to set one.
  if (::GetWindowRgn(Handle(), current.Get()) != ERROR && ::EqualRgn(current.Get(), fresh.Get()))
    return;
  // The window owns the region from here; setting it again only when it changed keeps
  // painting from setting off another paint.
  if (::SetWindowRgn(Handle(), fresh.Get(), TRUE)) fresh.Release();
}

// No erase is needed, since TToolImage::OnPaint sets every pixel of the image.
void TBalloonFrm::DrawToolButtons() {
  int w = GetWidth();
  TBalloonRect c = CloseImageRect(w), m = PullDownImageRect(w);
  closeImage_.Place(c.Left, c.Top);
  pullDownImage_.Place(m.Left, m.Top);
  ::InvalidateRect(closeImage_.Handle(), nullptr, FALSE);
  ::InvalidateRect(pullDownImage_.Handle(), nullptr, FALSE);
}

// The region is brought up to date first; it clips drawing, so the one-pixel frame lies on its
// inner edge.
void TBalloonFrm::OnPaint(HDC dc, const PAINTSTRUCT&) {
  ApplyRegion();
  TRegionHandle outline = CreateRegion();
  ::FrameRgn(dc, outline.Get(), ::GetSysColorBrush(COLOR_WINDOWFRAME), 1, 1);
}

void TBalloonFrm::OnSize(int, int) {
  ApplyRegion();
  DrawToolButtons();
  ::InvalidateRect(Handle(), nullptr, TRUE);
}

void TBalloonFrm::FormShow() {
  ApplyRegion();
  DrawToolButtons();
  // The hidden owner stays hidden, so the balloon gets no taskbar button.
  if (HWND owner = ::GetWindow(Handle(), GW_OWNER)) ::ShowWindow(owner, SW_HIDE);
}

// One font per style combination, owned by fonts_; a negative lfHeight asks for that character
// height in pixels.
HFONT TBalloonFrm::Font(TFontStyles styles) {
  auto it = fonts_.find(styles);
  if (it != fonts_.end()) return it->second.Get();
  LOGFONTA lf{};
  lf.lfHeight = -FontHeight;
  lf.lfWeight = (styles & fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (styles & fsItalic) ? TRUE : FALSE;
  lf.lfUnderline = (styles & fsUnderline) ? TRUE : FALSE;
  lf.lfStrikeOut = (styles & fsStrikeOut) ? TRUE : FALSE;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = DEFAULT_QUALITY;
  lstrcpynA(lf.lfFaceName, "Verdana", LF_FACESIZE);
  return fonts_.emplace(styles, TFontHandle(::CreateFontIndirectA(&lf))).first->second.Get();
}

int TBalloonFrm::TextWidth(const std::string& text, TFontStyles styles) {
  TWindowDC dc(Handle());
  TSelectObject font(dc.Get(), Font(styles));
  SIZE sz{};
  ::GetTextExtentPoint32A(dc.Get(), text.c_str(), static_cast<int>(text.size()), &sz);
  return sz.cx;
}

// DT_CALCRECT only measures: the width stays fixed and the bottom grows with the wrapped lines.
// Empty text is measured as one space, so it counts as one line, not zero.
int TBalloonFrm::TextHeight(const std::string& text, int width, TFontStyles styles) {
  TWindowDC dc(Handle());
  TSelectObject font(dc.Get(), Font(styles));
  RECT r{0, 0, width, 0};
  const char* s = text.empty() ? " " : text.c_str();
  int n = text.empty() ? 1 : static_cast<int>(text.size());
  ::DrawTextA(dc.Get(), s, n, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
  return r.bottom - r.top;
}

// Built once; lists created with LVS_SHAREIMAGELISTS use it without owning it.
HIMAGELIST TBalloonFrm::FileListImages() {
  if (!fileImages_) fileImages_ = MakeDocumentImages();
  return fileImages_.Get();
}

// Rebuilt each time from MenuItems' current captions and states; each command holds its item, so
// the item stays alive through Click even if MenuItems changes.
void TBalloonFrm::ShowMenu(POINT screen) {
  TPopupMenu menu;
  for (auto& item : MenuItems) {
    if (item->Separator()) {
      menu.AddSeparator();
      continue;
    }
    std::shared_ptr<TBalloonMenuItem> keep = item;
    menu.Add(item->GetCaption(), [keep] { keep->Click(); }).Enabled = item->GetEnabled();
  }
  menu.Popup(Handle(), screen);
}

// Acts on the key's release. Bit 29 of lParam is set while Alt is down, and a negative GetKeyState
// means Shift or Ctrl is down. Returning true consumes the message.
bool TBalloonFrm::OnPreviewKey(const MSG& msg) {
  if (msg.message != WM_KEYUP && msg.message != WM_SYSKEYUP) return false;
  bool alt = (msg.lParam >> 29) & 1;
  bool shift = ::GetKeyState(VK_SHIFT) < 0, ctrl = ::GetKeyState(VK_CONTROL) < 0;
  if (!IsBalloonCloseKey(static_cast<uint32_t>(msg.wParam), alt, shift, ctrl)) return false;
  auto close = OnCloseRequest;
  if (close) close(this);
  return true;
}

LRESULT TBalloonFrm::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SHOWWINDOW:
      if (wParam) FormShow();
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      // Controls without colours of their own stand on the balloon's background.
      if (TControl* c = TControl::FromHandle(reinterpret_cast<HWND>(lParam)))
        if (HBRUSH b = c->OnCtlColor(reinterpret_cast<HDC>(wParam)))
          return reinterpret_cast<LRESULT>(b);
      HDC dc = reinterpret_cast<HDC>(wParam);
      ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
      ::SetBkColor(dc, ::GetSysColor(COLOR_INFOBK));
      return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_INFOBK));
    }
    case WM_DRAWITEM: {
      // The dividers: a line one pixel high in the shadow colour.
      auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      // Other owner-drawn items go on to TWindow.
      if (di->CtlType != ODT_STATIC) break;
      ::FillRect(di->hDC, &di->rcItem, ::GetSysColorBrush(COLOR_BTNSHADOW));
      return TRUE;
    }
    default:
      break;
  }
  return TWindow::HandleMessage(msg, wParam, lParam);
}

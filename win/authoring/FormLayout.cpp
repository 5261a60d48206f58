#include "win/base/Win.h"

#include "win/authoring/FormLayout.h"

namespace form_layout {

HFONT Font() {
  static HFONT font = [] {
    NONCLIENTMETRICSA m{};
    m.cbSize = sizeof(m);
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(m), &m, 0))
      return ::CreateFontIndirectA(&m.lfMessageFont);
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  }();
  return font;
}

TControlParams At(HWND parent, int x, int y, int w, int h, const std::string& text, DWORD style,
                  DWORD exStyle, int id) {
  TControlParams p;
  p.Parent = parent;
  p.X = x;
  p.Y = y;
  p.Width = w;
  p.Height = h;
  p.Text = text;
  p.Style = style;
  p.ExStyle = exStyle;
  p.Id = id;
  return p;
}

TWindowParams Dialog(const char* className, const std::string& caption, int clientWidth,
                     int clientHeight, HWND owner, bool centreOnScreen) {
  TWindowParams p;
  p.ClassName = className;
  p.Caption = caption;
  p.Style = kDialogStyle;
  p.ExStyle = kDialogExStyle;
  p.Parent = owner;
  p.Background = COLOR_BTNFACE;
  RECT r{0, 0, clientWidth, clientHeight};
  ::AdjustWindowRectEx(&r, p.Style, FALSE, p.ExStyle);
  p.Width = r.right - r.left;
  p.Height = r.bottom - r.top;
  RECT area{};
  if (!centreOnScreen && owner && ::IsWindowVisible(owner))
    ::GetWindowRect(owner, &area);
  else
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  p.X = area.left + ((area.right - area.left) - p.Width) / 2;
  p.Y = area.top + ((area.bottom - area.top) - p.Height) / 2;
  return p;
}

COLORREF TabBodyColor(HWND tab) {
  RECT r{};
  ::GetClientRect(tab, &r);
  COLORREF color = CLR_INVALID;
  HDC screen = ::GetDC(tab);
  HDC dc = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, r.right, r.bottom);
  if (dc && bitmap) {
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    ::SendMessageA(tab, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    // Well inside the page, below the tabs.
    color = ::GetPixel(dc, r.right / 2, r.bottom - 12);
    ::SelectObject(dc, old);
  }
  if (bitmap) ::DeleteObject(bitmap);
  if (dc) ::DeleteDC(dc);
  ::ReleaseDC(tab, screen);
  return color == CLR_INVALID ? ::GetSysColor(COLOR_BTNFACE) : color;
}

void ApplyFont(HWND window) {
  ::EnumChildWindows(
      window,
      [](HWND child, LPARAM) -> BOOL {
        ::SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
        return TRUE;
      },
      0);
}

}  // namespace form_layout

#include "win/base/Win.h"

#include "win/authoring/FormLayout.h"

namespace form_layout {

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

}  // namespace form_layout

/*
 * Hands out fonts derived from the system message font and computes a centred window rectangle.
 * FormFont makes one font on its first call, and BoldFormFont keeps one bold font per pixel height
 * in a static map. Both hold their objects in function-local statics, so the returned handles stay
 * valid until the process ends. ApplyFormFont sends the shared form font to each child window.
 */
#include "win/ui/FormFont.h"

#include <map>

#include "win/base/Handle.h"

namespace {
LOGFONTA MessageFont() {
  NONCLIENTMETRICSA m{};
  m.cbSize = sizeof m;
  if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0)) return m.lfMessageFont;
  // If the metrics query fails, the stock GUI font's description is used instead.
  LOGFONTA lf{};
  ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
  return lf;
}

BOOL CALLBACK SetChildFont(HWND child, LPARAM font) {
  ::SendMessageA(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
  return TRUE;
}
}  // namespace

HFONT FormFont() {
  static TGdiObject font([] {
    LOGFONTA lf = MessageFont();
    return ::CreateFontIndirectA(&lf);
  }());
  return static_cast<HFONT>(font.Get());
}

HFONT BoldFormFont(int pixels) {
  static std::map<int, TGdiObject> fonts;
  auto it = fonts.find(pixels);
  if (it == fonts.end()) {
    LOGFONTA lf = MessageFont();
    // A negative height asks for the character height rather than the cell height: 16 pixels
    // becomes -16.
    lf.lfHeight = -pixels;
    lf.lfWeight = FW_BOLD;
    it = fonts.emplace(pixels, TGdiObject(::CreateFontIndirectA(&lf))).first;
  }
  return static_cast<HFONT>(it->second.Get());
}

void ApplyFormFont(HWND window) {
  ::EnumChildWindows(window, SetChildFont, reinterpret_cast<LPARAM>(FormFont()));
}

RECT CentredWindowRect(int width, int height, DWORD style, DWORD exStyle) {
  RECT r{0, 0, width, height};
  ::AdjustWindowRectEx(&r, style, FALSE, exStyle);
  RECT work{};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  int w = r.right - r.left, h = r.bottom - r.top;
  // For example, a work area from 0 to 1920 and a window 400 wide give x = (1920 - 400) / 2 = 760.
  int x = work.left + (work.right - work.left - w) / 2, y = work.top + (work.bottom - work.top - h) / 2;
  return RECT{x, y, x + w, y + h};
}

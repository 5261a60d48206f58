/*
 * At packs a child's creation arguments into a TControlParams. TTabBodyBrush draws the theme's
 * tab-body part once into an off-screen bitmap and makes a pattern brush of it, falling back to
 * the plain face colour; For aligns that brush for each control.
 */
#include "win/base/Win.h"

#include "win/authoring/FormLayout.h"

#include <uxtheme.h>
#include <vssym32.h>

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

TTabBodyBrush::TTabBodyBrush(HWND tab, const RECT& page) : page_(page) {
  const int w = page.right - page.left, h = page.bottom - page.top;
  if (w > 0 && h > 0 && ::IsAppThemed()) {
    if (TThemeHandle theme(::OpenThemeData(tab, L"TAB")); theme) {
      TWindowDC screen(tab);
      TDCHandle mem(::CreateCompatibleDC(screen.Get()));
      TBitmapHandle bitmap(::CreateCompatibleBitmap(screen.Get(), w, h));
      if (mem && bitmap) {
        TSelectObject select(mem.Get(), bitmap.Get());
        RECT r{0, 0, w, h};
        // Under the texture, in case parts of it are transparent.
        ::FillRect(mem.Get(), &r, ::GetSysColorBrush(COLOR_BTNFACE));
        if (SUCCEEDED(::DrawThemeBackground(theme.Get(), mem.Get(), TABP_BODY, 0, &r, nullptr))) {
          bitmap_ = std::move(bitmap);
        }
      }
      if (bitmap_) brush_.Reset(::CreatePatternBrush(bitmap_.Get()));
    }
  }
  // Reached with no brush when the page is empty, the app is not themed or any theme step failed.
  if (!brush_) brush_.Reset(::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE)));
}

// A page left edge of 10 and a control at 40 in the parent give an origin of -30, so the control's
// first column shows texture column 30.
HBRUSH TTabBodyBrush::For(HDC dc, HWND control) const {
  RECT r{};
  ::GetWindowRect(control, &r);
  ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  // The texture continues under the control where the page shows it.
  ::SetBrushOrgEx(dc, page_.left - r.left, page_.top - r.top, nullptr);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
  return brush_.Get();
}

}  // namespace form_layout

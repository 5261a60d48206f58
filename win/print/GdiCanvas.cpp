/*
 * Draws text and lines on a device context it does not own, and keeps the fonts and pens it
 * creates alive in TGdiObject members while they are selected. The first successful SetFont and
 * SetPen remember the objects the context held before. The destructor selects those back, so no
 * created object is still selected when its member releases it. Reselect restores the current
 * font, pen and text colour after something else has reset the context.
 */
#include "win/print/GdiCanvas.h"

TGdiCanvas::TGdiCanvas(HDC dc, int pixelsPerInchY)
    : dc_(dc), ppiY_(pixelsPerInchY > 0 ? pixelsPerInchY : ::GetDeviceCaps(dc, LOGPIXELSY)) {
  SetFont(TPrintFont{});
  SetPen(0, 1);
}

TGdiCanvas::~TGdiCanvas() {
  // Our objects leave the context before they are deleted.
  if (oldFont_) ::SelectObject(dc_, oldFont_);
  if (oldPen_) ::SelectObject(dc_, oldPen_);
}

void TGdiCanvas::SetFont(const TPrintFont& font) {
  LOGFONTA lf{};
  // Converts points to device pixels: at 12 points and 600 pixels per inch, MulDiv(12, 600, 72)
  // gives 100. The minus sign asks for that character height rather than a cell height.
  lf.lfHeight = -::MulDiv(font.Size, ppiY_, 72);
  lf.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = font.Italic;
  lf.lfUnderline = font.Underline;
  lf.lfStrikeOut = font.StrikeOut;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lstrcpynA(lf.lfFaceName, font.Name.c_str(), LF_FACESIZE);
  TGdiObject created(::CreateFontIndirectA(&lf));
  // A failed creation leaves the text colour unchanged as well.
  if (!created) return;  // keep the font we have rather than draw with none
  HGDIOBJ old = ::SelectObject(dc_, created.Get());
  // Only the first selection's previous object is kept, so the destructor restores the context's
  // original font and not one of ours.
  if (!oldFont_) oldFont_ = old;
  font_ = std::move(created);
  textColor_ = font.Color;
  ::SetTextColor(dc_, font.Color);
}

void TGdiCanvas::TextOut(int x, int y, const std::string& text) {
  ::SetBkMode(dc_, TRANSPARENT);
  ::TextOutA(dc_, x, y, text.data(), static_cast<int>(text.size()));
}

SIZE TGdiCanvas::Extent(const std::string& text) {
  SIZE s{};
  ::GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &s);
  return s;
}

int TGdiCanvas::TextWidth(const std::string& text) { return Extent(text).cx; }
int TGdiCanvas::TextHeight(const std::string& text) { return Extent(text).cy; }

void TGdiCanvas::SetPen(uint32_t color, int width) {
  TGdiObject created(::CreatePen(PS_SOLID, width, color));
  if (!created) return;
  HGDIOBJ old = ::SelectObject(dc_, created.Get());
  if (!oldPen_) oldPen_ = old;
  pen_ = std::move(created);
}

void TGdiCanvas::MoveTo(int x, int y) { ::MoveToEx(dc_, x, y, nullptr); }
void TGdiCanvas::LineTo(int x, int y) { ::LineTo(dc_, x, y); }

void TGdiCanvas::Reselect() {
  if (font_) ::SelectObject(dc_, font_.Get());
  if (pen_) ::SelectObject(dc_, pen_.Get());
  ::SetTextColor(dc_, textColor_);
}

#ifndef BRIVOLAN_WIN_PRINT_GDICANVAS_H_
#define BRIVOLAN_WIN_PRINT_GDICANVAS_H_

#include "core/print/IPrinter.h"
#include "win/base/Handle.h"
#include "win/base/Win.h"

// A drawing surface over a device context it does not own. Fonts are sized in points
// for the device's vertical resolution (or the one given).
class TGdiCanvas : public IPrinterCanvas {
public:
  explicit TGdiCanvas(HDC dc, int pixelsPerInchY = 0);
  ~TGdiCanvas() override;
  TGdiCanvas(const TGdiCanvas&) = delete;
  TGdiCanvas& operator=(const TGdiCanvas&) = delete;

  void SetFont(const TPrintFont& font) override;
  void TextOut(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;
  void SetPen(uint32_t color, int width) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  // Selects the current font and pen again (a new page may reset the device context).
  void Reselect();

private:
  SIZE Extent(const std::string& text);

  HDC dc_;
  int ppiY_;
  TGdiObject font_, pen_;
  uint32_t textColor_ = 0;
  HGDIOBJ oldFont_ = nullptr, oldPen_ = nullptr;
};

#endif  // BRIVOLAN_WIN_PRINT_GDICANVAS_H_

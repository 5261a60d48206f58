#ifndef BRIVOLAN_WIN_PRINT_IMAGEPRINTER_H_
#define BRIVOLAN_WIN_PRINT_IMAGEPRINTER_H_

#include <memory>
#include <string>
#include <vector>

#include "core/print/IPrinter.h"
#include "win/base/Handle.h"
#include "win/print/GdiCanvas.h"
#include "win/print/GdiPrinter.h"

// Renders pages through GDI into bitmaps and writes each page as a PNG file named
// base + "-" + page number + ".png": for tests and for looking at a report without
// a printer. The default page is A4 at 96 pixels per inch.
class TImagePrinter : public IPrinter {
public:
  explicit TImagePrinter(std::string fileBase, int width = 794, int height = 1123, int ppi = 96);
  ~TImagePrinter() override;
  TImagePrinter(const TImagePrinter&) = delete;
  TImagePrinter& operator=(const TImagePrinter&) = delete;

  void SetOrientation(TPrinterOrientation orientation) override;
  void SetTitle(const std::string& title) override { title_ = title; }
  void BeginDoc() override;
  void EndDoc() override;
  void NewPage() override;
  int PageWidth() override { return width_; }
  int PageHeight() override { return height_; }
  IPrinterCanvas& Canvas() override;

  const std::string& Title() const { return title_; }
  // The files written and, per page, the number of pixels that are not white.
  const std::vector<std::string>& Files() const { return files_; }
  const std::vector<int>& InkPixels() const { return ink_; }

private:
  void ClearPage();
  void SavePage();

  std::string base_;
  int width_, height_, ppi_;
  std::string title_;
  TDCHandle dc_;
  TGdiObject bitmap_;
  HGDIOBJ oldBitmap_ = nullptr;
  uint8_t* bits_ = nullptr;
  std::unique_ptr<TGdiCanvas> canvas_;
  std::vector<std::string> files_;
  std::vector<int> ink_;
};

#endif  // BRIVOLAN_WIN_PRINT_IMAGEPRINTER_H_

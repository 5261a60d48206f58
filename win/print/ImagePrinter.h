#ifndef BRIVOLAN_WIN_PRINT_IMAGEPRINTER_H_
#define BRIVOLAN_WIN_PRINT_IMAGEPRINTER_H_

#include <memory>
#include <string>
#include <vector>

#include "core/files/IFileSystem.h"
#include "core/print/IPrinter.h"
#include "win/base/Handle.h"
#include "win/print/GdiCanvas.h"
#include "win/print/GdiPrinter.h"

// Renders pages through GDI into bitmaps and writes each page as a PNG file named
// base + "-" + page number + ".png": for tests and for looking at a report without
// a printer. The default page is A4 at 96 pixels per inch.
class TImagePrinter : public IPrinter {
public:
  TImagePrinter(std::shared_ptr<IFileSystem> files, std::string fileBase, int width = 794,
                int height = 1123, int ppi = 96);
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
  // The page being drawn: a bitmap selected into a memory DC, freed in the reverse
  // order: the old bitmap back, then the bitmap, then the DC.
  struct TPage {
    TPage(TDCHandle dc, TGdiObject bitmap, void* bits)
        : Dc(std::move(dc)),
          Bitmap(std::move(bitmap)),
          Selected(Dc.Get(), Bitmap.Get()),
          Bits(static_cast<uint8_t*>(bits)) {}
    TDCHandle Dc;
    TGdiObject Bitmap;
    TSelectObject Selected;
    uint8_t* Bits;
  };

  void ClearPage();
  void SavePage(const TPage& page);

  std::shared_ptr<IFileSystem> fs_;
  std::string base_;
  int width_, height_, ppi_;
  std::string title_;
  std::unique_ptr<TPage> page_;
  std::unique_ptr<TGdiCanvas> canvas_;  // after the page: it goes first
  std::vector<std::string> files_;
  std::vector<int> ink_;
};

#endif  // BRIVOLAN_WIN_PRINT_IMAGEPRINTER_H_

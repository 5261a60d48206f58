/*
 * Renders each page into a 32-bit top-down DIB section selected into a memory DC, and writes it as
 * a PNG through the file system port. BeginDoc builds the page and a canvas at the given
 * resolution and empties the file and ink lists. NewPage saves the page and whitens it again, and
 * EndDoc saves the last page and frees it. Orientation changes the page shape by swapping width
 * and height.
 */
#include "win/print/ImagePrinter.h"

#include <cstring>
#include <utility>

#include "core/print/PngFile.h"

TImagePrinter::TImagePrinter(std::shared_ptr<IFileSystem> files, std::string fileBase, int width,
                             int height, int ppi)
    : fs_(std::move(files)),
      base_(std::move(fileBase)),
      width_(width),
      height_(height),
      ppi_(ppi) {}

TImagePrinter::~TImagePrinter() = default;

void TImagePrinter::SetOrientation(TPrinterOrientation orientation) {
  bool landscape = orientation == TPrinterOrientation::poLandscape;
  // Swaps only when the shape disagrees: 794 by 1123 set to landscape becomes 1123 by 794, and
  // asking for landscape again changes nothing.
  if (landscape != (width_ > height_)) std::swap(width_, height_);
}

void TImagePrinter::BeginDoc() {
  if (page_) throw EPrinter("Printing in progress");
  TDCHandle dc(::CreateCompatibleDC(nullptr));
  if (!dc) throw EPrinter("The page image cannot be made");
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width_;
  bi.bmiHeader.biHeight = -height_;  // top-down rows
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  TGdiObject bitmap(::CreateDIBSection(dc.Get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) throw EPrinter("The page image cannot be made");
  page_ = std::make_unique<TPage>(std::move(dc), std::move(bitmap), bits);
  canvas_ = std::make_unique<TGdiCanvas>(page_->Dc.Get(), ppi_);
  files_.clear();
  ink_.clear();
  ClearPage();
}

void TImagePrinter::ClearPage() {
  // Each byte set to 0xFF makes every pixel white. Rows of 32-bit pixels carry no padding, so the
  // buffer is exactly width times height times 4 bytes.
  std::memset(page_->Bits, 0xFF, static_cast<size_t>(width_) * height_ * 4);
}

void TImagePrinter::SavePage(const TPage& page) {
  const uint8_t* bits = page.Bits;
  ::GdiFlush();
  // The GdiFlush above makes queued GDI drawing reach the bits before they are read.
  size_t stride = static_cast<size_t>(width_) * 4;
  int ink = 0;
  // Counts pixels whose blue, green or red byte is not 0xFF; the fourth byte is ignored.
  for (size_t i = 0; i < stride * height_; i += 4)
    if (bits[i] != 0xFF || bits[i + 1] != 0xFF || bits[i + 2] != 0xFF) ++ink;
  // Pages are numbered from 1 by the count already written: base "out" gives out-1.png, then
  // out-2.png.
  std::string file = base_ + "-" + std::to_string(files_.size() + 1) + ".png";
  WritePngFile(*fs_, file, width_, height_, bits, stride);
  files_.push_back(file);
  ink_.push_back(ink);
}

void TImagePrinter::NewPage() {
  if (!page_) throw EPrinter("Printer is not currently printing");
  SavePage(*page_);
  ClearPage();
}

void TImagePrinter::EndDoc() {
  if (!page_) throw EPrinter("Printer is not currently printing");
  // The canvas goes first, so it restores the DC's objects while the DC still exists.
  canvas_.reset();
  // The page goes whether or not it could be written.
  const std::unique_ptr<TPage> page = std::move(page_);
  SavePage(*page);
}

IPrinterCanvas& TImagePrinter::Canvas() {
  if (!canvas_) throw EPrinter("Printer is not currently printing");
  return *canvas_;
}

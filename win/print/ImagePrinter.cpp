#include "win/print/ImagePrinter.h"

#include <cstring>
#include <utility>

#include "core/print/PngFile.h"

TImagePrinter::TImagePrinter(std::string fileBase, int width, int height, int ppi)
    : base_(std::move(fileBase)), width_(width), height_(height), ppi_(ppi) {}

TImagePrinter::~TImagePrinter() {
  canvas_.reset();
  if (oldBitmap_) ::SelectObject(dc_.Get(), oldBitmap_);
}

void TImagePrinter::SetOrientation(TPrinterOrientation orientation) {
  bool landscape = orientation == TPrinterOrientation::poLandscape;
  if (landscape != (width_ > height_)) std::swap(width_, height_);
}

void TImagePrinter::BeginDoc() {
  if (dc_) throw EPrinter("Printing in progress");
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
  oldBitmap_ = ::SelectObject(dc.Get(), bitmap.Get());
  dc_ = std::move(dc);
  bitmap_ = std::move(bitmap);
  bits_ = static_cast<uint8_t*>(bits);
  canvas_ = std::make_unique<TGdiCanvas>(dc_.Get(), ppi_);
  files_.clear();
  ink_.clear();
  ClearPage();
}

void TImagePrinter::ClearPage() { std::memset(bits_, 0xFF, static_cast<size_t>(width_) * height_ * 4); }

void TImagePrinter::SavePage() {
  ::GdiFlush();
  size_t stride = static_cast<size_t>(width_) * 4;
  int ink = 0;
  for (size_t i = 0; i < stride * height_; i += 4)
    if (bits_[i] != 0xFF || bits_[i + 1] != 0xFF || bits_[i + 2] != 0xFF) ++ink;
  std::string file = base_ + "-" + std::to_string(files_.size() + 1) + ".png";
  WritePngFile(file, width_, height_, bits_, stride);
  files_.push_back(file);
  ink_.push_back(ink);
}

void TImagePrinter::NewPage() {
  if (!dc_) throw EPrinter("Printer is not currently printing");
  SavePage();
  ClearPage();
}

void TImagePrinter::EndDoc() {
  if (!dc_) throw EPrinter("Printer is not currently printing");
  canvas_.reset();
  struct TRelease {  // the bitmap goes whether or not the last page could be written
    TImagePrinter& p;
    ~TRelease() {
      ::SelectObject(p.dc_.Get(), p.oldBitmap_);
      p.oldBitmap_ = nullptr;
      p.bitmap_.Reset();
      p.dc_.Reset();
      p.bits_ = nullptr;
    }
  } release{*this};
  SavePage();
}

IPrinterCanvas& TImagePrinter::Canvas() {
  if (!canvas_) throw EPrinter("Printer is not currently printing");
  return *canvas_;
}

#ifndef BRIVOLAN_WIN_PRINT_GDIPRINTER_H_
#define BRIVOLAN_WIN_PRINT_GDIPRINTER_H_

#include <memory>
#include <string>

#include "core/files/IFileSystem.h"
#include "core/print/IPrinter.h"
#include "core/print/PrintPorts.h"
#include "win/base/Handle.h"
#include "win/base/Win.h"
#include "win/print/GdiCanvas.h"

// The system's default printer, without a dialog. Each document opens the printer
// that is the default at BeginDoc.
class TGdiPrinter : public IPrinter {
public:
  TGdiPrinter() = default;
  ~TGdiPrinter() override;
  TGdiPrinter(const TGdiPrinter&) = delete;
  TGdiPrinter& operator=(const TGdiPrinter&) = delete;

  void SetOrientation(TPrinterOrientation orientation) override;
  void SetTitle(const std::string& title) override { title_ = title; }
  void BeginDoc() override;
  void EndDoc() override;
  void NewPage() override;
  int PageWidth() override;
  int PageHeight() override;
  IPrinterCanvas& Canvas() override;

  // The default printer's name; empty when there is none.
  static std::string DefaultPrinterName();

private:
  void CheckPrinting() const;

  TPrinterOrientation orientation_ = TPrinterOrientation::poPortrait;
  std::string title_;
  TDCHandle dc_;
  std::unique_ptr<TGdiCanvas> canvas_;
  bool printing_ = false;
};

// The print ports of a program's root: the default printer and the common save dialog,
// the report files through files, the save dialog starting in appDir.
TPrintPorts Win32PrintPorts(std::shared_ptr<IFileSystem> files, const std::string& appDir);

#endif  // BRIVOLAN_WIN_PRINT_GDIPRINTER_H_

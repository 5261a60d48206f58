#ifndef BRIVOLAN_WIN_PRINT_GDIPRINTER_H_
#define BRIVOLAN_WIN_PRINT_GDIPRINTER_H_

#include <memory>
#include <string>

#include "core/base/PortScope.h"
#include "core/print/IPrinter.h"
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

// Installs the default printer and the common save dialog as the process's ports while
// scope lasts.
void InstallWin32PrintPorts(TPortScope& scope);

#endif  // BRIVOLAN_WIN_PRINT_GDIPRINTER_H_

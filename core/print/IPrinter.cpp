/*
 * Supplies a printer whose every method raises EPrinter with one fixed message, so code given no
 * real printer fails on its first call.
 */
#include "core/print/IPrinter.h"

namespace {
const char kNoPrinter[] = "There is no default printer currently selected";

class TNoPrinter : public IPrinter {
public:
  void SetOrientation(TPrinterOrientation) override { throw EPrinter(kNoPrinter); }
  void SetTitle(const std::string&) override { throw EPrinter(kNoPrinter); }
  void BeginDoc() override { throw EPrinter(kNoPrinter); }
  void EndDoc() override { throw EPrinter(kNoPrinter); }
  void NewPage() override { throw EPrinter(kNoPrinter); }
  int PageWidth() override { throw EPrinter(kNoPrinter); }
  int PageHeight() override { throw EPrinter(kNoPrinter); }
  // Canvas raises too instead of returning a reference, so this printer never hands out a drawing
  // surface.
  IPrinterCanvas& Canvas() override { throw EPrinter(kNoPrinter); }
};
}  // namespace

std::shared_ptr<IPrinter> NewNoPrinter() { return std::make_shared<TNoPrinter>(); }

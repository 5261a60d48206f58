#include "core/print/IPrinter.h"

#include <utility>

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
  IPrinterCanvas& Canvas() override { throw EPrinter(kNoPrinter); }
};

std::shared_ptr<IPrinter>& Slot() {
  static std::shared_ptr<IPrinter> slot = std::make_shared<TNoPrinter>();
  return slot;
}
}  // namespace

std::shared_ptr<IPrinter> CurrentPrinter() { return Slot(); }

std::shared_ptr<IPrinter> SetCurrentPrinter(std::shared_ptr<IPrinter> printer) {
  return std::exchange(Slot(), printer ? std::move(printer) : std::make_shared<TNoPrinter>());
}

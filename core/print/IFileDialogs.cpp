#include "core/print/IFileDialogs.h"

#include <utility>

#include "core/base/Exception.h"

namespace {
class TNoFileDialogs : public IFileDialogs {
public:
  bool ExecuteSave(TSaveDialogRequest&) override {
    throw Exception("No file dialog is available on this system");
  }
};

std::shared_ptr<IFileDialogs>& Slot() {
  static std::shared_ptr<IFileDialogs> slot = std::make_shared<TNoFileDialogs>();
  return slot;
}
}  // namespace

IFileDialogs& FileDialogs() { return *Slot(); }

std::shared_ptr<IFileDialogs> SetFileDialogs(std::shared_ptr<IFileDialogs> dialogs) {
  return std::exchange(Slot(), dialogs ? std::move(dialogs) : std::make_shared<TNoFileDialogs>());
}

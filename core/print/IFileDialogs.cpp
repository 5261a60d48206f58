/*
 * Supplies a save-dialog provider whose ExecuteSave always raises Exception, for places where no
 * real dialog exists.
 */
#include "core/print/IFileDialogs.h"

#include "core/base/Exception.h"

namespace {
class TNoFileDialogs : public IFileDialogs {
public:
  bool ExecuteSave(TSaveDialogRequest&) override {
    throw Exception("No file dialog is available on this system");
  }
};
}  // namespace

std::shared_ptr<IFileDialogs> NewNoFileDialogs() { return std::make_shared<TNoFileDialogs>(); }

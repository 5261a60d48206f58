#include "core/conversation/FilePicker.h"

#include <utility>

namespace {
TFilePicker& Picker() {
  static TFilePicker picker;
  return picker;
}
}  // namespace

bool PickFilesToAttach(std::vector<std::string>& paths) {
  paths.clear();
  return Picker() ? Picker()(paths) : false;
}

void SetFilePicker(TFilePicker picker) { Picker() = std::move(picker); }

/*
 * Holds one replaceable picker in a static; PickFilesToAttach empties the list and returns false
 * without a picker.
 */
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

TFilePicker SetFilePicker(TFilePicker picker) { return std::exchange(Picker(), std::move(picker)); }

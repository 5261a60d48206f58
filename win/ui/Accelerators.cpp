#include "win/base/Win.h"

#include "win/ui/Accelerators.h"

TAcceleratorTable::~TAcceleratorTable() {
  if (table_) ::DestroyAcceleratorTable(table_);
}

void TAcceleratorTable::Add(WORD commandId, WORD key, BYTE modifiers) {
  entries_.push_back(ACCEL{static_cast<BYTE>(FVIRTKEY | modifiers), key, commandId});
  if (table_) {
    ::DestroyAcceleratorTable(table_);
    table_ = nullptr;
  }
}

bool TAcceleratorTable::Translate(HWND window, const MSG& msg) {
  if (entries_.empty() || !window) return false;
  if (!table_) table_ = ::CreateAcceleratorTableA(entries_.data(), static_cast<int>(entries_.size()));
  if (!table_) return false;
  MSG copy = msg;
  return ::TranslateAcceleratorA(window, table_, &copy) != 0;
}

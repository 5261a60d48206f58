/*
 * Keeps the accelerator entries in a vector; each Add drops the built table, and Translate
 * rebuilds it lazily.
 */
#include "win/base/Win.h"

#include "win/ui/Accelerators.h"

void TAcceleratorTable::Add(WORD commandId, WORD key, BYTE modifiers) {
  entries_.push_back(ACCEL{static_cast<BYTE>(FVIRTKEY | modifiers), key, commandId});
  table_.Reset();
}

bool TAcceleratorTable::Translate(HWND window, const MSG& msg) {
  if (entries_.empty() || !window) return false;
  if (!table_)
    table_.Reset(::CreateAcceleratorTableA(entries_.data(), static_cast<int>(entries_.size())));
  if (!table_) return false;
  // TranslateAcceleratorA takes a non-const MSG, so the caller's message is copied.
  MSG copy = msg;
  return ::TranslateAcceleratorA(window, table_.Get(), &copy) != 0;
}

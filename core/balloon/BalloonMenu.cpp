/*
 * Keeps a balloon menu's items with the separator and Close last. Once AddCloseItems has run, Add
 * inserts ahead of those two.
 */
#include "core/balloon/BalloonMenu.h"

size_t TBalloonMenu::Add(const std::string& caption, TNotifyEvent onClick) {
  // After AddCloseItems the last two slots are the separator and Close, so new items go in just
  // before them.
  size_t at = closeItemsAdded_ ? items_.size() - 2 : items_.size();
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at),
                TItem{caption, false, std::move(onClick)});
  return at;
}

bool TBalloonMenu::AddCloseItems(TNotifyEvent onClose) {
  if (closeItemsAdded_) return false;
  items_.push_back(TItem{"", true, {}});
  items_.push_back(TItem{kCloseCaption, false, std::move(onClose)});
  closeItemsAdded_ = true;
  return true;
}

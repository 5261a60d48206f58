#ifndef BRIVOLAN_CORE_BALLOON_BALLOONMENU_H_
#define BRIVOLAN_CORE_BALLOON_BALLOONMENU_H_

#include <cstddef>
#include <string>
#include <vector>

#include "core/balloon/IBalloonObject.h"

// The items of a balloon's pop-up menu. The first pop-up appends a separator and
// "Close"; items added later still go above the separator, so "Close" stays last.
class TBalloonMenu {
public:
  static constexpr char kCloseCaption[] = "Close";

  struct TItem {
    std::string Caption;  // empty for the separator
    bool Separator = false;
    TNotifyEvent OnClick;
  };

  // Adds an item and returns the index it was inserted at.
  size_t Add(const std::string& caption, TNotifyEvent onClick);
  // The separator and "Close" with the close handler as it is now; once only. True when
  // they were added by this call.
  bool AddCloseItems(TNotifyEvent onClose);
  bool CloseItemsAdded() const { return closeItemsAdded_; }
  const std::vector<TItem>& Items() const { return items_; }

private:
  std::vector<TItem> items_;
  bool closeItemsAdded_ = false;
};

#endif  // BRIVOLAN_CORE_BALLOON_BALLOONMENU_H_

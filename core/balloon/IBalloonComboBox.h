#ifndef BRIVOLAN_CORE_BALLOON_IBALLOONCOMBOBOX_H_
#define BRIVOLAN_CORE_BALLOON_IBALLOONCOMBOBOX_H_

#include "core/balloon/IBalloonControl.h"

// An editable combo box or a drop-down list. Its text is the entry's text (the chosen
// item's text for a drop-down list).
class IBalloonComboBox : public IBalloonControl {
public:
  static constexpr TGUID IID = MakeGUID("{1A4BEE55-1E25-460A-A290-DF5D8E8AF4C1}");

  virtual int32_t GetItemCount() const = 0;
  // The text of item index; empty outside 0 .. count - 1.
  virtual std::string GetItem(int32_t index) const = 0;
  virtual void AddItem(const std::string& text) = 0;
  virtual void ClearItems() = 0;
  // The chosen item, -1 for none.
  virtual int32_t GetItemIndex() const = 0;
  // Chooses an item (-1: none) without calling a handler.
  virtual void SetItemIndex(int32_t index) = 0;
  // The user picks item index from the list: chooses it and calls the select or change
  // handler with the box as sender.
  virtual void Select(int32_t index) = 0;
  // A click on the box's "..." button (drop-down lists with a button only).
  virtual void ClickButton() = 0;
};

#endif  // BRIVOLAN_CORE_BALLOON_IBALLOONCOMBOBOX_H_

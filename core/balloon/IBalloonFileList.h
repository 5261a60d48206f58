#ifndef BRIVOLAN_CORE_BALLOON_IBALLOONFILELIST_H_
#define BRIVOLAN_CORE_BALLOON_IBALLOONFILELIST_H_

#include <string>

#include "core/balloon/IBalloonControl.h"

// The list of attached files: one item per path, kept sorted by text (lstrcmp order).
// GetText gives nothing useful; the items are the contents.
class IBalloonFileList : public IBalloonControl {
public:
  static constexpr TGUID IID = MakeGUID("{842DCC89-0284-49C2-99E6-EE0E8B2D0F46}");

  virtual int32_t GetItemCount() const = 0;
  // Item texts in the list's (sorted) order; empty outside 0 .. count - 1.
  virtual std::string GetItem(int32_t index) const = 0;
  // Adds a path, sorted into place; a path already listed is added again.
  virtual void AddItem(const std::string& path) = 0;
  virtual void DeleteItem(int32_t index) = 0;
  virtual bool GetSelected(int32_t index) const = 0;
  virtual void SetSelected(int32_t index, bool selected) = 0;
  // The first selected item, -1 for none.
  virtual int32_t GetFirstSelected() const = 0;
  // Read-only: item texts cannot be edited in place.
  virtual bool GetReadOnly() const = 0;
  virtual void SetReadOnly(bool readOnly) = 0;
  // The double-click behaviour: opens the first selected item with the shell's "open"
  // verb; nothing when no item is selected.
  virtual void OpenSelected() = 0;
};

#endif  // BRIVOLAN_CORE_BALLOON_IBALLOONFILELIST_H_

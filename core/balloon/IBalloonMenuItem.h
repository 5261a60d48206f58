#ifndef BRIVOLAN_CORE_BALLOON_IBALLOONMENUITEM_H_
#define BRIVOLAN_CORE_BALLOON_IBALLOONMENUITEM_H_

#include <string>

#include "core/balloon/IBalloonObject.h"

// An item of the balloon's pop-up menu.
class IBalloonMenuItem : public IBalloonObject {
public:
  static constexpr TGUID IID = MakeGUID("{1D370F82-2CD0-40BF-86AC-BF4A1B04E8FE}");

  virtual std::string GetCaption() const = 0;
  virtual bool GetEnabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  // Calls the item's handler with the item as sender; a disabled item does nothing.
  virtual void Click() = 0;
};

#endif  // BRIVOLAN_CORE_BALLOON_IBALLOONMENUITEM_H_

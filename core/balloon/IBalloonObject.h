#ifndef BRIVOLAN_CORE_BALLOON_IBALLOONOBJECT_H_
#define BRIVOLAN_CORE_BALLOON_IBALLOONOBJECT_H_

#include <cstdint>
#include <functional>

#include "core/base/Guid.h"

// Anything in a balloon that can be the sender of an event: its controls, its menu items,
// its tool images and the window itself. Handlers compare the sender's address with the
// controls they kept; the tag is a free number for the caller (a row index, say).
class IBalloonObject {
public:
  static constexpr TGUID IID = MakeGUID("{3B5C116B-26CF-4356-8392-912752E1A5D2}");
  virtual ~IBalloonObject() = default;

  virtual int32_t GetTag() const = 0;
  virtual void SetTag(int32_t tag) = 0;
};

// An event handler: a callable taking the sender. An empty handler does nothing.
using TNotifyEvent = std::function<void(IBalloonObject* sender)>;

// Font styles of IBalloon::AddText, combined with |.
enum TFontStyle : uint8_t {
  fsBold = 1,
  fsItalic = 2,
  fsUnderline = 4,
  fsStrikeOut = 8,
};
using TFontStyles = uint8_t;

#endif  // BRIVOLAN_CORE_BALLOON_IBALLOONOBJECT_H_

#ifndef BRIVOLAN_CORE_BALLOON_IBALLOONDIVIDER_H_
#define BRIVOLAN_CORE_BALLOON_IBALLOONDIVIDER_H_

#include "core/balloon/IBalloonControl.h"

// A horizontal line one pixel high; it has no text.
class IBalloonDivider : public IBalloonControl {
public:
  static constexpr TGUID IID = MakeGUID("{807D6D80-BCD0-4572-A900-A5017F01ADFF}");
};

#endif  // BRIVOLAN_CORE_BALLOON_IBALLOONDIVIDER_H_

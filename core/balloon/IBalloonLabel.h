#ifndef BRIVOLAN_CORE_BALLOON_IBALLOONLABEL_H_
#define BRIVOLAN_CORE_BALLOON_IBALLOONLABEL_H_

#include "core/balloon/IBalloonControl.h"

// A title, a text or a link label; its text is its caption.
class IBalloonLabel : public IBalloonControl {
public:
  static constexpr TGUID IID = MakeGUID("{7BBD7AF9-9D6C-4B28-9E42-ADED9D66C229}");

  // Calls the label's click handler (a link's OnClick) as a click of the user would.
  virtual void Click() = 0;
};

#endif  // BRIVOLAN_CORE_BALLOON_IBALLOONLABEL_H_

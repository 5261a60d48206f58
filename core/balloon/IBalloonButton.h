#ifndef BRIVOLAN_CORE_BALLOON_IBALLOONBUTTON_H_
#define BRIVOLAN_CORE_BALLOON_IBALLOONBUTTON_H_

#include <memory>
#include <vector>

#include "core/balloon/IBalloonControl.h"

// A push button of a balloon's row of buttons; its text is its caption.
class IBalloonButton : public IBalloonControl {
public:
  static constexpr TGUID IID = MakeGUID("{9E5573AE-7362-43D4-A00A-021178C5F148}");

  // Calls the click handler with the button as sender; a disabled button does nothing.
  virtual void Click() = 0;
};

// What IBalloon::AddButtons returns: the buttons in the order of their captions.
using TButtonDynArray = std::vector<std::shared_ptr<IBalloonButton>>;

#endif  // BRIVOLAN_CORE_BALLOON_IBALLOONBUTTON_H_

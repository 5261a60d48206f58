#ifndef BRIVOLAN_CORE_BALLOON_IBALLOONCHECKBOX_H_
#define BRIVOLAN_CORE_BALLOON_IBALLOONCHECKBOX_H_

#include <memory>
#include <vector>

#include "core/balloon/IBalloonControl.h"

// A check box; its text is its caption.
class IBalloonCheckBox : public IBalloonControl {
public:
  static constexpr TGUID IID = MakeGUID("{65DED11B-FA7E-4F2F-8CD2-12A8252A2935}");

  virtual bool GetChecked() const = 0;
  // Changes the tick without calling the click handler.
  virtual void SetChecked(bool checked) = 0;
  virtual void SetOnClick(TNotifyEvent handler) = 0;
  // A click of the user: toggles the tick, then calls the click handler with the box as
  // sender. A disabled box does nothing.
  virtual void Click() = 0;
};

// Check boxes a dialog keeps.
using TCheckBoxDynArray = std::vector<std::shared_ptr<IBalloonCheckBox>>;

#endif  // BRIVOLAN_CORE_BALLOON_IBALLOONCHECKBOX_H_

#ifndef BRIVOLAN_CORE_BALLOON_IBALLOONFORM_H_
#define BRIVOLAN_CORE_BALLOON_IBALLOONFORM_H_

#include <cstdint>

#include "core/balloon/IBalloonControl.h"

// The balloon window as a dialog may reach it (IBalloon::GetForm): to give a control the
// focus or to widen the window before anything is added.
class IBalloonForm : public IBalloonObject {
public:
  static constexpr TGUID IID = MakeGUID("{3D94E794-4C96-45DD-A2BC-0251A88E70AA}");

  virtual void SetActiveControl(IBalloonControl* control) = 0;
  virtual int32_t GetWidth() const = 0;
  // The balloon has no border, so its client size is its window size.
  virtual void SetWidth(int32_t width) = 0;
  virtual int32_t GetHeight() const = 0;
  // 0: tail on the left, 1: on the right.
  virtual uint8_t GetTailSide() const = 0;
};

#endif  // BRIVOLAN_CORE_BALLOON_IBALLOONFORM_H_

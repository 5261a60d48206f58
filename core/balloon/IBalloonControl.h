#ifndef BRIVOLAN_CORE_BALLOON_IBALLOONCONTROL_H_
#define BRIVOLAN_CORE_BALLOON_IBALLOONCONTROL_H_

#include <string>

#include "core/balloon/IBalloonObject.h"

// A control in a balloon window. The window owns the control; callers hold it by
// shared_ptr so that a kept control outlives its window safely: once the window is gone
// every operation does nothing and every query gives the empty value.
class IBalloonControl : public IBalloonObject {
public:
  static constexpr TGUID IID = MakeGUID("{9D81A54A-3603-4D32-B9B9-0DF9643CA2D5}");

  // The control's text: a label's caption, a box's contents, a button's caption.
  virtual std::string GetText() const = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual bool GetEnabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  // Gives the control the keyboard focus (makes it the window's active control).
  virtual void SetFocus() = 0;

  // Position and size in the balloon's client area, in pixels.
  virtual int32_t GetLeft() const = 0;
  virtual int32_t GetTop() const = 0;
  virtual int32_t GetWidth() const = 0;
  virtual int32_t GetHeight() const = 0;
};

#endif  // BRIVOLAN_CORE_BALLOON_IBALLOONCONTROL_H_

#ifndef BRIVOLAN_CORE_CHARACTER_ICHARACTERCONTROL_H_
#define BRIVOLAN_CORE_CHARACTER_ICHARACTERCONTROL_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Exception.h"

// The character control as the character driver uses it: one control hosts at most one
// loaded character, kept under an id. Every call runs on the user-interface thread.

// A call on a character that was unloaded, or on a control that holds no such id.
BRIVOLAN_EXCEPTION(ECharacterError, Exception);

// Status of a load request, in the values the driver's wait loop tests.
enum class TCharacterLoadStatus : int {
  Complete = 0,
  Failed = 1,
  Pending = 2,
  Interrupted = 3,
  InProgress = 4,
};

class ICharacterRequest {
public:
  virtual ~ICharacterRequest() = default;
  virtual TCharacterLoadStatus GetStatus() const = 0;
};

// Activate's state that puts the character above other top-most windows.
constexpr int kCharacterActivateTopmost = 2;

// One loaded character. After the control unloads it, every call throws ECharacterError.
class ICharacter {
public:
  virtual ~ICharacter() = default;

  // Screen position and frame size, signed 16-bit screen pixels as the control reports them.
  // Left and Top move the window at once, also before Show; off-screen values are accepted.
  virtual int16_t GetLeft() const = 0;
  virtual void SetLeft(int16_t left) = 0;
  virtual int16_t GetTop() const = 0;
  virtual void SetTop(int16_t top) = 0;
  virtual int16_t GetWidth() const = 0;
  virtual int16_t GetHeight() const = 0;

  // The control's own menu, idle animations, help mode and word balloon: ours has none of
  // them, so switching them off is accepted and does nothing.
  virtual void SetAutoPopupMenu(bool on) = 0;
  virtual void SetIdleOn(bool on) = 0;
  virtual void SetHelpModeOn(bool on) = 0;
  virtual void SetBalloonStyle(int style) = 0;

  // Puts the window above other top-most windows without taking the focus.
  virtual void Activate(int state) = 0;
  // Plays the showing (hiding) animation unless fast; ends visible (hidden).
  virtual void Show(bool fast) = 0;
  virtual void Hide(bool fast) = 0;
  // Queues the named animation after what is queued; names match without regard to case.
  // An unknown name throws ECharacterError.
  virtual void Play(const std::string& animation) = 0;
  // Stops the current animation and empties the queue.
  virtual void StopAll() = 0;
  // Every animation name of the character, in file order.
  virtual std::vector<std::string> AnimationNames() const = 0;
};

// Mouse event arguments: Button 1 left, 2 right; Shift 0 without modifier keys;
// X, Y the pointer in screen coordinates.
struct TCharacterMouse {
  std::string CharacterId;
  int Button = 0;
  int Shift = 0;
  int X = 0;
  int Y = 0;
};

// Receives the control's events on the user-interface thread. A handler may destroy the
// control inside its own event. No Click follows a drag.
class ICharacterEvents {
public:
  virtual ~ICharacterEvents() = default;
  virtual void OnClick(const TCharacterMouse& mouse) = 0;
  virtual void OnDblClick(const TCharacterMouse& mouse) = 0;
  virtual void OnDragStart(const TCharacterMouse& mouse) = 0;
  virtual void OnDragComplete(const TCharacterMouse& mouse) = 0;
};

// Destroying the control takes its character off the screen; one that was told to hide
// first plays its hiding animation to the end (the driver's Unload relies on it).
class ICharacterControl {
public:
  virtual ~ICharacterControl() = default;

  // Loads the character file under id. Synchronous: the request is Complete or Failed when
  // this returns (a missing, damaged or unreadable file fails); it never throws for a bad file.
  virtual std::shared_ptr<ICharacterRequest> Load(const std::string& id,
                                                  const std::string& path) = 0;
  // The character loaded under id; throws ECharacterError when there is none.
  virtual std::shared_ptr<ICharacter> Character(const std::string& id) = 0;
  // Takes the character off the screen and out of the control; its object then fails cleanly.
  virtual void Unload(const std::string& id) = 0;
  // The sink for mouse events, or nullptr; not owned, must outlive the control or be reset.
  virtual void SetEvents(ICharacterEvents* events) = 0;
};

// Makes character controls; the composition root hands one to whoever creates agents.
class ICharacterControlFactory {
public:
  virtual ~ICharacterControlFactory() = default;
  virtual std::unique_ptr<ICharacterControl> Create() = 0;
};

#endif  // BRIVOLAN_CORE_CHARACTER_ICHARACTERCONTROL_H_

#ifndef BRIVOLAN_CORE_SPEECH_ISPEECHWRAPPER_H_
#define BRIVOLAN_CORE_SPEECH_ISPEECHWRAPPER_H_

#include <cstdint>
#include <memory>
#include <string>

#include "core/base/Guid.h"
#include "core/speech/ISpeechModeCollection.h"

// The agent's voice: lists the installed modes, selects one, sets pitch and speed
// within the engine's limits, speaks and stops. No operation throws; without an
// engine every getter gives 0 or an empty result and the rest does nothing.
// User-interface thread only.
class ISpeechWrapper {
public:
  static constexpr TGUID IID = MakeGUID("{F2382789-8AA3-4A1D-A3F9-C87A6BEA2B02}");
  virtual ~ISpeechWrapper() = default;

  // The limits are probed: set the extreme value, read back what the engine kept,
  // restore the pitch (or speed) it had.
  virtual uint16_t GetMaxPitch() = 0;
  virtual uint32_t GetMaxSpeed() = 0;
  virtual uint16_t GetMinPitch() = 0;
  virtual uint32_t GetMinSpeed() = 0;
  virtual uint16_t GetPitch() = 0;
  virtual uint32_t GetSpeed() = 0;
  // Never lists the mode {C5C35D60-DA44-11D1-B1F1-0000F803E456}.
  virtual std::shared_ptr<ISpeechModeCollection> GetModes() = 0;
  virtual void SetPitch(uint16_t value) = 0;
  virtual void SetSpeed(uint32_t value) = 0;
  // Replaces the engine by that mode's (an empty id keeps the current one; an id
  // that is no GUID or whose selection fails leaves no engine).
  virtual void SelectMode(const std::string& modeId) = 0;
  // Cuts off what is being spoken and speaks text; returns at once.
  virtual void Speak(const std::string& text) = 0;
  virtual void Stop() = 0;
  // Name of the first mode whose id text equals modeId exactly; empty when none.
  virtual std::string GetModeName(const std::string& modeId) = 0;
  // A new, independent wrapper with this one's mode, pitch and speed.
  virtual std::shared_ptr<ISpeechWrapper> Clone() = 0;
};

#endif  // BRIVOLAN_CORE_SPEECH_ISPEECHWRAPPER_H_

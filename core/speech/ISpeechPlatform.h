#ifndef BRIVOLAN_CORE_SPEECH_ISPEECHPLATFORM_H_
#define BRIVOLAN_CORE_SPEECH_ISPEECHPLATFORM_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/base/Guid.h"

// The text-to-speech port: what the speech wrapper needs of an engine. The
// Windows layer implements it over SAPI 5; tests implement it in memory. Every
// call comes from the user-interface thread. Failures are results, never throws.

// One installed mode (a voice): its id and its display name (code-page text).
struct TSpeechModeInfo {
  TGUID ModeId;
  std::string ModeName;
};

// The audio destination a selected engine speaks to. Opaque to the wrapper.
class ISpeechAudioDestination {
public:
  virtual ~ISpeechAudioDestination() = default;
};

// Pitch and speed of a selected engine, in the engine's own units. A set may
// clamp the value to what the engine accepts; the next get shows what it kept.
class ISpeechAttributes {
public:
  virtual ~ISpeechAttributes() = default;
  virtual bool PitchGet(uint16_t& value) = 0;
  virtual bool PitchSet(uint16_t value) = 0;
  virtual bool SpeedGet(uint32_t& value) = 0;
  virtual bool SpeedSet(uint32_t value) = 0;
};

// A selected engine.
class ISpeechEngine {
public:
  virtual ~ISpeechEngine() = default;
  // The attributes interface, or null when this engine does not offer one.
  virtual std::shared_ptr<ISpeechAttributes> Attributes() = 0;
  // The mode this engine speaks in.
  virtual bool ModeGet(TSpeechModeInfo& mode) = 0;
  // Stops what is being spoken and drops queued text.
  virtual bool AudioReset() = 0;
  // Queues plain code-page text (no tags) and returns at once.
  virtual bool TextData(std::string_view text) = 0;
};

// The installed modes and the selection of one of them.
class ISpeechEnumerator {
public:
  virtual ~ISpeechEnumerator() = default;
  // Starts the enumeration again from the first mode.
  virtual bool Reset() = 0;
  // The next mode; false when none is left.
  virtual bool Next(TSpeechModeInfo& mode) = 0;
  // The engine of that mode speaking to audio (which may be null); null on failure.
  virtual std::shared_ptr<ISpeechEngine> Select(
      const TGUID& modeId, const std::shared_ptr<ISpeechAudioDestination>& audio) = 0;
};

// Object creation. Either result may be null: the platform lacks that piece.
class ISpeechPlatform {
public:
  virtual ~ISpeechPlatform() = default;
  virtual std::shared_ptr<ISpeechAudioDestination> CreateAudioDestination() = 0;
  virtual std::shared_ptr<ISpeechEnumerator> CreateEnumerator() = 0;
};

// The process's speech platform; null (the default) means no speech service, so
// every wrapper is mute. Install on the user-interface thread before first use.
std::shared_ptr<ISpeechPlatform> SpeechPlatform();
std::shared_ptr<ISpeechPlatform> SetSpeechPlatform(std::shared_ptr<ISpeechPlatform> platform);

#endif  // BRIVOLAN_CORE_SPEECH_ISPEECHPLATFORM_H_

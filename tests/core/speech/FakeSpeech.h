/*
 * Implements the speech platform interfaces over one TFakeSpeechWorld that a test fills in
 * beforehand and reads afterwards. The platform hands out audio destinations and enumerators, or
 * null when the matching Fail flag is set. The enumerator walks the world's modes in order, and
 * Select builds an engine from the first mode whose id matches. Each engine keeps its own copy of
 * that mode, and its reset and text calls append "Name:reset" and "Name:say:text" to the world
 * log. Every object made here holds a reference to the world, so the world must outlive them all.
 */
#ifndef BRIVOLAN_TESTS_CORE_SPEECH_FAKESPEECH_H_
#define BRIVOLAN_TESTS_CORE_SPEECH_FAKESPEECH_H_

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/speech/ISpeechPlatform.h"

// An in-memory speech service: modes with their pitch and speed ranges; every
// call on an engine is written to a shared log.
struct TFakeMode {
  TSpeechModeInfo Info;
  // Starting values. The attribute setters clamp into [Min, Max], so PitchSet(20) on these
  // defaults stores 50.
  uint16_t MinPitch = 50, MaxPitch = 300, Pitch = 100;
  uint32_t MinSpeed = 80, MaxSpeed = 400, Speed = 150;
  // When false, the engine's Attributes returns null instead of a settings object.
  bool HasAttributes = true;
};

struct TFakeSpeechWorld {
  std::vector<TFakeMode> Modes;
  std::vector<std::string> Log;
  // Each flag makes one factory call return null: CreateAudioDestination, CreateEnumerator or
  // Select.
  bool FailAudio = false, FailEnumerator = false, FailSelect = false;
  // Counts successful CreateAudioDestination calls only, so it stays 0 while FailAudio is set.
  int AudioCreated = 0;
};

class TFakeAudio : public ISpeechAudioDestination {};

class TFakeAttributes : public ISpeechAttributes {
public:
  explicit TFakeAttributes(TFakeMode& m) : m_(m) {}
  bool PitchGet(uint16_t& v) override {
    v = m_.Pitch;
    return true;
  }
  bool PitchSet(uint16_t v) override {
    // Out-of-range values are clamped, not refused, and the setter still returns true. For
    // example, 400 becomes 300 under the default MaxPitch.
    m_.Pitch = std::clamp(v, m_.MinPitch, m_.MaxPitch);
    return true;
  }
  bool SpeedGet(uint32_t& v) override {
    v = m_.Speed;
    return true;
  }
  bool SpeedSet(uint32_t v) override {
    m_.Speed = std::clamp(v, m_.MinSpeed, m_.MaxSpeed);
    return true;
  }

private:
  TFakeMode& m_;
};

// Each selected engine has its own pitch and speed, starting from the mode's.
class TFakeEngine : public ISpeechEngine {
public:
  TFakeEngine(TFakeSpeechWorld& w, const TFakeMode& m, bool hasAudio)
      : world_(w), mode_(m), hasAudio_(hasAudio) {}
  std::shared_ptr<ISpeechAttributes> Attributes() override {
    if (!mode_.HasAttributes) return nullptr;
    // Each call makes a new object, but every one of them writes to this engine's mode_, so
    // settings made through any of them show in Pitch().
    return std::make_shared<TFakeAttributes>(mode_);
  }
  bool ModeGet(TSpeechModeInfo& m) override {
    m = mode_.Info;
    return true;
  }
  bool AudioReset() override {
    world_.Log.push_back(mode_.Info.ModeName + ":reset");
    return true;
  }
  bool TextData(std::string_view t) override {
    world_.Log.push_back(mode_.Info.ModeName + ":say:" + std::string(t));
    return true;
  }
  uint16_t Pitch() const { return mode_.Pitch; }
  bool HasAudio() const { return hasAudio_; }

private:
  TFakeSpeechWorld& world_;
  // A copy, so pitch and speed changes stay on this engine and never reach world_.Modes or other
  // engines.
  TFakeMode mode_;
  bool hasAudio_;
};

class TFakeEnumerator : public ISpeechEnumerator {
public:
  explicit TFakeEnumerator(TFakeSpeechWorld& w) : world_(w) {}
  bool Reset() override {
    pos_ = 0;
    return true;
  }
  bool Next(TSpeechModeInfo& m) override {
    // Returns false once every mode has been listed, and Reset rewinds to the first one.
    if (pos_ >= world_.Modes.size()) return false;
    m = world_.Modes[pos_++].Info;
    return true;
  }
  std::shared_ptr<ISpeechEngine> Select(
      const TGUID& id, const std::shared_ptr<ISpeechAudioDestination>& audio) override {
    if (world_.FailSelect) return nullptr;
    for (auto& m : world_.Modes)
      if (m.Info.ModeId == id) return std::make_shared<TFakeEngine>(world_, m, audio != nullptr);
    return nullptr;
  }

private:
  TFakeSpeechWorld& world_;
  size_t pos_ = 0;
};

class TFakeSpeechPlatform : public ISpeechPlatform {
public:
  explicit TFakeSpeechPlatform(TFakeSpeechWorld& w) : world_(w) {}
  std::shared_ptr<ISpeechAudioDestination> CreateAudioDestination() override {
    if (world_.FailAudio) return nullptr;
    ++world_.AudioCreated;
    return std::make_shared<TFakeAudio>();
  }
  std::shared_ptr<ISpeechEnumerator> CreateEnumerator() override {
    if (world_.FailEnumerator) return nullptr;
    return std::make_shared<TFakeEnumerator>(world_);
  }

private:
  TFakeSpeechWorld& world_;
};

#endif  // BRIVOLAN_TESTS_CORE_SPEECH_FAKESPEECH_H_

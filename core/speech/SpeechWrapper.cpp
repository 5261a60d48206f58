#include "core/speech/SpeechWrapper.h"

#include <utility>

#include "core/speech/SpeechModeCollection.h"

TSpeechWrapper::TSpeechWrapper(std::shared_ptr<ISpeechPlatform> platform)
    : platform_(std::move(platform)) {
  if (!platform_) return;
  // A platform that fails to create a piece just leaves it empty.
  try {
    audio_ = platform_->CreateAudioDestination();
  } catch (...) {
  }
  try {
    enumerator_ = platform_->CreateEnumerator();
  } catch (...) {
  }
}

TSpeechWrapper::~TSpeechWrapper() {
  audio_.reset();
  enumerator_.reset();
  engine_.reset();
}

std::shared_ptr<ISpeechAttributes> TSpeechWrapper::Attributes() const {
  // Asked anew for every get and set, as the engine may hand out a fresh one.
  return engine_ ? engine_->Attributes() : nullptr;
}

uint16_t TSpeechWrapper::GetPitch() {
  uint16_t value = 0;
  if (auto a = Attributes(); !a || !a->PitchGet(value)) value = 0;
  return value;
}

uint32_t TSpeechWrapper::GetSpeed() {
  uint32_t value = 0;
  if (auto a = Attributes(); !a || !a->SpeedGet(value)) value = 0;
  return value;
}

void TSpeechWrapper::SetPitch(uint16_t value) {
  if (auto a = Attributes()) a->PitchSet(value);
}

void TSpeechWrapper::SetSpeed(uint32_t value) {
  if (auto a = Attributes()) a->SpeedSet(value);
}

uint16_t TSpeechWrapper::ProbePitch(uint16_t extreme) {
  uint16_t saved = GetPitch();
  SetPitch(extreme);
  uint16_t result = GetPitch();
  SetPitch(saved);
  return result;
}

uint32_t TSpeechWrapper::ProbeSpeed(uint32_t extreme) {
  uint32_t saved = GetSpeed();
  SetSpeed(extreme);
  uint32_t result = GetSpeed();
  SetSpeed(saved);
  return result;
}

uint16_t TSpeechWrapper::GetMaxPitch() { return ProbePitch(0xFFFF); }
uint16_t TSpeechWrapper::GetMinPitch() { return ProbePitch(0); }
uint32_t TSpeechWrapper::GetMaxSpeed() { return ProbeSpeed(0xFFFFFFFFu); }
uint32_t TSpeechWrapper::GetMinSpeed() { return ProbeSpeed(0); }

ISpeechEnumerator* TSpeechWrapper::Enumerator() {
  // One the platform could not make before (its service still starting) is asked for
  // again, so a transient failure does not leave the process without voices.
  if (!enumerator_ && platform_) {
    try {
      enumerator_ = platform_->CreateEnumerator();
    } catch (...) {
    }
  }
  return enumerator_.get();
}

std::shared_ptr<ISpeechModeCollection> TSpeechWrapper::GetModes() {
  auto modes = std::make_shared<TSpeechModeCollection>();
  if (!Enumerator()) return modes;
  enumerator_->Reset();
  TSpeechModeInfo info;
  while (enumerator_->Next(info)) {
    if (info.ModeId == kUnlistedSpeechMode) continue;
    modes->Add(info.ModeName, GUIDToString(info.ModeId));
  }
  return modes;
}

std::string TSpeechWrapper::GetModeName(const std::string& modeId) {
  if (!Enumerator()) return {};
  enumerator_->Reset();
  TSpeechModeInfo info;
  while (enumerator_->Next(info)) {
    if (GUIDToString(info.ModeId) == modeId) return info.ModeName;
  }
  return {};
}

void TSpeechWrapper::SelectMode(const std::string& modeId) {
  if (modeId.empty() || !Enumerator()) return;
  engine_.reset();
  auto guid = StringToGUID(modeId);
  if (!guid) return;
  engine_ = enumerator_->Select(*guid, audio_);
}

void TSpeechWrapper::Speak(const std::string& text) {
  if (!engine_) return;
  engine_->AudioReset();
  // The engine keeps no reference to the text: a copy stops at a NUL, as the
  // zero-terminated text call of the engine would.
  engine_->TextData(std::string_view(text.c_str()));
}

void TSpeechWrapper::Stop() {
  if (engine_) engine_->AudioReset();
}

std::shared_ptr<ISpeechWrapper> TSpeechWrapper::Clone() {
  auto copy = std::make_shared<TSpeechWrapper>(platform_);
  if (engine_) {
    TSpeechModeInfo info;
    if (engine_->ModeGet(info)) copy->SelectMode(GUIDToString(info.ModeId));
    copy->SetPitch(GetPitch());
    copy->SetSpeed(GetSpeed());
  }
  return copy;
}

namespace {
std::shared_ptr<ISpeechWrapper>& ProcessWrapper() {
  static std::shared_ptr<ISpeechWrapper> wrapper;
  return wrapper;
}
}  // namespace

std::shared_ptr<ISpeechWrapper> GetSpeechWrapper() {
  auto& w = ProcessWrapper();
  if (!w) w = std::make_shared<TSpeechWrapper>(SpeechPlatform());
  return w;
}

void ReleaseSpeechWrapper() { ProcessWrapper().reset(); }

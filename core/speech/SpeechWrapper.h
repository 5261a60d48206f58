#ifndef BRIVOLAN_CORE_SPEECH_SPEECHWRAPPER_H_
#define BRIVOLAN_CORE_SPEECH_SPEECHWRAPPER_H_

#include <memory>
#include <string>

#include "core/speech/ISpeechPlatform.h"
#include "core/speech/ISpeechWrapper.h"

// The mode that GetModes never lists (it can still be selected by its id).
inline constexpr TGUID kUnlistedSpeechMode = MakeGUID("{C5C35D60-DA44-11D1-B1F1-0000F803E456}");

// ISpeechWrapper over the speech port. Creates its audio destination and
// enumerator from the platform at construction (a null platform or a failed
// creation leaves that piece empty; a missing enumerator is asked for again at the
// next use of the modes); no engine until SelectMode succeeds.
class TSpeechWrapper : public ISpeechWrapper {
public:
  explicit TSpeechWrapper(std::shared_ptr<ISpeechPlatform> platform);
  ~TSpeechWrapper() override;
  TSpeechWrapper(const TSpeechWrapper&) = delete;
  TSpeechWrapper& operator=(const TSpeechWrapper&) = delete;

  uint16_t GetMaxPitch() override;
  uint32_t GetMaxSpeed() override;
  uint16_t GetMinPitch() override;
  uint32_t GetMinSpeed() override;
  uint16_t GetPitch() override;
  uint32_t GetSpeed() override;
  std::shared_ptr<ISpeechModeCollection> GetModes() override;
  void SetPitch(uint16_t value) override;
  void SetSpeed(uint32_t value) override;
  void SelectMode(const std::string& modeId) override;
  void Speak(const std::string& text) override;
  void Stop() override;
  std::string GetModeName(const std::string& modeId) override;
  std::shared_ptr<ISpeechWrapper> Clone() override;

private:
  uint16_t ProbePitch(uint16_t extreme);
  uint32_t ProbeSpeed(uint32_t extreme);
  std::shared_ptr<ISpeechAttributes> Attributes() const;
  ISpeechEnumerator* Enumerator();

  std::shared_ptr<ISpeechPlatform> platform_;
  // Released in this order when the wrapper goes.
  std::shared_ptr<ISpeechAudioDestination> audio_;
  std::shared_ptr<ISpeechEnumerator> enumerator_;
  std::shared_ptr<ISpeechEngine> engine_;
};

// The process-wide wrapper over SpeechPlatform(), created on first use and again
// after a release.
std::shared_ptr<ISpeechWrapper> GetSpeechWrapper();
// Drops the process-wide reference; other holders keep theirs.
void ReleaseSpeechWrapper();

#endif  // BRIVOLAN_CORE_SPEECH_SPEECHWRAPPER_H_

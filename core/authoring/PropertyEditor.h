#ifndef BRIVOLAN_CORE_AUTHORING_PROPERTYEDITOR_H_
#define BRIVOLAN_CORE_AUTHORING_PROPERTYEDITOR_H_

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/authoring/AuthoringPorts.h"
#include "core/authoring/EngineList.h"
#include "core/authoring/FieldTexts.h"
#include "core/profile/AgentPermissions.h"
#include "core/profile/AgentState.h"

class IAgentConfig;
class IAnimatedCharacter;
class IDataStore;
class ISpeechModeCollection;
class ISpeechWrapper;

enum class TPropertyTab { Owner, Agent, Animations, Web };
// The control a check sends the user back to.
enum class TPropertyFocus { None, AgentName, InitialAnimation };

// The edit fields of the properties window as the user typed them.
using TPropertyTexts = TFieldTexts;

// What the properties window does, without the window: it edits the loaded agent's
// profile (the very object the agent holds), previews appearance, animations and voice
// on the live character and on a copy of the speech engine, and on OK writes the profile
// into the agent's brain. The form shows what this holds and hands it every user action.
class TPropertyEditor {
public:
  // speech: the process-wide engine; the previews use a copy of it.
  TPropertyEditor(std::shared_ptr<IAgentConfig> config, std::shared_ptr<IDataStore> store,
                  std::shared_ptr<ISpeechWrapper> speech, TAuthoringPorts ports);
  ~TPropertyEditor();
  TPropertyEditor(const TPropertyEditor&) = delete;
  TPropertyEditor& operator=(const TPropertyEditor&) = delete;

  // Keeps the character and fills the six animation lists from it.
  void SetAgent(std::shared_ptr<IAnimatedCharacter> character);

  // What the window shows.
  TPropertyTexts Texts;
  TPropertyTab Tab() const { return tab_; }
  TPropertyFocus Focus() const { return focus_; }
  bool OwnerEnabled() const { return rights_.Has(TAgentPermission::apChangeOwnerProperties); }
  bool AgentEnabled() const { return rights_.Has(TAgentPermission::apChangeAgentProperties); }
  bool EnginesEnabled() const { return AgentEnabled(); }
  const std::vector<std::string>& Characters() const { return characters_; }
  int CharacterIndex() const { return characterIndex_; }
  const std::vector<std::string>& SpeechModes() const { return modeNames_; }
  int SpeechModeIndex() const { return modeIndex_; }
  int PitchPosition() const { return pitchPosition_; }
  int SpeedPosition() const { return speedPosition_; }
  double PitchStep() const { return pitchStep_; }
  double SpeedStep() const { return speedStep_; }
  const std::vector<std::string>& Animations() const { return animations_; }
  int AnimationIndex(TAgentState mood) const { return animationIndex_[Ord(mood)]; }
  const TEngineList& Engines() const { return engines_; }

  // The user's actions.
  void ShowTab(TPropertyTab tab) { tab_ = tab; }
  // WM_SHOWANIMATIONPAGE: the Animations tab with its first list focused.
  void ShowAnimationPage();
  // Previews the appearance on the character and fills the animation lists from it.
  void SelectCharacter(int index);
  // The "..." of the appearance: copies a character file in, then previews it.
  void LookupCharacter();
  void SelectSpeechMode(int index);
  void SetPitchPosition(int position);
  void SetSpeedPosition(int position);
  // Plays the chosen animation, without speech.
  void SelectAnimation(TAgentState mood, int index);
  // Engine edits go into the profile at once.
  void SelectEngine(int index) { engines_.Select(index); }
  void AddEngine();
  void EditEngine();
  void DeleteEngine();
  // True when the window may close: every field written and the profile saved.
  bool Ok();
  // Puts back the character and the mood mapping the window opened with.
  void Cancel();

private:
  void FillCharacters();
  void FillAnimations(const std::array<std::string, kAgentStateCount>& wanted);
  void UpdateTrackBars();
  void SpeakSample();
  void StoreEngines();

  std::shared_ptr<IAgentConfig> config_;
  std::shared_ptr<IDataStore> store_;
  std::shared_ptr<ISpeechWrapper> speech_;   // process-wide
  std::shared_ptr<ISpeechWrapper> preview_;  // the copy
  TAuthoringPorts ports_;
  std::shared_ptr<IAnimatedCharacter> character_;
  TAgentPermissions rights_;

  TPropertyTab tab_ = TPropertyTab::Owner;
  TPropertyFocus focus_ = TPropertyFocus::None;
  std::vector<std::string> characters_;
  int characterIndex_ = -1;
  std::shared_ptr<ISpeechModeCollection> modes_;
  std::vector<std::string> modeNames_;
  int modeIndex_ = -1;
  double pitchStep_ = 1, speedStep_ = 1;
  int pitchPosition_ = 0, speedPosition_ = 0;
  std::vector<std::string> animations_;
  std::array<int, kAgentStateCount> animationIndex_{-1, -1, -1, -1, -1, -1};
  TEngineList engines_;

  // As the window opened: the character file and the mood mapping; the file last
  // previewed (empty while the character is the one it opened with).
  std::string openedCharacter_;
  std::array<std::string, kAgentStateCount> openedAnimations_;
  std::string previewed_;
};

#endif  // BRIVOLAN_CORE_AUTHORING_PROPERTYEDITOR_H_

/*
 * Backs the properties window. The constructor copies the profile into Texts, remembers the opened
 * character file and mood mapping for Cancel, and fills the character, speech mode, engine and
 * track-bar state. Voice changes go only to preview_, a clone of the shared engine, until Ok
 * copies mode, pitch and speed to the shared one. Character changes act on the live character at
 * once, and Cancel puts it back. Engine edits are written to the profile immediately; every other
 * field is written only by Ok, which then saves through the store. SetAgent must come before Ok
 * can pass, since without a character the animation lists stay empty and every mood fails the
 * check.
 */
#include "core/authoring/PropertyEditor.h"

#include <algorithm>
#include <utility>

#include "core/authoring/AuthoringTexts.h"
#include "core/authoring/CharacterFiles.h"
#include "core/authoring/TrackBarScale.h"
#include "core/base/CodePage.h"
#include "core/base/Utils.h"
#include "core/character/IAnimatedCharacter.h"
#include "core/profile/AgentConfig.h"
#include "core/profile/AnimationSet.h"
#include "core/profile/IAgentConfig.h"
#include "core/speech/ISpeechWrapper.h"
#include "core/store/IDataStore.h"

namespace {
// One animation name per mood, stored at Ord(mood).
std::array<std::string, kAgentStateCount> MappingOf(const IAgentConfig& config) {
  std::array<std::string, kAgentStateCount> mapping;
  for (TAgentState mood : kAllAgentStates) mapping[Ord(mood)] = config.GetAnimation(mood);
  return mapping;
}

bool InRange(int index, size_t size) { return index >= 0 && index < static_cast<int>(size); }
}  // namespace

TPropertyEditor::TPropertyEditor(std::shared_ptr<IAgentConfig> config,
                                 std::shared_ptr<IDataStore> store,
                                 std::shared_ptr<ISpeechWrapper> speech, TAuthoringPorts ports)
    : config_(std::move(config)),
      store_(std::move(store)),
      speech_(std::move(speech)),
      preview_(speech_->Clone()),
      ports_(std::move(ports)),
      rights_(config_->Options()) {
  Texts.OwnerName = config_->CreatorName();
  Texts.OwnerURL = config_->CreatorWWW();
  Texts.OwnerEMail = config_->CreatorEMail();
  Texts.OwnerInfo = config_->Comment();
  Texts.AgentName = config_->Name();
  Texts.Speciality = config_->Speciality();
  openedCharacter_ = config_->CharacterFileName();
  openedAnimations_ = MappingOf(*config_);

  FillCharacters();
  // -1 when the opened file is not in the list, for example if it was removed or its name is not
  // exact in the code page.
  characterIndex_ = IndexOfAnimation(characters_, WithoutExtension(openedCharacter_));

  modes_ = preview_->GetModes();
  for (int i = 0; i < modes_->Count(); ++i) {
    modeNames_.push_back(modes_->GetName(i));
    // Takes the first mode whose id matches. With no match the index stays -1, and Ok then writes
    // no speech settings.
    if (modeIndex_ < 0 && modes_->GetModeId(i) == config_->SpeechModeId()) modeIndex_ = i;
  }

  engines_ = TEngineList(config_->WebSearchEngineNames(), config_->WebSearchEngineURLs());
  // On an empty list this selects nothing (-1).
  engines_.Select(0);
  // Positions come from the preview engine's current pitch and speed, not from the profile's
  // stored values.
  UpdateTrackBars();
}

TPropertyEditor::~TPropertyEditor() = default;

void TPropertyEditor::SetAgent(std::shared_ptr<IAnimatedCharacter> character) {
  character_ = std::move(character);
  FillAnimations(MappingOf(*config_));
}

void TPropertyEditor::ShowAnimationPage() {
  tab_ = TPropertyTab::Animations;
  focus_ = TPropertyFocus::InitialAnimation;
}

void TPropertyEditor::FillCharacters() {
  characters_ = CharacterNames(*ports_.Files, ports_.Folders.DataDir);
}

// Without a character or animation set the list is empty, and each mood gets whatever
// IndexOfAnimation returns for a name that is not found.
void TPropertyEditor::FillAnimations(const std::array<std::string, kAgentStateCount>& wanted) {
  std::shared_ptr<IAnimationSet> set = character_ ? character_->GetAnimations() : nullptr;
  animations_ = set ? set->GetNames() : std::vector<std::string>{};
  for (TAgentState mood : kAllAgentStates)
    animationIndex_[Ord(mood)] = IndexOfAnimation(animations_, wanted[Ord(mood)]);
}

void TPropertyEditor::UpdateTrackBars() {
  // Each step is computed before its position, because the position is derived from it.
  pitchStep_ = TrackBarStep(preview_->GetMinPitch(), preview_->GetMaxPitch());
  pitchPosition_ = TrackBarPosition(preview_->GetMinPitch(), preview_->GetPitch(), pitchStep_);
  speedStep_ = TrackBarStep(preview_->GetMinSpeed(), preview_->GetMaxSpeed());
  speedPosition_ = TrackBarPosition(preview_->GetMinSpeed(), preview_->GetSpeed(), speedStep_);
}

void TPropertyEditor::SpeakSample() { preview_->Speak(authoring_text::kSpeechSample); }

void TPropertyEditor::SelectCharacter(int index) {
  // Refused without agent rights, for an index outside the list, or before SetAgent.
  if (!AgentEnabled() || !InRange(index, characters_.size()) || !character_) return;
  // The lists keep what the user chose where the new character has it.
  std::array<std::string, kAgentStateCount> chosen;
  for (TAgentState mood : kAllAgentStates) {
    const int i = animationIndex_[Ord(mood)];
    if (InRange(i, animations_.size())) chosen[Ord(mood)] = animations_[i];
  }
  characterIndex_ = index;
  // The list holds code-page names, but the character loads a UTF-8 path. previewed_ also tells
  // Cancel that a reload is needed.
  previewed_ =
      ports_.Folders.DataDir + CodePageToUtf8(characters_[index] + authoring_text::kCharacterExt);
  character_->ChangeCharacter(previewed_);
  // Matched on a copy: the profile's own mapping changes only with OK.
  TAgentConfig copy;
  for (TAgentState mood : kAllAgentStates) copy.SetAnimation(mood, chosen[Ord(mood)]);
  std::shared_ptr<IAnimationSet> set = character_->GetAnimations();
  const TAnimationSet none;
  // An empty set stands in when the new character gives none, so the mapping is still checked.
  copy.ValidateAnimations(set ? static_cast<const IAnimationSet&>(*set) : none);
  FillAnimations(MappingOf(copy));
}

void TPropertyEditor::LookupCharacter() {
  if (!AgentEnabled()) return;
  std::optional<std::string> copied = CopyCharacterIntoDataFolder(ports_);
  if (!copied) return;
  FillCharacters();
  // May be -1 if the copied name is not listed; SelectCharacter then changes nothing.
  characterIndex_ = IndexOfAnimation(characters_, WithoutExtension(*copied));
  ports_.Dialogs->Information(StringReplaceAll(authoring_text::kCopied, "%s", *copied));
  SelectCharacter(characterIndex_);
}

void TPropertyEditor::SelectSpeechMode(int index) {
  if (!InRange(index, modeNames_.size())) return;
  modeIndex_ = index;
  preview_->SelectMode(modes_->GetModeId(index));
  UpdateTrackBars();
  SpeakSample();
}

void TPropertyEditor::SetPitchPosition(int position) {
  // Out-of-range positions are clamped to 0..kTrackBarMax before being turned into a pitch.
  pitchPosition_ = std::clamp(position, 0, kTrackBarMax);
  preview_->SetPitch(
      static_cast<uint16_t>(TrackBarValue(preview_->GetMinPitch(), pitchPosition_, pitchStep_)));
  SpeakSample();
}

void TPropertyEditor::SetSpeedPosition(int position) {
  speedPosition_ = std::clamp(position, 0, kTrackBarMax);
  preview_->SetSpeed(
      static_cast<uint32_t>(TrackBarValue(preview_->GetMinSpeed(), speedPosition_, speedStep_)));
  SpeakSample();
}

void TPropertyEditor::SelectAnimation(TAgentState mood, int index) {
  if (!InRange(index, animations_.size())) return;
  animationIndex_[Ord(mood)] = index;
  // Plays on the live character only; the mapping changes only with Ok.
  if (character_) character_->Play(animations_[index], "");
}

void TPropertyEditor::StoreEngines() {
  config_->SetWebSearchEngineNames(engines_.Names());
  config_->SetWebSearchEngineURLs(engines_.URLs());
}

void TPropertyEditor::AddEngine() {
  if (EnginesEnabled() && engines_.Add(*ports_.Dialogs)) StoreEngines();
}

void TPropertyEditor::EditEngine() {
  if (EnginesEnabled() && engines_.Edit(*ports_.Dialogs)) StoreEngines();
}

void TPropertyEditor::DeleteEngine() {
  if (EnginesEnabled() && engines_.Delete(*ports_.Dialogs)) StoreEngines();
}

bool TPropertyEditor::Ok() {
  // Tab and focus send the window back to the field that failed.
  if (Trim(Texts.AgentName).empty()) {
    ports_.Dialogs->Error(authoring_text::kEnterAgentName);
    tab_ = TPropertyTab::Agent;
    focus_ = TPropertyFocus::AgentName;
    return false;
  }
  // Both checks run before anything is written, so a refused Ok leaves the profile untouched.
  if (std::any_of(animationIndex_.begin(), animationIndex_.end(),
                  [this](int i) { return !InRange(i, animations_.size()); })) {
    ports_.Dialogs->Error(authoring_text::kAssignAnimations);
    ShowAnimationPage();
    return false;
  }
  // Fields the rights keep read-only stay as the profile holds them.
  if (OwnerEnabled()) {
    config_->SetCreatorName(Texts.OwnerName);
    config_->SetCreatorWWW(Texts.OwnerURL);
    config_->SetCreatorEMail(Texts.OwnerEMail);
    config_->SetComment(Texts.OwnerInfo);
  }
  if (AgentEnabled()) {
    config_->SetName(Texts.AgentName);
    config_->SetSpeciality(Texts.Speciality);
    // Without a selection (the profile's file is missing) the profile keeps its name.
    if (InRange(characterIndex_, characters_.size()))
      config_->SetCharacterFileName(characters_[characterIndex_] + authoring_text::kCharacterExt);
  }
  // Speech settings are written whatever the rights, and only when a mode is selected.
  if (InRange(modeIndex_, modeNames_.size())) {
    const std::string modeId = modes_->GetModeId(modeIndex_);
    const auto pitch = TrackBarValue(preview_->GetMinPitch(), pitchPosition_, pitchStep_);
    const auto speed = TrackBarValue(preview_->GetMinSpeed(), speedPosition_, speedStep_);
    config_->SetSpeechModeId(modeId);
    config_->SetSpeechPitch(static_cast<int32_t>(pitch));
    config_->SetSpeechSpeed(static_cast<int32_t>(speed));
    speech_->SelectMode(modeId);
    speech_->SetPitch(static_cast<uint16_t>(pitch));
    speech_->SetSpeed(static_cast<uint32_t>(speed));
  }
  // Every index is in range here because of the check above.
  for (TAgentState mood : kAllAgentStates)
    config_->SetAnimation(mood, animations_[animationIndex_[Ord(mood)]]);
  store_->SaveConfig(*config_);
  return true;
}

// Engine edits were written to the profile at once and are not undone here.
void TPropertyEditor::Cancel() {
  // The mapping goes back first, so reloading the character finds it complete.
  for (TAgentState mood : kAllAgentStates)
    config_->SetAnimation(mood, openedAnimations_[Ord(mood)]);
  const std::string opened = ports_.Folders.DataDir + CodePageToUtf8(openedCharacter_);
  // Reloads only when some file was previewed and it is not the file the window opened with.
  if (!previewed_.empty() && character_ && CodePage().Compare(previewed_, opened, true) != 0) {
    previewed_.clear();
    character_->ChangeCharacter(opened);
  }
}

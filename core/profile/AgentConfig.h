/*
 * Declares the agent profile held in memory: getters and setters over private fields, plus load
 * and save through a database or through any IConfigRows source. Getters return strings and
 * vectors by value, so the profile changes only through its setters. Deriving from
 * enable_shared_from_this lets Load hand back the object itself as a shared pointer, which works
 * only when a shared_ptr already owns it.
 */
#ifndef BRIVOLAN_CORE_PROFILE_AGENTCONFIG_H_
#define BRIVOLAN_CORE_PROFILE_AGENTCONFIG_H_

#include <memory>

#include "core/profile/IAgentConfig.h"
#include "core/profile/IConfigRows.h"

// The profile in memory. Create it with std::make_shared (Load hands back itself).
// A new object holds "Quillfern.acs", "Default Name", "Default Specialty", position
// 0, 0, no rights, the moment of its construction, and empty values elsewhere.
class TAgentConfig : public IAgentConfig, public std::enable_shared_from_this<TAgentConfig> {
public:
  // Sets the fixed defaults and stamps the creation date with the current moment.
  TAgentConfig();
  // Copying is deleted, so one profile is shared by pointer instead of being duplicated.
  TAgentConfig(const TAgentConfig&) = delete;
  TAgentConfig& operator=(const TAgentConfig&) = delete;

  // Returns the name stored for that state, empty until set, loaded or validated.
  std::string GetAnimation(TAgentState state) const override { return animations_[Ord(state)]; }
  std::string CharacterFileName() const override { return characterFileName_; }
  std::string Comment() const override { return comment_; }
  int32_t Left() const override { return left_; }
  std::string Name() const override { return name_; }
  std::string Speciality() const override { return speciality_; }
  int32_t Top() const override { return top_; }
  std::vector<std::string> WebSearchEngineNames() const override { return engineNames_; }
  std::vector<std::string> WebSearchEngineURLs() const override { return engineURLs_; }
  // The 16-bit rights word, saved under "Options".
  uint16_t Options() const override { return options_; }
  std::string CreatorName() const override { return creatorName_; }
  std::string CreatorWWW() const override { return creatorWWW_; }
  std::string CreatorEMail() const override { return creatorEMail_; }
  std::string SpeechModeId() const override { return speechModeId_; }
  int32_t SpeechPitch() const override { return speechPitch_; }
  int32_t SpeechSpeed() const override { return speechSpeed_; }
  TDateTime CreationDate() const override { return creationDate_; }

  void SetAnimation(TAgentState state, const std::string& name) override {
    animations_[Ord(state)] = name;
  }
  void SetCharacterFileName(const std::string& v) override { characterFileName_ = v; }
  void SetComment(const std::string& v) override { comment_ = v; }
  void SetLeft(int32_t v) override { left_ = v; }
  void SetName(const std::string& v) override { name_ = v; }
  void SetSpeciality(const std::string& v) override { speciality_ = v; }
  void SetTop(int32_t v) override { top_ = v; }
  void SetWebSearchEngineNames(const std::vector<std::string>& v) override { engineNames_ = v; }
  void SetWebSearchEngineURLs(const std::vector<std::string>& v) override { engineURLs_ = v; }
  void SetOptions(uint16_t v) override { options_ = v; }
  void SetCreatorName(const std::string& v) override { creatorName_ = v; }
  void SetCreatorWWW(const std::string& v) override { creatorWWW_ = v; }
  void SetCreatorEMail(const std::string& v) override { creatorEMail_ = v; }
  void SetSpeechModeId(const std::string& v) override { speechModeId_ = v; }
  void SetSpeechPitch(int32_t v) override { speechPitch_ = v; }
  void SetSpeechSpeed(int32_t v) override { speechSpeed_ = v; }

  // Returns a shared pointer to the loaded profile; the class comment says it is this object.
  std::shared_ptr<IAgentConfig> Load(IDataBase& dataBase) override;
  void Save(IDataBase& dataBase) const override;
  // Gives every state an animation the set holds and returns false when any state needed a random
  // or empty one.
  bool ValidateAnimations(const IAnimationSet& animations) override;

  // Load and Save over any row source, in the keys' fixed order.
  void LoadRows(IConfigRows& rows);
  // Writes every key LoadRows reads except CreationDate, so loading what was saved keeps the
  // existing date.
  void SaveRows(IConfigRows& rows) const;

private:
  // One animation name per agent state, indexed by Ord of the state.
  TAnimationNameArray animations_;
  std::string characterFileName_;
  std::string comment_;
  // Screen position, 0, 0 until set or loaded, saved through EncodePosition.
  int32_t left_ = 0;
  int32_t top_ = 0;
  std::string speciality_;
  std::string name_;
  // Names and URLs are kept as two lists and stored together in one "WebSearchEngines" row.
  std::vector<std::string> engineNames_;
  std::vector<std::string> engineURLs_;
  // A damaged stored value leaves this as it was before loading.
  uint16_t options_ = 0;
  std::string creatorName_;
  std::string creatorWWW_;
  std::string creatorEMail_;
  std::string speechModeId_;
  // Pitch and speed are 0 until loaded or set and are stored through EncodeSpeechValue.
  int32_t speechPitch_ = 0;
  int32_t speechSpeed_ = 0;
  // Set at construction and replaced only by LoadRows; SaveRows never writes it.
  TDateTime creationDate_ = 0;
};

#endif  // BRIVOLAN_CORE_PROFILE_AGENTCONFIG_H_

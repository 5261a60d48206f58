#ifndef BRIVOLAN_CORE_PROFILE_IAGENTCONFIG_H_
#define BRIVOLAN_CORE_PROFILE_IAGENTCONFIG_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/DateTime.h"
#include "core/base/Guid.h"
#include "core/profile/AgentState.h"

class IDataBase;
class IAnimationSet;

// One agent's profile, kept in its brain's Config table. Used on the user-interface
// thread only. The engine lists are values: getters return copies, setters copy.
class IAgentConfig {
public:
  static constexpr TGUID IID = MakeGUID("{08FC6E0B-5F83-4B23-A3D4-8FC88D5739C6}");
  virtual ~IAgentConfig() = default;

  virtual std::string GetAnimation(TAgentState state) const = 0;
  virtual std::string CharacterFileName() const = 0;
  virtual std::string Comment() const = 0;
  virtual int32_t Left() const = 0;
  virtual std::string Name() const = 0;
  virtual std::string Speciality() const = 0;
  virtual int32_t Top() const = 0;
  virtual std::vector<std::string> WebSearchEngineNames() const = 0;
  virtual std::vector<std::string> WebSearchEngineURLs() const = 0;
  // TAgentPermissions bits.
  virtual uint16_t Options() const = 0;
  virtual std::string CreatorName() const = 0;
  virtual std::string CreatorWWW() const = 0;
  virtual std::string CreatorEMail() const = 0;
  // Registry form with braces; empty for none.
  virtual std::string SpeechModeId() const = 0;
  virtual int32_t SpeechPitch() const = 0;
  virtual int32_t SpeechSpeed() const = 0;
  virtual TDateTime CreationDate() const = 0;

  virtual void SetAnimation(TAgentState state, const std::string& name) = 0;
  virtual void SetCharacterFileName(const std::string& value) = 0;
  virtual void SetComment(const std::string& value) = 0;
  virtual void SetLeft(int32_t value) = 0;
  virtual void SetName(const std::string& value) = 0;
  virtual void SetSpeciality(const std::string& value) = 0;
  virtual void SetTop(int32_t value) = 0;
  // Called together with SetWebSearchEngineURLs, with lists of equal length.
  virtual void SetWebSearchEngineNames(const std::vector<std::string>& value) = 0;
  virtual void SetWebSearchEngineURLs(const std::vector<std::string>& value) = 0;
  virtual void SetOptions(uint16_t value) = 0;
  virtual void SetCreatorName(const std::string& value) = 0;
  virtual void SetCreatorWWW(const std::string& value) = 0;
  virtual void SetCreatorEMail(const std::string& value) = 0;
  virtual void SetSpeechModeId(const std::string& value) = 0;
  virtual void SetSpeechPitch(int32_t value) = 0;
  virtual void SetSpeechSpeed(int32_t value) = 0;

  // Reads every key present in the database's Config table and hands back this
  // profile. Table-engine failures pass through; a value that does not read (an
  // Options text that is no integer, a row whose save was cut short) is as missing.
  virtual std::shared_ptr<IAgentConfig> Load(IDataBase& dataBase) = 0;
  // Writes the twenty profile rows (all but CreationDate) with the engine's update.
  virtual void Save(IDataBase& dataBase) const = 0;
  // Gives every mood an animation of the character: its own, else the mood's name,
  // else a random one (empty when there is none). False when a random one was taken.
  virtual bool ValidateAnimations(const IAnimationSet& animations) = 0;
};

#endif  // BRIVOLAN_CORE_PROFILE_IAGENTCONFIG_H_

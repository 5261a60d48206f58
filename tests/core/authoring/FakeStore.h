/*
 * In-memory store fakes for the wizard and property editor tests. TLoggingFactory hands out one
 * shared TLoggingStore from CreateStore, running Made first. Factory and store append to the same
 * Log, so a test reads create, config, save and import in call order. SaveConfig copies into Saved
 * the fields the editors write, and FailOn makes save or import throw after it is logged.
 */
#ifndef BRIVOLAN_TESTS_CORE_AUTHORING_FAKESTORE_H_
#define BRIVOLAN_TESTS_CORE_AUTHORING_FAKESTORE_H_

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/profile/AgentConfig.h"
#include "core/store/IDataStore.h"
#include "core/store/IDataStoreFactory.h"

// A brain that only logs what is done to it; a step may be made to fail.
class TLoggingStore : public IDataStore {
public:
  // Only a reference to the log is kept, so the vector must outlive the store; the factory
  // declares Log before Next, so Log exists when Next is built.
  explicit TLoggingStore(std::vector<std::string>& log, std::string id = "{NEW}.db")
      : log_(log), id_(std::move(id)) {}
  std::string FailOn;  // "save" or "import"
  std::shared_ptr<TAgentConfig> Saved = std::make_shared<TAgentConfig>();

  std::shared_ptr<ISearchResult> Search(const std::string&) override { return nullptr; }
  // Each call returns a new config whose only set field is the character file, which a new agent
  // keeps when nothing else is chosen.
  std::shared_ptr<IAgentConfig> GetConfig() override {
    log_.push_back("config");
    auto c = std::make_shared<TAgentConfig>();
    c->SetCharacterFileName("Scientist.acs");
    return c;
  }
  std::shared_ptr<IDataBase> CloneDataBase() override { return nullptr; }
  std::shared_ptr<IDataBase> FreshCopy(const IAgentConfig&) override { return nullptr; }
  int QuestionCount() override { return 0; }
  std::string GetFileName() override { return id_; }
  bool QuestionExists(const std::string&) override { return false; }
  void Export(const std::string&) override {}
  // The call is logged before the failure check, so a failing import still appears in the log.
  void Import(const std::string& fileName, bool overwrite) override {
    log_.push_back("import " + fileName + (overwrite ? " overwrite" : " merge"));
    if (FailOn == "import") throw EDataImportException("Invalid file signature");
  }
  void AddAnswer(const std::string&, const std::string&, const std::string&,
                 const std::string&) override {}
  void RemoveQuestion(const std::string&) override {}
  // The name is logged as given, untrimmed; Saved is written only when the save does not throw, so
  // a failed save leaves Saved unchanged.
  void SaveConfig(IAgentConfig& config) override {
    log_.push_back("save " + config.Name());
    if (FailOn == "save") throw std::runtime_error("disk full");
    Saved->SetName(config.Name());
    Saved->SetSpeciality(config.Speciality());
    Saved->SetCharacterFileName(config.CharacterFileName());
    Saved->SetCreatorName(config.CreatorName());
    Saved->SetCreatorWWW(config.CreatorWWW());
    Saved->SetCreatorEMail(config.CreatorEMail());
    Saved->SetComment(config.Comment());
    Saved->SetSpeechModeId(config.SpeechModeId());
    Saved->SetSpeechPitch(config.SpeechPitch());
    Saved->SetSpeechSpeed(config.SpeechSpeed());
    Saved->SetWebSearchEngineNames(config.WebSearchEngineNames());
    Saved->SetWebSearchEngineURLs(config.WebSearchEngineURLs());
    for (TAgentState m : kAllAgentStates) Saved->SetAnimation(m, config.GetAnimation(m));
  }

private:
  std::vector<std::string>& log_;
  std::string id_;
};

class TLoggingFactory : public IDataStoreFactory {
public:
  std::vector<std::string> Log;
  // One store for the factory's life: every CreateStore returns this object, so FailOn and Saved
  // set on it hold across calls.
  std::shared_ptr<TLoggingStore> Next = std::make_shared<TLoggingStore>(Log);
  // Puts the new brain's file where a test looks for it.
  std::function<void()> Made;
  std::shared_ptr<IDictionary> GetDictionary() override { return nullptr; }
  std::shared_ptr<IDataStore> GetCurrentStore() override { return nullptr; }
  std::shared_ptr<IDataStore> CreateStore() override {
    Log.push_back("create");
    if (Made) Made();
    return Next;
  }
  bool DeleteCurrentStore() override { return false; }
  void Reset() override {}
};

#endif  // BRIVOLAN_TESTS_CORE_AUTHORING_FAKESTORE_H_

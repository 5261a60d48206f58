/*
 * Reads and writes a scenario folder's brains directly through the store, without the agent
 * running. Each call opens a TFolderScope, which points store creation and its dictionary reads at
 * the folder's "data" subfolder for that call only. The current agent's id lives in the [Main]
 * section of agent.ini beside the data folder.
 */
#include "e2e/BrainFiles.h"

#include <memory>

#include "core/base/PortScope.h"
#include "core/nlp/IEntryFilterQueue.h"
#include "core/profile/IAgentConfig.h"
#include "core/store/DataStoreFactory.h"
#include "core/store/IDataStoreFactory.h"
#include "core/store/Store.h"
#include "win/base/WidePaths.h"
#include "win/base/Win.h"
#include "win/files/Win32FileSystem.h"

namespace {
// For one call the store works on a scenario's data folder: a store factory of its own
// there (the normalisation reads its dictionary), the previous one back afterwards.
class TFolderScope {
public:
  // ports_ is declared before factory_, so it is built first and the factory is made from the
  // finished ports.
  explicit TFolderScope(const std::string& folder)
      : ports_{std::make_shared<TWin32FileSystem>(), folder + "\\data\\"},
        factory_(&SetDataStoreFactory, std::make_shared<TDataStoreFactory>(ports_)) {}
  TFolderScope(const TFolderScope&) = delete;
  TFolderScope& operator=(const TFolderScope&) = delete;

  std::shared_ptr<IDataStore> Open(const std::string& id) const {
    // Opens an existing brain by id with the current entry filter queue.
    return std::make_shared<TStore>(ports_, id, GetEntryFilterQueue());
  }

private:
  TStorePorts ports_;
  TPortOverride<std::shared_ptr<IDataStoreFactory>> factory_;
};

std::string IniPath(const std::string& folder) { return folder + "\\agent.ini"; }
}  // namespace

std::vector<std::string> Brains(const std::string& folder) {
  std::vector<std::string> out;
  for (const TFoundFile& f : FindFiles(folder + "\\data\\*.db"))
    if (!(f.Attributes & FILE_ATTRIBUTE_DIRECTORY)) out.push_back(f.Name);
  return out;
}

std::string MakeBrain(const std::string& folder, const TBrainProfile& profile) {
  TFolderScope scope(folder);
  // A new brain, made by the factory the scope installed. Its name and position are saved, and its
  // file name is returned.
  std::shared_ptr<IDataStore> store = GetDataStoreFactory()->CreateStore();
  std::shared_ptr<IAgentConfig> config = store->GetConfig();
  config->SetName(profile.Name);
  config->SetLeft(profile.Left);
  config->SetTop(profile.Top);
  store->SaveConfig(*config);
  return store->GetFileName();
}

TBrainProfile ReadProfile(const std::string& folder, const std::string& id) {
  TFolderScope scope(folder);
  std::shared_ptr<IAgentConfig> config = scope.Open(id)->GetConfig();
  return TBrainProfile{config->Name(), config->Left(), config->Top()};
}

std::optional<std::string> StoredAnswer(const std::string& folder, const std::string& id,
                                        const std::string& question) {
  TFolderScope scope(folder);
  std::shared_ptr<ISearchResult> found = scope.Open(id)->Search(question);
  // Only a found question exactly equal to the one asked counts; anything else gives nullopt.
  for (int i = 0; i < found->Count(); ++i)
    if (found->Question(i) == question) return found->Answer(i);
  return std::nullopt;
}

void StoreAnswer(const std::string& folder, const std::string& id, const std::string& question,
                 const std::string& answer) {
  TFolderScope scope(folder);
  // The pair is added with two empty strings for the further fields.
  scope.Open(id)->AddAnswer(question, answer, "", "");
}

std::string CurrentAgentId(const std::string& folder) {
  char buf[512] = {};
  ::GetPrivateProfileStringA("Main", "CurrentAgentId", "", buf, sizeof buf,
                             IniPath(folder).c_str());
  // Empty when the ini file or the key is missing; ids are read up to 511 characters.
  return buf;
}

void SetCurrentAgentId(const std::string& folder, const std::string& id) {
  ::WritePrivateProfileStringA("Main", "CurrentAgentId", id.c_str(), IniPath(folder).c_str());
}

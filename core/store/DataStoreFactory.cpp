#include "core/store/DataStoreFactory.h"

#include <utility>

#include "core/base/CRC32.h"
#include "core/base/DateTime.h"
#include "core/base/Guid.h"
#include "core/base/Utils.h"
#include "core/db/IDataBase.h"
#include "core/files/IFileSystem.h"
#include "core/files/WindowsPaths.h"
#include "core/nlp/Dictionary.h"
#include "core/nlp/EntryFilterQueue.h"
#include "core/profile/ILauncherConfig.h"
#include "core/store/BrainTables.h"
#include "core/store/Store.h"
#include "core/store/StorePorts.h"

namespace {
// An agent id names a file in the data folder and nothing else (not a device, which
// Windows finds in every folder).
bool IsPlainFileName(const std::string& id) {
  return !id.empty() && id != "." && id != ".." && id.find_first_of("\\/:") == std::string::npos &&
         !windows_path::IsDeviceName(id);
}

void WriteFirstConfigRows(IDataBase& db) {
  const std::pair<const char*, std::string> rows[] = {
      {"WebSearchEngines", ""},
      {"CharacterFileName", "Scientist.acs"},
      {"Left", "0"},
      {"Top", "0"},
      {"Speciality", "Math"},
      {"Name", "Scientist"},
      {"Options", PadLeft("65535", 5, ' ')},
      {"CreationDate", std::to_string(DateTimeToBits(Now()))},
  };
  for (const auto& [name, value] : rows) {
    TConfigRec rec{CalcCRC32(name), name, value};
    brain::InsertConfig(db, rec);
  }
}
}  // namespace

TDataStoreFactory::TDataStoreFactory(TStorePorts ports, TSettingsSource settings)
    : ports_(std::move(ports)), settings_(std::move(settings)) {
  if (!ports_.Files) ports_.Files = NewDefaultFileSystem();
  if (!ports_.Guids) ports_.Guids = NewRandomGuidSource();
  if (!ports_.Messages) ports_.Messages = NewStderrMessages();
  if (!settings_) settings_ = [] { return GetLauncherConfig(); };
}

std::shared_ptr<IDictionary> TDataStoreFactory::GetDictionary() {
  if (!dictionary_)
    dictionary_ = std::make_shared<TDictionary>(ports_.Files, ports_.DataDir + "agent.dic");
  return dictionary_;
}

std::shared_ptr<IDataStore> TDataStoreFactory::GetCurrentStore() {
  // Read once: the id the store is opened on is the id it is cached under.
  const std::string id = settings_()->GetCurrentAgentId();
  if (!store_ || storeId_ != id) {
    store_.reset();
    storeId_.clear();
    // A name from agent.ini is outside input: only a plain file of the data folder is opened,
    // anything else fails as a missing brain does.
    store_ = std::make_shared<TStore>(ports_, IsPlainFileName(id) ? id : std::string(),
                                      GetEntryFilterQueue());
    storeId_ = id;
  }
  return store_;
}

std::shared_ptr<IDataStore> TDataStoreFactory::CreateStore() {
  std::string fileName;
  {
    auto db = brain::NewDataBase(ports_.Files);
    try {
      const std::string name = GUIDToString(ports_.Guids->NewGuid()) + ".db";
      db->Create(ports_.DataDir + name, brain::BrainSchema());
      WriteFirstConfigRows(*db);
      fileName = name;  // known only once the first rows are in
    } catch (const std::exception& e) {
      ports_.Messages->ShowMessage(e.what());
    }
  }  // closes the file before the store opens it
  // After a failure the name is empty and the open fails with the engine's open failure.
  return std::make_shared<TStore>(ports_, fileName, GetEntryFilterQueue());
}

bool TDataStoreFactory::DeleteCurrentStore() {
  store_.reset();
  storeId_.clear();
  const std::string id = settings_()->GetCurrentAgentId();
  if (!IsPlainFileName(id)) return false;
  // Through the file port: the data folder's path is UTF-8, which the C library's narrow
  // names on Windows are not.
  return ports_.Files->RemoveFile(ports_.DataDir + id);
}

void TDataStoreFactory::Reset() {
  store_.reset();
  storeId_.clear();
  dictionary_.reset();
}

namespace {
std::shared_ptr<IDataStoreFactory>& Installed() {
  static std::shared_ptr<IDataStoreFactory> factory;
  return factory;
}
}  // namespace

std::shared_ptr<IDataStoreFactory> GetDataStoreFactory() {
  auto& factory = Installed();
  if (!factory) factory = std::make_shared<TDataStoreFactory>(TStorePorts{});
  return factory;
}

std::shared_ptr<IDataStoreFactory> SetDataStoreFactory(std::shared_ptr<IDataStoreFactory> factory) {
  return std::exchange(Installed(), std::move(factory));
}

TDictionarySource StoreDictionarySource() {
  return [] { return GetDataStoreFactory()->GetDictionary(); };
}

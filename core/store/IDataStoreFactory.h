#ifndef BRIVOLAN_CORE_STORE_IDATASTOREFACTORY_H_
#define BRIVOLAN_CORE_STORE_IDATASTOREFACTORY_H_

#include <memory>

#include "core/base/Guid.h"
#include "core/nlp/EntryFilterQueue.h"
#include "core/store/IDataStore.h"

// Opens the current agent's brain and keeps it, makes new brains, deletes the current
// one and hands out the verb dictionary. User-interface thread only.
class IDataStoreFactory {
public:
  static constexpr TGUID IID = MakeGUID("{538D7388-15D8-4618-BDB3-4739D47DBC57}");
  virtual ~IDataStoreFactory() = default;

  // The verb dictionary (data folder + "agent.dic"), opened on the first call and kept.
  // An open failure passes to the caller and nothing is kept, so the next call retries.
  virtual std::shared_ptr<IDictionary> GetDictionary() = 0;
  // The brain of the settings' current agent id, asked afresh at every call. The same
  // store is returned while the id stays the same (exact comparison); an open failure
  // passes to the caller and nothing is cached.
  virtual std::shared_ptr<IDataStore> GetCurrentStore() = 0;
  // A new brain in the data folder, named by a new GUID + ".db", holding the first
  // profile rows. Not cached and not made current: the caller stores its id when it
  // should. A failure while building the file is shown in a message box and then the
  // open of the new brain fails with the table engine's open failure.
  virtual std::shared_ptr<IDataStore> CreateStore() = 0;
  // Drops the cached store, then deletes the current agent's brain file; true when it
  // was deleted.
  virtual bool DeleteCurrentStore() = 0;
  // Drops the cached store and dictionary; the next use opens them again.
  virtual void Reset() = 0;
};

// The process-wide factory: the one the program's root installed, else one made on the
// first call.
std::shared_ptr<IDataStoreFactory> GetDataStoreFactory();
// Installs a factory (null: one is made on the next call); returns the previous one.
std::shared_ptr<IDataStoreFactory> SetDataStoreFactory(std::shared_ptr<IDataStoreFactory> factory);

// The process-wide factory's verb dictionary, fetched at each use: the dictionary
// source of the normalisation queue of the programs and of store tests.
TDictionarySource StoreDictionarySource();

#endif  // BRIVOLAN_CORE_STORE_IDATASTOREFACTORY_H_

// A damaged brain as the store meets it: opened, searched, a question looked up and the
// profile loaded. Input: one byte n, n bytes of question, then the brain file. Damage
// must end in the system's own exceptions, never anything worse.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/base/Exception.h"
#include "core/base/Utils.h"
#include "core/files/MemoryFileSystem.h"
#include "core/nlp/DictionaryTables.h"
#include "core/nlp/EntryFilterQueue.h"
#include "core/nlp/VerbList.h"
#include "core/profile/IAgentConfig.h"
#include "core/store/DataStoreFactory.h"
#include "core/store/IDataStoreFactory.h"
#include "core/store/ISearchResult.h"
#include "core/store/Store.h"

namespace {
constexpr char kBrain[] = "{11111111-2222-3333-4444-555555555555}.db";

struct TFuzzData {
  std::shared_ptr<TMemoryFileSystem> fs = std::make_shared<TMemoryFileSystem>();
  TStorePorts brains{fs, "/fuzz/data/"};
  TFuzzData() {
    dic::WriteDictionary(fs, brains.DataDir + "agent.dic",
                         ParseVerbList("go: went, gone\nsee: saw, seen\n"));
    SetDataStoreFactory(std::make_shared<TDataStoreFactory>(brains));
    SetEntryFilterQueue(NewStandardQueue(StoreDictionarySource()));
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TFuzzData env;
  size_t n = size ? std::min<size_t>(data[0], size - 1) : 0;
  std::string question(reinterpret_cast<const char*>(data) + (size ? 1 : 0), n);
  size_t skip = size ? 1 + n : 0;
  env.fs->PutFile(env.brains.DataDir + kBrain, TMemoryFileSystem::TBytes(data + skip, data + size));
  try {
    TStore store(env.brains, kBrain, GetEntryFilterQueue());
    try {
      auto all = store.Search("");
      (void)store.QuestionCount();
      for (int i = 0; i < all->Count() && i < 8; ++i) (void)store.Search(all->Question(i));
    } catch (const Exception&) {
    }
    try {
      (void)store.Search(question);
      (void)store.QuestionExists(question);
    } catch (const Exception&) {
    }
    try {
      auto config = store.GetConfig();
    } catch (const Exception&) {
    }
  } catch (const Exception&) {
  }
  return 0;
}

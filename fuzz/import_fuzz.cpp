// Feeds arbitrary bytes to a brain's import as an exchange file. Every input must end
// in success or EDataImportException, and the brain must stay consistent.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/base/Utils.h"
#include "core/files/PosixFileSystem.h"
#include "core/nlp/DictionaryTables.h"
#include "core/nlp/EntryFilterQueue.h"
#include "core/nlp/VerbList.h"
#include "core/store/DataStoreFactory.h"
#include "core/store/IDataStore.h"

namespace {
// One brain folder per process, named by the process id so that fuzzing processes running side by
// side never share files; it holds the exchange file each input is written to and the store that
// imports it.
struct TFuzzBrain {
  std::string dir;
  std::string input;
  TStorePorts brains;
  std::shared_ptr<IDataStore> store;
  int runs = 0;

  TFuzzBrain() {
    auto base = std::filesystem::temp_directory_path() /
                ("brivolan-import-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(base);
    dir = base.string() + "/";
    brains = TStorePorts{std::make_shared<TPosixFileSystem>(), dir};
    input = dir + "in.brn";
    // The dictionary, the global store factory and the entry filter queue are set up once, before
    // Store() makes the first brain.
    dic::WriteDictionary(brains.Files, dir + "agent.dic",
                         ParseVerbList("go: went, gone\nsee: saw, seen\n"));
    SetDataStoreFactory(std::make_shared<TDataStoreFactory>(brains));
    SetEntryFilterQueue(NewStandardQueue(StoreDictionarySource()));
  }
  // Drops the store before removing the whole folder; the error_code overload keeps the destructor
  // from throwing.
  ~TFuzzBrain() {
    store.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  IDataStore& Store() {
    // A brain only grows; start a fresh one now and then.
    if (!store || ++runs % 256 == 0) {
      if (store) std::filesystem::remove(dir + store->GetFileName());
      store = TDataStoreFactory(brains).CreateStore();
    }
    return *store;
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Static, so the folder and its setup last across inputs and go at process exit.
  static TFuzzBrain brain;
  {
    std::FILE* f = std::fopen(brain.input.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
  }
  IDataStore& store = brain.Store();
  try {
    // The parity of the input's length picks Import's second argument, so both settings are
    // exercised.
    store.Import(brain.input, size % 2 == 0);
  } catch (const EDataImportException&) {
  }
  // Whether the import succeeded or threw, an empty search must list as many questions as the
  // store counts.
  if (store.Search("")->Count() != store.QuestionCount()) std::abort();
  return 0;
}

// The agent list of both menus: ten brains of 100,000 questions each in the data folder,
// each opened and its profile read, as the character's menu and the tray menu build it.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/agent/AgentMenuItem.h"
#include "core/base/Utils.h"
#include "core/db/DataBase.h"
#include "core/files/PosixFileSystem.h"
#include "core/nlp/DictionaryTables.h"
#include "core/nlp/EntryFilterQueue.h"
#include "core/nlp/VerbList.h"
#include "core/profile/AgentConfig.h"
#include "core/store/BrainExchange.h"
#include "core/store/DataStoreFactory.h"
#include "core/store/IDataStore.h"
#include "core/store/StorePorts.h"

namespace fs = std::filesystem;

namespace {

// Reads data/verbs.txt under the folder named by BRIVOLAN_SOURCE_DIR. When the variable is unset,
// or the file gives no bytes, it falls back to a three-verb list in the same "verb: forms" line
// format, so the dictionary can always be written.
std::string VerbSource() {
  if (const char* src = std::getenv("BRIVOLAN_SOURCE_DIR")) {
    std::ifstream in(std::string(src) + "/data/verbs.txt", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    if (!s.str().empty()) return s.str();
  }
  return "go: gone, went\nsee: saw, seen\nbe: been, was, were\n";
}

// Drops every message, so nothing the store reports stops or prints during a run.
struct TQuiet : IShowMessage {
  void ShowMessage(const std::string&) override {}
};

// One brain taught 100,000 questions through an import, copied to ten names.
struct TBrains {
  std::string dir;
  std::shared_ptr<IFileSystem> files = std::make_shared<TPosixFileSystem>();
  size_t fileSize = 0;
  TBrains() {
    // The process id in the folder name keeps parallel runs apart. The trailing slash is needed
    // because every path below is joined by plain string concatenation.
    dir = (fs::temp_directory_path() / ("brivolan-agent-bench-" + std::to_string(::getpid())))
              .string() +
          "/";
    fs::create_directories(dir);
    const TStorePorts brains{files, dir, nullptr, std::make_shared<TQuiet>()};
    // The dictionary file goes into the data folder before the factory and filter queue are
    // installed process-wide, because the queue is built from the store's dictionary source.
    dic::WriteDictionary(files, dir + "agent.dic", ParseVerbList(VerbSource()));
    SetDataStoreFactory(std::make_shared<TDataStoreFactory>(brains));
    SetEntryFilterQueue(NewStandardQueue(StoreDictionarySource()));
    std::string bytes;
    // The exchange file is a 4-byte signature in host byte order, followed by the records.
    const uint32_t sig = BrainExportSignature;
    bytes.append(reinterpret_cast<const char*>(&sig), 4);
    // Example: i = 42 gives the question "what is thing number 42 made of" with the answer "answer
    // 42" and an empty third field.
    for (int i = 0; i < 100000; ++i) {
      std::string n = std::to_string(i);
      AppendExchangeRecord(bytes, "what is thing number " + n + " made of", "answer " + n, "");
    }
    std::ofstream(dir + "pairs.brn", std::ios::binary) << bytes;
    TDataStoreFactory factory(brains);
    auto store = factory.CreateStore();
    store->Import(dir + "pairs.brn", false);
    const std::string first = store->GetFileName();
    // The store is released before the file's size is read and the file is copied.
    store.reset();
    fileSize = fs::file_size(dir + first);
    // brain1.db to brain9.db, together with the imported file, make the ten brains that
    // BM_FillAgentMenu checks for.
    for (int i = 1; i < 10; ++i)
      fs::copy_file(dir + first, dir + "brain" + std::to_string(i) + ".db");
  }
  ~TBrains() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing during static destruction.
    fs::remove_all(dir, ec);
  }
};

TBrains& Brains() {
  // Built on first use and shared by both benchmarks, so the 100,000-question import runs once per
  // process.
  static TBrains brains;
  return brains;
}

void BM_FillAgentMenu(benchmark::State& state) {
  TBrains& brains = Brains();
  for (auto _ : state) {
    auto items =
        FillAgentMenu(brains.dir, "brain3.db", ListBrainFiles, BrainNameReader(brains.files));
    // Ten items, the first one enabled, is what a correct list looks like here. Anything else
    // marks the run as an error instead of reporting a time.
    if (items.size() != 10 || !items[0].Enabled) state.SkipWithError("the list is wrong");
    benchmark::DoNotOptimize(items);
  }
  state.counters["brain_bytes"] = static_cast<double>(brains.fileSize);
}

// The same list with every brain opened whole (all index chains read), as a plain Open does.
void BM_FillAgentMenuWholeOpen(benchmark::State& state) {
  TBrains& brains = Brains();
  // This reader opens each brain with a plain Open and loads the whole profile, then takes the
  // name from it, in place of BrainNameReader.
  TBrainNameReader whole = [&brains](const std::string& path) {
    TDataBase db(brains.files);
    db.Open(path);
    auto config = std::make_shared<TAgentConfig>();
    config->Load(db);
    return config->Name();
  };
  for (auto _ : state)
    benchmark::DoNotOptimize(FillAgentMenu(brains.dir, "brain3.db", ListBrainFiles, whole));
}

}  // namespace

BENCHMARK(BM_FillAgentMenuWholeOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAgentMenu)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

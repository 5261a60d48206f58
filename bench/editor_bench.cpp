// Opening the brain editor's list: the model reads every question of the brain, sorted,
// and the first screen of rows, over brains of 1k, 10k and 100k questions held in memory.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "core/base/Utils.h"
#include "core/editor/DirectEdit.h"
#include "core/editor/IDirectEditPrompts.h"
#include "core/files/IFileSystem.h"
#include "core/files/MemoryFileSystem.h"
#include "core/nlp/DictionaryTables.h"
#include "core/nlp/EntryFilterQueue.h"
#include "core/nlp/VerbList.h"
#include "core/store/DataStoreFactory.h"
#include "core/store/IDataStore.h"

namespace {

// Shows nothing and answers no to every confirmation.
class TSilentPrompts : public IDirectEditPrompts {
public:
  void Error(const std::string&) override {}
  void Warning(const std::string&) override {}
  bool Confirm(const std::string&) override { return false; }
};

std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// One brain per size, taught once; the questions come in no particular order.
std::shared_ptr<IDataStore> Brain(int questions) {
  // Brains are kept for the whole process, one per question count, so each is taught only once.
  static std::map<int, std::shared_ptr<IDataStore>> brains;
  auto& b = brains[questions];
  if (b) return b;
  // An in-memory file system under "/bench/". The editor's timings carry no disk access.
  static const TStorePorts memory{std::make_shared<TMemoryFileSystem>(), "/bench/"};
  static bool ready = false;
  // Only the first call writes the dictionary and installs the factory and filter queue. Every
  // later brain shares them.
  if (!ready) {
    const char* src = std::getenv("BRIVOLAN_SOURCE_DIR");
    dic::WriteDictionary(
        memory.Files, memory.DataDir + "agent.dic",
        ParseVerbList(ReadHostFile(std::string(src ? src : ".") + "/data/verbs.txt")));
    SetDataStoreFactory(std::make_shared<TDataStoreFactory>(memory));
    SetEntryFilterQueue(NewStandardQueue(StoreDictionarySource()));
    ready = true;
  }
  b = TDataStoreFactory(memory).CreateStore();
  const char* topics[] = {"river",  "mountain", "planet",  "engine",
                          "garden", "violin",   "harbour", "desert"};
  for (int i = 0; i < questions; ++i) {
    // The unsigned product wraps at 32 bits, scattering n. Example: i = 1 gives 2654435761 %
    // 1000003 = 427799, and 427799 % 8 = 7 picks "desert".
    const int n = static_cast<int>((i * 2654435761u) % 1000003u);
    b->AddAnswer("Tell me about " + std::string(topics[n % 8]) + " number " + std::to_string(n),
                 "<p>Answer " + std::to_string(n) + "</p>", "", "");
  }
  return b;
}

void BM_OpenEditorList(benchmark::State& state) {
  auto brain = Brain(static_cast<int>(state.range(0)));
  TSilentPrompts prompts;
  for (auto _ : state) {
    // A new editor for each iteration, so every iteration times Open reading and sorting the whole
    // brain again.
    TDirectEdit editor(
        brain, [] { return uint16_t(0xFFFF); }, prompts);
    editor.Open();
    // The first screen of the list.
    for (int row = 0; row < 12; ++row) benchmark::DoNotOptimize(editor.RowText(row));
    benchmark::DoNotOptimize(editor.Count());
  }
  state.counters["questions"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_OpenEditorList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

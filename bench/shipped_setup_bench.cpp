// What a recipient receives: the setup file of an agent with a 100-question brain, made
// from the shipped program folder (build/win64/dist, or BRIVOLAN_DIST), its size, and
// what the installer's check of the whole file before it writes anything costs; also
// with a brain of 4600 questions, whose setup file is about 3.5 MB.
// Without a program folder the benchmarks say so and measure nothing.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Utils.h"
#include "core/files/MemoryFileSystem.h"
#include "core/files/PosixFileSystem.h"
#include "core/nlp/EntryFilterQueue.h"
#include "core/setup/Installer.h"
#include "core/setup/SetupUtils.h"
#include "core/store/DataStoreFactory.h"
#include "core/store/IDataStore.h"

namespace fs = std::filesystem;

namespace {

constexpr char kApp[] = "C:\\App\\";
constexpr char kSetup[] = "C:\\Dist\\setup_Scientist.exe";

// The benchmark lives in build/native/bench/, the program folder in build/win64/dist/.
fs::path DistFolder() {
  if (const char* d = std::getenv("BRIVOLAN_DIST")) return d;
  std::error_code ec;
  return fs::weakly_canonical(
      fs::read_symlink("/proc/self/exe", ec).parent_path() / "../../win64/dist", ec);
}

std::vector<uint8_t> ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A brain of that many taught pairs, made by the store in a scratch data folder.
std::vector<uint8_t> Brain(const fs::path& dist, int questions, std::string& id) {
  fs::path dir =
      fs::temp_directory_path() / ("brivolan-shipped-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::copy_file(dist / "data" / "agent.dic", dir / "agent.dic",
                fs::copy_options::overwrite_existing);
  const TStorePorts brains{std::make_shared<TPosixFileSystem>(), dir.string() + "/"};
  SetDataStoreFactory(std::make_shared<TDataStoreFactory>(brains));
  SetEntryFilterQueue(NewStandardQueue(StoreDictionarySource()));
  std::vector<uint8_t> bytes;
  {
    auto store = TDataStoreFactory(brains).CreateStore();
    for (int i = 0; i < questions; ++i)
      store->AddAnswer(
          "What does the agent know about topic number " + std::to_string(i) + "?",
          "Topic " + std::to_string(i) +
              " is one the agent was taught by its owner, with an answer "
              "of a couple of sentences as people type them. It may carry a link as well.",
          "https://example.org/topic/" + std::to_string(i), "");
    id = store->GetFileName();
  }
  bytes = ReadFile(dir / id);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return bytes;
}

// The seven entries the distribution window packs, in its order, from the real files.
struct TShipped {
  bool Ready = false;
  TMemoryFileSystem Files;
  int64_t Sizes[3] = {};
  explicit TShipped(int questions) {
    const fs::path dist = DistFolder();
    if (!fs::exists(dist / "Agent.exe") || !fs::exists(dist / "data" / "Scientist.acs")) return;
    std::string id;
    std::vector<uint8_t> brain = Brain(dist, questions, id);
    const char* programs[] = {"Uninstall.exe", "Agent.exe", "bridge.ocx"};
    for (int i = 0; i < 3; ++i) {
      auto bytes = ReadFile(dist / programs[i]);
      Sizes[i] = static_cast<int64_t>(bytes.size());
      Files.PutFile(std::string(kApp) + programs[i], bytes);
    }
    for (const char* f : {"Scientist.acs", "agent.dic", "script.htm"})
      Files.PutFile(std::string(kApp) + "data\\" + f, ReadFile(dist / "data" / f));
    Files.PutFile(std::string(kApp) + "data\\" + id, brain);
    TInstallBundle b(Files, kSetup, kApp);
    const std::string entries[][2] = {{"uninstall.exe", "0"},   {"agent.exe", "1"},
                                      {"bridge.ocx", "1"},      {"data\\Scientist.acs", "1"},
                                      {"data\\agent.dic", "1"}, {"data\\" + id, "1"},
                                      {"data\\script.htm", "1"}};
    for (const auto& e : entries)
      if (!b.AddFile(e[0], e[0], e[1] == "1")) return;
    b.Finish();
    Ready = true;
  }
};

TShipped& Shipped(int questions) {
  static std::map<int, std::unique_ptr<TShipped>> made;
  auto& s = made[questions];
  if (!s) s = std::make_unique<TShipped>(questions);
  return *s;
}

class TQuietShell : public ISetupShell {
public:
  std::string SpecialFolderPath(int) override { return {}; }
  void SaveLink(const TShellLink&, const std::string&) override {}
  std::string BrowseForFolder(const std::string&, unsigned) override { return {}; }
  std::string ExpandEnvironment(const std::string& s) override { return s; }
  bool IsWindowsNT() override { return true; }
  std::string NowText() override { return "now"; }
};

void Counters(benchmark::State& state, TShipped& s) {
  state.counters["setup_MB"] = static_cast<double>(s.Files.FileBytes(kSetup).size()) / 1e6;
  state.counters["Uninstall_MB"] = static_cast<double>(s.Sizes[0]) / 1e6;
  state.counters["Agent_MB"] = static_cast<double>(s.Sizes[1]) / 1e6;
  state.counters["bridge_MB"] = static_cast<double>(s.Sizes[2]) / 1e6;
}

// The pass over the whole setup file that the installer makes before writing anything.
void BM_VerifyShippedSetup(benchmark::State& state) {
  TShipped& s = Shipped(static_cast<int>(state.range(0)));
  if (!s.Ready)
    return state.SkipWithError("no program folder (build the win64 tree or set BRIVOLAN_DIST)");
  TQuietShell shell;
  TSetupPorts ports{&s.Files, nullptr, &shell, nullptr, nullptr};
  for (auto _ : state) {
    TInstaller inst(ports, kSetup, "C:\\Target\\");
    benchmark::DoNotOptimize(inst.Verify());
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(s.Files.FileBytes(kSetup).size()));
  Counters(state, s);
}
BENCHMARK(BM_VerifyShippedSetup)->Arg(100)->Arg(4600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The brain against SQLite FTS5 holding the same pairs: teach, search with 1, 2 and 3
// word questions and with the most frequent word (second argument 0), open, and import,
// at 1k, 10k and 100k questions (BRIVOLAN_BENCH_SIZES, a comma list, gives others).
// Both sides run the question through the same normalisation; SQLite indexes the
// normalised words and answers the same AND query, ordered by question like the brain's
// result. SQLite runs as it comes (third argument 0) and tuned (1: a memory map over the
// whole file and a page cache as large as the file, as the brain maps its file).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/UnwrittenFiles.h"
#include "bench/WriteRecorder.h"
#include "core/base/CRC32.h"
#include "core/base/Utils.h"
#include "core/db/DataBase.h"
#include "core/files/PosixFileSystem.h"
#include "core/nlp/DictionaryTables.h"
#include "core/nlp/EntryFilterQueue.h"
#include "core/nlp/VerbList.h"
#include "core/store/BrainTables.h"
#include "core/store/DataStoreFactory.h"
#include "core/store/IDataStore.h"
#include "core/store/Store.h"

#ifdef BRIVOLAN_HAVE_SQLITE
#include <sqlite3.h>
#endif

namespace fs = std::filesystem;

namespace {

struct TPair {
  std::string Question, Answer, URL;
};

// Questions of realistic shape: an opening, stop words and content words drawn with
// Zipf-like frequencies from a vocabulary of a few thousand words.
class TCorpus {
public:
  TCorpus() : rng_(20261215) {
    const char* syll[] = {"ka",  "lo",  "mi",  "ne",  "ru",  "sa",  "ti",  "vo",  "pe",  "da",
                          "gor", "lin", "tem", "bar", "qui", "zen", "fol", "mar", "ost", "rin"};
    std::uniform_int_distribution<int> s(0, 19), len(2, 4);
    while (vocab_.size() < 4000) {
      std::string w;
      for (int i = len(rng_); i > 0; --i) w += syll[s(rng_)];
      vocab_.push_back(w);
    }
    double total = 0;
    for (size_t i = 0; i < vocab_.size(); ++i) total += 1.0 / (i + 1);
    double acc = 0;
    for (size_t i = 0; i < vocab_.size(); ++i) cdf_.push_back((acc += 1.0 / (i + 1) / total));
  }
  std::string Word() {
    double u = std::uniform_real_distribution<double>(0, 1)(rng_);
    size_t i = std::lower_bound(cdf_.begin(), cdf_.end(), u) - cdf_.begin();
    return vocab_[std::min(i, vocab_.size() - 1)];
  }
  TPair Pair(int n) {
    static const char* openings[] = {"What is the",          "How do I",     "Where can I find the",
                                     "Who invented",         "Why does the", "When did the",
                                     "Can you tell me about"};
    static const char* stops[] = {"of", "the", "a", "to", "on", "is"};
    std::uniform_int_distribution<int> o(0, 6), words(2, 6), st(0, 5), coin(0, 3);
    std::string q = openings[o(rng_)];
    for (int i = words(rng_); i > 0; --i) {
      q += " " + Word();
      if (coin(rng_) == 0) q += std::string(" ") + stops[st(rng_)];
    }
    q += " #" + std::to_string(n) + "?";  // distinct texts
    std::string a = "<p>The answer to number " + std::to_string(n) + " is " + Word() + " " +
                    Word() + " and " + Word() + ", as every " + Word() + " knows.</p>";
    return {q, a, n % 3 == 0 ? "http://example.org/" + std::to_string(n) : ""};
  }
  std::mt19937_64 rng_;

private:
  std::vector<std::string> vocab_;
  std::vector<double> cdf_;
};

std::string VerbSource() {
  if (const char* src = std::getenv("BRIVOLAN_SOURCE_DIR")) {
    std::ifstream in(std::string(src) + "/data/verbs.txt", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    if (!s.str().empty()) return s.str();
  }
  return "go: gone, went\nsee: saw, seen\nbe: been, was, were\nhave: had\nmake: made\n";
}

// Where the benchmark's brains are: real files of one data folder.
TStorePorts& BrainFolder() {
  static TStorePorts brains{std::make_shared<TPosixFileSystem>(), ""};
  return brains;
}

// Brains, the process's store factory and the normalisation queue on the folder dir.
void UseFolder(const std::string& dir) {
  BrainFolder().DataDir = dir;
  SetDataStoreFactory(std::make_shared<TDataStoreFactory>(BrainFolder()));
  SetEntryFilterQueue(NewStandardQueue(StoreDictionarySource()));
}

// One data folder per run, holding the dictionary and the benchmark's files.
struct TWorld {
  std::string dir;
  TWorld() {
    dir = (fs::temp_directory_path() / ("brivolan-store-bench-" + std::to_string(::getpid())))
              .string() +
          "/";
    fs::create_directories(dir);
    dic::WriteDictionary(BrainFolder().Files, dir + "agent.dic", ParseVerbList(VerbSource()));
    UseFolder(dir);
  }
  ~TWorld() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};
TWorld& World() {
  static TWorld w;
  return w;
}

std::vector<TPair> Pairs(int n) {
  TCorpus c;
  std::vector<TPair> p;
  p.reserve(n);
  for (int i = 0; i < n; ++i) p.push_back(c.Pair(i));
  return p;
}

// The most frequent normalised word of all stored questions.
std::string TopWord(const std::vector<TPair>& pairs) {
  std::map<std::string, int> counts;
  auto queue = GetEntryFilterQueue();
  for (const auto& p : pairs)
    for (const auto& w : queue->Process(p.Question))
      if (!w.empty() && w[0] != '#') ++counts[w];
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

// Fewer questions for the most frequent word: each returns about a third of the brain.
constexpr int kTopQueries = 10;

// Search questions of 1, 2 or 3 content words taken from stored questions, so most
// have hits; a sixth mixes in a word from elsewhere. words 0: the most frequent word.
std::vector<std::string> Queries(const std::vector<TPair>& pairs, int words, int count) {
  if (words == 0) return std::vector<std::string>(kTopQueries, TopWord(pairs) + "?");
  std::mt19937 rng(words * 7 + 1);
  std::uniform_int_distribution<size_t> pick(0, pairs.size() - 1);
  std::vector<std::string> out;
  auto queue = GetEntryFilterQueue();
  while (static_cast<int>(out.size()) < count) {
    TWordList w = queue->Process(pairs[pick(rng)].Question);
    w.erase(std::remove_if(w.begin(), w.end(),
                           [](const std::string& s) { return s.empty() || s[0] == '#'; }),
            w.end());
    if (static_cast<int>(w.size()) < words + 2) continue;
    std::shuffle(w.begin() + 2, w.end(), rng);  // skip the opening's words
    std::string q;
    for (int i = 0; i < words; ++i) q += (i ? " " : "") + w[2 + i];
    out.push_back(q + "?");
  }
  return out;
}

std::shared_ptr<IDataStore> NewBrain() { return TDataStoreFactory(BrainFolder()).CreateStore(); }

// Brains of each size, taught once (by the first run of BM_BrainTeach where there is
// one) and reused by the search and open benchmarks.
struct TBrain {
  std::vector<TPair> pairs;
  std::string file;
  std::shared_ptr<IDataStore> store;
};
std::map<int, TBrain>& Brains() {
  static std::map<int, TBrain> brains;
  return brains;
}
TBrain& Brain(int n) {
  auto it = Brains().find(n);
  if (it != Brains().end()) return it->second;
  World();
  TBrain& b = Brains()[n];
  b.pairs = Pairs(n);
  b.store = NewBrain();
  for (const auto& p : b.pairs) b.store->AddAnswer(p.Question, p.Answer, p.URL, "");
  b.file = b.store->GetFileName();
  return b;
}

void SetPercentiles(benchmark::State& state, std::vector<double>& us) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  state.counters["p50_us"] = us[us.size() / 2];
  state.counters["p90_us"] = us[us.size() * 9 / 10];
  state.counters["p99_us"] = us[us.size() * 99 / 100];
}

// Teaches n pairs one by one into a new brain over ports, once per iteration. keep:
// the first brain of each size stays, for the searches and opens.
void TeachRuns(benchmark::State& state, const TStorePorts& ports, bool keep) {
  World();
  const int n = static_cast<int>(state.range(0));
  auto pairs = Pairs(n);
  for (auto _ : state) {
    auto store = TDataStoreFactory(ports).CreateStore();
    for (const auto& p : pairs) store->AddAnswer(p.Question, p.Answer, p.URL, "");
    state.PauseTiming();
    if (keep && Brains().count(n) == 0) {
      // The searches and opens take this brain instead of teaching another.
      Brains()[n] = TBrain{pairs, store->GetFileName(), store};
    } else {
      const std::string file = ports.DataDir + store->GetFileName();
      store.reset();
      fs::remove(file);
    }
    state.ResumeTiming();
  }
  state.counters["questions/s"] =
      benchmark::Counter(double(n) * state.iterations(), benchmark::Counter::kIsRate);
}

// Imports the export of the brain of n pairs into a new brain over ports, once per
// iteration.
void ImportRuns(benchmark::State& state, const TStorePorts& ports) {
  TBrain& b = Brain(static_cast<int>(state.range(0)));
  const std::string brn = ports.DataDir + "bench.brn";
  b.store->Export(brn);
  for (auto _ : state) {
    state.PauseTiming();
    auto store = TDataStoreFactory(ports).CreateStore();
    state.ResumeTiming();
    store->Import(brn, false);
    state.PauseTiming();
    fs::remove(ports.DataDir + store->GetFileName());
    state.ResumeTiming();
  }
  state.counters["questions/s"] =
      benchmark::Counter(double(b.pairs.size()) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_BrainTeach(benchmark::State& state) {
  World();
  TeachRuns(state, BrainFolder(), true);
}

// The same teach and import with every change in place dropped (bench/UnwrittenFiles.h):
// beside BM_BrainTeach and BM_BrainImport, what writing each change into the file at
// once costs, and how much of their growth it is.
TStorePorts UnwrittenFolder() {
  World();
  TStorePorts ports = BrainFolder();
  ports.Files = std::make_shared<TUnwrittenFiles>(BrainFolder().Files);
  return ports;
}

void BM_BrainTeachUnwritten(benchmark::State& state) { TeachRuns(state, UnwrittenFolder(), false); }

void BM_BrainImportUnwritten(benchmark::State& state) { ImportRuns(state, UnwrittenFolder()); }

// Both sides answer the same fixed list of questions in every iteration, so their
// times compare the same work.
constexpr int kSearchQueries = 100;

void BM_BrainSearch(benchmark::State& state) {
  TBrain& b = Brain(static_cast<int>(state.range(0)));
  auto queries = Queries(b.pairs, static_cast<int>(state.range(1)), kSearchQueries);
  size_t hits = 0;
  std::vector<double> us;
  for (auto _ : state) {
    for (const auto& q : queries) {
      auto t0 = std::chrono::steady_clock::now();
      auto r = b.store->Search(q);
      us.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
      hits += r->Count();
      benchmark::DoNotOptimize(r);
    }
  }
  state.counters["hits/query"] = double(hits) / double(state.iterations() * queries.size());
  state.counters["queries"] = double(queries.size());
  SetPercentiles(state, us);
}

// The copy a setup file carries, written afresh from the brain's live rows, beside the
// byte copy it replaced.
void CopyRuns(benchmark::State& state, bool fresh) {
  TBrain& b = Brain(static_cast<int>(state.range(0)));
  auto profile = b.store->GetConfig();
  std::string name;
  for (auto _ : state) {
    auto copy = fresh ? b.store->FreshCopy(*profile) : b.store->CloneDataBase();
    name = copy->GetFileName();
    copy.reset();
  }
  state.counters["copy_MB"] = double(fs::file_size(name)) / 1e6;
  state.counters["brain_MB"] = double(fs::file_size(BrainFolder().DataDir + b.file)) / 1e6;
  fs::remove(name);
}
void BM_BrainFreshCopy(benchmark::State& state) { CopyRuns(state, true); }
void BM_BrainByteCopy(benchmark::State& state) { CopyRuns(state, false); }

void BM_BrainOpen(benchmark::State& state) {
  TBrain& b = Brain(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TStore s(BrainFolder(), b.file, GetEntryFilterQueue());
    benchmark::DoNotOptimize(s.QuestionCount());
  }
}

// Open in a fresh process, as the program opens its brain: the heap holds nothing yet.
// The child times its own open, so starting a process is not counted; the other side
// reads the same index blocks, one read each, in another fresh process.
std::string SelfPath() { return fs::read_symlink("/proc/self/exe").string(); }

// The child's wall and CPU microseconds (CPU is steadier on a busy machine).
bool RunChild(const std::string& args, double& us, double& cpuUs) {
  std::string cmd = "'" + SelfPath() + "' " + args;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return false;
  bool ok = std::fscanf(p, "%lf %lf", &us, &cpuUs) == 2;
  return ::pclose(p) == 0 && ok;
}

void FreshRuns(benchmark::State& state, const std::string& args) {
  std::vector<double> cpu;
  for (auto _ : state) {
    double us = 0, cpuUs = 0;
    if (!RunChild(args, us, cpuUs)) {
      state.SkipWithError("the child failed");
      return;
    }
    state.SetIterationTime(us / 1e6);
    cpu.push_back(cpuUs);
  }
  std::sort(cpu.begin(), cpu.end());
  if (!cpu.empty()) state.counters["child_cpu_us"] = cpu[cpu.size() / 2];
}

double CpuMicros() {
  timespec ts{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

void BM_BrainOpenFresh(benchmark::State& state) {
  TBrain& b = Brain(static_cast<int>(state.range(0)));
  FreshRuns(state, "--open-once '" + BrainFolder().DataDir + b.file + "'");
}

void BM_IndexReadFresh(benchmark::State& state) {
  TBrain& b = Brain(static_cast<int>(state.range(0)));
  const std::string list = BrainFolder().DataDir + b.file + ".blocks";
  {
    TDataBase db(BrainFolder().Files);
    db.Open(BrainFolder().DataDir + b.file);
    std::ofstream out(list, std::ios::binary);
    for (const auto& t : db.Info()->Tables)
      for (const auto& block : t->Blocks) {
        const uint32_t at[2] = {block->Offset, static_cast<uint32_t>(t->BlockSize())};
        out.write(reinterpret_cast<const char*>(at), sizeof at);
      }
  }
  FreshRuns(state, "--read-blocks-once '" + BrainFolder().DataDir + b.file + "' '" + list + "'");
}

// The program's first question after it starts: open the brain in a fresh process (the
// file is in the system's cache) and answer the queries once.
void BM_BrainSearchFresh(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TBrain& b = Brain(n);
  FreshRuns(state, "--search-once " + std::to_string(n) + " " + std::to_string(state.range(1)) +
                       " '" + BrainFolder().DataDir + b.file + "'");
}

// A child works in its parent's data folder, on the parent's dictionary.
void UseFolderOf(const std::string& file) {
  UseFolder(fs::path(file).parent_path().string() + "/");
}

int SearchOnce(int n, int words, const char* file) {
  UseFolderOf(file);
  auto queries = Queries(Pairs(n), words, kSearchQueries);
  const double c0 = CpuMicros();
  auto t0 = std::chrono::steady_clock::now();
  TStore store(BrainFolder(), fs::path(file).filename().string(), GetEntryFilterQueue());
  size_t hits = 0;
  for (const auto& q : queries) hits += static_cast<size_t>(store.Search(q)->Count());
  auto t1 = std::chrono::steady_clock::now();
  std::printf("%.1f %.1f %zu\n", std::chrono::duration<double, std::micro>(t1 - t0).count(),
              CpuMicros() - c0, hits);
  return 0;
}

// The bytes of a brain taught n pairs one by one and of one that imported them, as
// "size CRC-32" each: faster writing must leave the same files.
int FileSums(int n) {
  World();
  auto sum = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return std::to_string(s.str().size()) + " " + std::to_string(CalcCRC32(s.str()));
  };
  auto fresh = [](const char* name) {
    TDataBase(BrainFolder().Files).Create(BrainFolder().DataDir + name, brain::BrainSchema());
    return std::make_unique<TStore>(BrainFolder(), name, GetEntryFilterQueue());
  };
  {
    auto taught = fresh("sums-taught.db");
    for (const auto& p : Pairs(n)) taught->AddAnswer(p.Question, p.Answer, p.URL, "");
    taught->Export(BrainFolder().DataDir + "sums.brn");
  }
  fresh("sums-imported.db")->Import(BrainFolder().DataDir + "sums.brn", false);
  std::printf("taught %s\nimported %s\n", sum(BrainFolder().DataDir + "sums-taught.db").c_str(),
              sum(BrainFolder().DataDir + "sums-imported.db").c_str());
  return 0;
}

// A brain of n pairs taught one by one, kept as file (to profile an open with).
int MakeBrain(int n, const char* file) {
  World();
  const std::string name = "kept.db";
  TDataBase(BrainFolder().Files).Create(BrainFolder().DataDir + name, brain::BrainSchema());
  {
    TStore store(BrainFolder(), name, GetEntryFilterQueue());
    for (const auto& p : Pairs(n)) store.AddAnswer(p.Question, p.Answer, p.URL, "");
  }
  fs::copy_file(BrainFolder().DataDir + name, file, fs::copy_options::overwrite_existing);
  return 0;
}

int OpenOnce(const char* file) {
  const double c0 = CpuMicros();
  auto t0 = std::chrono::steady_clock::now();
  TDataBase db(BrainFolder().Files);
  db.Open(file);
  auto t1 = std::chrono::steady_clock::now();
  std::printf("%.1f %.1f\n", std::chrono::duration<double, std::micro>(t1 - t0).count(),
              CpuMicros() - c0);
  return db.RecordCount("Question") >= 0 ? 0 : 1;
}

int ReadBlocksOnce(const char* file, const char* list) {
  std::ifstream in(list, std::ios::binary);
  std::vector<uint32_t> at;
  for (uint32_t v; in.read(reinterpret_cast<char*>(&v), sizeof v);) at.push_back(v);
  const double c0 = CpuMicros();
  auto t0 = std::chrono::steady_clock::now();
  int fd = ::open(file, O_RDONLY);
  if (fd < 0) return 1;
  std::vector<uint8_t> buf;
  uint64_t sum = 0;
  for (size_t i = 0; i + 1 < at.size(); i += 2) {
    buf.resize(at[i + 1]);
    if (::pread(fd, buf.data(), buf.size(), at[i]) != ssize_t(buf.size())) return 1;
    sum += buf[0];
  }
  ::close(fd);
  auto t1 = std::chrono::steady_clock::now();
  std::printf("%.1f %.1f\n", std::chrono::duration<double, std::micro>(t1 - t0).count(),
              CpuMicros() - c0);
  return sum == uint64_t(-1) ? 1 : 0;
}

void BM_BrainImport(benchmark::State& state) {
  World();
  ImportRuns(state, BrainFolder());
}

// The write rule's floor under an import: the same appends as write calls and the same
// changed bytes of index blocks through a mapping, with nothing computed.
void BM_ImportWriteFloor(benchmark::State& state) {
  static std::map<int, std::pair<std::vector<TWriteOp>, size_t>> recorded;
  const int n = static_cast<int>(state.range(0));
  auto it = recorded.find(n);
  if (it == recorded.end()) {
    TBrain& b = Brain(n);
    const std::string brn = BrainFolder().DataDir + "bench.brn";
    b.store->Export(brn);
    auto recorder = std::make_shared<TWriteRecorder>(BrainFolder().Files, ".db");
    {
      TStorePorts recording = BrainFolder();
      recording.Files = recorder;
      auto store = TDataStoreFactory(recording).CreateStore();
      const size_t from = recorder->Ops.size();
      store->Import(brn, false);
      fs::remove(BrainFolder().DataDir + store->GetFileName());
      it = recorded.emplace(n, std::make_pair(std::move(recorder->Ops), from)).first;
    }
  }
  for (auto _ : state) {
    const double ms =
        ReplayWrites(it->second.first, it->second.second, BrainFolder().DataDir + "floor.bin");
    if (ms < 0) {
      state.SkipWithError("the replay's writes failed");
      break;
    }
    state.SetIterationTime(ms / 1e3);
  }
  size_t appends = 0, changed = 0;
  for (const auto& op : it->second.first) {
    appends += op.Kind == TWriteOp::Append;
    if (op.Kind == TWriteOp::InPlace) changed += op.Size;
  }
  state.counters["appends"] = double(appends);
  state.counters["changed MB"] = double(changed) / 1e6;
}

// Finding the place of every Reference row's key in the index, in random order, as an
// import meets them: the search every insert makes before it can write its slot.
void BM_ImportLocate(benchmark::State& state) {
  TBrain& b = Brain(static_cast<int>(state.range(0)));
  TDataBase db(BrainFolder().Files);
  db.Open(BrainFolder().DataDir + b.file);
  const TTableInfo* t = db.Info()->FindTable("Reference");
  std::vector<std::array<int64_t, 3>> keys;
  for (const auto& block : t->Blocks)
    for (int p = 0; p < block->Count; ++p) {
      const TKeyRef k = block->Key(p);
      keys.push_back({k.values[0], k.values[1], k.values[2]});
    }
  std::mt19937 rng(7);
  std::shuffle(keys.begin(), keys.end(), rng);
  for (auto _ : state) {
    size_t hits = 0;
    for (const auto& k : keys) {
      int block, slot;
      hits += t->Locate(TKeyRef{k.data(), 3}, block, slot);
    }
    if (hits != keys.size()) state.SkipWithError("a key was not found");
  }
  state.counters["keys"] = double(keys.size());
}

#ifdef BRIVOLAN_HAVE_SQLITE
void Check(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
    std::abort();
  }
}

std::string Joined(const TWordList& w) {
  std::string s;
  for (const auto& x : w)
    if (!x.empty()) s += (s.empty() ? "" : " ") + x;
  return s;
}

// The same pairs in an FTS5 table: normalised words indexed, texts stored beside them.
// Tuned: a memory map over the whole file and a page cache as large as it (the file as
// it is when opened, or the size given).
sqlite3* SqliteOpen(const std::string& file, bool tuned, int64_t expectBytes = 0) {
  sqlite3* db = nullptr;
  Check(sqlite3_open(file.c_str(), &db), db);
  Check(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF;", nullptr, nullptr,
                     nullptr),
        db);
  if (tuned) {
    std::error_code ec;
    int64_t bytes = std::max<int64_t>(expectBytes, int64_t(fs::file_size(file, ec)));
    if (ec) bytes = expectBytes;
    bytes = std::max<int64_t>(bytes, 1 << 20) * 5 / 4;
    const std::string pragmas = "PRAGMA mmap_size=" + std::to_string(bytes) +
                                "; PRAGMA cache_size=-" + std::to_string(bytes / 1024) + ";";
    Check(sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr), db);
  }
  return db;
}

void SqliteCreate(sqlite3* db) {
  Check(sqlite3_exec(
            db,
            "CREATE VIRTUAL TABLE qa USING fts5(words, question UNINDEXED, answer UNINDEXED, "
            "url UNINDEXED, links UNINDEXED, tokenize='unicode61 remove_diacritics 0');",
            nullptr, nullptr, nullptr),
        db);
}

// One transaction for all, or (autocommit) one per question: then, like the brain's,
// every insert is in the file when its call returns.
void SqliteInsertAll(sqlite3* db, const std::vector<TPair>& pairs, bool autocommit = false) {
  SqliteCreate(db);
  if (!autocommit) Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
  sqlite3_stmt* ins = nullptr;
  Check(sqlite3_prepare_v2(db, "INSERT INTO qa VALUES (?, ?, ?, ?, '')", -1, &ins, nullptr), db);
  auto queue = GetEntryFilterQueue();
  for (const auto& p : pairs) {
    std::string words = Joined(queue->Process(p.Question));
    sqlite3_bind_text(ins, 1, words.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(ins, 2, p.Question.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(ins, 3, p.Answer.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(ins, 4, p.URL.c_str(), -1, SQLITE_STATIC);
    Check(sqlite3_step(ins), db);
    sqlite3_reset(ins);
  }
  sqlite3_finalize(ins);
  if (!autocommit) Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
}

constexpr const char* kSqliteQuery =
    "SELECT question, answer, url, links FROM qa WHERE qa MATCH ? ORDER BY question COLLATE NOCASE";

// One database of each size, made by the first run of BM_SqliteInsert where there is
// one, with a plain and a tuned connection.
struct TSqlite {
  std::string file;
  sqlite3* db[2] = {nullptr, nullptr};
  sqlite3_stmt* query[2] = {nullptr, nullptr};
};
std::map<int, std::string>& SqliteFiles() {
  static std::map<int, std::string> files;
  return files;
}
TSqlite& Sqlite(int n) {
  static std::map<int, TSqlite> dbs;
  auto it = dbs.find(n);
  if (it != dbs.end()) return it->second;
  TBrain& b = Brain(n);
  TSqlite& s = dbs[n];
  if (SqliteFiles().count(n)) {
    s.file = SqliteFiles()[n];
  } else {
    s.file = BrainFolder().DataDir + "fts-" + std::to_string(n) + ".sqlite";
    sqlite3* db = SqliteOpen(s.file, false);
    SqliteInsertAll(db, b.pairs);
    sqlite3_close(db);
  }
  for (int tuned : {0, 1}) {
    s.db[tuned] = SqliteOpen(s.file, tuned != 0);
    Check(sqlite3_prepare_v2(s.db[tuned], kSqliteQuery, -1, &s.query[tuned], nullptr), s.db[tuned]);
  }
  return s;
}

void RemoveSqlite(const std::string& file) {
  fs::remove(file);
  fs::remove(file + "-wal");
  fs::remove(file + "-shm");
}

// Third argument: 1 one transaction per question (autocommit).
void BM_SqliteInsert(benchmark::State& state) {
  World();
  const int n = static_cast<int>(state.range(0));
  const bool autocommit = state.range(1) != 0;
  auto pairs = Pairs(n);
  static int run = 0;  // one name per run: the first of each size is kept
  for (auto _ : state) {
    std::string file = BrainFolder().DataDir + "insert-" + std::to_string(run++) + ".sqlite";
    sqlite3* db = SqliteOpen(file, false);
    SqliteInsertAll(db, pairs, autocommit);
    sqlite3_close(db);
    state.PauseTiming();
    if (!autocommit && SqliteFiles().count(n) == 0)
      SqliteFiles()[n] = file;  // the searches take this one
    else
      RemoveSqlite(file);
    state.ResumeTiming();
  }
  state.counters["questions/s"] =
      benchmark::Counter(double(pairs.size()) * state.iterations(), benchmark::Counter::kIsRate);
}

// The rows of one query, as the brain's search hands them back.
size_t SqliteAnswer(sqlite3_stmt* query, IEntryFilterQueue& queue, const std::string& q) {
  TWordList words = queue.Process(q);
  std::string match;
  for (const auto& w : words) match += (match.empty() ? "\"" : " AND \"") + w + "\"";
  sqlite3_bind_text(query, 1, match.c_str(), -1, SQLITE_TRANSIENT);
  std::vector<TPair> rows;
  while (sqlite3_step(query) == SQLITE_ROW) {
    rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(query, 0)),
                    reinterpret_cast<const char*>(sqlite3_column_text(query, 1)),
                    reinterpret_cast<const char*>(sqlite3_column_text(query, 2))});
  }
  sqlite3_reset(query);
  benchmark::DoNotOptimize(rows);
  return rows.size();
}

void BM_SqliteSearch(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TSqlite& s = Sqlite(n);
  sqlite3_stmt* query = s.query[state.range(2) != 0];
  auto queries = Queries(Brain(n).pairs, static_cast<int>(state.range(1)), kSearchQueries);
  auto queue = GetEntryFilterQueue();
  size_t hits = 0;
  std::vector<double> us;
  for (auto _ : state) {
    for (const auto& q : queries) {
      auto t0 = std::chrono::steady_clock::now();
      hits += SqliteAnswer(query, *queue, q);
      us.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
  }
  state.counters["hits/query"] = double(hits) / double(state.iterations() * queries.size());
  state.counters["queries"] = double(queries.size());
  SetPercentiles(state, us);
}

void BM_SqliteOpen(benchmark::State& state) {
  TSqlite& s = Sqlite(static_cast<int>(state.range(0)));
  const bool tuned = state.range(1) != 0;
  for (auto _ : state) {
    sqlite3* db = SqliteOpen(s.file, tuned);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM qa", -1, &st, nullptr);
    sqlite3_step(st);
    benchmark::DoNotOptimize(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
}

// The first search of a process on a database already in the system's cache, as the
// program's first question after it starts: nothing of the file is mapped or cached in
// the process yet. The child times the queries alone.
void BM_SqliteSearchFresh(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TSqlite& s = Sqlite(n);
  FreshRuns(state, "--sqlite-search-once " + std::to_string(n) + " " +
                       std::to_string(state.range(1)) + " " + std::to_string(state.range(2)) +
                       " '" + s.file + "'");
}

int SqliteSearchOnce(int n, int words, bool tuned, const char* file) {
  UseFolderOf(file);
  auto queries = Queries(Pairs(n), words, kSearchQueries);
  auto queue = GetEntryFilterQueue();
  const double c0 = CpuMicros();
  auto t0 = std::chrono::steady_clock::now();
  sqlite3* db = SqliteOpen(file, tuned);
  sqlite3_stmt* query = nullptr;
  Check(sqlite3_prepare_v2(db, kSqliteQuery, -1, &query, nullptr), db);
  size_t hits = 0;
  for (const auto& q : queries) hits += SqliteAnswer(query, *queue, q);
  sqlite3_finalize(query);
  sqlite3_close(db);
  auto t1 = std::chrono::steady_clock::now();
  std::printf("%.1f %.1f %zu\n", std::chrono::duration<double, std::micro>(t1 - t0).count(),
              CpuMicros() - c0, hits);
  return 0;
}
#endif

// The sizes to run: BRIVOLAN_BENCH_SIZES (a comma list), else 1k, 10k and 100k.
std::vector<int> BenchSizes() {
  std::vector<int> sizes;
  if (const char* list = std::getenv("BRIVOLAN_BENCH_SIZES")) {
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');)
      if (!item.empty()) sizes.push_back(std::atoi(item.c_str()));
  }
  if (sizes.empty()) sizes = {1000, 10000, 100000};
  return sizes;
}
void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : BenchSizes()) b->Arg(n);
}
// Two words only below a million: the three searches that matter are 0, 1 and 3.
std::vector<int> SearchWords(int n) {
  return n >= 1000000 ? std::vector<int>{0, 1, 3} : std::vector<int>{0, 1, 2, 3};
}
void SearchArgs(benchmark::internal::Benchmark* b) {
  for (int n : BenchSizes())
    for (int w : SearchWords(n)) b->Args({n, w});
}
void PeerSearchArgs(benchmark::internal::Benchmark* b) {
  for (int n : BenchSizes())
    for (int w : SearchWords(n))
      for (int tuned : {0, 1}) b->Args({n, w, tuned});
}
void FreshSearchArgs(benchmark::internal::Benchmark* b) {
  for (int n : BenchSizes())
    for (int w : {0, 1}) b->Args({n, w});
}
void PeerFreshSearchArgs(benchmark::internal::Benchmark* b) {
  for (int n : BenchSizes())
    for (int w : {0, 1})
      for (int tuned : {0, 1}) b->Args({n, w, tuned});
}
void PeerInsertArgs(benchmark::internal::Benchmark* b) {
  for (int n : BenchSizes())
    for (int autocommit : {0, 1})
      if (!autocommit || n <= 100000) b->Args({n, autocommit});
}
void PeerOpenArgs(benchmark::internal::Benchmark* b) {
  for (int n : BenchSizes())
    for (int tuned : {0, 1}) b->Args({n, tuned});
}

}  // namespace

BENCHMARK(BM_BrainTeach)->Apply(Sizes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrainImport)->Apply(Sizes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrainTeachUnwritten)->Apply(Sizes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrainImportUnwritten)->Apply(Sizes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportWriteFloor)
    ->Apply(Sizes)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportLocate)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrainFreshCopy)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrainByteCopy)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrainOpen)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrainOpenFresh)
    ->Apply(Sizes)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexReadFresh)
    ->Apply(Sizes)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrainSearch)->Apply(SearchArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrainSearchFresh)
    ->Apply(FreshSearchArgs)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
#ifdef BRIVOLAN_HAVE_SQLITE
BENCHMARK(BM_SqliteInsert)->Apply(PeerInsertArgs)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteOpen)->Apply(PeerOpenArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteSearch)->Apply(PeerSearchArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteSearchFresh)
    ->Apply(PeerFreshSearchArgs)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
#endif

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--open-once") return OpenOnce(argv[2]);
  if (argc == 3 && std::string(argv[1]) == "--file-sums") return FileSums(std::atoi(argv[2]));
  if (argc == 4 && std::string(argv[1]) == "--make-brain")
    return MakeBrain(std::atoi(argv[2]), argv[3]);
  if (argc == 4 && std::string(argv[1]) == "--read-blocks-once")
    return ReadBlocksOnce(argv[2], argv[3]);
  if (argc == 5 && std::string(argv[1]) == "--search-once")
    return SearchOnce(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
#ifdef BRIVOLAN_HAVE_SQLITE
  if (argc == 6 && std::string(argv[1]) == "--sqlite-search-once")
    return SqliteSearchOnce(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]) != 0,
                            argv[5]);
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The table engine on real files: inserting, finding, walking a prefix and opening,
// at 10k, 100k and 1M rows of a table keyed like the brain's word references.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <numeric>
#include <random>
#include <string>

#include "core/db/DataBase.h"
#include "core/db/KeyValue.h"
#include "core/files/PosixFileSystem.h"

namespace {

// Mirrors the Reference table. Fields hands the engine the four members in schema order.
struct TRefRec {
  int64_t EntryId = 0;
  int64_t QuestionId = 0;
  int32_t Position = 0;
  std::string Text;
  TRecordRef Fields() { return RecordFields(EntryId, QuestionId, Position, Text); }
};

// Example: rows 200 to 299 all have EntryId 2, so a prefix walk on one EntryId finds 100 rows.
constexpr int64_t kGroup = 100;  // rows per EntryId: one prefix walk

std::string Folder() {
  static const std::string dir = [] {
    auto p = std::filesystem::temp_directory_path() /
             ("brivolan_db_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    // atexit takes no captures, so the path is built again here instead of reusing p.
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                      ("brivolan_db_bench_" + std::to_string(::getpid())),
                                  ec);
    });
    return p.string();
  }();
  return dir;
}

// The benchmark's files are real files of a temporary folder.
std::shared_ptr<IFileSystem> Files() {
  static const auto files = std::make_shared<TPosixFileSystem>();
  return files;
}

std::unique_ptr<TDataBaseInfo> Schema() {
  auto info = std::make_unique<TDataBaseInfo>();
  // The three fields flagged true are the ones BM_Find builds its full key from.
  info->AddTable(TTableInfo("Reference")
                     .AddField("EntryId", ftInt64, true)
                     .AddField("QuestionId", ftInt64, true)
                     .AddField("Position", ftInt32, true)
                     .AddField("Text", ftString, false));
  return info;
}

// Every column comes from i alone. Example: i = 250 gives EntryId 2, QuestionId 250*7919 % 1000003
// = 979747, and Position 0.
TRefRec Row(int64_t i) { return {i / kGroup, i * 7919 % 1000003, int32_t(i % 5), "word"}; }

// Rows 0..n-1 in a shuffled order, so blocks fill as they do in use.
void Fill(IDataBase& db, int64_t n) {
  std::vector<int64_t> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  // The fixed seed gives every run the same insertion order.
  std::shuffle(order.begin(), order.end(), std::mt19937_64(1));
  for (int64_t i : order) {
    TRefRec r = Row(i);
    db.Insert("Reference", r);
  }
}

// Maps a row count to the newest filled file of that size. Filled reads it, and BM_Insert
// overwrites it.
std::map<int64_t, std::string>& FilledFiles() {
  static std::map<int64_t, std::string> files;
  return files;
}

// One filled file per size: the insert benchmark's, or made on first use.
const std::string& Filled(int64_t n) {
  auto& files = FilledFiles();
  auto it = files.find(n);
  // A file already made, by BM_Insert or an earlier call, is reused rather than filled again.
  if (it != files.end()) return it->second;
  std::string name = Folder() + "/filled" + std::to_string(n) + ".db";
  {
    TDataBase db(Files());
    db.Create(name, Schema());
    Fill(db, n);
  }
  // std::map references stay valid through later insertions, so the returned reference outlives
  // further calls.
  return files[n] = name;
}

void BM_Insert(benchmark::State& state) {
  const int64_t n = state.range(0);
  int round = 0;
  for (auto _ : state) {
    // Each round writes a new file, and none is removed before the folder is at exit.
    const std::string name =
        Folder() + "/insert" + std::to_string(n) + "_" + std::to_string(round++) + ".db";
    {
      TDataBase db(Files());
      db.Create(name, Schema());
      Fill(db, n);
    }
    // The last file written is registered, so the reading benchmarks for this size open it instead
    // of building their own.
    FilledFiles()[n] = name;
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_Find(benchmark::State& state) {
  const int64_t n = state.range(0);
  TDataBase db(Files());
  db.Open(Filled(n));
  std::mt19937_64 rng(2);
  TRefRec r;
  for (auto _ : state) {
    // Picks an existing row at random and rebuilds its full three-field key from Row.
    TRefRec want = Row(int64_t(rng() % uint64_t(n)));
    bool ok = db.Find("Reference", MakeKey({want.EntryId, want.QuestionId, want.Position}), r);
    benchmark::DoNotOptimize(ok);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_PrefixWalk(benchmark::State& state) {
  const int64_t n = state.range(0);
  TDataBase db(Files());
  db.Open(Filled(n));
  std::mt19937_64 rng(3);
  TRefRec r;
  int64_t rows = 0;
  for (auto _ : state) {
    // A fresh context for each walk, so FindNext continues only the walk begun by this FindFirst.
    std::shared_ptr<IFinderContext> ctx;
    // The key holds only an EntryId, drawn from 0 to n/100 - 1. Example: n = 10000 gives 100
    // groups, each walk yields about 100 rows, and rows/walk shows it.
    for (bool ok =
             db.FindFirst("Reference", MakeKey({int64_t(rng() % uint64_t(n / kGroup))}), r, ctx);
         ok; ok = db.FindNext("Reference", r, ctx))
      ++rows;
  }
  state.SetItemsProcessed(rows);
  state.counters["rows/walk"] = double(rows) / double(state.iterations());
}

void BM_Open(benchmark::State& state) {
  const std::string& name = Filled(state.range(0));
  for (auto _ : state) {
    TDataBase db(Files());
    db.Open(name);
    // RecordCount is read after Open so that the opened database is used within the timed loop.
    benchmark::DoNotOptimize(db.RecordCount("Reference"));
  }
  state.counters["MB"] = double(std::filesystem::file_size(name)) / 1e6;
}

}  // namespace

// Only one iteration per size, since each iteration fills a whole new file, up to a million rows.
BENCHMARK(BM_Insert)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_Find)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrefixWalk)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Open)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

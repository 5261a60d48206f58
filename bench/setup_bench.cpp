// Writing and installing a setup file of about 20 MB of mixed files, and the installer's
// inflate against plain zlib inflate of the same streams.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/files/MemoryFileSystem.h"
#include "core/files/NullStream.h"
#include "core/setup/Installer.h"
#include "core/setup/SetupReader.h"
#include "core/setup/SetupUtils.h"

namespace {

// Sources are stored under kApp and the setup is written to kSetup, both in one memory file
// system.
constexpr char kApp[] = "C:\\App\\";
constexpr char kSetup[] = "C:\\Dist\\setup.exe";

// Text-like, binary-like and incompressible sources, about 20 MB together.
struct TSource {
  std::string name;
  std::vector<uint8_t> data;
  bool compress;
};

// A linear congruential sequence picks one of eight words with bits 16 to 18. The output is
// deterministic and cut to exactly n bytes.
std::vector<uint8_t> Text(size_t n) {
  static const char* words[] = {"what ",  "is ",     "the ",      "agent ",
                                "brain ", "answer ", "question ", "\r\n"};
  std::vector<uint8_t> v;
  uint32_t x = 1;
  while (v.size() < n) {
    x = x * 1103515245u + 12345u;
    for (const char* c = words[(x >> 16) % 8]; *c; ++c) v.push_back(static_cast<uint8_t>(*c));
  }
  v.resize(n);
  return v;
}

// Keeps the top byte of each step of a different linear congruential generator, giving data that
// barely compresses.
std::vector<uint8_t> Random(size_t n, uint32_t seed) {
  std::vector<uint8_t> v(n);
  for (auto& b : v) {
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(seed >> 24);
  }
  return v;
}

// Code-like: short runs of random bytes between repeated blocks.
std::vector<uint8_t> Binary(size_t n) {
  // Each 128-byte period is 48 random bytes followed by the same 80-byte pattern 0, 3, 6 and so
  // on.
  std::vector<uint8_t> v, r = Random(n, 7);
  size_t i = 0;
  while (v.size() < n) {
    for (int k = 0; k < 48; ++k) v.push_back(r[i++ % r.size()]);
    for (int k = 0; k < 80; ++k) v.push_back(static_cast<uint8_t>(k * 3));
  }
  v.resize(n);
  return v;
}

std::vector<TSource> Sources() {
  // 1 MiB + 5 MiB + 256 KiB + 6 MiB + 2 MiB + 6 MiB + 4 KiB, about 20.3 MiB in all. Only
  // uninstall.exe is stored uncompressed.
  return {
      {"uninstall.exe", Binary(1 << 20), false}, {"agent.exe", Binary(5 << 20), true},
      {"bridge.ocx", Binary(256 << 10), true},   {"data\\merlin.acs", Random(6 << 20, 3), true},
      {"data\\agent.dic", Text(2 << 20), true},  {"data\\{A}.db", Text(6 << 20), true},
      {"data\\script.htm", Text(4 << 10), true},
  };
}

void PutSources(TMemoryFileSystem& fs, const std::vector<TSource>& srcs) {
  for (const auto& s : srcs) fs.PutFile(kApp + s.name, s.data);
}

void WriteSetup(TMemoryFileSystem& fs, const std::vector<TSource>& srcs) {
  TInstallBundle b(fs, kSetup, kApp);
  for (const auto& s : srcs) b.AddFile(s.name, s.name, s.compress);
  // Called once, after every AddFile.
  b.Finish();
}

// Sums the source bytes, not the setup's compressed size, so throughput is measured against
// uncompressed input.
int64_t TotalSize(const std::vector<TSource>& srcs) {
  int64_t n = 0;
  for (const auto& s : srcs) n += static_cast<int64_t>(s.data.size());
  return n;
}

class TBenchShell : public ISetupShell {
public:
  // Fixed answers with no system calls. The browse dialog returns an empty path.
  std::string SpecialFolderPath(int) override { return "C:\\Desktop"; }
  void SaveLink(const TShellLink&, const std::string&) override {}
  std::string BrowseForFolder(const std::string&, unsigned) override { return {}; }
  std::string ExpandEnvironment(const std::string& s) override { return s; }
  bool IsWindowsNT() override { return true; }
  std::string NowText() override { return "now"; }
};

class TNoProgress : public ISetupProgress {
public:
  void SetRange(int, int) override {}
  void SetPosition(int) override {}
  void Show() override {}
};

// Reinstalling replaces the brain each time.
class TYes : public ISetupConfirm {
public:
  // Says yes to every question.
  bool Confirm(const std::string&) override { return true; }
};

// One shared setup file for the reading benchmarks.
struct TPrepared {
  // The members are built in declaration order, so fs and srcs exist before the constructor body
  // fills them.
  TMemoryFileSystem fs;
  std::vector<TSource> srcs = Sources();
  TSetupDirectory dir;
  std::vector<uint8_t> file;
  TPrepared() {
    PutSources(fs, srcs);
    WriteSetup(fs, srcs);
    auto f = OpenToRead(fs, kSetup);
    dir = ReadSetupDirectory(*f);
    // A copy of the setup's bytes, which BM_PlainZlibInflate reads straight from memory.
    file = fs.FileBytes(kSetup);
  }
};

TPrepared& Prepared() {
  // Built on first use and shared by the three reading benchmarks, so the setup is written only
  // once for them.
  static TPrepared p;
  return p;
}

void BM_WriteSetup(benchmark::State& state) {
  TMemoryFileSystem fs;
  auto srcs = Sources();
  PutSources(fs, srcs);
  // Every iteration rewrites the same kSetup. setup_MB reports the size of the last file written.
  for (auto _ : state) WriteSetup(fs, srcs);
  state.SetBytesProcessed(state.iterations() * TotalSize(srcs));
  state.counters["setup_MB"] = static_cast<double>(fs.FileBytes(kSetup).size()) / 1e6;
}
BENCHMARK(BM_WriteSetup)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_InstallSetup(benchmark::State& state) {
  TPrepared& p = Prepared();
  TBenchShell shell;
  TNoProgress progress;
  TYes yes;
  TSetupPorts ports{&p.fs, nullptr, &shell, nullptr, &yes};
  for (auto _ : state) {
    // Every iteration installs into the same target within the memory file system, so later rounds
    // install over the earlier ones.
    TInstaller inst(ports, kSetup, "C:\\Target\\");
    inst.Install(progress);
  }
  state.SetBytesProcessed(state.iterations() * TotalSize(p.srcs));
}
BENCHMARK(BM_InstallSetup)->Unit(benchmark::kMillisecond);

// The compressed entries only, as the installer inflates them.
void BM_InstallerInflate(benchmark::State& state) {
  TPrepared& p = Prepared();
  auto in = OpenToRead(p.fs, kSetup);
  int64_t bytes = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < p.dir.Entries.size(); ++i) {
      const TFileData& e = p.dir.Entries[i];
      // Bit 0 marks a compressed entry. The others are skipped, as only inflating is compared.
      if (!(e.Compressed & 1)) continue;
      // The null stream discards the output, so the time is the inflate and copy alone. Size is
      // the number of bytes written.
      TFileCursor sink(std::make_unique<TNullStream>());
      // SetupEntryEnd gives the offset where entry i's bytes end, which bounds the read.
      CopySetupEntry(*in, e, SetupEntryEnd(p.dir, i), sink);
      bytes += sink.Size();
    }
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_InstallerInflate)->Unit(benchmark::kMillisecond);

// The same streams through zlib alone, straight from memory into one 64 KiB buffer.
void BM_PlainZlibInflate(benchmark::State& state) {
  TPrepared& p = Prepared();
  std::vector<uint8_t> out(65536);
  int64_t bytes = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < p.dir.Entries.size(); ++i) {
      const auto& e = p.dir.Entries[i];
      if (!(e.Compressed & 1)) continue;
      int64_t end = SetupEntryEnd(p.dir, i);
      z_stream z{};
      inflateInit(&z);
      z.next_in = p.file.data() + e.Offset;
      // The entry's compressed bytes run from its Offset to that end offset.
      z.avail_in = static_cast<uInt>(end - e.Offset);
      int rc;
      do {
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        rc = inflate(&z, Z_NO_FLUSH);
        benchmark::DoNotOptimize(out.data());
      } while (rc == Z_OK);
      // total_out counts everything inflated across all passes, matching the installer's sink
      // size.
      bytes += static_cast<int64_t>(z.total_out);
      inflateEnd(&z);
    }
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_PlainZlibInflate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

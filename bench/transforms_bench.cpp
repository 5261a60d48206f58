// The balloon's three transforms on large answers, ordinary and adversarial, at three
// sizes a tenfold apart, and UrlsToLinks from 4 to 64 MB: time per byte should stay flat.
#include <benchmark/benchmark.h>

#include <string>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "core/html/HtmlToRtf.h"
#include "core/html/Transforms.h"

namespace {

std::string Repeat(const std::string& unit, size_t size) {
  std::string s;
  while (s.size() < size) s += unit;
  s.resize(size);
  return s;
}

enum TKind { kProse, kWordRun, kManyWww, kManyAt, kOpenQuery };

std::string Answer(TKind kind, size_t size) {
  switch (kind) {
    case kProse:
      return Repeat(
          "See <b>www.example.com/help.htm</b> or http://host.x:81/a?b=c#d, "
          "mail me@example.org.\r\nThe next line follows.\r\n",
          size);
    case kWordRun:
      return "http://" + Repeat("w", size - 14) + " x@" + Repeat("y", 4);
    case kManyWww:
      return Repeat("www.", size);
    case kManyAt:
      return Repeat("a@", size);
    case kOpenQuery:
      return Repeat("www.x?" + std::string(50, 'q'), size);
  }
  return {};
}

template <typename F>
void Run(benchmark::State& state, F transform) {
  std::string text =
      Answer(static_cast<TKind>(state.range(0)), static_cast<size_t>(state.range(1)));
  for (auto _ : state) benchmark::DoNotOptimize(transform(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}

void BM_UrlsToLinks(benchmark::State& s) {
  Run(s, [](const std::string& t) { return UrlsToLinks(t, upHost); });
}
void BM_EmailsToLinks(benchmark::State& s) {
  Run(s, [](const std::string& t) { return EmailsToLinks(t); });
}
void BM_LineBreaksToHtml(benchmark::State& s) {
  Run(s, [](const std::string& t) { return LineBreaksToHtml(t); });
}
void BM_HtmlToRichText(benchmark::State& s) {
  Run(s, [](const std::string& t) { return HtmlToRichText(PrepareBalloonHtml(t)).Rtf.size(); });
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int kind = kProse; kind <= kOpenQuery; ++kind)
    for (int size : {40 << 10, 400 << 10, 4000 << 10}) b->Args({kind, size});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_UrlsToLinks)->Apply(Sizes);
BENCHMARK(BM_EmailsToLinks)->Apply(Sizes);
BENCHMARK(BM_LineBreaksToHtml)->Apply(Sizes);
BENCHMARK(BM_HtmlToRichText)->Apply(Sizes);

// Past the sizes above: 4 to 64 MB, doubling. glibc serves blocks below a moving
// threshold (up to 32 MB) from memory freed by the last iteration and larger ones as
// fresh pages, whose first touch costs a fault each; that alone would put a step at
// 32 MB. So the threshold is fixed: third argument 1, every large buffer is fresh, as in
// the program's one transform of a big answer; 0, every buffer is memory used before.
// Registered last, since the setting stays for the rest of the run.
void BM_UrlsToLinksLarge(benchmark::State& state) {
#ifdef __GLIBC__
  const bool fresh = state.range(2) != 0;
  mallopt(M_MMAP_THRESHOLD, fresh ? 1 << 20 : 1 << 30);
  mallopt(M_TRIM_THRESHOLD, fresh ? 1 << 20 : 1 << 30);
#endif
  BM_UrlsToLinks(state);
}
void LargeSizes(benchmark::internal::Benchmark* b) {
  for (int fresh : {1, 0})
    for (int kind = kProse; kind <= kOpenQuery; ++kind)
      for (int mb : {4, 8, 16, 32, 64}) b->Args({kind, mb << 20, fresh});
  b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_UrlsToLinksLarge)->Apply(LargeSizes);

}  // namespace

BENCHMARK_MAIN();

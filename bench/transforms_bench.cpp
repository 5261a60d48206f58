// The balloon's three transforms on large answers, ordinary and adversarial, at three
// sizes a tenfold apart: time per byte should stay flat as the answer grows.
#include <benchmark/benchmark.h>

#include <string>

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
      return Repeat("See <b>www.example.com/help.htm</b> or http://host.x:81/a?b=c#d, "
                    "mail me@example.org.\r\nThe next line follows.\r\n", size);
    case kWordRun: return "http://" + Repeat("w", size - 14) + " x@" + Repeat("y", 4);
    case kManyWww: return Repeat("www.", size);
    case kManyAt: return Repeat("a@", size);
    case kOpenQuery: return Repeat("www.x?" + std::string(50, 'q'), size);
  }
  return {};
}

template <typename F>
void Run(benchmark::State& state, F transform) {
  std::string text = Answer(static_cast<TKind>(state.range(0)), static_cast<size_t>(state.range(1)));
  for (auto _ : state) benchmark::DoNotOptimize(transform(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_UrlsToLinks(benchmark::State& s) { Run(s, [](const std::string& t) { return UrlsToLinks(t, upHost); }); }
void BM_EmailsToLinks(benchmark::State& s) { Run(s, [](const std::string& t) { return EmailsToLinks(t); }); }
void BM_LineBreaksToHtml(benchmark::State& s) { Run(s, [](const std::string& t) { return LineBreaksToHtml(t); }); }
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

}  // namespace

BENCHMARK_MAIN();

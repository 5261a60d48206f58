// Layout cost of the page printer and of the profile's engine-list text.
#include <benchmark/benchmark.h>

#include "core/print/PrintEngine.h"
#include "core/profile/ConfigCodec.h"

namespace {
// Fixed metrics; draws nothing.
class TNullPrinter : public IPrinter, public IPrinterCanvas {
public:
  void SetOrientation(TPrinterOrientation) override {}
  void SetTitle(const std::string&) override {}
  void BeginDoc() override {}
  void EndDoc() override {}
  // Counting pages gives the benchmark a result to keep, so the layout work is not dropped.
  void NewPage() override { ++pages; }
  // At 40 units per character, the page width equals 120 characters.
  int PageWidth() override { return 4800; }
  int PageHeight() override { return 6800; }
  IPrinterCanvas& Canvas() override { return *this; }
  void SetFont(const TPrintFont&) override {}
  void TextOut(int, int, const std::string&) override {}
  int TextWidth(const std::string& t) override { return 40 * static_cast<int>(t.size()); }
  int TextHeight(const std::string&) override { return 80; }
  void SetPen(uint32_t, int) override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  int pages = 0;
};

// Word i has 3 + i % 7 letters, cycling through 3 to 9. Sixty words make 354 letters and 59
// spaces, 413 characters, about 16,520 units, more than three page widths.
std::string Paragraph(size_t words) {
  std::string s;
  for (size_t i = 0; i < words; ++i) s += (i ? " " : "") + std::string(3 + i % 7, 'w');
  return s;
}
}  // namespace

// A report of N rows, each a one-line question and a 60-word answer.
static void BM_ReportLayout(benchmark::State& state) {
  std::string answer = Paragraph(60);
  for (auto _ : state) {
    // The engine is rebuilt each iteration, so both adding the content and laying it out are
    // timed.
    TPrintEngine engine;
    engine.AddHeaderLine("Agent Name: A -  Specialty: B");
    engine.AddDivider();
    for (int i = 0; i < state.range(0); ++i) {
      engine.AddText("QUESTION: ");
      engine.AddWrappedLines({"Question " + std::to_string(i)});
      engine.AddText("ANSWER: ");
      engine.AddWrappedLines({answer});
      engine.AddDivider();
    }
    TNullPrinter printer;
    engine.Print(printer);
    benchmark::DoNotOptimize(printer.pages);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReportLayout)->Arg(100)->Arg(1000);

// One word of N characters, cut into line-wide parts.
static void BM_LongWordBreak(benchmark::State& state) {
  // A single word with no spaces, 10,000 characters at least, is far wider than one line, so it
  // has to be cut.
  std::string word(static_cast<size_t>(state.range(0)), 'x');
  for (auto _ : state) {
    TPrintEngine engine;
    engine.AddWrappedLines({word});
    TNullPrinter printer;
    engine.Print(printer);
    benchmark::DoNotOptimize(printer.pages);
  }
  // Counts the word's characters, not anything printed.
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LongWordBreak)->Arg(10000)->Arg(100000);

static void BM_EngineListRoundTrip(benchmark::State& state) {
  std::vector<std::string> names, urls;
  for (int i = 0; i < state.range(0); ++i) {
    names.push_back("Engine " + std::to_string(i));
    urls.push_back("http://search" + std::to_string(i) + ".example/?q=%s&lang=en");
  }
  for (auto _ : state) {
    // Each round encodes the lists to the profile's text and decodes them back into fresh vectors.
    std::string text = EncodeWebSearchEngines(names, urls);
    std::vector<std::string> n, u;
    DecodeWebSearchEngines(text, n, u);
    benchmark::DoNotOptimize(n.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineListRoundTrip)->Arg(10)->Arg(1000);

BENCHMARK_MAIN();

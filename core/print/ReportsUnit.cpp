#include "core/print/ReportsUnit.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#ifdef _WIN32
#include <share.h>
#endif

#include "core/base/Utils.h"
#include "core/profile/AgentConfig.h"
#include "core/profile/LauncherConfig.h"
#include "core/store/SearchResult.h"

namespace {
const char kDivider[] = "----------------------------------------";

// The rows to report: [first, last).
void RowRange(const ISearchResult& results, int index, int& first, int& last) {
  if (index == -1) {
    first = 0;
    last = results.Count();
    return;
  }
  if (index < 0 || index >= results.Count())
    throw Exception("List index out of bounds (" + std::to_string(index) + ")");
  first = index;
  last = index + 1;
}

struct TFileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

std::unique_ptr<std::FILE, TFileCloser> CreateExclusive(const std::string& fileName) {
#ifdef _WIN32
  std::FILE* f = _fsopen(fileName.c_str(), "wb", _SH_DENYRW);
#else
  std::FILE* f = std::fopen(fileName.c_str(), "wb");
#endif
  if (!f)
    throw EFCreateError("Cannot create file \"" + fileName + "\". " + std::strerror(errno));
  return std::unique_ptr<std::FILE, TFileCloser>(f);
}
}  // namespace

std::vector<std::string> SplitReportLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0, i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

void WriteReportFile(const std::string& fileName, const ISearchResult& results, int index) {
  int first, last;
  RowRange(results, index, first, last);
  auto file = CreateExclusive(fileName);
  for (int i = first; i < last; ++i) {
    std::string block;
    if (i == first) block = std::string(kDivider) + "\r\n";
    block += "QUESTION: \r\n" + results.Question(i) + "\r\nANSWER: \r\n" + results.Answer(i) +
             "\r\n" + kDivider + "\r\n";
    // Each row reaches the file before the next is read: a failure keeps those before.
    if (std::fwrite(block.data(), 1, block.size(), file.get()) != block.size() ||
        std::fflush(file.get()) != 0)
      throw EWriteError("Stream write error");
  }
  if (std::fclose(file.release()) != 0) throw EWriteError("Stream write error");
}

void SaveReport(const ISearchResult& results, int index) {
  SaveReport(results, index, FileDialogs());
}

void SaveReport(const ISearchResult& results, int index, IFileDialogs& dialogs) {
  TSaveDialogRequest request;
  request.Title = "Save data to file";
  request.Filter = "Report files (*.txt)|*.txt";
  request.DefaultExt = ".txt";
  request.FileName = AppDir + "report.txt";
  request.Options = ofOverwritePrompt | ofCreatePrompt | ofNoReadOnlyReturn;
  if (!dialogs.ExecuteSave(request) || request.FileName.empty()) return;
  WriteReportFile(request.FileName, results, index);
}

void BuildPrintReport(TPrintEngine& engine, const ISearchResult& results, int index,
                      const std::string& agentName, const std::string& speciality) {
  int first, last;
  RowRange(results, index, first, last);
  TPrintFont& header = engine.FontOf(TPrintItemType::txHeader);
  header.Name = "Verdana";
  header.Size = 6;
  header.Italic = true;
  TPrintFont& text = engine.FontOf(TPrintItemType::txText);
  text.Name = "Verdana";
  text.Size = 8;
  text.Bold = true;
  TPrintFont& wrapped = engine.FontOf(TPrintItemType::txWrappedText);
  wrapped.Name = "Verdana";
  wrapped.Size = 8;
  engine.AddHeaderLine("Agent Name: " + agentName + " -  Specialty: " + speciality);
  engine.AddDivider();
  for (int i = first; i < last; ++i) {
    engine.AddText("QUESTION: ");
    engine.AddWrappedLines(SplitReportLines(results.Question(i)));
    engine.AddText("ANSWER: ");
    engine.AddWrappedLines(SplitReportLines(results.Answer(i)));
    engine.AddDivider();
  }
}

void PrintReport(const ISearchResult& results, int index) {
  std::shared_ptr<IPrinter> printer = CurrentPrinter();
  PrintReport(results, index, *printer);
}

void PrintReport(const ISearchResult& results, int index, IPrinter& printer) {
  // Without a loaded agent the header names nobody rather than failing.
  std::string name, speciality;
  if (auto profile = GetLauncherConfig()->GetAgentConfig()) {
    name = profile->Name();
    speciality = profile->Speciality();
  }
  TPrintEngine engine;
  BuildPrintReport(engine, results, index, name, speciality);
  engine.Print(printer);
}

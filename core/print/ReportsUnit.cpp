/*
 * Turns a search result's questions and answers into a report, either as a text file chosen
 * through a save dialog or as a printed document. RowRange resolves the index to a half-open row
 * range and raises before any file or engine is touched. WriteReportFile writes text blocks row by
 * row into a newly created file; BuildPrintReport sets three fonts and fills a TPrintEngine with a
 * header, dividers and wrapped lines from SplitReportLines, and PrintReport runs that engine on a
 * printer.
 */
#include "core/print/ReportsUnit.h"

#include <memory>

#include "core/base/Utils.h"
#include "core/profile/IAgentConfig.h"
#include "core/profile/ILauncherConfig.h"
#include "core/store/ISearchResult.h"

namespace {
const char kDivider[] = "----------------------------------------";

// The rows to report: [first, last).
void RowRange(const ISearchResult& results, int index, int& first, int& last) {
  // -1 selects all rows; an empty result gives first = last = 0, so a file is still created but
  // nothing is written or printed for rows.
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

}  // namespace

std::vector<std::string> SplitReportLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0, i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      // CR LF counts as one break: "a\r\nb" gives "a", "b", while "a\r\rb" gives "a", "", "b".
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  // Text after the last break is its own line; empty text gives no lines at all.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

void WriteReportFile(IFileSystem& fs, const std::string& fileName, const ISearchResult& results,
                     int index) {
  int first, last;
  RowRange(results, index, first, last);
  // Created exclusively: nobody else writes the report meanwhile.
  auto file = CreateNewFile(fs, fileName);
  int64_t at = 0;
  for (int i = first; i < last; ++i) {
    std::string block;
    // Only the first block starts with a divider; each block ends with one, so a single divider
    // separates rows.
    if (i == first) block = std::string(kDivider) + "\r\n";
    block += "QUESTION: \r\n" + results.Question(i) + "\r\nANSWER: \r\n" + results.Answer(i) +
             "\r\n" + kDivider + "\r\n";
    // Each row reaches the file before the next is read: a failure keeps those before.
    file->WriteAt(at, block.data(), block.size());
    // Blocks are written at increasing offsets, so the file ends up as the blocks joined in row
    // order.
    at += static_cast<int64_t>(block.size());
  }
}

void SaveReport(const ISearchResult& results, int index, const TPrintPorts& ports) {
  TSaveDialogRequest request;
  request.Title = "Save data to file";
  request.Filter = "Report files (*.txt)|*.txt";
  request.DefaultExt = ".txt";
  request.FileName = ports.AppDir + "report.txt";
  request.Options = ofOverwritePrompt | ofCreatePrompt | ofNoReadOnlyReturn;
  // Without dialogs in the ports the no-dialog provider is used, which raises instead of returning
  // false.
  const std::shared_ptr<IFileDialogs> dialogs = ports.Dialogs ? ports.Dialogs : NewNoFileDialogs();
  if (!dialogs->ExecuteSave(request) || request.FileName.empty()) return;
  // A default file system is created only when the ports hold none.
  WriteReportFile(ports.Files ? *ports.Files : *NewDefaultFileSystem(), request.FileName, results,
                  index);
}

void BuildPrintReport(TPrintEngine& engine, const ISearchResult& results, int index,
                      const std::string& agentName, const std::string& speciality) {
  int first, last;
  RowRange(results, index, first, last);
  // FontOf returns references into the engine, so these edits change the fonts Run later measures
  // and selects.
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
  // Becomes HeaderLines[0], which BuildTitle turns into the title shown at the top of every page.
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

void PrintReport(const ISearchResult& results, int index, const TPrintPorts& ports) {
  const std::shared_ptr<IPrinter> printer = ports.Printer ? ports.Printer : NewNoPrinter();
  PrintReport(results, index, *printer);
}

void PrintReport(const ISearchResult& results, int index, IPrinter& printer) {
  // Without a loaded agent the header names nobody rather than failing.
  std::string name, speciality;
  if (auto profile = GetLauncherConfig()->GetAgentConfig()) {
    name = profile->Name();
    speciality = profile->Speciality();
  }
  // The engine lives only for this call; its destructor clears the header lists and items.
  TPrintEngine engine;
  BuildPrintReport(engine, results, index, name, speciality);
  engine.Print(printer);
}

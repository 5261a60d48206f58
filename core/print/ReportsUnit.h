#ifndef BRIVOLAN_CORE_PRINT_REPORTSUNIT_H_
#define BRIVOLAN_CORE_PRINT_REPORTSUNIT_H_

#include <string>
#include <string_view>
#include <vector>

#include "core/base/Exception.h"
#include "core/files/IFileSystem.h"  // EFCreateError, EWriteError
#include "core/print/IFileDialogs.h"
#include "core/print/PrintEngine.h"
#include "core/print/PrintPorts.h"

class ISearchResult;

// The class library's stream errors.

// Questions with their answers as a report. Index -1 reports every row, any other
// index that row alone; an index the list does not hold raises before anything is
// touched. Nothing is caught: failures reach the caller with their messages.

// Asks for a file name (the ports' dialogs, starting at AppDir + "report.txt") and
// writes the report text file through the ports' file system; a cancelled dialog or an
// empty name touches nothing.
void SaveReport(const ISearchResult& results, int index, const TPrintPorts& ports);

// Prints at once, without a printer dialog, headed by the current profile's name and
// specialty (GetLauncherConfig), on the ports' printer or the one given.
void PrintReport(const ISearchResult& results, int index, const TPrintPorts& ports);
void PrintReport(const ISearchResult& results, int index, IPrinter& printer);

// The parts of the two above, for whoever needs them without a dialog or a profile.
// The report text: a divider of 40 "-", then five CR LF lines per row.
void WriteReportFile(IFileSystem& fs, const std::string& fileName, const ISearchResult& results,
                     int index);
// Fonts, header line, divider and the rows' items, ready to print.
void BuildPrintReport(TPrintEngine& engine, const ISearchResult& results, int index,
                      const std::string& agentName, const std::string& speciality);
// Lines of a text: CR LF, a lone CR and a lone LF each end one; a final break adds none.
std::vector<std::string> SplitReportLines(std::string_view text);

#endif  // BRIVOLAN_CORE_PRINT_REPORTSUNIT_H_

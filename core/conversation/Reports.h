#ifndef BRIVOLAN_CORE_CONVERSATION_REPORTS_H_
#define BRIVOLAN_CORE_CONVERSATION_REPORTS_H_

#include <cstdint>
#include <memory>

class ISearchResult;

// The question-and-answer report of rows of a search result (index -1: every row) on
// the printer, or into a report text file the user chooses.
void PrintReport(const std::shared_ptr<ISearchResult>& result, int32_t index);
void SaveReport(const std::shared_ptr<ISearchResult>& result, int32_t index);

#endif  // BRIVOLAN_CORE_CONVERSATION_REPORTS_H_

#ifndef BRIVOLAN_CORE_NLP_VERBLIST_H_
#define BRIVOLAN_CORE_NLP_VERBLIST_H_

#include <string>
#include <string_view>
#include <vector>

// One base form and its inflected forms, as the verb list source holds them.
struct TVerbEntry {
  std::string Base;
  std::vector<std::string> Forms;
};

// Parses the verb list source: one "base: form, form" per line; blank lines and lines
// starting with "#" are skipped. Words are trimmed and kept as spelled. Raises
// Exception naming the line for a line without a colon or with an empty word.
std::vector<TVerbEntry> ParseVerbList(std::string_view text);

#endif  // BRIVOLAN_CORE_NLP_VERBLIST_H_

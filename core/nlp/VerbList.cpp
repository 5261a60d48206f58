/*
 * Parses a verb list, one "base: form, form" entry per line, into the entries WriteDictionary
 * takes. Lines that are blank or start with '#' after trimming are skipped.
 */
#include "core/nlp/VerbList.h"

#include "core/base/Exception.h"
#include "core/base/Utils.h"

std::vector<TVerbEntry> ParseVerbList(std::string_view text) {
  std::vector<TVerbEntry> entries;
  int lineNo = 0;
  size_t pos = 0;
  // The <= lets a text without a final newline end on its last line; pos then passes size() and
  // the loop stops.
  while (pos <= text.size()) {
    size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::string line = Trim(text.substr(pos, eol - pos));
    pos = eol + 1;
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    auto bad = [&] {
      return Exception("Bad verb list line " + std::to_string(lineNo) + ": " + line);
    };
    size_t colon = line.find(':');
    if (colon == std::string::npos) throw bad();
    TVerbEntry e;
    e.Base = Trim(line.substr(0, colon));
    if (e.Base.empty()) throw bad();
    std::string_view rest = std::string_view(line).substr(colon + 1);
    size_t p = 0;
    while (p <= rest.size()) {
      size_t comma = rest.find(',', p);
      if (comma == std::string_view::npos) comma = rest.size();
      std::string form = Trim(rest.substr(p, comma - p));
      // An empty form, as in "go:" or "go: went,,gone", throws with the line number.
      if (form.empty()) throw bad();
      e.Forms.push_back(form);
      p = comma + 1;
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

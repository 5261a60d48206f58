#include "core/nlp/EntryFilters.h"

#include <string_view>
#include <unordered_set>

#include "core/base/CodePage.h"
#include "core/base/Exception.h"
#include "core/nlp/Dictionary.h"
#include "core/nlp/StringTokenizer.h"

namespace {
inline bool Ends(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
}  // namespace

TWordList TTokenExtractor::Process(const TWordList& input, bool& cont) {
  if (input.empty()) throw Exception("StringTokenizer -*- empty string");
  TWordList out;
  for (const auto& text : input) SplitTokens(AnsiLowerCase(text), out);
  return out;
}

TWordList TPrepositionCleaner::Process(const TWordList& input, bool& cont) {
  static const std::unordered_set<std::string_view> kStopWords = {
      "a", "an", "is", "of", "the", "to", "-", "at", "on", "are", "do", "be", "as"};
  TWordList out;
  out.reserve(input.size());
  for (const auto& w : input)
    if (!kStopWords.count(w)) out.push_back(w);
  return out;
}

std::string TDeprular::Singular(const std::string& w) {
  struct Irregular {
    const char* plural;
    const char* singular;
  };
  static const Irregular kIrregular[] = {{"men", "man"},     {"geese", "goose"},
                                         {"women", "woman"}, {"mice", "mouse"},
                                         {"teeth", "tooth"}, {"children", "child"},
                                         {"feet", "foot"}};
  for (const auto& i : kIrregular)
    if (w == i.plural) return i.singular;
  if (Ends(w, "ies")) return w.substr(0, w.size() - 3) + "y";
  if (Ends(w, "ves")) return w.substr(0, w.size() - 3) + "f";
  if (Ends(w, "ses") || Ends(w, "zes") || Ends(w, "xes") || Ends(w, "ches") || Ends(w, "shes"))
    return w.substr(0, w.size() - 2);
  if (Ends(w, "ss")) return w;
  if (Ends(w, "s")) return w.substr(0, w.size() - 1);
  return w;
}

TWordList TDeprular::Process(const TWordList& input, bool& cont) {
  TWordList out;
  out.reserve(input.size());
  for (const auto& w : input) out.push_back(Singular(w));
  return out;
}

TWordList TVerbNormalizer::Process(const TWordList& input, bool& cont) {
  TWordList out;
  out.reserve(input.size());
  for (const auto& w : input) {
    std::string normal;
    if (source_()->NormalizeVerb(w, normal))
      out.push_back(std::move(normal));
    else
      out.push_back(w);
  }
  return out;
}

TWordList TSimlifier::Process(const TWordList& input, bool& cont) {
  TWordList out;
  out.reserve(input.size());
  for (const auto& w : input) {
    if (Ends(w, "'s"))
      out.push_back(w.substr(0, w.size() - 2));
    else if (Ends(w, "ing"))
      out.push_back(w.substr(0, w.size() - 3));
    else
      out.push_back(w);
  }
  cont = true;
  return out;
}

TWordList TDuplicateRemover::Process(const TWordList& input, bool& cont) {
  TWordList out;
  out.reserve(input.size());
  std::unordered_set<std::string_view> seen;
  for (const auto& w : input)
    if (seen.insert(w).second) out.push_back(w);
  return out;
}

void AddStandardFilters(IEntryFilterQueue& queue, TVerbNormalizer::TDictionarySource source) {
  queue.Add(std::make_shared<TTokenExtractor>())
      .Add(std::make_shared<TPrepositionCleaner>())
      .Add(std::make_shared<TDeprular>())
      .Add(std::make_shared<TVerbNormalizer>(std::move(source)))
      .Add(std::make_shared<TSimlifier>())
      .Add(std::make_shared<TDuplicateRemover>());
}

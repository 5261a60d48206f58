/*
 * Implements the six normalisation stages, each reworking the word list in place through Apply,
 * while TWordStage::Process wraps Apply for callers that want a fresh list. Tokens are lower-cased
 * and split, stop words dropped, plurals made singular, verbs mapped to base forms, suffixes
 * trimmed and duplicates removed.
 */
#include "core/nlp/EntryFilters.h"

#include <algorithm>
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

TWordList TWordStage::Process(const TWordList& input, bool& cont) {
  TWordList words = input;
  Apply(words, cont);
  return words;
}

void TTokenExtractor::Apply(TWordList& words, bool& cont) {
  // An empty list throws, not an empty string: a list holding one empty text gives no tokens and
  // no error.
  if (words.empty()) throw Exception("StringTokenizer -*- empty string");
  TWordList out;
  out.reserve(16);  // a question's tokens, mostly
  for (const auto& text : words) SplitTokens(AnsiLowerCase(text), out);
  words.swap(out);
}

namespace {
// a an is of the to - at on are do be as, by length: every word of every question is
// tested.
bool IsStopWord(std::string_view w) {
  static constexpr std::string_view kTwo[] = {"an", "is", "of", "to", "at", "on", "do", "be", "as"};
  switch (w.size()) {
    case 1:
      return w[0] == 'a' || w[0] == '-';
    case 2:
      for (std::string_view s : kTwo)
        if (w[0] == s[0] && w[1] == s[1]) return true;
      return false;
    case 3:
      return w == "the" || w == "are";
    default:
      return false;
  }
}
}  // namespace

void TPrepositionCleaner::Apply(TWordList& words, bool& cont) {
  words.erase(std::remove_if(words.begin(), words.end(),
                             [](const std::string& w) { return IsStopWord(w); }),
              words.end());
}

void TDeprular::MakeSingular(std::string& w) {
  struct Irregular {
    std::string_view plural;
    std::string_view singular;
  };
  static constexpr Irregular kIrregular[] = {
      {"men", "man"},     {"geese", "goose"},    {"women", "woman"}, {"mice", "mouse"},
      {"teeth", "tooth"}, {"children", "child"}, {"feet", "foot"}};
  // Irregular plurals are matched whole, before any suffix rule.
  for (const auto& i : kIrregular)
    if (w == i.plural) {
      w = i.singular;
      return;
    }
  const size_t n = w.size();
  // The first matching suffix wins: "cities" becomes "city", "wolves" "wolf", "boxes" "box",
  // "glasses" "glass", "cats" "cat", and "glass" stays as it is.
  if (Ends(w, "ies")) {
    w.resize(n - 3);
    w += 'y';
  } else if (Ends(w, "ves")) {
    w.resize(n - 3);
    w += 'f';
  } else if (Ends(w, "ses") || Ends(w, "zes") || Ends(w, "xes") || Ends(w, "ches") ||
             Ends(w, "shes")) {
    w.resize(n - 2);
  } else if (Ends(w, "ss")) {
  } else if (Ends(w, "s")) {
    w.resize(n - 1);
  }
}

std::string TDeprular::Singular(const std::string& word) {
  std::string w = word;
  MakeSingular(w);
  return w;
}

void TDeprular::Apply(TWordList& words, bool& cont) {
  for (auto& w : words) MakeSingular(w);
}

void TVerbNormalizer::Apply(TWordList& words, bool& cont) {
  std::string normal;
  // On a match, swap moves the base form into the word and leaves the old word in normal, which
  // the next match overwrites.
  for (auto& w : words)
    if (source_()->NormalizeVerb(w, normal)) w.swap(normal);
}

void TSimlifier::Apply(TWordList& words, bool& cont) {
  for (auto& w : words) {
    // Only one suffix goes per word: "singing's" loses "'s" and keeps "singing".
    if (Ends(w, "'s"))
      w.resize(w.size() - 2);
    else if (Ends(w, "ing"))
      w.resize(w.size() - 3);
  }
  cont = true;
}

void TDuplicateRemover::Apply(TWordList& words, bool& cont) {
  // A question's few words are compared with those kept; a long text gets a set.
  constexpr size_t kScanned = 32;
  // Above 32 words the set makes the pass linear. Its views point into words, which stays
  // unchanged until the swap.
  if (words.size() > kScanned) {
    TWordList out;
    out.reserve(words.size());
    std::unordered_set<std::string_view> seen;
    for (const auto& w : words)
      if (seen.insert(w).second) out.push_back(w);
    words.swap(out);
    return;
  }
  // Each word is compared with the kept prefix and moved down over the gaps:
  // ["cat","dog","cat","eat"] keeps 3 words, and "eat" moves from index 3 to 2.
  size_t kept = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    if (std::find(words.begin(), words.begin() + std::ptrdiff_t(kept), words[i]) !=
        words.begin() + std::ptrdiff_t(kept))
      continue;
    if (kept != i) words[kept] = std::move(words[i]);
    ++kept;
  }
  words.resize(kept);
}

// Because of this order, singular forms reach the verb dictionary rather than plurals, and
// duplicates are judged after every other change.
void AddStandardFilters(IEntryFilterQueue& queue, TVerbNormalizer::TDictionarySource source) {
  queue.Add(std::make_shared<TTokenExtractor>())
      .Add(std::make_shared<TPrepositionCleaner>())
      .Add(std::make_shared<TDeprular>())
      .Add(std::make_shared<TVerbNormalizer>(std::move(source)))
      .Add(std::make_shared<TSimlifier>())
      .Add(std::make_shared<TDuplicateRemover>());
}

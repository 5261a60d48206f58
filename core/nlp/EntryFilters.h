#ifndef BRIVOLAN_CORE_NLP_ENTRYFILTERS_H_
#define BRIVOLAN_CORE_NLP_ENTRYFILTERS_H_

#include <functional>
#include <memory>

#include "core/nlp/EntryFilter.h"

class IDictionary;

// The six stages of question normalisation, in queue order. None keeps state.

// Lower-cases each text by the code page and splits it into tokens. An empty input is
// a programming error (Exception "StringTokenizer -*- empty string").
class TTokenExtractor : public IEntryFilter {
public:
  TWordList Process(const TWordList& input, bool& cont) override;
};

// Drops the stop words: a an is of the to - at on are do be as.
class TPrepositionCleaner : public IEntryFilter {
public:
  TWordList Process(const TWordList& input, bool& cont) override;
};

// Plural to singular, word by word.
class TDeprular : public IEntryFilter {
public:
  TWordList Process(const TWordList& input, bool& cont) override;
  static std::string Singular(const std::string& word);
};

// Irregular verb forms to their base form through the verb dictionary, fetched for
// every word (the factory hands out one cached object). By default the dictionary is
// the store factory's; tests hand in their own.
class TVerbNormalizer : public IEntryFilter {
public:
  using TDictionarySource = std::function<std::shared_ptr<IDictionary>()>;
  TVerbNormalizer();
  explicit TVerbNormalizer(TDictionarySource source) : source_(std::move(source)) {}
  TWordList Process(const TWordList& input, bool& cont) override;

private:
  TDictionarySource source_;
};

// Removes a trailing "'s", else a trailing "ing". Sets cont.
class TSimlifier : public IEntryFilter {
public:
  TWordList Process(const TWordList& input, bool& cont) override;
};

// Keeps the first occurrence of each word, in order.
class TDuplicateRemover : public IEntryFilter {
public:
  TWordList Process(const TWordList& input, bool& cont) override;
};

// Adds the six stages to queue in order (the verb stage with the given source, or the
// store factory's dictionary when none is given).
void AddStandardFilters(IEntryFilterQueue& queue,
                        TVerbNormalizer::TDictionarySource source = nullptr);

#endif  // BRIVOLAN_CORE_NLP_ENTRYFILTERS_H_

#ifndef BRIVOLAN_CORE_NLP_ENTRYFILTERS_H_
#define BRIVOLAN_CORE_NLP_ENTRYFILTERS_H_

#include <functional>
#include <memory>

#include "core/nlp/EntryFilterQueue.h"

class IDictionary;

// The six stages of question normalisation, in queue order. None keeps state.

// A stage that can also rework the queue's list itself: every question runs through
// every stage, and a new list per stage would copy each word six times. Process gives
// the same words as a new list.
class TWordStage : public IEntryFilter {
public:
  TWordList Process(const TWordList& input, bool& cont) final;
  virtual void Apply(TWordList& words, bool& cont) = 0;
};

// Lower-cases each text by the code page and splits it into tokens. An empty input is
// a programming error (Exception "StringTokenizer -*- empty string").
class TTokenExtractor : public TWordStage {
public:
  void Apply(TWordList& words, bool& cont) override;
};

// Drops the stop words: a an is of the to - at on are do be as.
class TPrepositionCleaner : public TWordStage {
public:
  void Apply(TWordList& words, bool& cont) override;
};

// Plural to singular, word by word.
class TDeprular : public TWordStage {
public:
  void Apply(TWordList& words, bool& cont) override;
  static std::string Singular(const std::string& word);
  static void MakeSingular(std::string& word);
};

// Irregular verb forms to their base form through the verb dictionary, fetched from
// source for every word (the store factory hands out one cached object).
class TVerbNormalizer : public TWordStage {
public:
  using TDictionarySource = ::TDictionarySource;
  explicit TVerbNormalizer(TDictionarySource source) : source_(std::move(source)) {}
  void Apply(TWordList& words, bool& cont) override;

private:
  TDictionarySource source_;
};

// Removes a trailing "'s", else a trailing "ing". Sets cont.
class TSimlifier : public TWordStage {
public:
  void Apply(TWordList& words, bool& cont) override;
};

// Keeps the first occurrence of each word, in order.
class TDuplicateRemover : public TWordStage {
public:
  void Apply(TWordList& words, bool& cont) override;
};

// Adds the six stages to queue in order, the verb stage reading source's dictionary.
void AddStandardFilters(IEntryFilterQueue& queue, TDictionarySource source);

#endif  // BRIVOLAN_CORE_NLP_ENTRYFILTERS_H_

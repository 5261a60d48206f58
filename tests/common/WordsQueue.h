#ifndef BRIVOLAN_TESTS_COMMON_WORDSQUEUE_H_
#define BRIVOLAN_TESTS_COMMON_WORDSQUEUE_H_

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "core/nlp/IEntryFilterQueue.h"

// A normalisation whose words are the blank-separated parts of a question, each once:
// a store's tests that are about its rows, not about language, need no dictionary.
class TWordsQueue : public IEntryFilterQueue {
public:
  IEntryFilterQueue& Add(std::shared_ptr<IEntryFilter>) override { return *this; }
  TWordList Process(std::string_view text) override {
    TWordList words;
    for (size_t i = 0; i < text.size();) {
      size_t j = text.find(' ', i);
      if (j == std::string_view::npos) j = text.size();
      if (j > i && std::find(words.begin(), words.end(), text.substr(i, j - i)) == words.end())
        words.emplace_back(text.substr(i, j - i));
      i = j + 1;
    }
    return words;
  }
};

#endif  // BRIVOLAN_TESTS_COMMON_WORDSQUEUE_H_

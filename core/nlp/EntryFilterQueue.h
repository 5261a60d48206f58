#ifndef BRIVOLAN_CORE_NLP_ENTRYFILTERQUEUE_H_
#define BRIVOLAN_CORE_NLP_ENTRYFILTERQUEUE_H_

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Guid.h"
#include "core/nlp/IEntryFilterQueue.h"

class TWordStage;

class TEntryFilterQueue : public IEntryFilterQueue {
public:
  TEntryFilterQueue() = default;
  TEntryFilterQueue(const TEntryFilterQueue&) = delete;
  TEntryFilterQueue& operator=(const TEntryFilterQueue&) = delete;

  IEntryFilterQueue& Add(std::shared_ptr<IEntryFilter> filter) override;
  TWordList Process(std::string_view text) override;
  size_t StageCount() const { return filters_.size(); }

private:
  struct TStage {
    std::shared_ptr<IEntryFilter> filter;
    TWordStage* inPlace;  // the same object when it can rework the list itself
  };
  std::vector<TStage> filters_;
};

// A new queue of the six stages in order, the verb stage reading source's dictionary.
std::shared_ptr<IEntryFilterQueue> NewStandardQueue(TDictionarySource source);

#endif  // BRIVOLAN_CORE_NLP_ENTRYFILTERQUEUE_H_

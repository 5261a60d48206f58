/*
 * Keeps the ordered normalisation stages and the process-wide queue that GetEntryFilterQueue and
 * SetEntryFilterQueue share. Stages derived from TWordStage are noted at Add and later rework the
 * list in place.
 */
#include "core/nlp/EntryFilterQueue.h"

#include <utility>

#include "core/nlp/EntryFilters.h"

IEntryFilterQueue& TEntryFilterQueue::Add(std::shared_ptr<IEntryFilter> filter) {
  auto* inPlace = dynamic_cast<TWordStage*>(filter.get());
  filters_.push_back({std::move(filter), inPlace});
  return *this;
}

TWordList TEntryFilterQueue::Process(std::string_view text) {
  TWordList words{std::string(text)};
  bool cont = true;
  for (const auto& stage : filters_) {
    // Working in place saves the copy that Process would make of every word. A stage that clears
    // cont stops the queue after itself.
    if (stage.inPlace)
      stage.inPlace->Apply(words, cont);
    else
      words = stage.filter->Process(words, cont);
    if (!cont) break;
  }
  return words;
}

namespace {
std::shared_ptr<IEntryFilterQueue>& Queue() {
  static std::shared_ptr<IEntryFilterQueue> queue = std::make_shared<TEntryFilterQueue>();
  return queue;
}
}  // namespace

std::shared_ptr<IEntryFilterQueue> GetEntryFilterQueue() { return Queue(); }

std::shared_ptr<IEntryFilterQueue> SetEntryFilterQueue(std::shared_ptr<IEntryFilterQueue> queue) {
  // std::exchange stores the new queue and hands back the old one, so a caller can put it back
  // later.
  return std::exchange(Queue(), queue ? std::move(queue) : std::make_shared<TEntryFilterQueue>());
}

std::shared_ptr<IEntryFilterQueue> NewStandardQueue(TDictionarySource source) {
  auto queue = std::make_shared<TEntryFilterQueue>();
  AddStandardFilters(*queue, std::move(source));
  return queue;
}

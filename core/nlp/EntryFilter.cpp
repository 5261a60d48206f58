/*
 * Runs a question through a process-wide queue of stages, each stage's list replacing the last
 * until one clears cont. InitEntryFilterQueue adds the standard stages only while the shared queue
 * is empty, so repeated calls add nothing.
 */
#include "core/nlp/EntryFilter.h"

#include "core/nlp/EntryFilters.h"

IEntryFilterQueue& TEntryFilterQueue::Add(std::shared_ptr<IEntryFilter> filter) {
  filters_.push_back(std::move(filter));
  return *this;
}

TWordList TEntryFilterQueue::Process(std::string_view text) {
  TWordList words{std::string(text)};
  bool cont = true;
  for (const auto& filter : filters_) {
    words = filter->Process(words, cont);
    if (!cont) break;
  }
  return words;
}

namespace {
std::shared_ptr<TEntryFilterQueue>& Queue() {
  static std::shared_ptr<TEntryFilterQueue> queue = std::make_shared<TEntryFilterQueue>();
  return queue;
}
}  // namespace

std::shared_ptr<IEntryFilterQueue> GetEntryFilterQueue() { return Queue(); }

void InitEntryFilterQueue() {
  if (Queue()->StageCount() == 0) AddStandardFilters(*Queue());
}

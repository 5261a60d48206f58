#ifndef BRIVOLAN_CORE_NLP_IENTRYFILTERQUEUE_H_
#define BRIVOLAN_CORE_NLP_IENTRYFILTERQUEUE_H_

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Guid.h"

class IDictionary;

// The currency of every normalisation stage.
using TWordList = std::vector<std::string>;

// Where the verb stage gets the verb dictionary, at every use. The programs' roots
// hand in the store factory's; tests their own.
using TDictionarySource = std::function<std::shared_ptr<IDictionary>()>;

// One normalisation stage. It returns a new list and leaves its input untouched; it
// may clear cont to stop the queue after it.
class IEntryFilter {
public:
  static constexpr TGUID IID = MakeGUID("{663B6543-D88C-47CA-9F7B-C05486FFB3FD}");
  virtual ~IEntryFilter() = default;
  virtual TWordList Process(const TWordList& input, bool& cont) = 0;
};

// An ordered list of stages a question runs through before it is stored or looked up.
class IEntryFilterQueue {
public:
  static constexpr TGUID IID = MakeGUID("{D5E7BAE4-7DF3-4A6F-89FA-F527D2581A74}");
  virtual ~IEntryFilterQueue() = default;
  // Appends a stage; returns the queue so that additions chain.
  virtual IEntryFilterQueue& Add(std::shared_ptr<IEntryFilter> filter) = 0;
  // The text as a one-element list, run through every stage in order.
  virtual TWordList Process(std::string_view text) = 0;
};

// The process-wide queue: the one the program's root installed (the six stages), else
// an empty one.
std::shared_ptr<IEntryFilterQueue> GetEntryFilterQueue();
// Installs a queue (null: an empty one); returns the previous one.
std::shared_ptr<IEntryFilterQueue> SetEntryFilterQueue(std::shared_ptr<IEntryFilterQueue> queue);

#endif  // BRIVOLAN_CORE_NLP_IENTRYFILTERQUEUE_H_

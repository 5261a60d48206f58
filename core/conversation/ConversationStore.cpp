#include "core/conversation/ConversationStore.h"

#include <utility>

#include "core/base/Exception.h"
#include "core/store/DataStore.h"

namespace {
TConversationStoreSource& Source() {
  static TConversationStoreSource source;
  return source;
}
}  // namespace

std::shared_ptr<IDataStore> ConversationStore() {
  // The store factory takes over once the brain store is in the program.
  std::shared_ptr<IDataStore> store = Source() ? Source()() : nullptr;
  if (!store) throw Exception("No brain is open");
  return store;
}

void SetConversationStoreSource(TConversationStoreSource source) { Source() = std::move(source); }

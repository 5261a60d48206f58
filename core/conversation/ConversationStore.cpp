/*
 * Supplies the conversation's brain from a replaceable source, falling back to the store factory's
 * current store; a null store raises.
 */
#include "core/conversation/ConversationStore.h"

#include <utility>

#include "core/base/Exception.h"
#include "core/store/IDataStoreFactory.h"

namespace {
TConversationStoreSource& Source() {
  static TConversationStoreSource source;
  return source;
}
}  // namespace

std::shared_ptr<IDataStore> ConversationStore() {
  std::shared_ptr<IDataStore> store =
      Source() ? Source()() : GetDataStoreFactory()->GetCurrentStore();
  if (!store) throw Exception("No brain is open");
  return store;
}

// Returns the old source so it can be restored.
TConversationStoreSource SetConversationStoreSource(TConversationStoreSource source) {
  return std::exchange(Source(), std::move(source));
}

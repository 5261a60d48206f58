#include "core/conversation/ConversationStore.h"

#include <utility>

#include "core/base/Exception.h"
#include "core/store/DataStoreFactory.h"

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

void SetConversationStoreSource(TConversationStoreSource source) { Source() = std::move(source); }

#ifndef BRIVOLAN_CORE_CONVERSATION_CONVERSATIONSTORE_H_
#define BRIVOLAN_CORE_CONVERSATION_CONVERSATIONSTORE_H_

#include <functional>
#include <memory>

class IDataStore;

// The brain the conversation works on, asked afresh for every use: the current store
// of the process-wide store factory. Tests may put another source in its place.
std::shared_ptr<IDataStore> ConversationStore();
using TConversationStoreSource = std::function<std::shared_ptr<IDataStore>()>;
// An empty source restores the store factory.
TConversationStoreSource SetConversationStoreSource(TConversationStoreSource source);

#endif  // BRIVOLAN_CORE_CONVERSATION_CONVERSATIONSTORE_H_

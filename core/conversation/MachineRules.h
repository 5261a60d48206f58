#ifndef BRIVOLAN_CORE_CONVERSATION_MACHINERULES_H_
#define BRIVOLAN_CORE_CONVERSATION_MACHINERULES_H_

#include <functional>
#include <memory>

#include "core/base/Exception.h"
#include "core/base/Guid.h"
#include "core/conversation/ConversationPorts.h"
#include "core/conversation/IMachineRules.h"
#include "core/conversation/IState.h"
#include "core/conversation/IStateContext.h"
#include "core/conversation/StateClass.h"

// Makes a new state of a class; the real one knows every state class.
using TStateFactory =
    std::function<std::shared_ptr<IState>(TStateClass, const std::shared_ptr<IStateContext>&)>;

// The one factory of the conversation's states (defined with the states); each state
// gets ports.
std::shared_ptr<IState> CreateConversationState(TStateClass cls,
                                                const std::shared_ptr<IStateContext>& context,
                                                std::shared_ptr<const TConversationPorts> ports);

// The complete transition table. Holds no data but its factory.
class TMachineRules : public IMachineRules {
public:
  // The real states, each made with ports.
  explicit TMachineRules(TConversationPorts ports);
  // For tests of the table alone: states come from factory.
  explicit TMachineRules(TStateFactory factory);

  std::shared_ptr<IState> Transition(const std::shared_ptr<IState>& state, TStateEvent event,
                                     const std::shared_ptr<IStateContext>& context) override;

  // The class the table gives for (current class, event, N rows); false for an event
  // the class's rows lack. The error dialog has no rows at all.
  static bool Lookup(TStateClass current, TStateEvent event, int rows, TStateClass& next);
  static bool InTable(TStateClass cls);

private:
  TStateFactory factory_;
};

#endif  // BRIVOLAN_CORE_CONVERSATION_MACHINERULES_H_

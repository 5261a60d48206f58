#ifndef BRIVOLAN_CORE_CONVERSATION_MACHINERULES_H_
#define BRIVOLAN_CORE_CONVERSATION_MACHINERULES_H_

#include <functional>
#include <memory>

#include "core/base/Exception.h"
#include "core/base/Guid.h"
#include "core/conversation/State.h"
#include "core/conversation/StateClass.h"
#include "core/conversation/StateContext.h"

// Failures of the transition rules; carries only its message.
BRIVOLAN_EXCEPTION(EStateMachineException, Exception);

// Which state follows which event.
class IMachineRules {
public:
  static constexpr TGUID IID = MakeGUID("{4350D818-A24A-47EE-A181-4442F4E2B196}");
  virtual ~IMachineRules() = default;

  // Creates the next state with context (state may be null), or raises
  // EStateMachineException. Never runs the new state.
  virtual std::shared_ptr<IState> Transition(const std::shared_ptr<IState>& state,
                                             TStateEvent event,
                                             const std::shared_ptr<IStateContext>& context) = 0;
};

// Makes a new state of a class; the real one knows every state class.
using TStateFactory =
    std::function<std::shared_ptr<IState>(TStateClass, const std::shared_ptr<IStateContext>&)>;

// The one factory of the conversation's states (defined with the states).
std::shared_ptr<IState> CreateConversationState(TStateClass cls,
                                                const std::shared_ptr<IStateContext>& context);

// The complete transition table. Holds no data but its factory.
class TMachineRules : public IMachineRules {
public:
  TMachineRules();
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

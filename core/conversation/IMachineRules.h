#ifndef BRIVOLAN_CORE_CONVERSATION_IMACHINERULES_H_
#define BRIVOLAN_CORE_CONVERSATION_IMACHINERULES_H_

#include <memory>

#include "core/base/Exception.h"
#include "core/base/Guid.h"
#include "core/conversation/IState.h"
#include "core/conversation/IStateContext.h"
#include "core/conversation/StateEvent.h"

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

#endif  // BRIVOLAN_CORE_CONVERSATION_IMACHINERULES_H_

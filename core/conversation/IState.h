#ifndef BRIVOLAN_CORE_CONVERSATION_ISTATE_H_
#define BRIVOLAN_CORE_CONVERSATION_ISTATE_H_

#include <memory>

#include "core/base/Guid.h"
#include "core/conversation/StateEvent.h"

class IStateContext;
class TBaseState;

// One step of a conversation: a balloon dialog or an action. States never call each
// other; they fire events and the machine's rules choose the next state.
class IState {
public:
  static constexpr TGUID IID = MakeGUID("{BF62EC64-FB65-40C9-B538-704A29BB7941}");
  virtual ~IState() = default;

  virtual std::shared_ptr<IStateContext> GetContext() = 0;
  // The implementing object: the rules learn the state's class through it.
  virtual TBaseState* GetObject() = 0;
  virtual void Run() = 0;
  // Posts the event through the context; returns at once.
  virtual void FireEvent(TStateEvent event) = 0;
};

#endif  // BRIVOLAN_CORE_CONVERSATION_ISTATE_H_

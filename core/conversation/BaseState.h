#ifndef BRIVOLAN_CORE_CONVERSATION_BASESTATE_H_
#define BRIVOLAN_CORE_CONVERSATION_BASESTATE_H_

#include <memory>
#include <string>

#include "core/balloon/IBalloonObject.h"
#include "core/conversation/ConversationPorts.h"
#include "core/conversation/IState.h"
#include "core/conversation/IStateContext.h"
#include "core/conversation/StateClass.h"

// The base of every state. Constructing a state keeps the context and the conversation's
// ports and clears the context's balloon, which releases the previous state's balloon and
// closes its window. States are always held by shared_ptr (the rules make them with
// make_shared).
class TBaseState : public IState, public std::enable_shared_from_this<TBaseState> {
public:
  TBaseState(std::shared_ptr<IStateContext> context,
             std::shared_ptr<const TConversationPorts> ports);
  ~TBaseState() override = default;
  TBaseState(const TBaseState&) = delete;
  TBaseState& operator=(const TBaseState&) = delete;

  std::shared_ptr<IStateContext> GetContext() override { return Context; }
  TBaseState* GetObject() override { return this; }
  void Run() override { Execute(); }
  void FireEvent(TStateEvent event) override { Context->FireEvent(event); }

  virtual TStateClass ClassType() const = 0;
  std::string ClassName() const { return StateClassName(ClassType()); }

protected:
  // The state's work: balloon dialogs fill and show their balloon, actions do their work
  // and fire the next event.
  virtual void Execute() = 0;

  // A balloon event handler calling method on this state while it lives. A balloon may
  // outlive its state (the failure path drops the state first), so a click that comes
  // later does nothing.
  template <class T>
  TNotifyEvent Handler(void (T::*method)(IBalloonObject*)) {
    std::weak_ptr<TBaseState> self = weak_from_this();
    return [self, method](IBalloonObject* sender) {
      if (auto state = self.lock()) (static_cast<T*>(state.get())->*method)(sender);
    };
  }

  // What the state reaches outside the conversation; raises when it was made without.
  const TConversationPorts& Ports() const;

  std::shared_ptr<IStateContext> Context;

private:
  std::shared_ptr<const TConversationPorts> ports_;
};

// The base of the four actions; adds nothing.
class TBaseAct : public TBaseState {
public:
  using TBaseState::TBaseState;
};

#endif  // BRIVOLAN_CORE_CONVERSATION_BASESTATE_H_

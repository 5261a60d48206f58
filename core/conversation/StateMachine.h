#ifndef BRIVOLAN_CORE_CONVERSATION_STATEMACHINE_H_
#define BRIVOLAN_CORE_CONVERSATION_STATEMACHINE_H_

#include <cstdint>
#include <memory>

#include "core/conversation/IState.h"
#include "core/conversation/IStateMachine.h"
#include "core/conversation/IStateWindow.h"
#include "core/conversation/MachineRules.h"
#include "core/print/PrintPorts.h"

// The machine: its hidden window receives the posted events, the rules give the next
// state, which becomes current and runs. Any failure there drops the current state and
// brings up the error balloon with the failure's message.
class TStateMachine : public IStateMachine {
public:
  // Each conversation's context hands print to the answer dialogs.
  TStateMachine(std::shared_ptr<IMachineRules> rules, TPrintPorts print);
  // Releases the window first (queued events go with it), then context, rules, state.
  ~TStateMachine() override;
  TStateMachine(const TStateMachine&) = delete;
  TStateMachine& operator=(const TStateMachine&) = delete;

  std::shared_ptr<IStateContext> GetContext() override { return context_; }
  std::shared_ptr<IMachineRules> GetRules() override { return rules_; }
  void Start(const TCharacterRect& rect, TStateEvent event) override;
  void Stop() override;
  void Hide() override;
  void Show(const TCharacterRect& rect) override;

  // The current state; null between conversations and while a failure is on its way.
  std::shared_ptr<IState> GetState() const { return state_; }

private:
  // WM_STATEEVENT: the event is the low byte of lParam.
  void WindowProc(intptr_t lParam);
  void HandleEvent(TStateEvent event);

  std::shared_ptr<IStateWindow> handle_;
  std::shared_ptr<IMachineRules> rules_;
  std::shared_ptr<IStateContext> context_;
  std::shared_ptr<IState> state_;
  TPrintPorts print_;
};

#endif  // BRIVOLAN_CORE_CONVERSATION_STATEMACHINE_H_

/*
 * Drives a conversation. Start creates a fresh context and posts the first event. The hidden
 * window delivers each posted event to HandleEvent, which asks the rules for the next state, makes
 * it current and runs it. A failure becomes an evError posted with its message, and evClose or a
 * failing error balloon ends the conversation.
 */
#include "core/conversation/StateMachine.h"

#include <exception>
#include <utility>

#include "core/balloon/IBalloon.h"
#include "core/conversation/StateContext.h"

TStateMachine::TStateMachine(std::shared_ptr<IMachineRules> rules, TPrintPorts print)
    : rules_(std::move(rules)), print_(std::move(print)) {
  handle_ = CreateStateWindow([this](intptr_t lParam) { WindowProc(lParam); });
}

TStateMachine::~TStateMachine() {
  handle_.reset();
  context_.reset();
  rules_.reset();
  state_.reset();
}

void TStateMachine::Start(const TCharacterRect& rect, TStateEvent event) {
  // A conversation already running is only shown again; the rect and event are ignored.
  if (state_) {
    if (auto balloon = context_ ? context_->GetBalloon() : nullptr) balloon->SetVisible(true);
    return;
  }
  context_ = std::make_shared<TStateContext>(handle_, print_);
  context_->SetBalloonRect(rect);
  // The first event is posted rather than handled here, so the first state appears when the window
  // processes the message.
  context_->FireEvent(event);
}

void TStateMachine::Stop() {
  state_.reset();
  context_.reset();
}

void TStateMachine::Hide() {
  if (!context_) return;
  if (auto balloon = context_->GetBalloon()) balloon->SetVisible(false);
}

void TStateMachine::Show(const TCharacterRect& rect) {
  if (!context_) return;
  auto balloon = context_->GetBalloon();
  if (!balloon) return;
  context_->SetBalloonRect(rect);
  balloon->SetVisible(true);
}

void TStateMachine::WindowProc(intptr_t lParam) {
  HandleEvent(static_cast<TStateEvent>(lParam & 0xFF));
}

void TStateMachine::HandleEvent(TStateEvent event) {
  if (event == evClose) {
    Stop();
    return;
  }
  // An event posted before Stop finds no conversation: ignored.
  auto context = context_;
  if (!context) return;
  // The local copy keeps the context alive for the error path even if context_ is reset while the
  // state runs.
  std::string failure;
  try {
    auto newState = rules_->Transition(state_, event, context);
    // The old state is released before the new one runs, so its destructor finishes first (for
    // example, a teaching dialog freeing its mailslot server).
    auto previous = std::exchange(state_, newState);
    previous.reset();
    newState->Run();
    return;
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "Unknown error";
  }
  state_.reset();
  if (event == evError) {
    // The error balloon itself cannot be shown: firing evError again would loop for
    // ever, so the conversation ends.
    Stop();
    return;
  }
  context->SetErrorText(failure);
  context->FireEvent(evError);
}

#include "core/conversation/BaseState.h"

#include <utility>

#include "core/balloon/IBalloon.h"

TBaseState::TBaseState(std::shared_ptr<IStateContext> context) : Context(std::move(context)) {
  Context->SetBalloon(nullptr);
}

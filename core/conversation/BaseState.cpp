/*
 * Stores a state's context and ports, and drops the previous balloon on construction. Ports raises
 * instead of dereferencing a missing port set.
 */
#include "core/conversation/BaseState.h"

#include <utility>

#include "core/balloon/IBalloon.h"
#include "core/base/Exception.h"

TBaseState::TBaseState(std::shared_ptr<IStateContext> context,
                       std::shared_ptr<const TConversationPorts> ports)
    : Context(std::move(context)), ports_(std::move(ports)) {
  Context->SetBalloon(nullptr);
}

const TConversationPorts& TBaseState::Ports() const {
  if (!ports_) throw Exception("The conversation has no ports");
  return *ports_;
}

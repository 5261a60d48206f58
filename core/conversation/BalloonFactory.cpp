/*
 * Keeps one process-wide balloon factory in a function-local static, and raises when no factory is
 * installed or the factory yields a null balloon.
 */
#include "core/conversation/BalloonFactory.h"

#include <utility>

#include "core/balloon/IBalloon.h"
#include "core/base/Exception.h"

namespace {
TBalloonFactory& Factory() {
  static TBalloonFactory factory;
  return factory;
}
}  // namespace

std::shared_ptr<IBalloon> NewConversationBalloon() {
  std::shared_ptr<IBalloon> balloon = Factory() ? Factory()() : nullptr;
  if (!balloon) throw Exception("No balloon window is available");
  return balloon;
}

// Returns the previous factory so the caller can put it back later.
TBalloonFactory SetBalloonFactory(TBalloonFactory factory) {
  return std::exchange(Factory(), std::move(factory));
}

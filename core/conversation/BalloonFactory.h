#ifndef BRIVOLAN_CORE_CONVERSATION_BALLOONFACTORY_H_
#define BRIVOLAN_CORE_CONVERSATION_BALLOONFACTORY_H_

#include <functional>
#include <memory>

class IBalloon;

// Makes the new, hidden, empty balloon of each balloon dialog. The Windows layer
// installs the balloon window; tests install a recording balloon. Without a factory
// NewConversationBalloon raises Exception "No balloon window is available".
using TBalloonFactory = std::function<std::shared_ptr<IBalloon>()>;
std::shared_ptr<IBalloon> NewConversationBalloon();
TBalloonFactory SetBalloonFactory(TBalloonFactory factory);

#endif  // BRIVOLAN_CORE_CONVERSATION_BALLOONFACTORY_H_

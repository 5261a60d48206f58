#ifndef BRIVOLAN_CORE_CONVERSATION_ISTATEMACHINE_H_
#define BRIVOLAN_CORE_CONVERSATION_ISTATEMACHINE_H_

#include <memory>

#include "core/balloon/CharacterRect.h"
#include "core/base/Guid.h"
#include "core/conversation/IStateContext.h"
#include "core/conversation/StateEvent.h"

class IMachineRules;

// One conversation at a time with the loaded agent's character. User-interface thread.
class IStateMachine {
public:
  static constexpr TGUID IID = MakeGUID("{CB953793-FA79-4EEE-8E6E-064D10BA56B7}");
  virtual ~IStateMachine() = default;

  // The running conversation's context; null between conversations.
  virtual std::shared_ptr<IStateContext> GetContext() = 0;
  virtual std::shared_ptr<IMachineRules> GetRules() = 0;
  // Idle: a new context anchored at rect, and event fired through it (the caller then
  // sets the character). Running: shows the current balloon, when there is one.
  virtual void Start(const TCharacterRect& rect, TStateEvent event) = 0;
  // Ends the conversation: the state goes first, then the context with its balloon.
  virtual void Stop() = 0;
  // Hides the current balloon, when there is one.
  virtual void Hide() = 0;
  // Re-anchors the current balloon at rect and shows it, when there is one.
  virtual void Show(const TCharacterRect& rect) = 0;
};

#endif  // BRIVOLAN_CORE_CONVERSATION_ISTATEMACHINE_H_

#ifndef BRIVOLAN_CORE_CHARACTER_IANIMATEDCHARACTER_H_
#define BRIVOLAN_CORE_CHARACTER_IANIMATEDCHARACTER_H_

#include <memory>
#include <string>

#include "core/balloon/CharacterRect.h"
#include "core/base/Guid.h"
#include "core/profile/AgentState.h"

class IAnimationSet;

// What a conversation state may do with the character. Declared here so the
// conversation is built before the character driver that implements it.
class IAnimatedCharacter {
public:
  static constexpr TGUID IID = MakeGUID("{479E601B-708C-44A1-9F18-84D162C3EA6C}");
  virtual ~IAnimatedCharacter() = default;

  virtual void Speak(const std::string& text) = 0;
  // Plays the animation the current profile maps to the mood and speaks text unless
  // the agent is silent; an empty text is not spoken.
  virtual void PlayState(TAgentState state, const std::string& text) = 0;
  virtual void Play(const std::string& animation, const std::string& text) = 0;
  virtual void ChangeCharacter(const std::string& fileName) = 0;
  virtual std::shared_ptr<IAnimationSet> GetAnimations() = 0;
};

#endif  // BRIVOLAN_CORE_CHARACTER_IANIMATEDCHARACTER_H_

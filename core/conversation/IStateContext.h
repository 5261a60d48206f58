#ifndef BRIVOLAN_CORE_CONVERSATION_ISTATECONTEXT_H_
#define BRIVOLAN_CORE_CONVERSATION_ISTATECONTEXT_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/balloon/CharacterRect.h"
#include "core/base/Guid.h"
#include "core/conversation/StateEvent.h"
#include "core/print/PrintPorts.h"

class IAnimatedCharacter;
class IBalloon;
class ISearchResult;

// Engines ticked for a web search, one per engine of the profile, in its order.
using TEngineChoice = std::vector<bool>;

// The data of one conversation, handed from state to state. User-interface thread only.
class IStateContext {
public:
  static constexpr TGUID IID = MakeGUID("{B2C8EA48-C448-4DAC-940F-E7BB167F3EA2}");
  virtual ~IStateContext() = default;

  virtual std::shared_ptr<IAnimatedCharacter> GetCharacter() = 0;
  virtual std::string GetAnswer() = 0;
  virtual std::string GetLinks() = 0;
  virtual std::string GetURL() = 0;
  virtual std::shared_ptr<IBalloon> GetBalloon() = 0;
  virtual TCharacterRect GetBalloonRect() = 0;
  virtual int32_t GetListPage() = 0;
  virtual std::string GetQuestion() = 0;
  virtual std::shared_ptr<ISearchResult> GetSearchResult() = 0;
  virtual int32_t GetSelectedIndex() = 0;
  virtual TEngineChoice GetEngineChoice() = 0;
  virtual std::string GetErrorText() = 0;

  virtual void SetCharacter(std::shared_ptr<IAnimatedCharacter> value) = 0;
  virtual void SetAnswer(const std::string& value) = 0;
  virtual void SetLinks(const std::string& value) = 0;
  virtual void SetURL(const std::string& value) = 0;
  // Replacing the balloon releases the previous one, which closes its window.
  virtual void SetBalloon(std::shared_ptr<IBalloon> value) = 0;
  // Also re-anchors the balloon held, so a shown balloon moves with the character.
  virtual void SetBalloonRect(const TCharacterRect& value) = 0;
  virtual void SetListPage(int32_t value) = 0;
  virtual void SetQuestion(const std::string& value) = 0;
  virtual void SetSearchResult(std::shared_ptr<ISearchResult> value) = 0;
  virtual void SetSelectedIndex(int32_t value) = 0;
  virtual void SetEngineChoice(const TEngineChoice& value) = 0;
  virtual void SetErrorText(const std::string& value) = 0;

  // Posts WM_STATEEVENT (LParam = event and 0x7F) to the context's window and returns;
  // the event is handled from the message loop, never inside the call.
  virtual void FireEvent(TStateEvent event) = 0;

  // What the answer dialogs print and save reports through, as the machine was given it.
  virtual const TPrintPorts& GetPrintPorts() = 0;
};

#endif  // BRIVOLAN_CORE_CONVERSATION_ISTATECONTEXT_H_

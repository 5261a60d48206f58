/*
 * Declares the conversation context as one mutable record shared by the machine and every state.
 * Values go in through setters and come out by value through getters. Events leave only through
 * FireEvent, which posts them to the machine's window.
 */
#ifndef BRIVOLAN_CORE_CONVERSATION_STATECONTEXT_H_
#define BRIVOLAN_CORE_CONVERSATION_STATECONTEXT_H_

#include <memory>
#include <string>

#include "core/conversation/IStateContext.h"
#include "core/conversation/IStateWindow.h"

// The conversation's data. It does not own its window (the machine does): an event
// fired after the window has gone is dropped. Releasing the context releases the engine
// choice, the search result, the balloon (closing its window) and the character, in
// this order.
class TStateContext : public IStateContext {
public:
  TStateContext(std::weak_ptr<IStateWindow> wnd, TPrintPorts print);
  ~TStateContext() override;
  TStateContext(const TStateContext&) = delete;
  TStateContext& operator=(const TStateContext&) = delete;

  std::shared_ptr<IAnimatedCharacter> GetCharacter() override { return character_; }
  std::string GetAnswer() override { return answer_; }
  std::string GetLinks() override { return links_; }
  std::string GetURL() override { return url_; }
  std::shared_ptr<IBalloon> GetBalloon() override { return balloon_; }
  TCharacterRect GetBalloonRect() override { return balloonRect_; }
  int32_t GetListPage() override { return listPage_; }
  std::string GetQuestion() override { return question_; }
  std::shared_ptr<ISearchResult> GetSearchResult() override { return searchResult_; }
  int32_t GetSelectedIndex() override { return selectedIndex_; }
  // Returns a copy, so a caller editing the result does not change the stored choice.
  TEngineChoice GetEngineChoice() override { return engineChoice_; }
  std::string GetErrorText() override { return errorText_; }

  void SetCharacter(std::shared_ptr<IAnimatedCharacter> value) override;
  void SetAnswer(const std::string& value) override { answer_ = value; }
  void SetLinks(const std::string& value) override { links_ = value; }
  void SetURL(const std::string& value) override { url_ = value; }
  void SetBalloon(std::shared_ptr<IBalloon> value) override;
  void SetBalloonRect(const TCharacterRect& value) override;
  void SetListPage(int32_t value) override { listPage_ = value; }
  void SetQuestion(const std::string& value) override { question_ = value; }
  void SetSearchResult(std::shared_ptr<ISearchResult> value) override;
  void SetSelectedIndex(int32_t value) override { selectedIndex_ = value; }
  void SetEngineChoice(const TEngineChoice& value) override { engineChoice_ = value; }
  void SetErrorText(const std::string& value) override { errorText_ = value; }

  void FireEvent(TStateEvent event) override;
  // The reference stays valid only while this context lives; the ports are the ones passed to the
  // constructor.
  const TPrintPorts& GetPrintPorts() override { return print_; }

private:
  std::shared_ptr<IAnimatedCharacter> character_;
  std::string answer_;
  // The last rectangle given by the machine; GetBalloonRect returns it whether or not a balloon
  // exists.
  TCharacterRect balloonRect_;
  // Both counters start at zero for a new conversation; their setters store any value without
  // checking it against the search result.
  int32_t listPage_ = 0;
  std::string question_;
  std::shared_ptr<ISearchResult> searchResult_;
  int32_t selectedIndex_ = 0;
  // The destructor resets members explicitly, so the order of these declarations does not decide
  // the release order.
  std::shared_ptr<IBalloon> balloon_;
  TEngineChoice engineChoice_;
  std::string errorText_;
  std::string url_;
  std::string links_;
  std::weak_ptr<IStateWindow> wnd_;
  TPrintPorts print_;
};

#endif  // BRIVOLAN_CORE_CONVERSATION_STATECONTEXT_H_

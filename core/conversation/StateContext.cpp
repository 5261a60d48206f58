/*
 * Implements the conversation context: plain storage, three setters with side effects, and event
 * posting through the weakly held window.
 */
#include "core/conversation/StateContext.h"

#include <utility>

#include "core/balloon/IBalloon.h"
#include "core/store/ISearchResult.h"

TStateContext::TStateContext(std::weak_ptr<IStateWindow> wnd, TPrintPorts print)
    : wnd_(std::move(wnd)), print_(std::move(print)) {}

TStateContext::~TStateContext() {
  engineChoice_.clear();
  searchResult_.reset();
  balloon_.reset();
  character_.reset();
}

void TStateContext::SetCharacter(std::shared_ptr<IAnimatedCharacter> value) {
  character_ = std::move(value);
}

void TStateContext::SetBalloon(std::shared_ptr<IBalloon> value) {
  // The old balloon goes only after the new one is in place.
  std::swap(balloon_, value);
}

void TStateContext::SetBalloonRect(const TCharacterRect& value) {
  balloonRect_ = value;
  // The rectangle is kept even without a balloon, and a balloon that is present is re-anchored at
  // once.
  if (balloon_) balloon_->SetAnchorRect(value);
}

void TStateContext::SetSearchResult(std::shared_ptr<ISearchResult> value) {
  searchResult_ = std::move(value);
}

void TStateContext::FireEvent(TStateEvent event) {
  // Masked to seven bits; every TStateEvent value is below 128, so evRemove (30) is posted as 30.
  if (auto wnd = wnd_.lock()) wnd->PostStateEvent(static_cast<intptr_t>(event & 0x7F));
}

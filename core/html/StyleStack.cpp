/*
 * Keeps the open elements above a root at index 0: Pop never removes the root, and PopTo's default
 * floor of 1 skips it. Pushes beyond 256 are dropped.
 */
#include "core/html/StyleStack.h"

namespace {
constexpr size_t kMaxDepth = 256;
}  // namespace

void TStyleStack::Push(const std::string& name, const TStyle& style) {
  if (elements_.size() >= kMaxDepth) return;
  elements_.push_back({name, style});
}

void TStyleStack::PopTo(std::string_view name, size_t floor) {
  // The search runs from the innermost element down to the floor; with no match the stack is
  // unchanged, so a stray closing tag does nothing.
  for (size_t i = elements_.size(); i-- > floor;) {
    if (elements_[i].Name == name) {
      elements_.resize(i);
      return;
    }
  }
}

void TStyleStack::Pop() {
  if (elements_.size() > 1) elements_.pop_back();
}

size_t TStyleStack::ListFloor() const {
  for (size_t i = elements_.size(); i-- > 1;)
    if (elements_[i].Name == "ul" || elements_[i].Name == "ol") return i + 1;
  return 1;
}

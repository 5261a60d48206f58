/*
 * Provides the native state window, which keeps posted calls in one function-local deque that
 * ProcessPostedMessages pops and runs in order. Each window keeps its procedure in a shared_ptr,
 * and the posted calls carry only weak copies of it. As a result, destroying a window silently
 * drops its pending messages. A factory installed with SetStateWindowFactory takes the native
 * window's place.
 */
#include "core/conversation/IStateWindow.h"

#include <deque>
#include <utility>

namespace {

std::deque<std::function<void()>>& Queue() {
  static std::deque<std::function<void()>> queue;
  return queue;
}

// Liveness is shared with the posted calls, so a call for a destroyed window is dropped.
class TNativeStateWindow : public IStateWindow {
public:
  explicit TNativeStateWindow(TStateWindowProc proc)
      : alive_(std::make_shared<TStateWindowProc>(std::move(proc))) {}
  TNativeStateWindow(const TNativeStateWindow&) = delete;
  TNativeStateWindow& operator=(const TNativeStateWindow&) = delete;

  void PostStateEvent(intptr_t lParam) override {
    // The pointer is weak, so a queued message neither keeps the procedure alive nor runs it after
    // the window is gone.
    std::weak_ptr<TStateWindowProc> target = alive_;
    PostNativeMessage([target, lParam] {
      if (auto proc = target.lock()) (*proc)(lParam);
    });
  }

private:
  std::shared_ptr<TStateWindowProc> alive_;
};

TStateWindowFactory& Factory() {
  static TStateWindowFactory factory;
  return factory;
}

}  // namespace

std::shared_ptr<IStateWindow> CreateStateWindow(TStateWindowProc proc) {
  if (Factory()) return Factory()(std::move(proc));
  return std::make_shared<TNativeStateWindow>(std::move(proc));
}

TStateWindowFactory SetStateWindowFactory(TStateWindowFactory factory) {
  return std::exchange(Factory(), std::move(factory));
}

void PostNativeMessage(std::function<void()> call) { Queue().push_back(std::move(call)); }

int ProcessPostedMessages(int limit) {
  int count = 0;
  while (!Queue().empty() && count < limit) {
    // The call is moved out and popped before it runs, so it can post more calls or clear the
    // queue safely. Calls posted meanwhile run in the same pass while the count stays under limit.
    auto call = std::move(Queue().front());
    Queue().pop_front();
    ++count;
    // An empty call still counts toward limit and toward the returned count.
    if (call) call();
  }
  return count;
}

void ClearPostedMessages() { Queue().clear(); }

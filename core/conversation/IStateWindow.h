#ifndef BRIVOLAN_CORE_CONVERSATION_ISTATEWINDOW_H_
#define BRIVOLAN_CORE_CONVERSATION_ISTATEWINDOW_H_

#include <cstdint>
#include <functional>
#include <memory>

// The state machine's hidden message window. On Windows a message-only window of the
// user-interface thread; natively a window on the thread's posted-message queue, which
// ProcessPostedMessages delivers. Posting never handles the message inside the call.
class IStateWindow {
public:
  virtual ~IStateWindow() = default;
  // Posts WM_STATEEVENT with WParam 0 and this LParam. A message still queued when the
  // window is destroyed is dropped.
  virtual void PostStateEvent(intptr_t lParam) = 0;
};

// The window procedure's part for WM_STATEEVENT: receives the message's LParam.
using TStateWindowProc = std::function<void(intptr_t lParam)>;
using TStateWindowFactory = std::function<std::shared_ptr<IStateWindow>(TStateWindowProc)>;

// A new window delivering its messages to proc, made by the installed factory (the
// native queue until the Windows layer installs its own).
std::shared_ptr<IStateWindow> CreateStateWindow(TStateWindowProc proc);
TStateWindowFactory SetStateWindowFactory(TStateWindowFactory factory);

// The native posted-message queue: calls posted from the user-interface thread,
// delivered in posting order. Windows code never uses it.
void PostNativeMessage(std::function<void()> call);
// Delivers queued calls in order, also those posted while delivering, up to limit;
// returns how many ran.
int ProcessPostedMessages(int limit = 1 << 30);
// Drops every queued call without running it.
void ClearPostedMessages();

#endif  // BRIVOLAN_CORE_CONVERSATION_ISTATEWINDOW_H_

#ifndef BRIVOLAN_WIN_CONVERSATION_WIN32STATEWINDOW_H_
#define BRIVOLAN_WIN_CONVERSATION_WIN32STATEWINDOW_H_

#include "core/conversation/IStateWindow.h"
#include "win/base/Win.h"

// The state machine's hidden window: a message-only window of the creating thread.
// Messages still queued when it is destroyed are never delivered.
class TWin32StateWindow : public IStateWindow {
public:
  explicit TWin32StateWindow(TStateWindowProc proc);
  ~TWin32StateWindow() override;
  TWin32StateWindow(const TWin32StateWindow&) = delete;
  TWin32StateWindow& operator=(const TWin32StateWindow&) = delete;

  void PostStateEvent(intptr_t lParam) override;
  HWND Handle() const { return hwnd_; }

private:
  static LRESULT CALLBACK WindowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp);

  TStateWindowProc proc_;
  HWND hwnd_ = nullptr;
};

#endif  // BRIVOLAN_WIN_CONVERSATION_WIN32STATEWINDOW_H_

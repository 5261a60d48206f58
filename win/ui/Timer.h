#ifndef BRIVOLAN_WIN_UI_TIMER_H_
#define BRIVOLAN_WIN_UI_TIMER_H_

#include <functional>

#include "win/base/Win.h"

// A timer of the user-interface thread: OnTimer every Interval milliseconds while
// enabled, from the message loop. Disabled when destroyed.
class TTimer {
public:
  TTimer() = default;
  ~TTimer();
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  void SetInterval(UINT milliseconds);
  UINT Interval() const { return interval_; }
  void SetEnabled(bool enabled);
  bool Enabled() const { return id_ != 0; }
  std::function<void()> OnTimer;

private:
  static void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD);
  UINT interval_ = 1000;
  UINT_PTR id_ = 0;
};

#endif  // BRIVOLAN_WIN_UI_TIMER_H_

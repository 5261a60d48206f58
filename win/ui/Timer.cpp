/*
 * Runs windowless thread timers: SetTimer with a null window returns a fresh id, and a
 * process-wide map from that id to the object lets the shared TimerProc call the right OnTimer.
 */
#include "win/ui/Timer.h"

#include <map>

#include "win/ui/Application.h"

namespace {
std::map<UINT_PTR, TTimer*>& Timers() {
  static std::map<UINT_PTR, TTimer*> timers;
  return timers;
}
}  // namespace

TTimer::~TTimer() { SetEnabled(false); }

void TTimer::SetInterval(UINT milliseconds) {
  interval_ = milliseconds;
  if (id_) {
    // Restarting is how a running timer takes up the new interval.
    SetEnabled(false);
    SetEnabled(true);
  }
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == (id_ != 0)) return;
  if (enabled) {
    id_ = ::SetTimer(nullptr, 0, interval_, &TTimer::TimerProc);
    if (id_) Timers()[id_] = this;
  } else {
    ::KillTimer(nullptr, id_);
    Timers().erase(id_);
    id_ = 0;
  }
}

void CALLBACK TTimer::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  auto it = Timers().find(id);
  // A timer that was disabled or destroyed has left the map, so a late tick for it is dropped.
  if (it == Timers().end()) return;
  try {
    // Copied so the handler survives if it clears OnTimer or destroys the timer.
    auto handler = it->second->OnTimer;
    if (handler) handler();
  } catch (...) {
    TApplication::Instance().HandleException(std::current_exception());
  }
}

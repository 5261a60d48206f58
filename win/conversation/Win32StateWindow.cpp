/*
 * Gives the state machine a hidden message-only window. PostStateEvent queues WM_STATEEVENT with a
 * value, and WindowProc later hands that value to the machine's callback. The callback runs on the
 * window's thread.
 */
#include "win/conversation/Win32StateWindow.h"

#include <utility>

#include "core/base/Exception.h"
#include "core/conversation/StateEvent.h"

namespace {
const char kClassName[] = "TStateMachineWindow";

void RegisterOnce() {
  static bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = kClassName;
    // Counts an already registered class as success; the static makes this run once.
    return ::RegisterClassA(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  (void)registered;
}
}  // namespace

TWin32StateWindow::TWin32StateWindow(TStateWindowProc proc) : proc_(std::move(proc)) {
  RegisterOnce();
  hwnd_ = ::CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            ::GetModuleHandleA(nullptr), nullptr);
  // The class procedure is DefWindowProcA, and WindowProc is swapped in only after the object
  // pointer is stored, so it never runs without one.
  if (!hwnd_) throw Exception("Cannot create the state machine's window");
  ::SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ::SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));
}

TWin32StateWindow::~TWin32StateWindow() {
  if (hwnd_) {
    ::SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd_);
  }
}

void TWin32StateWindow::PostStateEvent(intptr_t lParam) {
  ::PostMessageA(hwnd_, WM_STATEEVENT, 0, static_cast<LPARAM>(lParam));
}

LRESULT CALLBACK TWin32StateWindow::WindowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_STATEEVENT) {
    auto* self = reinterpret_cast<TWin32StateWindow*>(::GetWindowLongPtrA(w, GWLP_USERDATA));
    // The pointer is null once the destructor has cleared it, and such a message is dropped.
    if (self && self->proc_) {
      try {
        self->proc_(static_cast<intptr_t>(lp));
      } catch (...) {
        // The machine handles its own failures; nothing may cross into Windows.
      }
    }
    return 0;
  }
  return ::DefWindowProcA(w, msg, wp, lp);
}

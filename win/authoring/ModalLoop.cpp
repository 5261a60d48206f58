/*
 * Runs a nested message loop for one window: each visible, enabled window of the thread but that
 * one is disabled and recorded, messages are dispatched until done() gives a result, and the
 * recorded windows still alive are enabled again afterwards.
 */
#include "win/base/Win.h"

#include "win/authoring/ModalLoop.h"

#include <vector>

#include "win/base/WinUtils.h"
#include "win/ui/Application.h"

namespace {
struct TDisabled {
  HWND Keep;
  std::vector<HWND> Windows;
};

BOOL CALLBACK DisableOne(HWND w, LPARAM data) {
  auto* d = reinterpret_cast<TDisabled*>(data);
  if (w != d->Keep && ::IsWindowVisible(w) && ::IsWindowEnabled(w)) {
    ::EnableWindow(w, FALSE);
    d->Windows.push_back(w);
  }
  return TRUE;
}
}  // namespace

TModalResult RunModalLoop(HWND window, const std::function<TModalResult()>& done) {
  TDisabled disabled{window, {}};
  ::EnumThreadWindows(::GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&disabled));
  TApplication& app = TApplication::Instance();
  app.AddModeless(window);
  TModalResult result = TModalResult::None;
  MSG msg{};
  bool quit = false, shutdown = false;
  WPARAM quitCode = 0;
  MSG shutdownMsg{};
  while (result == TModalResult::None && ::IsWindow(window)) {
    // GetMessage gives 0 for WM_QUIT and -1 on failure; both end the loop as a quit.
    if (::GetMessageA(&msg, nullptr, 0, 0) <= 0) {
      quit = true;
      quitCode = msg.wParam;
      break;
    }
    // The shut-down message is held back, not dispatched, and posted again only after the window
    // is hidden and the others are enabled.
    if (msg.message == WM_SHUTDOWNAGENT) {
      shutdown = true;
      shutdownMsg = msg;
      break;
    }
    app.DispatchOne(msg);
    result = done();
  }
  if (quit || shutdown || result == TModalResult::None) result = TModalResult::Cancel;
  app.RemoveModeless(window);
  for (HWND w : disabled.Windows)
    if (::IsWindow(w)) ::EnableWindow(w, TRUE);
  if (::IsWindow(window)) ::ShowWindow(window, SW_HIDE);
  if (shutdown) ::PostMessageA(shutdownMsg.hwnd, shutdownMsg.message, shutdownMsg.wParam,
                               shutdownMsg.lParam);
  if (quit) ::PostQuitMessage(static_cast<int>(quitCode));
  return result;
}

// Agent.exe entry: one instance per desktop, a hidden main window that other
// processes find by class and caption and that ends the program on WM_SHUTDOWNAGENT.
#include "win/base/WinUtils.h"

namespace {
LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SHUTDOWNAGENT:
      ::DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
  }
  return ::DefWindowProcA(hwnd, msg, wp, lp);
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  InitWin32Services();
  if (FindRunningInstance()) return 0;

  WNDCLASSA wc{};
  wc.lpfnWndProc = MainWndProc;
  wc.hInstance = instance;
  wc.lpszClassName = kMainAgentFormClass;
  if (!::RegisterClassA(&wc)) return 1;
  HWND main = ::CreateWindowExA(0, kMainAgentFormClass, kMainAgentFormCaption, WS_OVERLAPPED, 0, 0, 0, 0,
                                nullptr, nullptr, instance, nullptr);
  if (!main) return 1;

  MSG msg;
  while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return 0;
}

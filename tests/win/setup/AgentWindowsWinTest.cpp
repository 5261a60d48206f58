/*
 * Tests how setup deals with a running agent and checks its requirements against the Wine prefix.
 * TFakeAgentWindow runs a window of the agent's class and caption on its own thread, so
 * FindRunningInstance finds it. Its constructor returns only once that window exists, and its
 * destructor posts WM_CLOSE and joins the thread. The first test asks WaitForAgentToClose to end
 * the window and counts the WM_SHUTDOWNAGENT messages the window received. The second test only
 * checks that the requirement checks give sane answers on the prefix.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/setup/IAgentWindows.h"
#include "core/setup/Installer.h"
#include "win/base/WinUtils.h"
#include "win/setup/Win32SetupPorts.h"

namespace {

// A stand-in for the agent program's main window on its own thread; it ends its loop
// on WM_SHUTDOWNAGENT unless told to ignore it.
class TFakeAgentWindow {
public:
  // thread_ is declared last, so it starts only after obey_, hwnd_ and ready_ are initialised. The
  // spin on ready_ makes the window exist before the constructor returns.
  explicit TFakeAgentWindow(bool obey) : obey_(obey), thread_([this] { Run(); }) {
    while (!ready_) std::this_thread::yield();
  }
  // If the window already destroyed itself on WM_SHUTDOWNAGENT, WM_DESTROY has cleared hwnd_ and
  // posted the quit. In that case only the join remains.
  ~TFakeAgentWindow() {
    if (hwnd_) ::PostMessageA(hwnd_, WM_CLOSE, 0, 0);
    thread_.join();
  }
  std::atomic<int> shutdowns{0};

private:
  static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    // GWLP_USERDATA is set only after CreateWindowExA returns. Messages sent during creation
    // therefore see a null self and reach DefWindowProcA.
    auto* self = reinterpret_cast<TFakeAgentWindow*>(::GetWindowLongPtrA(w, GWLP_USERDATA));
    if (m == WM_SHUTDOWNAGENT && self) {
      // The message is counted whether or not it is obeyed. The first test expects exactly 1.
      ++self->shutdowns;
      if (self->obey_) ::DestroyWindow(w);
      return 0;
    }
    if (m == WM_CLOSE) {
      ::DestroyWindow(w);
      return 0;
    }
    if (m == WM_DESTROY) {
      if (self) self->hwnd_ = nullptr;
      ::PostQuitMessage(0);
      return 0;
    }
    return ::DefWindowProcA(w, m, wp, lp);
  }
  void Run() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = kMainAgentFormClass;
    ::RegisterClassA(&wc);
    hwnd_ = ::CreateWindowExA(0, kMainAgentFormClass, kMainAgentFormCaption, WS_POPUP, 0, 0, 10, 10,
                              nullptr, nullptr, wc.hInstance, nullptr);
    ::SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ready_ = true;
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) ::DispatchMessageA(&msg);
    ::UnregisterClassA(kMainAgentFormClass, wc.hInstance);
  }
  bool obey_;
  HWND hwnd_ = nullptr;
  std::atomic<bool> ready_{false};
  std::thread thread_;
};

TEST(SetupWinAgent, WaitForAgentToCloseAsksTheRunningAgentToEnd) {
  TWin32AgentWindows windows;
  EXPECT_TRUE(WaitForAgentToClose(windows));  // none running
  TFakeAgentWindow agent(true);
  ASSERT_NE(::FindRunningInstance(), nullptr);
  DWORD start = ::GetTickCount();
  EXPECT_TRUE(WaitForAgentToClose(windows));
  EXPECT_LT(::GetTickCount() - start, 5000u);
  EXPECT_EQ(agent.shutdowns, 1);
  EXPECT_EQ(::FindRunningInstance(), nullptr);
}

TEST(SetupWinAgent, RequirementChecksAgainstThePrefix) {
  TWin32SetupRegistry reg;
  TWin32SetupComServer com;
  TWin32SetupShell shell;
  // Wine registers no Microsoft Agent control; the check says so instead of failing.
  EXPECT_NO_THROW(TInstaller::IsMSAgentInstalled(com));
  int cmp = TInstaller::CompareIEVersion(reg, "4.71.1712.6");
  EXPECT_TRUE(cmp >= -1 && cmp <= 1);
  std::string pf = GetProgramFilesDir(reg, shell);
  EXPECT_EQ(pf.find('%'), std::string::npos) << pf;
  EXPECT_TRUE(TWin32FileSystem().DirectoryExists(pf)) << pf;
  EXPECT_FALSE(shell.NowText().empty());
}

}  // namespace

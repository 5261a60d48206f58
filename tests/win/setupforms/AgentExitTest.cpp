#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/setup/IAgentWindows.h"
#include "tests/winsupport/WinTestUtils.h"
#include "win/base/Handle.h"
#include "win/base/WinUtils.h"
#include "win/setup/Win32SetupPorts.h"

// An agent program's files can be replaced only once its process has ended, which may
// be a while after its main window went.

namespace {

constexpr char kChildVar[] = "BRIVOLAN_LINGERING_AGENT";
constexpr UINT kGoingAway = WM_APP + 7;

// The waiter's window the child tells that it goes, as a program ending may (activation,
// broadcasts): a message sent, which returns only once the waiter's thread takes it.
HWND Waiter() {
  const char* v = std::getenv(kChildVar);
  return v ? reinterpret_cast<HWND>(static_cast<uintptr_t>(std::strtoull(v, nullptr, 10)))
           : nullptr;
}

LRESULT CALLBACK LingerProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_SHUTDOWNAGENT) {
    ::DestroyWindow(w);
    if (HWND waiter = Waiter()) ::SendMessageA(waiter, kGoingAway, 0, 0);
    ::PostQuitMessage(0);
    return 0;
  }
  return ::DefWindowProcA(w, m, wp, lp);
}

TEST(LingeringAgent, Run) {
  if (!std::getenv(kChildVar)) GTEST_SKIP() << "runs only as the child of LingeringAgent tests";
  WNDCLASSA wc{};
  wc.lpfnWndProc = LingerProc;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.lpszClassName = kMainAgentFormClass;
  ::RegisterClassA(&wc);
  ::CreateWindowExA(0, kMainAgentFormClass, kMainAgentFormCaption, WS_POPUP, 0, 0, 1, 1, nullptr,
                    nullptr, wc.hInstance, nullptr);
  MSG msg;
  while (::GetMessageA(&msg, nullptr, 0, 0) > 0) ::DispatchMessageA(&msg);
  if (!Waiter()) ::Sleep(2000);  // saving, releasing: the window is gone, the program not yet
}

// Starts this program as the lingering agent; waiter: the window it tells, or none.
TKernelHandle StartAgent(HWND waiter) {
  ::SetEnvironmentVariableA(
      kChildVar, waiter ? std::to_string(reinterpret_cast<uintptr_t>(waiter)).c_str() : "0");
  TStartedProcess p =
      StartProcess(GetModuleFileNameText(), "--gtest_filter=LingeringAgent.Run --gtest_brief=1");
  ::SetEnvironmentVariableA(kChildVar, nullptr);
  if (!p.Handle) return TKernelHandle();
  for (int i = 0; i < 100 && !FindRunningInstance(); ++i) ::Sleep(100);
  return std::move(p.Handle);
}

TEST(LingeringAgent, TheWaitLastsUntilTheProcessHasEnded) {
  ASSERT_EQ(FindRunningInstance(), nullptr);
  TKernelHandle process = StartAgent(nullptr);
  ASSERT_TRUE(process);
  ASSERT_NE(FindRunningInstance(), nullptr);

  TWin32AgentWindows windows;
  EXPECT_TRUE(WaitForAgentToClose(windows));
  EXPECT_EQ(::WaitForSingleObject(process.Get(), 0), WAIT_OBJECT_0) << "the process had ended";
  ::WaitForSingleObject(process.Get(), 10000);
}

TEST(LingeringAgent, AnAgentThatSendsToTheWaiterOnItsWayOutIsNotHeldUp) {
  ASSERT_EQ(FindRunningInstance(), nullptr);
  HWND waiter = ::CreateWindowExA(0, "STATIC", "waiter", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  nullptr, nullptr);
  ASSERT_NE(waiter, nullptr);
  TKernelHandle process = StartAgent(waiter);
  ASSERT_TRUE(process);
  ASSERT_NE(FindRunningInstance(), nullptr);

  // Posted meanwhile, it must stay queued: the waiting window handles nothing of its own.
  ::PostMessageA(waiter, WM_APP + 8, 0, 0);
  TWin32AgentWindows windows;
  EXPECT_TRUE(WaitForAgentToClose(windows))
      << "the agent waited for the waiter to take its message";
  EXPECT_EQ(::WaitForSingleObject(process.Get(), 0), WAIT_OBJECT_0) << "the process had ended";
  MSG m;
  EXPECT_TRUE(::PeekMessageA(&m, waiter, WM_APP + 8, WM_APP + 8, PM_REMOVE));
  ::TerminateProcess(process.Get(), 1);
  ::WaitForSingleObject(process.Get(), 10000);
  ::DestroyWindow(waiter);
}

}  // namespace

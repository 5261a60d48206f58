#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/setup/IAgentWindows.h"
#include "win/base/Handle.h"
#include "win/base/WinUtils.h"
#include "win/setup/Win32SetupPorts.h"

// An agent program's files can be replaced only once its process has ended, which may
// be a while after its main window went.

namespace {

constexpr char kChildVar[] = "BRIVOLAN_LINGERING_AGENT";

LRESULT CALLBACK LingerProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_SHUTDOWNAGENT) {
    ::DestroyWindow(w);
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
  ::CreateWindowExA(0, kMainAgentFormClass, kMainAgentFormCaption, WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                    wc.hInstance, nullptr);
  MSG msg;
  while (::GetMessageA(&msg, nullptr, 0, 0) > 0) ::DispatchMessageA(&msg);
  ::Sleep(2000);  // saving, releasing: the window is gone, the program not yet
}

TEST(LingeringAgent, TheWaitLastsUntilTheProcessHasEnded) {
  ASSERT_EQ(FindRunningInstance(), nullptr);
  std::string self = GetModuleFileNameText();
  std::string cmd = "\"" + self + "\" --gtest_filter=LingeringAgent.Run --gtest_brief=1";
  ::SetEnvironmentVariableA(kChildVar, "1");
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  BOOL ok = ::CreateProcessA(self.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
  ::SetEnvironmentVariableA(kChildVar, nullptr);
  ASSERT_TRUE(ok);
  TKernelHandle process(pi.hProcess), thread(pi.hThread);
  for (int i = 0; i < 100 && !FindRunningInstance(); ++i) ::Sleep(100);
  ASSERT_NE(FindRunningInstance(), nullptr);

  TWin32AgentWindows windows;
  EXPECT_TRUE(WaitForAgentToClose(windows));
  EXPECT_EQ(::WaitForSingleObject(process.Get(), 0), WAIT_OBJECT_0) << "the process had ended";
  ::WaitForSingleObject(process.Get(), 10000);
}

}  // namespace

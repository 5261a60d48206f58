// The agent program starts through its composition root: one hidden main window that a
// second start leaves alone and WM_SHUTDOWNAGENT ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/winsupport/WinTestUtils.h"
#include "win/base/Handle.h"
#include "win/base/WinUtils.h"

namespace {

std::string DistFile(const std::string& name) {
  const char* dist = std::getenv("BRIVOLAN_DIST");
  if (!dist || !*dist) return {};
  return WinePath(dist) + "\\" + name;
}

TKernelHandle Start(const std::string& exe, const std::string& args = {}) {
  return StartProcess(exe, args).Handle;
}

HWND WaitForAgentWindow(DWORD ms) {
  for (DWORD end = ::GetTickCount() + ms; static_cast<int>(end - ::GetTickCount()) > 0; ::Sleep(50))
    if (HWND w = FindRunningInstance()) return w;
  return nullptr;
}

// The exit code, or STILL_ACTIVE when the process did not end in time.
DWORD WaitForExit(const TKernelHandle& process, DWORD ms) {
  ::WaitForSingleObject(process.Get(), ms);
  DWORD code = STILL_ACTIVE;
  ::GetExitCodeProcess(process.Get(), &code);
  return code;
}

class ProgramsTest : public testing::Test {
protected:
  void SetUp() override {
    agent_ = DistFile("Agent.exe");
    if (agent_.empty() || ::GetFileAttributesA(agent_.c_str()) == INVALID_FILE_ATTRIBUTES)
      GTEST_SKIP() << "no program folder";
    ASSERT_EQ(FindRunningInstance(), nullptr) << "an agent program runs already";
  }
  std::string agent_;
};

}  // namespace

TEST_F(ProgramsTest, AgentRunsOnceAndEndsOnTheShutdownMessage) {
  TKernelHandle first = Start(agent_, "-hidden");
  ASSERT_TRUE(first);
  HWND main = WaitForAgentWindow(20000);
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(::IsWindowVisible(main)) << "the main window is never shown";

  // A second start ends at once, silently, and leaves the first one running.
  TKernelHandle second = Start(agent_);
  ASSERT_TRUE(second);
  EXPECT_EQ(WaitForExit(second, 20000), 0u);
  EXPECT_EQ(FindRunningInstance(), main);
  EXPECT_EQ(WaitForExit(first, 0), static_cast<DWORD>(STILL_ACTIVE));

  ASSERT_TRUE(::PostMessageA(main, WM_SHUTDOWNAGENT, 0, 0));
  EXPECT_EQ(WaitForExit(first, 20000), 0u);
  EXPECT_EQ(FindRunningInstance(), nullptr);
}

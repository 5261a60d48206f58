// Measures the agent program as a user meets it: from its start to its hidden main window
// and to its character on the screen, and its shut-down by WM_SHUTDOWNAGENT with no
// balloon and with the ask balloon open. A measurement, run by hand (README): it prints a
// table and judges no time.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "e2e/AgentProcess.h"
#include "e2e/BalloonDriver.h"
#include "e2e/BrainFiles.h"
#include "win/base/WinUtils.h"

namespace {
constexpr DWORD kWait = 30000;

double Seconds() {
  LARGE_INTEGER f, c;
  ::QueryPerformanceFrequency(&f);
  ::QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

// Polls closely: the times measured are a fraction of a second.
bool Poll(const std::function<bool()>& cond, DWORD ms) {
  const double end = Seconds() + ms / 1000.0;
  while (Seconds() < end) {
    if (cond()) return true;
    ::Sleep(2);
  }
  return cond();
}

struct TRun {
  double MainWindow = -1, Character = -1, ShutDown = -1;
};

TRun Measure(const std::string& name, bool withBalloon) {
  TRun run;
  const std::string dir = FreshProgramFolder(name);
  if (dir.empty()) return run;
  SetCurrentAgentId(dir, MakeBrain(dir, {"Sage", 300, 200}));
  const double start = Seconds();
  TAgentProcess agent(dir, "");
  HWND main = nullptr;
  if (Poll(
          [&] {
            return (main = agent.FindWindowOf(kMainAgentFormClass, kMainAgentFormCaption)) !=
                   nullptr;
          },
          kWait))
    run.MainWindow = Seconds() - start;
  if (Poll([&] { return VisibleCharacter(agent) != nullptr; }, kWait))
    run.Character = Seconds() - start;
  // The character's showing animation is over.
  ::Sleep(3000);
  if (withBalloon && !OpenAskBalloon(agent, TAskFrom::DoubleClick, kWait)) return run;
  // A second, as a user who looks at the balloon and then chooses Exit: the balloon's
  // mood is still playing.
  ::Sleep(1000);
  const double asked = Seconds();
  ::PostMessageA(main, WM_SHUTDOWNAGENT, 0, 0);
  if (agent.WaitExit(kWait)) run.ShutDown = Seconds() - asked;
  RemoveTree(dir);
  return run;
}
}  // namespace

TEST(AgentTimings, StartAndShutDownThreeTimesEachWithAndWithoutABalloon) {
  std::printf("%-28s %8s %8s %8s\n", "run", "main", "char", "exit");
  for (bool balloon : {false, true}) {
    for (int i = 1; i <= 3; ++i) {
      const std::string name =
          std::string(balloon ? "timing_balloon_" : "timing_plain_") + std::to_string(i);
      TRun r = Measure(name, balloon);
      std::printf("%-28s %8.3f %8.3f %8.3f\n", name.c_str(), r.MainWindow, r.Character, r.ShutDown);
      std::fflush(stdout);
      EXPECT_GE(r.ShutDown, 0) << name << ": did not start, show or end";
    }
  }
}

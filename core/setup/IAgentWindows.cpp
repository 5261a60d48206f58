/*
 * Asks each running agent window in turn to shut down, polling once a second for up to ten seconds
 * per window, all through the IAgentWindows port.
 */
#include "core/setup/IAgentWindows.h"

bool WaitForAgentToClose(IAgentWindows& windows) {
  constexpr uint32_t kWaitMs = 10000;
  IAgentWindows::TWindow w = windows.FindRunningInstance();
  while (w != 0) {
    uint32_t start = windows.TickCount();
    windows.PostShutdown(w);
    while (windows.TickCount() - start < kWaitMs && windows.FindRunningInstance() == w)
      windows.Sleep(1000);
    if (windows.FindRunningInstance() == w) return false;
    w = windows.FindRunningInstance();
  }
  return true;
}

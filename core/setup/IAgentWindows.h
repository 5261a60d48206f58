#ifndef BRIVOLAN_CORE_SETUP_IAGENTWINDOWS_H_
#define BRIVOLAN_CORE_SETUP_IAGENTWINDOWS_H_

#include <cstdint>

#include "core/base/Guid.h"

// What the setup needs to ask a running agent program to end: its main window, the
// shut-down message, a tick count and a sleep.
class IAgentWindows {
public:
  static constexpr TGUID IID = MakeGUID("{558B49B4-3AE3-4393-BAC7-D7810C870D0C}");
  using TWindow = uintptr_t;  // 0: none
  virtual ~IAgentWindows() = default;
  virtual TWindow FindRunningInstance() = 0;
  virtual void PostShutdown(TWindow w) = 0;
  virtual uint32_t TickCount() = 0;
  virtual void Sleep(uint32_t ms) = 0;
};

// True when no agent program runs (any more); false when its main window is still there
// ten seconds after it was asked to end.
bool WaitForAgentToClose(IAgentWindows& windows);

#endif  // BRIVOLAN_CORE_SETUP_IAGENTWINDOWS_H_

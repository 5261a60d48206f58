#ifndef BRIVOLAN_APPS_AGENT_AGENTROOT_H_
#define BRIVOLAN_APPS_AGENT_AGENTROOT_H_

#include <memory>

#include "core/base/PortScope.h"
#include "win/ui/Window.h"

// The agent program's composition root. Its construction is the modules' start-up:
// every port the program uses is built once, in the modules' order, and torn down in
// reverse when the root goes. Run is the rest of the start-up: the main window (and
// through it the tray), the message loop, and the main window's end before the modules
// finalise.
class TAgentRoot {
public:
  TAgentRoot();
  ~TAgentRoot();
  TAgentRoot(const TAgentRoot&) = delete;
  TAgentRoot& operator=(const TAgentRoot&) = delete;

  // Runs the program to its end; returns its exit code.
  int Run();

private:
  // The program's windows: the hidden main window, which other processes find and
  // which ends the program on WM_SHUTDOWNAGENT. The tray and the main form plug in here.
  void CreateWindows();

  TPortScope modules_;
  std::unique_ptr<TWindow> main_;
};

#endif  // BRIVOLAN_APPS_AGENT_AGENTROOT_H_

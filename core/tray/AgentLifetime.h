#ifndef BRIVOLAN_CORE_TRAY_AGENTLIFETIME_H_
#define BRIVOLAN_CORE_TRAY_AGENTLIFETIME_H_

#include <exception>
#include <functional>
#include <memory>

class ITrayControl;

// What the main window does with its tray control: makes it, loads the agent unless the
// start is hidden, and passes the shut-down message on. A shut-down that arrives before the
// tray control exists is kept and carried out as soon as it does.
class TAgentLifetime {
public:
  struct TPorts {
    std::function<std::shared_ptr<ITrayControl>()> CreateTray;
    std::function<void()> Terminate;
    // The standard error box; the program goes on.
    std::function<void(std::exception_ptr)> ReportError;
  };
  explicit TAgentLifetime(TPorts ports);

  // The main window's creation: the tray control, then the current agent unless hidden.
  // A failure while loading is reported and leaves the icon and menu working.
  void Start(bool hidden);
  // WM_SHUTDOWNAGENT, from any state.
  void ShutdownRequested();
  // The main window's end: the tray control reference goes.
  void Release();

  ITrayControl* Tray() const { return tray_.get(); }
  bool ShutdownPending() const { return pending_; }

private:
  TPorts ports_;
  std::shared_ptr<ITrayControl> tray_;
  bool pending_ = false;
};

#endif  // BRIVOLAN_CORE_TRAY_AGENTLIFETIME_H_

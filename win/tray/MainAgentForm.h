#ifndef BRIVOLAN_WIN_TRAY_MAINAGENTFORM_H_
#define BRIVOLAN_WIN_TRAY_MAINAGENTFORM_H_

#include <functional>
#include <memory>

#include "core/tray/AgentLifetime.h"
#include "win/base/Win.h"
#include "win/ui/Window.h"

class ITrayControl;
class TApplication;

// The agent program's main window: never shown, class "TMainAgentForm" and caption
// "Brivolan" (how a second start and the setup find the running program). It exists before
// the tray control, so WM_SHUTDOWNAGENT reaches it during the first-start wizard too.
class TMainAgentForm : public TWindow {
public:
  // app runs the loop the shut-down ends and shows the start's failures; it must outlive
  // the window.
  TMainAgentForm(std::function<std::shared_ptr<ITrayControl>()> createTray, TApplication& app);
  ~TMainAgentForm() override;

  // The tray control, then the current agent unless hidden.
  void Start(bool hidden);
  TAgentLifetime& Lifetime() { return lifetime_; }

private:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

  TAgentLifetime lifetime_;
};

#endif  // BRIVOLAN_WIN_TRAY_MAINAGENTFORM_H_

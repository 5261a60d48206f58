/*
 * Builds the hidden main window and passes its shut-down requests to a TAgentLifetime, which it
 * constructs with the tray factory, the application's terminate call and its error box. Start goes
 * straight to the lifetime, and the destructor releases the lifetime before the window goes.
 */
#include "win/tray/MainAgentForm.h"

#include "core/agent/ITrayControl.h"
#include "win/base/WinUtils.h"
#include "win/ui/Application.h"

TMainAgentForm::TMainAgentForm(std::function<std::shared_ptr<ITrayControl>()> createTray,
                               TApplication& app)
    : lifetime_({std::move(createTray), [&app] { app.Terminate(); },
                 [&app](std::exception_ptr e) { app.HandleException(e); }}) {
  TWindowParams p;
  p.ClassName = kMainAgentFormClass;
  p.Caption = kMainAgentFormCaption;
  p.Style = WS_OVERLAPPED;
  p.X = p.Y = p.Width = p.Height = 0;
  Create(p);
}

TMainAgentForm::~TMainAgentForm() {
  // The lifetime is released while the window still exists, so anything it tears down can still
  // reach the window.
  lifetime_.Release();
  Destroy();
}

void TMainAgentForm::Start(bool hidden) { lifetime_.Start(hidden); }

LRESULT TMainAgentForm::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SHUTDOWNAGENT) {
    lifetime_.ShutdownRequested();
    return 0;
  }
  if (msg == WM_CLOSE) {
    // The main window is never shown; closing it from outside ends the program properly.
    lifetime_.ShutdownRequested();
    return 0;
  }
  return TWindow::HandleMessage(msg, wParam, lParam);
}

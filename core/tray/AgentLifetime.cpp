#include "core/tray/AgentLifetime.h"

#include "core/agent/ITrayControl.h"

TAgentLifetime::TAgentLifetime(TPorts ports) : ports_(std::move(ports)) {}

void TAgentLifetime::Start(bool hidden) {
  try {
    tray_ = ports_.CreateTray();
  } catch (...) {
    ports_.ReportError(std::current_exception());
  }
  if (!tray_) {
    // Without an icon there is nothing to end the program with.
    ports_.Terminate();
    return;
  }
  if (pending_) {
    std::shared_ptr<ITrayControl> tray = tray_;
    tray->Shutdown();
    return;
  }
  if (hidden) return;
  try {
    std::shared_ptr<ITrayControl> tray = tray_;
    tray->LoadAgent();
  } catch (...) {
    ports_.ReportError(std::current_exception());
  }
}

void TAgentLifetime::ShutdownRequested() {
  if (!tray_) {
    // Ends whatever modal loop is running; Start finishes the shut-down.
    pending_ = true;
    ports_.Terminate();
    return;
  }
  std::shared_ptr<ITrayControl> tray = tray_;
  tray->Shutdown();
}

void TAgentLifetime::Release() { tray_.reset(); }

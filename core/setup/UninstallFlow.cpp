/*
 * Runs the uninstall window's steps. The agent program must have closed before TUninstaller
 * replays the journal, and a box then reports completion. ConfirmClose asks the user before the
 * window is abandoned.
 */
#include "core/setup/UninstallFlow.h"

#include "core/setup/SetupWindowTexts.h"
#include "core/setup/Uninstaller.h"

namespace text = setup_window_text;

TUninstallFlow::TUninstallFlow(const TSetupPorts& ports, IAgentWindows& agents,
                               ISetupWindowHost& host, std::string appDir)
    : ports_(ports), agents_(agents), host_(host), appDir_(std::move(appDir)) {}

TUninstallFlow::TResult TUninstallFlow::Uninstall(const std::string& caption) {
  // Returns before any TUninstaller is built, so nothing is removed while the agent still runs.
  if (!WaitForAgentToClose(agents_)) {
    host_.ShowMessage(text::kAgentRunningUninstall);
    return TResult::Close;
  }
  TUninstaller(ports_, appDir_).Uninstall();
  host_.InformationBox(text::kUninstalled, caption);
  return TResult::Done;
}

bool TUninstallFlow::ConfirmClose() { return host_.ConfirmBox(text::kTerminateUninstall); }

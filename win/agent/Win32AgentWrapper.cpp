#include "win/agent/Win32AgentWrapper.h"

#include "win/agent/Win32AgentPorts.h"

std::shared_ptr<TAgentWrapper> CreateWin32AgentWrapper(
    std::unique_ptr<ICharacterControl> control, std::shared_ptr<IToolWindowFactory> toolWindows,
    std::shared_ptr<ITrayControl> tray, std::shared_ptr<IFileSystem> files, const TFolders& folders,
    const TPrintPorts& print) {
  TAgentWrapperPorts ports;
  ports.Control = std::move(control);
  ports.IdleTimer = std::make_unique<TWin32AgentTimer>();
  // One desktop for every wrapper: a posted command may free the wrapper that posted it.
  static const auto* desktop =
      new std::shared_ptr<TWin32AgentDesktop>(std::make_shared<TWin32AgentDesktop>());
  ports.Desktop = *desktop;
  ports.Dialogs = std::make_shared<TWin32AgentDialogs>();
  ports.ToolWindows = std::move(toolWindows);
  ports.Files = std::move(files);
  ports.Folders = folders;
  ports.Print = print;
  return TAgentWrapper::Create(std::move(ports), std::move(tray));
}

/*
 * Builds one agent wrapper: the given character control, a new idle timer for each wrapper and the
 * shared services, handed together with the tray control to TAgentWrapper::Create.
 */
#include "win/agent/Win32AgentWrapper.h"

#include "win/agent/Win32AgentPorts.h"

std::shared_ptr<TAgentWrapper> CreateWin32AgentWrapper(std::unique_ptr<ICharacterControl> control,
                                                       const TWin32AgentServices& services,
                                                       std::shared_ptr<ITrayControl> tray) {
  TAgentWrapperPorts ports;
  ports.Control = std::move(control);
  ports.IdleTimer = std::make_unique<TWin32AgentTimer>();
  ports.Desktop = services.Desktop;
  ports.Dialogs = services.Dialogs;
  ports.ToolWindows = services.ToolWindows;
  // The settings are fetched now, once for each wrapper built, and stay null when no provider is
  // set.
  ports.Settings = services.Settings ? services.Settings() : nullptr;
  ports.Stores = services.Stores;
  ports.Speech = services.Speech;
  ports.Conversation = services.Conversation;
  ports.Files = services.Files;
  ports.Folders = services.Folders;
  ports.Print = services.Print;
  ports.ListBrains = services.ListBrains;
  return TAgentWrapper::Create(std::move(ports), std::move(tray));
}

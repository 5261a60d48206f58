#ifndef BRIVOLAN_WIN_AGENT_WIN32AGENTWRAPPER_H_
#define BRIVOLAN_WIN_AGENT_WIN32AGENTWRAPPER_H_

#include <memory>

#include "core/agent/AgentWrapper.h"

class ICharacterControl;
class IFileSystem;
class IToolWindowFactory;
class ITrayControl;

// The agent program's wrapper: the given character control, tool windows, file system,
// folders and print ports, the Win32 timer, desktop and dialogs, the process-wide
// settings, store factory and voice. The tray control calls it when it loads an agent;
// load failures of the profile pass to it.
std::shared_ptr<TAgentWrapper> CreateWin32AgentWrapper(
    std::unique_ptr<ICharacterControl> control, std::shared_ptr<IToolWindowFactory> toolWindows,
    std::shared_ptr<ITrayControl> tray, std::shared_ptr<IFileSystem> files, const TFolders& folders,
    const TPrintPorts& print);

#endif  // BRIVOLAN_WIN_AGENT_WIN32AGENTWRAPPER_H_

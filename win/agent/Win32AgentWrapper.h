#ifndef BRIVOLAN_WIN_AGENT_WIN32AGENTWRAPPER_H_
#define BRIVOLAN_WIN_AGENT_WIN32AGENTWRAPPER_H_

#include <functional>
#include <memory>

#include "core/agent/AgentWrapper.h"
#include "core/conversation/ConversationPorts.h"

class ICharacterControl;
class IDataStoreFactory;
class IFileSystem;
class ILauncherConfig;
class ISpeechWrapper;
class IToolWindowFactory;
class ITrayControl;

// What every loaded agent's driver shares, built once by the composition root.
struct TWin32AgentServices {
  // One desktop for every wrapper: a posted command may free the wrapper that posted it.
  std::shared_ptr<IAgentDesktop> Desktop;
  std::shared_ptr<IAgentDialogs> Dialogs;
  std::shared_ptr<IToolWindowFactory> ToolWindows;
  // The settings and the speech engine are asked for each agent loaded: both may be
  // released between two agents.
  std::function<std::shared_ptr<ILauncherConfig>()> Settings;
  std::shared_ptr<IDataStoreFactory> Stores;
  std::function<std::shared_ptr<ISpeechWrapper>()> Speech;
  // The conversation's shell, balloons, file picker and mailslots.
  TConversationPorts Conversation;
  // The brains of the data folder (FindBrainFiles).
  TBrainListing ListBrains;
  // The file system (exchange files checked, brains listed), the folders and the print
  // ports of the conversation's reports.
  std::shared_ptr<IFileSystem> Files;
  TFolders Folders;
  TPrintPorts Print;
};

// The agent program's wrapper: the given character control, a Win32 idle timer and the
// shared services. The tray control calls it when it loads an agent; load failures of
// the profile pass to it.
std::shared_ptr<TAgentWrapper> CreateWin32AgentWrapper(std::unique_ptr<ICharacterControl> control,
                                                       const TWin32AgentServices& services,
                                                       std::shared_ptr<ITrayControl> tray);

#endif  // BRIVOLAN_WIN_AGENT_WIN32AGENTWRAPPER_H_

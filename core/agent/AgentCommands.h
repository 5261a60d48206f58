#ifndef BRIVOLAN_CORE_AGENT_AGENTCOMMANDS_H_
#define BRIVOLAN_CORE_AGENT_AGENTCOMMANDS_H_

#include <cstdint>
#include <optional>

#include "core/profile/AgentPermissions.h"

// Every command of the character's menu, by the id its menu entry carries. The entries of
// "Choose Agent" carry kFirstAgentCommand + their index.
enum class TAgentCommand : int {
  None = 0,
  AskQuestion,
  NewAgent,
  RemoveAgent,
  Properties,
  Profile,
  Distribute,
  EditBrain,
  ImportBrain,
  ExportBrain,
  LoadOnStartup,
  Silent,
  Help,
  About,
  Hide,
  Exit,
};

inline constexpr int kFirstAgentCommand = 1000;

// The right a command needs; none for the commands every agent may run.
std::optional<TAgentPermission> RequiredRight(TAgentCommand command);
// Whether the rights word lets the command run.
bool IsCommandPermitted(TAgentCommand command, uint16_t options);
#endif  // BRIVOLAN_CORE_AGENT_AGENTCOMMANDS_H_

#ifndef BRIVOLAN_CORE_AGENT_IAGENTCOMMANDS_H_
#define BRIVOLAN_CORE_AGENT_IAGENTCOMMANDS_H_

#include "core/agent/AgentCommands.h"

// The loaded agent's own commands, which both the character's menu and the tray menu
// offer: the agent carries them out (each tests the agent's rights itself) and the tray
// control passes them to the agent it has loaded. They come in through one call, so
// passing them on is one call too; callers use the named forms.
class IAgentCommands {
public:
  virtual ~IAgentCommands() = default;

  // One of the commands below; any other does nothing.
  virtual void RunAgentCommand(TAgentCommand command) = 0;

  void ShowProperties() { RunAgentCommand(TAgentCommand::Properties); }
  void ShowProfile() { RunAgentCommand(TAgentCommand::Profile); }
  void CreateDistributive() { RunAgentCommand(TAgentCommand::Distribute); }
  void EditBrain() { RunAgentCommand(TAgentCommand::EditBrain); }
  void ImportBrain() { RunAgentCommand(TAgentCommand::ImportBrain); }
  void ExportBrain() { RunAgentCommand(TAgentCommand::ExportBrain); }
};

#endif  // BRIVOLAN_CORE_AGENT_IAGENTCOMMANDS_H_

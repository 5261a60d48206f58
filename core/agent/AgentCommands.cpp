/*
 * Maps each menu command to the right it needs and tests a profile's rights word against that
 * right.
 */
#include "core/agent/AgentCommands.h"

std::optional<TAgentPermission> RequiredRight(TAgentCommand command) {
  switch (command) {
    case TAgentCommand::Distribute:
      return TAgentPermission::apDistributeAgent;
    case TAgentCommand::ImportBrain:
      return TAgentPermission::apImportBrain;
    case TAgentCommand::ExportBrain:
      return TAgentPermission::apExportBrain;
    default:
      return std::nullopt;
  }
}

bool IsCommandPermitted(TAgentCommand command, uint16_t options) {
  auto right = RequiredRight(command);
  // Commands with no required right pass whatever the word holds.
  return !right || TAgentPermissions(options).Has(*right);
}

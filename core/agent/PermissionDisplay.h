#ifndef BRIVOLAN_CORE_AGENT_PERMISSIONDISPLAY_H_
#define BRIVOLAN_CORE_AGENT_PERMISSIONDISPLAY_H_

#include <array>

#include "core/profile/AgentPermissions.h"

// The eight rights as the profile and distribution windows list them: PermissionNames[i]
// is the text of the row that shows PermissionOrder[i]. Owner properties before agent properties,
// teaching before changing knowledge.
inline constexpr int kPermissionCount = 8;

inline constexpr std::array<const char*, kPermissionCount> PermissionNames = {
    "Change owner's properties", "Change agent properties",  "Distribute agent", "Teach agent",
    "Change agent knowledge",    "Print and save knowledge", "Import brain",     "Export brain"};

inline constexpr std::array<TAgentPermission, kPermissionCount> PermissionOrder = {
    TAgentPermission::apChangeOwnerProperties, TAgentPermission::apChangeAgentProperties,
    TAgentPermission::apDistributeAgent,       TAgentPermission::apTeachAgent,
    TAgentPermission::apChangeKnowledge,       TAgentPermission::apPrintAndSave,
    TAgentPermission::apImportBrain,           TAgentPermission::apExportBrain};

#endif  // BRIVOLAN_CORE_AGENT_PERMISSIONDISPLAY_H_

/*
 * Defines the two parallel tables that windows use to show the eight rights, one row per index.
 */
#include "core/distribute/PermissionDisplay.h"

const std::array<const char*, kPermissionRows> PermissionNames = {
    "Change owner's properties", "Change agent properties", "Distribute agent",         "Teach agent",
    "Change agent knowledge",    "Print and save knowledge", "Import brain",            "Export brain",
};

// Must keep the same order as PermissionNames, because the distribution window turns ticked rows
// back into rights bits through this table.
const std::array<TAgentPermission, kPermissionRows> PermissionOrder = {
    TAgentPermission::apChangeOwnerProperties, TAgentPermission::apChangeAgentProperties,
    TAgentPermission::apDistributeAgent,       TAgentPermission::apTeachAgent,
    TAgentPermission::apChangeKnowledge,       TAgentPermission::apPrintAndSave,
    TAgentPermission::apImportBrain,           TAgentPermission::apExportBrain,
};

#ifndef BRIVOLAN_CORE_DISTRIBUTE_PERMISSIONDISPLAY_H_
#define BRIVOLAN_CORE_DISTRIBUTE_PERMISSIONDISPLAY_H_

#include <array>

#include "core/profile/AgentPermissions.h"

// The eight rights as windows list them: PermissionNames[i] is the text of the row that
// shows PermissionOrder[i]. Owner properties come before agent properties, teaching
// before changing knowledge.
inline constexpr int kPermissionRows = 8;
extern const std::array<const char*, kPermissionRows> PermissionNames;
extern const std::array<TAgentPermission, kPermissionRows> PermissionOrder;

#endif  // BRIVOLAN_CORE_DISTRIBUTE_PERMISSIONDISPLAY_H_

#ifndef BRIVOLAN_APPS_BRIDGE_BRIDGEMODULE_H_
#define BRIVOLAN_APPS_BRIDGE_BRIDGEMODULE_H_

#include <string>

// This module's own file, as the system loaded it; empty when it cannot say.
std::wstring BridgeModulePath();
// The context-menu page installed with the bridge: data\script.htm of the folder the
// bridge was loaded (and so registered) from; empty when the module's path is unknown.
std::wstring ShippedPagePath();
// Whether the two paths name the same file as Windows names files: without regard to
// case, "/" read as "\", "." and ".." resolved, short names taken as their long ones.
bool SamePath(const std::wstring& a, const std::wstring& b);

#endif  // BRIVOLAN_APPS_BRIDGE_BRIDGEMODULE_H_

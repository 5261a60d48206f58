#ifndef BRIVOLAN_WIN_TRAY_WIN32TRAYPORTS_H_
#define BRIVOLAN_WIN_TRAY_WIN32TRAYPORTS_H_

#include <string>
#include <vector>

#include "core/tray/TrayPorts.h"

// The tray control's system side: the listing of the data folder dataDir, the message boxes, the
// icon, the settings and the application's terminate request. The character driver, the wizard, the
// about window and the agent list come from their own areas; the composition root adds them.
TTrayPorts MakeWin32TrayPorts(const std::string& dataDir);

// FindFirstFile over folder + pattern: every entry but "." and "..", folders marked.
std::vector<TFolderEntry> ListFolderWin(const std::string& folder, const std::string& pattern);

#endif  // BRIVOLAN_WIN_TRAY_WIN32TRAYPORTS_H_

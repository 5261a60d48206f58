#ifndef BRIVOLAN_WIN_TRAY_WIN32TRAYPORTS_H_
#define BRIVOLAN_WIN_TRAY_WIN32TRAYPORTS_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/tray/TrayPorts.h"

class IDataStoreFactory;
class TApplication;

// The tray control's system side: the listing of the data folder dataDir, the message boxes, the
// icon, the given settings and store factory, and app's error box and terminate request (app must
// outlive the ports). The character driver, the wizard, the about window and the agent list come
// from their own areas; the composition root adds them.
TTrayPorts MakeWin32TrayPorts(TApplication& app, const std::string& dataDir,
                              std::function<std::shared_ptr<ILauncherConfig>()> settings,
                              std::shared_ptr<IDataStoreFactory> stores);

// FindFirstFile over folder + pattern: every entry but "." and "..", folders marked.
std::vector<TFolderEntry> ListFolderWin(const std::string& folder, const std::string& pattern);

#endif  // BRIVOLAN_WIN_TRAY_WIN32TRAYPORTS_H_

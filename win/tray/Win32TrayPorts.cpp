/*
 * Fills a TTrayPorts with the Windows side of the tray control: folder listing, file checks,
 * settings, the store factory, message boxes, the tray icon, and the application's error box and
 * terminate calls. Most entries are lambdas, and the ones that capture app by reference need app
 * to outlive the ports.
 */
#include "win/tray/Win32TrayPorts.h"

#include "core/base/Exception.h"
#include "core/profile/ILauncherConfig.h"
#include "core/store/IDataStoreFactory.h"
#include "win/base/WidePaths.h"
#include "win/base/WinUtils.h"
#include "win/tray/AgentTrayIcon.h"
#include "win/ui/Application.h"
#include "win/ui/MessageBoxes.h"

std::vector<TFolderEntry> ListFolderWin(const std::string& folder, const std::string& pattern) {
  std::vector<TFolderEntry> out;
  // Folder is joined to pattern with no separator added, so folder must already end in one.
  for (TFoundFile& f : FindFiles(folder + pattern))
    out.push_back({std::move(f.Name), (f.Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  return out;
}

TTrayPorts MakeWin32TrayPorts(TApplication& app, const std::string& dataDir,
                              std::function<std::shared_ptr<ILauncherConfig>()> settings,
                              std::shared_ptr<IDataStoreFactory> stores) {
  TTrayPorts p;
  p.DataDir = dataDir;
  p.ListFolder = &ListFolderWin;
  p.FileExists = [](const std::string& path) { return IsExistingFile(path); };
  p.Settings = std::move(settings);
  p.ReleaseSettings = [] { ReleaseLauncherConfig(); };
  // The lambda keeps its own shared_ptr to the store factory, so the factory lives as long as the
  // ports do.
  p.DeleteCurrentStore = [stores] { return stores->DeleteCurrentStore(); };
  p.Confirm = [](const std::string& text) {
    return ConfirmationBox(text, nullptr, {"&Yes", "&No"});
  };
  p.Inform = [](const std::string& text) { InformationBox(text); };
  p.ShowError = [&app](const std::string& text) {
    app.HandleException(std::make_exception_ptr(Exception(text)));
  };
  p.ShowHelp = [] { ShowHelp(); };
  p.CreateIcon = [](std::weak_ptr<ITrayControl> tray) -> std::unique_ptr<IAgentTrayIcon> {
    return std::make_unique<TAgentTrayIcon>(std::move(tray));
  };
  p.Terminate = [&app] { app.Terminate(); };
  p.Terminated = [&app] { return app.Terminated(); };
  return p;
}

#ifndef BRIVOLAN_CORE_TRAY_TRAYPORTS_H_
#define BRIVOLAN_CORE_TRAY_TRAYPORTS_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/tray/AgentMenu.h"

class IAgentWrapper;
class ILauncherConfig;
class IToolWindow;
class ITrayControl;

struct TFolderEntry {
  std::string Name;
  bool IsFolder = false;
};

// The notification-area icon. Destroying it takes it out of the notification area.
class IAgentTrayIcon {
public:
  virtual ~IAgentTrayIcon() = default;
  // The menu a right click opens; null for none. The icon does not own it.
  virtual void SetPopupMenu(TAgentMenu* menu) = 0;
};

// What the tray control reaches the system and the other parts of the program through.
// The agent program's composition root fills every member; tests fill what they use.
struct TTrayPorts {
  // The entries of folder matching pattern ("*.db"), folders included, in listing order.
  std::function<std::vector<TFolderEntry>(const std::string& folder, const std::string& pattern)>
      ListFolder;
  // True for an existing file; false for a folder or nothing.
  std::function<bool(const std::string& path)> FileExists;
  // The settings, read at every use; and their release after an unload.
  std::function<std::shared_ptr<ILauncherConfig>()> Settings;
  std::function<void()> ReleaseSettings;
  // A new character driver for the current agent, given the tray control.
  std::function<std::shared_ptr<IAgentWrapper>(std::shared_ptr<ITrayControl>)> CreateAgent;
  // The new-agent wizard, modal: the new agent's id after OK, nothing otherwise.
  std::function<std::optional<std::string>()> RunWizard;
  // Brings the open wizard to the front (a second command asked for one).
  std::function<void()> ShowWizard;
  std::function<bool()> DeleteCurrentStore;
  // Message boxes: confirmation (true for Yes), information and error.
  std::function<bool(const std::string& text)> Confirm;
  std::function<void(const std::string& text)> Inform;
  std::function<void(const std::string& text)> ShowError;
  std::function<std::shared_ptr<IToolWindow>()> ShowAbout;
  std::function<void()> ShowHelp;
  // The brains of the data folder for "Choose Agent".
  TAgentMenu::TAgentLister ListAgents;
  std::function<std::unique_ptr<IAgentTrayIcon>(std::weak_ptr<ITrayControl>)> CreateIcon;
  // Ends the message loop after the current message; nested modal loops end with it.
  std::function<void()> Terminate;
  // True once the application has been told to end (by Terminate or a WM_QUIT).
  std::function<bool()> Terminated;
  std::string DataDir;
};

#endif  // BRIVOLAN_CORE_TRAY_TRAYPORTS_H_

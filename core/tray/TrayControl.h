#ifndef BRIVOLAN_CORE_TRAY_TRAYCONTROL_H_
#define BRIVOLAN_CORE_TRAY_TRAYCONTROL_H_

#include <memory>
#include <string>

#include "core/agent/ITrayControl.h"
#include "core/tray/AgentMenu.h"
#include "core/tray/TrayPorts.h"

class IAgentWrapper;

// The tray icon, its menu and the loaded agent (at most one). Every operation that waits
// in a modal window (the wizard, a message box, a character driver's own loop) checks on
// its return that the program is not shutting down before it goes on, so nothing is
// loaded after a shut-down and the freed menu is never touched. One wizard at a time: a
// new agent asked for while one is open brings that one to the front.
class TTrayControl : public ITrayControl, public std::enable_shared_from_this<TTrayControl> {
public:
  // Use CreateTrayControl: the icon and menu need the shared reference.
  explicit TTrayControl(TTrayPorts ports);
  TTrayControl(const TTrayControl&) = delete;
  TTrayControl& operator=(const TTrayControl&) = delete;
  ~TTrayControl() override;

  void LoadAgent() override;
  void UnloadAgent() override;
  void Shutdown() override;
  void SelectAgent(const std::string& id) override;
  bool ToggleLoadOnStartup() override;
  bool ToggleSilent() override;
  void ToggleAgent() override;
  void RunAgentCommand(TAgentCommand command) override;
  std::shared_ptr<IToolWindow> ShowAbout() override;
  void NewAgent() override;
  void RemoveAgent() override;

  bool AgentLoaded() const { return agent_ != nullptr; }
  bool IsShutDown() const { return shutDown_; }
  // The menu, null after Shutdown.
  TAgentMenu* Menu() { return menu_.get(); }

private:
  friend std::shared_ptr<TTrayControl> CreateTrayControl(TTrayPorts ports);
  void Build();
  // Shut down, or the application told to end: nothing may be loaded or touched.
  bool Down() const;
  bool BrainExists(const std::string& id) const;
  // A failure to load the agent of brain id, with the brain's file name and, where it can
  // be read, its agent's name.
  std::string BrainFailureText(const std::string& failure, const std::string& id) const;

  TTrayPorts ports_;
  std::unique_ptr<IAgentTrayIcon> icon_;
  std::unique_ptr<TAgentMenu> menu_;
  std::shared_ptr<IAgentWrapper> agent_;
  bool shutDown_ = false;
  // The new-agent wizard is open (modal, but the tray's menu still works meanwhile).
  bool wizardOpen_ = false;
};

// The icon is in the notification area and the menu built; no agent is loaded yet, so the
// caller can hold the tray control before loading one (a shut-down during the first-start
// wizard then reaches it).
std::shared_ptr<TTrayControl> CreateTrayControl(TTrayPorts ports);

// The program's first parameter asks for the tray icon only: "-hidden" in any letter case.
bool IsHiddenStart(const std::string& firstParameter);

#endif  // BRIVOLAN_CORE_TRAY_TRAYCONTROL_H_

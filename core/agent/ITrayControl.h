#ifndef BRIVOLAN_CORE_AGENT_ITRAYCONTROL_H_
#define BRIVOLAN_CORE_AGENT_ITRAYCONTROL_H_

#include <memory>
#include <string>

#include "core/agent/IAgentCommands.h"
#include "core/base/Guid.h"

class IToolWindow;

// Everything that lives while the agent program runs: the tray icon, its menu and the loaded
// agent. The main window, the tray icon, the tray menu and the character's menu call it.
// The agent's own commands (IAgentCommands) reach the loaded agent, and do nothing while
// none is loaded.
class ITrayControl : public IAgentCommands {
public:
  static constexpr TGUID IID = MakeGUID("{7C7B3F92-20B2-44EC-9E3F-7365955A5BB8}");

  virtual void LoadAgent() = 0;
  virtual void UnloadAgent() = 0;
  virtual void Shutdown() = 0;
  virtual void SelectAgent(const std::string& id) = 0;
  virtual bool ToggleLoadOnStartup() = 0;
  virtual bool ToggleSilent() = 0;
  virtual void ToggleAgent() = 0;
  // The about window, opened modeless; the caller may track it as its tool window.
  virtual std::shared_ptr<IToolWindow> ShowAbout() = 0;
  // Runs the new-agent wizard modally; the wizard is closed when this returns.
  virtual void NewAgent() = 0;
  // Removes the current agent after confirmation.
  virtual void RemoveAgent() = 0;
};

#endif  // BRIVOLAN_CORE_AGENT_ITRAYCONTROL_H_

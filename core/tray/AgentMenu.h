#ifndef BRIVOLAN_CORE_TRAY_AGENTMENU_H_
#define BRIVOLAN_CORE_TRAY_AGENTMENU_H_

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/agent/AgentMenuItem.h"

class ITrayControl;

// Fixed command ids of the tray menu, so the menu the shell shows and a WM_COMMAND sent
// to the icon's window name the same item whatever is visible.
enum TAgentMenuCommand : unsigned {
  cmShow = 1,
  cmHide,
  cmNewAgent,
  cmRemoveAgent,
  cmProperties,
  cmProfile,
  cmDistributive,
  cmEditBrain,
  cmImportBrain,
  cmExportBrain,
  cmLoadOnStartup,
  cmSilent,
  cmHelp,
  cmAbout,
  cmExit,
  // Entries of "Choose Agent": cmFirstAgent + their index.
  cmFirstAgent = 1000,
};

struct TTrayMenuItem {
  enum TKind { Command, Check, Separator, SubMenu };
  std::string Caption;
  TKind Kind = Command;
  unsigned Id = 0;  // 0 for separators and sub-menus
  bool Visible = true;
  bool Checked = false;
  bool Enabled = true;
  bool Default = false;  // drawn bold
  std::string AgentId;   // entries of "Choose Agent"
  std::vector<TTrayMenuItem> Items;
};

// The tray icon's pop-up menu as a model: its items, which are visible and checked, and
// what each does. The Win32 side draws it and hands clicks back by command id.
class TAgentMenu {
public:
  using TAgentLister = std::function<std::vector<TAgentMenuItem>()>;
  struct TActions {
    TAgentLister ListAgents;
    std::function<void()> ShowHelp;
    std::function<bool()> GetLoadOnStartup;
    std::function<bool()> GetIsAgentMute;
    // A failure while the menu is built; the menu is whole without the agents not listed.
    std::function<void(std::exception_ptr)> ReportError;
  };

  // Builds the items, fills "Choose Agent" and shows the agent as not loaded.
  TAgentMenu(std::weak_ptr<ITrayControl> tray, TActions actions);
  TAgentMenu(const TAgentMenu&) = delete;
  TAgentMenu& operator=(const TAgentMenu&) = delete;

  // "Choose Agent" lists the brains of the data folder afresh, the current one checked.
  void RebuildAgentList();
  // "Show" exactly when not loaded; "Hide" and the agent's own items exactly when loaded.
  void SetAgentLoaded(bool loaded);

  const std::vector<TTrayMenuItem>& Items() const { return items_; }
  // The item with this command id, or null.
  const TTrayMenuItem* FindCommand(unsigned id) const;
  // Runs the item's action. The menu (and the tray control) may be freed by it, so the
  // caller touches neither afterwards. False when no visible, enabled item has the id.
  bool Invoke(unsigned id);

private:
  TTrayMenuItem* Find(unsigned id);
  TTrayMenuItem& Top(const std::string& caption);

  std::weak_ptr<ITrayControl> tray_;
  TActions actions_;
  std::vector<TTrayMenuItem> items_;
};

#endif  // BRIVOLAN_CORE_TRAY_AGENTMENU_H_

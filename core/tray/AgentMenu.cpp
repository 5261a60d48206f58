/*
 * Models the tray pop-up menu as a tree of TTrayMenuItem values. The constructor lays out the
 * fixed items, fills "Choose Agent" from ListAgents, and then hides the agent-only items. Find and
 * FindCommand look items up by command id. Invoke acts only on ids that can be reached through
 * visible, enabled items, and passes most commands to the weakly held tray control.
 */
#include "core/tray/AgentMenu.h"

#include "core/agent/ITrayControl.h"

namespace {
TTrayMenuItem Command(const char* caption, unsigned id, bool isDefault = false) {
  TTrayMenuItem item;
  item.Caption = caption;
  item.Id = id;
  item.Default = isDefault;
  return item;
}
TTrayMenuItem CheckItem(const char* caption, unsigned id, bool checked) {
  TTrayMenuItem item = Command(caption, id);
  item.Kind = TTrayMenuItem::Check;
  item.Checked = checked;
  return item;
}
TTrayMenuItem Separator() {
  TTrayMenuItem item;
  item.Caption = "-";
  item.Kind = TTrayMenuItem::Separator;
  return item;
}
TTrayMenuItem SubMenu(const char* caption, std::vector<TTrayMenuItem> items) {
  TTrayMenuItem item;
  item.Caption = caption;
  item.Kind = TTrayMenuItem::SubMenu;
  item.Items = std::move(items);
  return item;
}

// Searches depth first and returns the first match. Separators and sub-menus are skipped, so their
// Id of 0 never matches.
TTrayMenuItem* FindIn(std::vector<TTrayMenuItem>& items, unsigned id) {
  for (auto& item : items) {
    if (item.Id == id && item.Kind != TTrayMenuItem::Separator &&
        item.Kind != TTrayMenuItem::SubMenu)
      return &item;
    if (TTrayMenuItem* found = FindIn(item.Items, id)) return found;
  }
  return nullptr;
}

// A hidden parent hides what it holds.
bool Reachable(const std::vector<TTrayMenuItem>& items, unsigned id) {
  // A hidden or disabled item is skipped together with its children. For example, cmEditBrain
  // cannot be reached while SetAgentLoaded(false) hides "Brain".
  for (const auto& item : items) {
    if (!item.Visible || !item.Enabled) continue;
    if (item.Id == id && item.Kind != TTrayMenuItem::SubMenu &&
        item.Kind != TTrayMenuItem::Separator)
      return true;
    if (Reachable(item.Items, id)) return true;
  }
  return false;
}
}  // namespace

TAgentMenu::TAgentMenu(std::weak_ptr<ITrayControl> tray, TActions actions)
    : tray_(std::move(tray)), actions_(std::move(actions)) {
  // A getter that is not set counts as false, so that check item starts unticked.
  bool loadOnStartup = actions_.GetLoadOnStartup ? actions_.GetLoadOnStartup() : false;
  bool mute = actions_.GetIsAgentMute ? actions_.GetIsAgentMute() : false;
  // "Show" and "Hide" are both marked default; SetAgentLoaded keeps exactly one of them visible.
  items_.push_back(Command("Show", cmShow, true));
  items_.push_back(Command("Hide", cmHide, true));
  items_.push_back(SubMenu(
      "Tools",
      {Command("Create New Agent", cmNewAgent), Command("Remove Current Agent", cmRemoveAgent),
       Separator(), Command("Agent Properties", cmProperties), Command("Agent Profile", cmProfile),
       Command("Create Distributive", cmDistributive)}));
  items_.push_back(SubMenu("Brain", {Command("Edit", cmEditBrain), Command("Import", cmImportBrain),
                                     Command("Export", cmExportBrain)}));
  items_.push_back(SubMenu("Choose Agent", {}));
  items_.push_back(CheckItem("Load on startup", cmLoadOnStartup, loadOnStartup));
  items_.push_back(CheckItem("Silent", cmSilent, mute));
  items_.push_back(Separator());
  items_.push_back(Command("Help", cmHelp));
  items_.push_back(Command("About", cmAbout));
  items_.push_back(Separator());
  items_.push_back(Command("Exit", cmExit));
  // A failing agent list is reported and the menu is still built with an empty "Choose Agent". If
  // there is no ReportError, the exception leaves the constructor.
  try {
    RebuildAgentList();
  } catch (...) {
    if (!actions_.ReportError) throw;
    actions_.ReportError(std::current_exception());
  }
  SetAgentLoaded(false);
}

TTrayMenuItem& TAgentMenu::Top(const std::string& caption) {
  for (auto& item : items_)
    if (item.Caption == caption) return item;
  // Only reached for a caption the constructor did not build.
  return items_.front();  // every caption asked for is built above
}

void TAgentMenu::RebuildAgentList() {
  TTrayMenuItem& choose = Top("Choose Agent");
  // Cleared first, so a throwing ListAgents leaves the sub-menu empty rather than stale.
  choose.Items.clear();
  if (!actions_.ListAgents) return;
  std::vector<TAgentMenuItem> agents = actions_.ListAgents();
  for (size_t i = 0; i < agents.size(); ++i) {
    // Ids follow the list order, e.g. the third agent gets 1002, so each rebuild renumbers the
    // entries.
    TTrayMenuItem entry = Command("", cmFirstAgent + static_cast<unsigned>(i));
    entry.Caption = agents[i].Caption;
    entry.AgentId = agents[i].AgentId;
    entry.Checked = agents[i].Checked;
    entry.Enabled = agents[i].Enabled;
    choose.Items.push_back(std::move(entry));
  }
}

void TAgentMenu::SetAgentLoaded(bool loaded) {
  Find(cmShow)->Visible = !loaded;
  // The constructor builds every one of these ids, so Find does not return null here.
  for (unsigned id : {cmHide, cmProperties, cmProfile, cmDistributive}) Find(id)->Visible = loaded;
  Top("Brain").Visible = loaded;
}

TTrayMenuItem* TAgentMenu::Find(unsigned id) { return FindIn(items_, id); }

const TTrayMenuItem* TAgentMenu::FindCommand(unsigned id) const {
  // Reuses the non-const search; nothing is modified through it.
  return FindIn(const_cast<std::vector<TTrayMenuItem>&>(items_), id);
}

bool TAgentMenu::Invoke(unsigned id) {
  if (!Reachable(items_, id)) return false;
  std::shared_ptr<ITrayControl> tray = tray_.lock();
  // Only "Choose Agent" entries get ids from cmFirstAgent upward. If there is no tray control, the
  // choice is dropped but still counts as handled.
  if (id >= cmFirstAgent) {
    std::string agentId = Find(id)->AgentId;
    if (tray) tray->SelectAgent(agentId);
    return true;
  }
  switch (id) {
    case cmHelp:
      if (actions_.ShowHelp) actions_.ShowHelp();
      return true;
    case cmLoadOnStartup:
      if (tray) {
        // The tick takes the state returned by the tray control instead of flipping locally.
        bool checked = tray->ToggleLoadOnStartup();
        Find(cmLoadOnStartup)->Checked = checked;
      }
      return true;
    case cmSilent:
      if (tray) {
        tray->ToggleSilent();
        // The mute state is read back after the toggle, so the tick follows the stored setting.
        bool mute = actions_.GetIsAgentMute ? actions_.GetIsAgentMute() : false;
        Find(cmSilent)->Checked = mute;
      }
      return true;
    default:
      break;
  }
  // With the tray control gone, the remaining commands do nothing but are still reported as
  // handled.
  if (!tray) return true;
  // From here the menu may be freed: only the local tray reference is used.
  switch (id) {
    case cmShow:
      tray->LoadAgent();
      break;
    case cmHide:
      tray->UnloadAgent();
      break;
    case cmNewAgent:
      tray->NewAgent();
      break;
    case cmRemoveAgent:
      tray->RemoveAgent();
      break;
    case cmProperties:
      tray->ShowProperties();
      break;
    case cmProfile:
      tray->ShowProfile();
      break;
    case cmDistributive:
      tray->CreateDistributive();
      break;
    case cmEditBrain:
      tray->EditBrain();
      break;
    case cmImportBrain:
      tray->ImportBrain();
      break;
    case cmExportBrain:
      tray->ExportBrain();
      break;
    case cmAbout:
      tray->ShowAbout();
      break;
    case cmExit:
      tray->Shutdown();
      break;
    // A reachable id that no case handles.
    default:
      return false;
  }
  return true;
}

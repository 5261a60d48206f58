#ifndef BRIVOLAN_CORE_AGENT_MENUMODEL_H_
#define BRIVOLAN_CORE_AGENT_MENUMODEL_H_

#include <string>
#include <vector>

// A pop-up menu as data: the Windows side draws it and hands back the command of the
// entry chosen. Command 0 chooses nothing (separators, sub-menus).
struct TMenuEntry {
  std::string Caption;
  int Command = 0;
  bool Separator = false;
  bool Default = false;  // drawn bold
  bool Checked = false;
  bool Enabled = true;
  std::vector<TMenuEntry> Items;  // a sub-menu when not empty
};

struct TMenuModel {
  std::vector<TMenuEntry> Items;
};

// The entry carrying command, searched depth-first; null when there is none.
TMenuEntry* FindMenuCommand(std::vector<TMenuEntry>& items, int command);
// The entry captioned caption at the top level; null when there is none.
TMenuEntry* FindMenuEntry(std::vector<TMenuEntry>& items, const std::string& caption);

#endif  // BRIVOLAN_CORE_AGENT_MENUMODEL_H_

/*
 * Finds menu entries by command, searching sub-menus, or by top-level caption.
 */
#include "core/agent/MenuModel.h"

TMenuEntry* FindMenuCommand(std::vector<TMenuEntry>& items, int command) {
  for (auto& e : items) {
    // Zero never matches, so separators and sub-menu headers are never returned.
    if (e.Command == command && command != 0) return &e;
    if (TMenuEntry* sub = FindMenuCommand(e.Items, command)) return sub;
  }
  return nullptr;
}

TMenuEntry* FindMenuEntry(std::vector<TMenuEntry>& items, const std::string& caption) {
  for (auto& e : items)
    if (!e.Separator && e.Caption == caption) return &e;
  return nullptr;
}

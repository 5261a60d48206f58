/*
 * Keeps an owned tree of menu items and turns it into a system pop-up menu on demand. BuildInto
 * and FindCommand walk the tree in the same depth-first order and number the non-separator items
 * from 1, so an id chosen by the user maps back to its item without storing ids. Sub-menu headers
 * take an id as well. A change to either walk must be mirrored in the other. Popup builds, tracks,
 * destroys and only then invokes.
 */
#include "win/ui/Menu.h"

TMenuItem& TPopupMenu::Add(const std::string& caption, std::function<void()> onClick) {
  return Insert(items_.size(), caption, std::move(onClick));
}

TMenuItem& TPopupMenu::AddSeparator() {
  // A separator is an item with an empty caption and no handler.
  TMenuItem& item = Add("");
  item.Separator = true;
  return item;
}

TMenuItem& TPopupMenu::Insert(size_t index, const std::string& caption,
                              std::function<void()> onClick) {
  auto item = std::make_unique<TMenuItem>();
  item->Caption = caption;
  item->OnClick = std::move(onClick);
  // An index past the end appends.
  if (index > items_.size()) index = items_.size();
  auto it = items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
  // Items are held by unique_ptr, so the returned reference survives later growth of the vector
  // but not Clear.
  return **it;
}

TPopupMenu& TPopupMenu::AddSubMenu(const std::string& caption) {
  TMenuItem& item = Add(caption);
  item.SubMenu = std::make_unique<TPopupMenu>();
  return *item.SubMenu;
}

void TPopupMenu::BuildInto(HMENU menu, UINT& nextId) const {
  for (auto& item : items_) {
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof mi;
    if (item->Separator) {
      mi.fMask = MIIM_FTYPE;
      mi.fType = MFT_SEPARATOR;
    } else {
      mi.fMask = MIIM_STRING | MIIM_STATE | MIIM_ID;
      mi.dwTypeData = const_cast<char*>(item->Caption.c_str());
      mi.fState = (item->Enabled ? MFS_ENABLED : MFS_DISABLED) | (item->Checked ? MFS_CHECKED : 0) |
                  (item->Default ? MFS_DEFAULT : 0);
      // A sub-menu header takes its id before its children, just as FindCommand counts.
      mi.wID = nextId++;
      if (item->SubMenu) {
        HMENU sub = ::CreatePopupMenu();
        item->SubMenu->BuildInto(sub, nextId);
        mi.fMask |= MIIM_SUBMENU;
        mi.hSubMenu = sub;
      }
    }
    ::InsertMenuItemA(menu, ::GetMenuItemCount(menu), TRUE, &mi);
  }
}

TMenuHandle TPopupMenu::Build() const {
  TMenuHandle menu(::CreatePopupMenu());
  UINT nextId = 1;
  BuildInto(menu.Get(), nextId);
  return menu;
}

TMenuItem* TPopupMenu::FindCommand(UINT commandId, UINT& nextId) {
  for (auto& item : items_) {
    if (item->Separator) continue;
    // For items A, Sub{B, C}, D the ids are A=1, Sub=2, B=3, C=4, D=5; separators take none in
    // either walk.
    if (nextId++ == commandId) return item.get();
    if (item->SubMenu)
      if (TMenuItem* found = item->SubMenu->FindCommand(commandId, nextId)) return found;
  }
  return nullptr;
}

bool TPopupMenu::Invoke(UINT commandId) {
  UINT nextId = 1;
  TMenuItem* item = FindCommand(commandId, nextId);
  // Disabled items and sub-menu headers are never run.
  if (!item || !item->Enabled || item->SubMenu) return false;
  // The handler may change this menu; keep it while it runs.
  auto handler = item->OnClick;
  if (handler) handler();
  return true;
}

bool TPopupMenu::Popup(HWND owner, POINT screen) {
  TMenuHandle menu = Build();
  // The owner must be in front, or the menu does not close when the user clicks elsewhere.
  ::SetForegroundWindow(owner);
  UINT cmd =
      static_cast<UINT>(::TrackPopupMenu(menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                         screen.x, screen.y, 0, owner, nullptr));
  ::PostMessageA(owner, WM_NULL, 0, 0);
  // The system menu is destroyed before the handler runs, so the handler may change the items or
  // show another menu.
  menu.Reset();
  // 0 means the menu was dismissed without a choice.
  return cmd && Invoke(cmd);
}

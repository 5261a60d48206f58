#ifndef BRIVOLAN_WIN_UI_MENU_H_
#define BRIVOLAN_WIN_UI_MENU_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "win/base/Handle.h"
#include "win/base/Win.h"

class TPopupMenu;

// One item of a pop-up menu: a command, a separator or a sub-menu.
struct TMenuItem {
  std::string Caption;
  std::function<void()> OnClick;
  bool Separator = false;
  bool Enabled = true;
  bool Checked = false;
  bool Default = false;  // shown bold; what a double click would choose
  std::unique_ptr<TPopupMenu> SubMenu;
};

// A pop-up menu built afresh from its items at each showing, so the items' states are
// always current. Handlers run after the menu has closed.
class TPopupMenu {
public:
  TMenuItem& Add(const std::string& caption, std::function<void()> onClick = nullptr);
  TMenuItem& AddSeparator();
  // Inserts before index (a sub-menu's items likewise through SubMenu).
  TMenuItem& Insert(size_t index, const std::string& caption,
                    std::function<void()> onClick = nullptr);
  TPopupMenu& AddSubMenu(const std::string& caption);
  void Clear() { items_.clear(); }
  size_t Count() const { return items_.size(); }
  TMenuItem& Item(size_t index) { return *items_[index]; }
  const TMenuItem& Item(size_t index) const { return *items_[index]; }

  // The system menu of the items; command ids from 1 in depth-first order.
  TMenuHandle Build() const;
  // Shows the menu at the screen point for the owner window and runs the chosen item's
  // handler. Returns whether an item was chosen.
  bool Popup(HWND owner, POINT screen);
  // Runs the handler of the item with this command id (as Build numbered them).
  bool Invoke(UINT commandId);

private:
  void BuildInto(HMENU menu, UINT& nextId) const;
  TMenuItem* FindCommand(UINT commandId, UINT& nextId);

  std::vector<std::unique_ptr<TMenuItem>> items_;
};

#endif  // BRIVOLAN_WIN_UI_MENU_H_

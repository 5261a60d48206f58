/*
 * Wraps the system combo box and list box as thin message senders. Each accessor sends one CB_ or
 * LB_ message and returns the control's answer, indices and CB_ERR/LB_ERR included. OnCommand maps
 * the notification codes onto the handlers.
 */
#include "win/ui/ListBoxes.h"

void TComboBox::Create(const TControlParams& params) {
  TControlParams p = params;
  // CBS_DROPDOWNLIST shares bits with CBS_DROPDOWN, so the full value is compared. An editable
  // CBS_DROPDOWN box gets horizontal auto-scroll; a drop-down list, which has no edit field, does
  // not.
  p.Style |= WS_TABSTOP | WS_VSCROLL |
             ((p.Style & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST ? 0 : CBS_AUTOHSCROLL);
  CreateControl("COMBOBOX", p);
}
int TComboBox::Count() const { return static_cast<int>(Send(CB_GETCOUNT)); }
std::string TComboBox::Item(int index) const {
  // An invalid index gives CB_ERR, and so an empty string.
  LRESULT n = Send(CB_GETLBTEXTLEN, index);
  if (n == CB_ERR) return {};
  // The extra character takes the terminator that the control writes.
  std::string s(static_cast<size_t>(n) + 1, '\0');
  n = Send(CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(s.data()));
  // Resizing to the copied length drops that terminator from the string.
  s.resize(n == CB_ERR ? 0 : static_cast<size_t>(n));
  return s;
}
int TComboBox::Add(const std::string& text) const {
  // Returns the new item's index, or a negative error code when the string cannot be added.
  return static_cast<int>(Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}
void TComboBox::Clear() const { Send(CB_RESETCONTENT); }
// -1 (CB_ERR) when nothing is selected; SetItemIndex(-1) clears the selection.
int TComboBox::GetItemIndex() const { return static_cast<int>(Send(CB_GETCURSEL)); }
void TComboBox::SetItemIndex(int index) const { Send(CB_SETCURSEL, index); }
bool TComboBox::OnCommand(WORD code) {
  if (code == CBN_SELCHANGE) {
    if (OnSelect) OnSelect();
    return true;
  }
  // Only an editable box sends CBN_EDITCHANGE.
  if (code == CBN_EDITCHANGE) {
    if (OnChange) OnChange();
    return true;
  }
  return false;
}

void TListBox::Create(const TControlParams& params) {
  TControlParams p = params;
  // Without LBS_NOTIFY the box sends neither LBN_SELCHANGE nor LBN_DBLCLK, and the handlers would
  // never run.
  p.Style |= WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY;
  CreateControl("LISTBOX", p);
}
int TListBox::Count() const { return static_cast<int>(Send(LB_GETCOUNT)); }
std::string TListBox::Item(int index) const {
  LRESULT n = Send(LB_GETTEXTLEN, index);
  // Same rule as the combo box: an invalid index yields an empty string.
  if (n == LB_ERR) return {};
  std::string s(static_cast<size_t>(n) + 1, '\0');
  n = Send(LB_GETTEXT, index, reinterpret_cast<LPARAM>(s.data()));
  s.resize(n == LB_ERR ? 0 : static_cast<size_t>(n));
  return s;
}
int TListBox::Add(const std::string& text) const {
  return static_cast<int>(Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}
void TListBox::Delete(int index) const { Send(LB_DELETESTRING, index); }
void TListBox::Clear() const { Send(LB_RESETCONTENT); }
int TListBox::GetItemIndex() const { return static_cast<int>(Send(LB_GETCURSEL)); }
void TListBox::SetItemIndex(int index) const { Send(LB_SETCURSEL, index); }
bool TListBox::OnCommand(WORD code) {
  if (code == LBN_SELCHANGE) {
    if (OnSelect) OnSelect();
    return true;
  }
  if (code == LBN_DBLCLK) {
    if (OnDblClick) OnDblClick();
    return true;
  }
  return false;
}

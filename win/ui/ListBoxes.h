#ifndef BRIVOLAN_WIN_UI_LISTBOXES_H_
#define BRIVOLAN_WIN_UI_LISTBOXES_H_

#include <string>

#include "win/ui/Control.h"

// A combo box: CBS_DROPDOWN (editable) or CBS_DROPDOWNLIST. OnSelect when the user picks
// an entry (CBN_SELCHANGE), OnChange when the entry's text is edited.
class TComboBox : public TControl {
public:
  // Height is the closed box's plus its list's.
  void Create(const TControlParams& params);
  int Count() const;
  std::string Item(int index) const;
  int Add(const std::string& text) const;
  void Clear() const;
  int GetItemIndex() const;
  void SetItemIndex(int index) const;
  TEventHandler OnSelect;
  TEventHandler OnChange;
  bool OnCommand(WORD code) override;
};

// A list box; OnSelect on LBN_SELCHANGE, OnDblClick on LBN_DBLCLK.
class TListBox : public TControl {
public:
  void Create(const TControlParams& params);
  int Count() const;
  std::string Item(int index) const;
  int Add(const std::string& text) const;
  void Delete(int index) const;
  void Clear() const;
  int GetItemIndex() const;
  void SetItemIndex(int index) const;
  TEventHandler OnSelect;
  TEventHandler OnDblClick;
  bool OnCommand(WORD code) override;
};

#endif  // BRIVOLAN_WIN_UI_LISTBOXES_H_

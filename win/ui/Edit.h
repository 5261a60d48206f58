#ifndef BRIVOLAN_WIN_UI_EDIT_H_
#define BRIVOLAN_WIN_UI_EDIT_H_

#include "win/ui/Control.h"

// A one-line or (ES_MULTILINE) multi-line text box; OnChange on EN_CHANGE.
class TEdit : public TControl {
public:
  void Create(const TControlParams& params);
  // 0: no limit.
  void SetMaxLength(int maxLength) const;
  int GetMaxLength() const;
  void SelectAll() const;
  void SetSelection(int start, int end) const;
  bool GetReadOnly() const;
  void SetReadOnly(bool readOnly) const;
  TEventHandler OnChange;
  bool OnCommand(WORD code) override;
};

#endif  // BRIVOLAN_WIN_UI_EDIT_H_

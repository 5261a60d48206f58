#ifndef BRIVOLAN_WIN_UI_BUTTONS_H_
#define BRIVOLAN_WIN_UI_BUTTONS_H_

#include "win/ui/Control.h"

// A push button; OnClick on BN_CLICKED. On a form, a ModalResult other than mrNone
// ends the form's ShowModal with it after OnClick has run.
class TButton : public TControl {
public:
  void Create(const TControlParams& params);
  // As the user's click: BM_CLICK (through the parent's WM_COMMAND).
  void Click() const;
  TEventHandler OnClick;
  int ModalResult = 0;
  bool OnCommand(WORD code) override;
};

// An automatic check box; OnClick after the tick has changed.
class TCheckBox : public TControl {
public:
  void Create(const TControlParams& params);
  bool GetChecked() const;
  void SetChecked(bool checked) const;
  void Click() const;
  TEventHandler OnClick;
  bool OnCommand(WORD code) override;
};

// A group box frame with its caption.
class TGroupBox : public TControl {
public:
  void Create(const TControlParams& params);
};

#endif  // BRIVOLAN_WIN_UI_BUTTONS_H_

#include "win/ui/Buttons.h"

void TButton::Create(const TControlParams& params) {
  TControlParams p = params;
  p.Style |= WS_TABSTOP | BS_PUSHBUTTON;
  CreateControl("BUTTON", p);
}
void TButton::Click() const { Send(BM_CLICK); }
bool TButton::OnCommand(WORD code) {
  if (code != BN_CLICKED) return false;
  if (OnClick) OnClick();
  return true;
}

void TCheckBox::Create(const TControlParams& params) {
  TControlParams p = params;
  p.Style |= WS_TABSTOP | BS_AUTOCHECKBOX;
  CreateControl("BUTTON", p);
}
bool TCheckBox::GetChecked() const { return Send(BM_GETCHECK) == BST_CHECKED; }
void TCheckBox::SetChecked(bool checked) const { Send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED); }
void TCheckBox::Click() const { Send(BM_CLICK); }
bool TCheckBox::OnCommand(WORD code) {
  if (code != BN_CLICKED) return false;
  if (OnClick) OnClick();
  return true;
}

void TGroupBox::Create(const TControlParams& params) {
  TControlParams p = params;
  p.Style |= BS_GROUPBOX;
  CreateControl("BUTTON", p);
}

/*
 * Wraps BUTTON-class controls as a push button, a check box and a group box, with each Create
 * adding its fixed style bits. Clicks arrive as BN_CLICKED commands and run OnClick; a push button
 * then also sets its form's modal result.
 */
#include "win/ui/Buttons.h"

#include "win/ui/Form.h"

void TButton::Create(const TControlParams& params) {
  TControlParams p = params;
  p.Style |= WS_TABSTOP | BS_PUSHBUTTON;
  CreateControl("BUTTON", p);
}
void TButton::Click() const { Send(BM_CLICK); }
bool TButton::OnCommand(WORD code) {
  if (code != BN_CLICKED) return false;
  // The handler may destroy the button: nothing of it is touched after the call.
  int result = ModalResult;
  HWND self = Handle();
  TEventHandler handler = OnClick;
  if (handler) handler();
  if (result != mrNone)
    if (TForm* form = TForm::FromChild(self)) form->SetModalResult(result);
  return true;
}

void TCheckBox::Create(const TControlParams& params) {
  TControlParams p = params;
  p.Style |= WS_TABSTOP | BS_AUTOCHECKBOX;
  CreateControl("BUTTON", p);
}
bool TCheckBox::GetChecked() const { return Send(BM_GETCHECK) == BST_CHECKED; }
void TCheckBox::SetChecked(bool checked) const {
  Send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
}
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

#include "win/base/Win.h"

#include "win/authoring/SearchEngineEditForm.h"

#include "win/authoring/FormLayout.h"

using namespace form_layout;

TSearchEngineEditForm::TSearchEngineEditForm(HWND owner, const std::string& caption) {
  Create(Dialog(kClassName, caption, 338, 95, owner, false));
  HWND h = Handle();
  NameLabel.Create(At(h, 8, 15, 44, kLabelHeight, "&Name:"));
  NameEdit.Create(At(h, 56, 11, 274, kEditHeight, "", WS_GROUP, WS_EX_CLIENTEDGE));
  URLLabel.Create(At(h, 8, 42, 44, kLabelHeight, "&URL:"));
  URLEdit.Create(At(h, 56, 38, 274, kEditHeight, "", WS_GROUP, WS_EX_CLIENTEDGE));
  OkButton.Create(At(h, 174, 66, kButtonWidth, kButtonHeight, "OK", BS_DEFPUSHBUTTON | WS_GROUP, 0, IDOK));
  CancelButton.Create(At(h, 255, 66, kButtonWidth, kButtonHeight, "Cancel", 0, 0, IDCANCEL));
  OkButton.OnClick = [this] { ModalResult = TModalResult::Ok; };
  CancelButton.OnClick = [this] { ModalResult = TModalResult::Cancel; };
  ApplyFont(h);
}

TSearchEngineEditForm::~TSearchEngineEditForm() { Destroy(); }

bool TSearchEngineEditForm::OnCommand(WORD id, WORD, HWND) {
  // Enter and Escape from the dialog keys arrive without a control.
  if (id == IDOK) ModalResult = TModalResult::Ok;
  else if (id == IDCANCEL) ModalResult = TModalResult::Cancel;
  else return false;
  return true;
}

bool RunSearchEngineEditor(HWND owner, const std::string& caption, std::string& name,
                           std::string& url) {
  TSearchEngineEditForm form(owner, caption);
  form.NameEdit.SetText(name);
  form.URLEdit.SetText(url);
  form.Show(SW_SHOW);
  form.NameEdit.SetFocus();
  form.NameEdit.SelectAll();
  const TModalResult result = RunModalLoop(form.Handle(), [&form] { return form.ModalResult; });
  if (result != TModalResult::Ok) return false;
  name = form.NameEdit.GetText();
  url = form.URLEdit.GetText();
  return true;
}

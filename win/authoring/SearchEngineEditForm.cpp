/*
 * Builds and runs a small modal form that edits a search engine's name and URL, with OK and
 * Cancel. The caller's strings fill the two boxes first, and they are overwritten only when the
 * form ends with OK while the application is still running.
 */
#include "win/base/Win.h"

#include "win/authoring/SearchEngineEditForm.h"

#include "win/authoring/FormLayout.h"
#include "win/ui/Application.h"
#include "win/ui/FormGeometry.h"

using namespace form_geometry;
using form_layout::At;

TSearchEngineEditForm::TSearchEngineEditForm(HWND owner, const std::string& caption) {
  TFormParams p;
  p.ClassName = kClassName;
  p.Caption = caption;
  p.ClientWidth = 338;
  p.ClientHeight = 95;
  p.Owner = owner;
  CreateForm(p);
  HWND h = Handle();
  NameLabel.Create(At(h, Margin, 15, 44, LabelHeight, "&Name:"));
  NameEdit.Create(At(h, 56, 11, 274, EditHeight, "", 0, WS_EX_CLIENTEDGE));
  URLLabel.Create(At(h, Margin, 42, 44, LabelHeight, "&URL:"));
  URLEdit.Create(At(h, 56, 38, 274, EditHeight, "", 0, WS_EX_CLIENTEDGE));
  // Neither field has a limit; the control's own would be 30,000 characters.
  NameEdit.SetMaxLength(0);
  URLEdit.SetMaxLength(0);
  // ButtonRow lays out two button slots along the bottom of the client area: slot 0 gets OK and
  // slot 1 gets Cancel.
  std::vector<RECT> row = ButtonRow(ClientWidth(), ClientHeight(), 2);
  const RECT& ok = row[0];
  const RECT& cancel = row[1];
  OkButton.Create(At(h, ok.left, ok.top, ButtonWidth, ButtonHeight, "OK"));
  CancelButton.Create(At(h, cancel.left, cancel.top, ButtonWidth, ButtonHeight, "Cancel"));
  // Either button ends ShowModal with its own result. Enter and Esc reach the same two buttons
  // through SetDefaultButton and SetCancelButton.
  OkButton.ModalResult = mrOk;
  CancelButton.ModalResult = mrCancel;
  SetDefaultButton(OkButton.Handle());
  SetCancelButton(CancelButton.Handle());
  SetActiveControl(NameEdit.Handle());
}

bool RunSearchEngineEditor(HWND owner, const std::string& caption, std::string& name,
                           std::string& url) {
  TSearchEngineEditForm form(owner, caption);
  form.NameEdit.SetText(name);
  form.URLEdit.SetText(url);
  // With the name preselected, the first keystroke replaces it.
  form.NameEdit.SelectAll();
  const int result = form.ShowModal();
  // A form closed because the application is terminating counts as cancelled, so name and url keep
  // the caller's values.
  if (result != mrOk || TApplication::Instance().Terminated()) return false;
  name = form.NameEdit.GetText();
  url = form.URLEdit.GetText();
  return true;
}

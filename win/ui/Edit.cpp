/*
 * Creates an EDIT control and wraps its text limit, selection and read-only messages, and turns
 * EN_CHANGE into OnChange.
 */
#include "win/ui/Edit.h"

void TEdit::Create(const TControlParams& params) {
  TControlParams p = params;
  // Every edit is a tab stop; multi-line boxes scroll vertically and take Enter as a new line,
  // one-line boxes scroll horizontally.
  p.Style |=
      WS_TABSTOP | ((p.Style & ES_MULTILINE) ? ES_AUTOVSCROLL | ES_WANTRETURN : ES_AUTOHSCROLL);
  CreateControl("EDIT", p);
}
void TEdit::SetMaxLength(int maxLength) const {
  // Zero or a negative limit sends 0, which the control treats as no limit of its own.
  Send(EM_SETLIMITTEXT, maxLength > 0 ? maxLength : 0);
}
int TEdit::GetMaxLength() const {
  int limit = static_cast<int>(Send(EM_GETLIMITTEXT));
  // The system's "no limit" is its largest value; a new control's own limit is 30,000.
  return limit >= 0x7FFFFFFE ? 0 : limit;
}
void TEdit::SelectAll() const { Send(EM_SETSEL, 0, -1); }
void TEdit::SetSelection(int start, int end) const { Send(EM_SETSEL, start, end); }
bool TEdit::GetReadOnly() const {
  // Read from the style bits; false when there is no window.
  return Handle() && (::GetWindowLongA(Handle(), GWL_STYLE) & ES_READONLY);
}
void TEdit::SetReadOnly(bool readOnly) const { Send(EM_SETREADONLY, readOnly); }
// Only EN_CHANGE counts as handled, even when no OnChange is set.
bool TEdit::OnCommand(WORD code) {
  if (code != EN_CHANGE) return false;
  if (OnChange) OnChange();
  return true;
}

/*
 * Wraps the track bar, progress bar, tab control, tool bar and status bar common controls. Each
 * Create adds its fixed styles, and the setters and getters become control messages through Send.
 * Track bar scroll commands and tab selection notifications go to OnChange.
 */
#include "win/ui/Bars.h"

void TTrackBar::Create(const TControlParams& params) {
  TControlParams p = params;
  p.Style |= WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS;
  CreateControl(TRACKBAR_CLASSA, p);
}
void TTrackBar::SetRange(int min, int max) const {
  // The minimum is set without a redraw and the maximum with one, so the bar repaints only once.
  Send(TBM_SETRANGEMIN, FALSE, min), Send(TBM_SETRANGEMAX, TRUE, max);
}
int TTrackBar::GetPosition() const { return static_cast<int>(Send(TBM_GETPOS)); }
void TTrackBar::SetPosition(int position) const { Send(TBM_SETPOS, TRUE, position); }
bool TTrackBar::OnCommand(WORD) {
  if (OnChange) OnChange();
  return true;
}

void TProgressBar::Create(const TControlParams& params) { CreateControl(PROGRESS_CLASSA, params); }
// PBM_SETRANGE32 takes full int bounds, unlike the 16-bit bounds of PBM_SETRANGE.
void TProgressBar::SetRange(int min, int max) const { Send(PBM_SETRANGE32, min, max); }
void TProgressBar::SetPosition(int position) const { Send(PBM_SETPOS, position); }
int TProgressBar::GetPosition() const { return static_cast<int>(Send(PBM_GETPOS)); }

void TTabControl::Create(const TControlParams& params) {
  TControlParams p = params;
  p.Style |= WS_TABSTOP | WS_CLIPSIBLINGS;
  CreateControl(WC_TABCONTROLA, p);
}
int TTabControl::AddTab(const std::string& caption) const {
  TCITEMA it{};
  it.mask = TCIF_TEXT;
  it.pszText = const_cast<char*>(caption.c_str());
  return static_cast<int>(
      Send(TCM_INSERTITEMA, Send(TCM_GETITEMCOUNT), reinterpret_cast<LPARAM>(&it)));
}
int TTabControl::GetTabIndex() const { return static_cast<int>(Send(TCM_GETCURSEL)); }
void TTabControl::SetTabIndex(int index) const { Send(TCM_SETCURSEL, index); }
RECT TTabControl::PageRect() const {
  RECT r = Bounds();
  // With FALSE, the control's window rectangle becomes its display area, shrinking for example by
  // the height of the tab strip.
  Send(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  return r;
}
bool TTabControl::OnNotify(NMHDR& header, LRESULT&) {
  if (header.code != TCN_SELCHANGE) return false;
  if (OnChange) OnChange();
  return true;
}

void TToolBar::Create(const TControlParams& params) {
  TControlParams p = params;
  p.Style |= TBSTYLE_FLAT | TBSTYLE_LIST | CCS_TOP;
  CreateControl(TOOLBARCLASSNAMEA, p);
  // The tool bar must know the TBBUTTON size before any button is added.
  Send(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
}
void TToolBar::AddButton(int commandId, const std::string& caption) const {
  std::string text = caption;
  text.push_back('\0');  // the string list ends in a double NUL
  // TB_ADDSTRINGA returns the new string's index, which the button uses as iString.
  auto index = Send(TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>(text.c_str()));
  TBBUTTON b{};
  b.iBitmap = I_IMAGENONE;
  b.idCommand = commandId;
  b.fsState = TBSTATE_ENABLED;
  b.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT;
  b.iString = index;
  Send(TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&b));
  // Resizes the bar to fit the new button.
  Send(TB_AUTOSIZE);
}
void TToolBar::SetButtonEnabled(int commandId, bool enabled) const {
  Send(TB_ENABLEBUTTON, commandId, enabled);
}

void TStatusBar::Create(const TControlParams& params) { CreateControl(STATUSCLASSNAMEA, params); }
void TStatusBar::SetParts(const int* rightEdges, int count) const {
  Send(SB_SETPARTS, count, reinterpret_cast<LPARAM>(rightEdges));
}
void TStatusBar::SetPartText(int part, const std::string& text) const {
  Send(SB_SETTEXTA, part, reinterpret_cast<LPARAM>(text.c_str()));
}

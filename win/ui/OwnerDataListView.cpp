/*
 * Wraps the system list-view control in owner-data report mode. The parent window reflects
 * WM_NOTIFY here through TWindow::Reflect. OnNotify answers each paint request by calling
 * OnGetText and copying the string into the control's buffer. It also turns selection,
 * double-click and column-click notices into the On* callbacks. The control holds only a row
 * count: SetItemCount changes it, and every cell's text comes back through OnGetText.
 */
#include "win/base/Win.h"

#include "win/ui/OwnerDataListView.h"

#include <algorithm>

void TOwnerDataListView::Create(const TControlParams& params) {
  TControlParams p = params;
  p.Style |= WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
  p.ExStyle |= WS_EX_CLIENTEDGE;
  CreateControl(WC_LISTVIEWA, p);
  const DWORD ex = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER;
  Send(LVM_SETEXTENDEDLISTVIEWSTYLE, ex, ex);
}

int TOwnerDataListView::AddColumn(const std::string& caption, int width) const {
  LVCOLUMNA c{};
  c.mask = LVCF_TEXT | LVCF_WIDTH;
  c.pszText = const_cast<char*>(caption.c_str());
  c.cx = width;
  // Inserting at the current column count appends the column; before the control exists the index
  // is 0.
  const int n = Handle() ? Header_GetItemCount(ListView_GetHeader(Handle())) : 0;
  return static_cast<int>(Send(LVM_INSERTCOLUMNA, n, reinterpret_cast<LPARAM>(&c)));
}

void TOwnerDataListView::FitLastColumn() const {
  if (!Handle()) return;
  const int n = Header_GetItemCount(ListView_GetHeader(Handle()));
  if (n <= 0) return;
  // Measured here: auto-sizing would ask for the text of every row.
  RECT rc{};
  ::GetClientRect(Handle(), &rc);
  int others = 0;
  // Example: a client width of 500 with columns of 120 and 180 gives the last column 200; a client
  // width of 310 would give 10, so the 20-pixel floor applies.
  for (int i = 0; i < n - 1; ++i) others += static_cast<int>(Send(LVM_GETCOLUMNWIDTH, i));
  Send(LVM_SETCOLUMNWIDTH, n - 1, std::max<LPARAM>(rc.right - others, 20));
}

int TOwnerDataListView::ItemCount() const { return static_cast<int>(Send(LVM_GETITEMCOUNT)); }

void TOwnerDataListView::SetItemCount(int count) const {
  // The flags keep the scroll position and stop the control from invalidating every row itself;
  // Repaint then invalidates the whole client area once.
  Send(LVM_SETITEMCOUNT, count, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
  // The scroll bar may have come or gone.
  FitLastColumn();
  Repaint();
}

int TOwnerDataListView::Selected() const {
  return static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void TOwnerDataListView::Select(int row) const {
  LVITEMA it{};
  it.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  // Item -1 applies the state to every row; with state left at 0 this clears both selection and
  // focus.
  if (row < 0) {
    Send(LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&it));
    return;
  }
  it.state = LVIS_SELECTED | LVIS_FOCUSED;
  Send(LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&it));
  // FALSE asks for the row to be fully visible, not just partly.
  Send(LVM_ENSUREVISIBLE, row, FALSE);
}

int TOwnerDataListView::TopIndex() const { return static_cast<int>(Send(LVM_GETTOPINDEX)); }

void TOwnerDataListView::Repaint() const {
  if (Handle()) ::InvalidateRect(Handle(), nullptr, TRUE);
}

bool TOwnerDataListView::OnNotify(NMHDR& header, LRESULT& result) {
  switch (header.code) {
    case LVN_GETDISPINFOA:
    case LVN_GETDISPINFOW: {
      // Both forms: the control picks the one its parent's window class asks for.
      auto& item = reinterpret_cast<NMLVDISPINFOA&>(header).item;
      // Returning true with nothing written leaves the control's buffer as it was.
      if (!(item.mask & LVIF_TEXT) || item.cchTextMax <= 0 || !item.pszText) return true;
      text_ = OnGetText ? OnGetText(item.iItem, item.iSubItem) : std::string();
      if (header.code == LVN_GETDISPINFOA) {
        ::lstrcpynA(item.pszText, text_.c_str(), item.cchTextMax);
      } else {
        auto* wide = reinterpret_cast<wchar_t*>(item.pszText);
        // At most cchTextMax - 1 characters are converted, leaving room for the terminator; a
        // failed conversion returns 0, so the string ends up empty.
        const int n = ::MultiByteToWideChar(CP_ACP, 0, text_.data(), static_cast<int>(text_.size()),
                                            wide, item.cchTextMax - 1);
        wide[std::max(n, 0)] = L'\0';
      }
      return true;
    }
    case LVN_ITEMCHANGED: {
      const auto& nm = reinterpret_cast<NMLISTVIEW&>(header);
      // Only a flip of the selected bit counts, so focus-only changes raise no OnSelect.
      if ((nm.uChanged & LVIF_STATE) && ((nm.uNewState ^ nm.uOldState) & LVIS_SELECTED) &&
          OnSelect) {
        // Owner-data lists report a cleared selection as row -1.
        OnSelect((nm.uNewState & LVIS_SELECTED) ? nm.iItem : Selected());
      }
      // False lets the parent window's own OnNotify see the notice as well.
      return false;
    }
    case LVN_ODSTATECHANGED:
      // A range of rows changed state at once, so the selected row is read back from the control
      // rather than from the notice.
      if (OnSelect) OnSelect(Selected());
      return false;
    case NM_DBLCLK:
      // iItem is -1 for a double click on empty space below the rows.
      if (OnDblClick && reinterpret_cast<NMITEMACTIVATE&>(header).iItem >= 0) OnDblClick();
      return false;
    case LVN_COLUMNCLICK:
      if (OnColumnClick) OnColumnClick(reinterpret_cast<NMLISTVIEW&>(header).iSubItem);
      return true;
    default:
      return false;
  }
}

/*
 * Wraps the system list view. Create adds full-row selection and a client edge, columns are always
 * appended, items are read and written by index and sub-item column, and OnNotify turns double
 * clicks, selection changes and the end of label edits into handler calls. Reading text grows a
 * buffer, because the control returns no length beforehand.
 */
#include "win/ui/ListView.h"

void TListView::Create(const TControlParams& params) {
  TControlParams p = params;
  p.Style |= WS_TABSTOP;
  if (!(p.ExStyle & WS_EX_CLIENTEDGE)) p.ExStyle |= WS_EX_CLIENTEDGE;
  CreateControl(WC_LISTVIEWA, p);
  // The mask in wParam limits the change to full-row select and leaves the other extended styles
  // as they are.
  Send(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
}

int TListView::AddColumn(const std::string& caption, int width) const {
  LVCOLUMNA c{};
  c.mask = LVCF_TEXT | LVCF_WIDTH;
  c.pszText = const_cast<char*>(caption.c_str());
  c.cx = width;
  // Inserting at the header's item count appends the column; with no window the position is 0.
  int n = Handle() ? Header_GetItemCount(ListView_GetHeader(Handle())) : 0;
  return static_cast<int>(Send(LVM_INSERTCOLUMNA, n, reinterpret_cast<LPARAM>(&c)));
}

void TListView::SetColumnWidth(int column, int width) const {
  Send(LVM_SETCOLUMNWIDTH, column, width);
}
void TListView::SetSmallImages(HIMAGELIST images) const {
  Send(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
}
int TListView::Count() const { return static_cast<int>(Send(LVM_GETITEMCOUNT)); }

std::string TListView::ItemText(int index, int column) const {
  // The control copies at most the buffer; grow until the text fits.
  for (size_t size = 256;; size *= 4) {
    std::string s(size, '\0');
    LVITEMA it{};
    it.iSubItem = column;
    it.pszText = s.data();
    it.cchTextMax = static_cast<int>(size);
    auto n = static_cast<size_t>(Send(LVM_GETITEMTEXTA, index, reinterpret_cast<LPARAM>(&it)));
    // n excludes the terminator, so n + 1 < size proves the text fitted; a 256 buffer returning
    // 255 may be cut, and the loop retries with 1024. Once the buffer passes 2^24 characters,
    // whatever was copied is returned.
    if (n + 1 < size || size > (1u << 24)) {
      s.resize(n);
      return s;
    }
  }
}

void TListView::SetItemText(int index, const std::string& text, int column) const {
  LVITEMA it{};
  it.iSubItem = column;
  it.pszText = const_cast<char*>(text.c_str());
  Send(LVM_SETITEMTEXTA, index, reinterpret_cast<LPARAM>(&it));
}

int TListView::Insert(int index, const std::string& text, int image) const {
  LVITEMA it{};
  // The image is set only when it is not negative; the default of -1 leaves the item without one.
  it.mask = LVIF_TEXT | (image >= 0 ? LVIF_IMAGE : 0);
  it.iItem = index;
  it.pszText = const_cast<char*>(text.c_str());
  it.iImage = image;
  // The control returns -1 if the insert fails.
  return static_cast<int>(Send(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&it)));
}

void TListView::Delete(int index) const { Send(LVM_DELETEITEM, index); }
void TListView::Clear() const { Send(LVM_DELETEALLITEMS); }
bool TListView::Selected(int index) const {
  // The mask asks only for the selected bit.
  return Send(LVM_GETITEMSTATE, index, LVIS_SELECTED) & LVIS_SELECTED;
}
void TListView::SetSelected(int index, bool selected) const {
  LVITEMA it{};
  it.stateMask = LVIS_SELECTED;
  it.state = selected ? LVIS_SELECTED : 0;
  // An index of -1 applies the state to every item, so SetSelected(-1, false) clears the
  // selection.
  Send(LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&it));
}
int TListView::FirstSelected() const {
  // Starting from -1 searches from the first item; -1 comes back when nothing is selected.
  return static_cast<int>(Send(LVM_GETNEXTITEM, -1, LVNI_SELECTED));
}
int TListView::SelectedCount() const { return static_cast<int>(Send(LVM_GETSELECTEDCOUNT)); }

bool TListView::OnNotify(NMHDR& header, LRESULT& result) {
  switch (header.code) {
    case NM_DBLCLK:
      if (OnDblClick) OnDblClick();
      return true;
    case LVN_ITEMCHANGED: {
      auto& nm = reinterpret_cast<NMLISTVIEW&>(header);
      // LVN_ITEMCHANGED also fires for focus and other changes. The XOR keeps only flips of the
      // selected bit, so moving the focus alone never calls OnSelect, while moving the selection
      // calls it once per affected item.
      if ((nm.uChanged & LVIF_STATE) && ((nm.uNewState ^ nm.uOldState) & LVIS_SELECTED) && OnSelect)
        OnSelect();
      return true;
    }
    case LVN_ENDLABELEDITA: {
      auto& nm = reinterpret_cast<NMLVDISPINFOA&>(header);
      // A null text is a cancelled edit.
      if (!nm.item.pszText) {
        result = FALSE;
        return true;
      }
      // TRUE accepts the new text, so edits are accepted when no handler is set.
      result = OnEndEdit ? OnEndEdit(nm.item.iItem, nm.item.pszText) : TRUE;
      return true;
    }
    default:
      return false;
  }
}

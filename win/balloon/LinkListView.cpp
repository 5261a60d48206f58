/*
 * Implements the balloon's file list on a report list view: items are inserted at their sorted
 * place, re-sorted after an in-place rename through a posted private message, added from shell
 * drops, and opened through a replaceable static function. The subclassing done in Create routes
 * WM_DROPFILES and WM_RESORT to OnMessage.
 */
#include "win/balloon/LinkListView.h"

#include <vector>

#include "win/balloon/BalloonControls.h"

namespace {
constexpr UINT WM_RESORT = WM_APP + 0x41;
constexpr int kDocumentImage = 0;

// LVM_SORTITEMSEX passes the items' current indexes as a and b, and the list itself arrives as the
// sort parameter.
int CALLBACK CompareByText(LPARAM a, LPARAM b, LPARAM list) {
  auto* self = reinterpret_cast<TLinkListView*>(list);
  try {
    return ::lstrcmpA(self->GetItem(static_cast<int32_t>(a)).c_str(),
                      self->GetItem(static_cast<int32_t>(b)).c_str());
  } catch (...) {
    return 0;  // nothing may cross into the list view's sort
  }
}
}  // namespace

void TLinkListView::SetFocus() { FocusBalloonControl(Handle()); }

// LVS_SHAREIMAGELISTS leaves the image list to its owner when the list is destroyed, and the
// single column, autosized to its header, fills the width. Subclass lets OnMessage see drops and
// the resort message.
void TLinkListView::Create(HWND owner, int x, int y, int width, int height, HIMAGELIST images) {
  TControlParams p;
  p.Parent = owner;
  p.X = x;
  p.Y = y;
  p.Width = width;
  p.Height = height;
  p.Style = LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS | LVS_SHAREIMAGELISTS;
  TListView::Create(p);
  SetSmallImages(images);
  AddColumn("Name", width);
  SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
  OnDblClick = [this] { ItemDblClick(); };
  OnEndEdit = [this](int, const std::string&) {
    // The new text is set after this returns; sort it into place then.
    ::PostMessageA(Handle(), WM_RESORT, 0, 0);
    return true;
  };
  Subclass();
  ::DragAcceptFiles(Handle(), TRUE);
}

std::string TLinkListView::GetItem(int32_t index) const {
  return index >= 0 && index < Count() ? ItemText(index) : std::string();
}

void TLinkListView::AddItem(const std::string& path) {
  if (!Handle()) return;
  // After the last item not greater, so equal texts keep their order of arrival.
  int lo = 0, hi = Count();
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (::lstrcmpA(ItemText(mid).c_str(), path.c_str()) <= 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  Insert(lo, path, kDocumentImage);
}

void TLinkListView::DeleteItem(int32_t index) {
  if (index >= 0 && index < Count()) Delete(index);
}

bool TLinkListView::GetSelected(int32_t index) const {
  return index >= 0 && index < Count() && Selected(index);
}

void TLinkListView::SetSelected(int32_t index, bool selected) {
  if (index >= 0 && index < Count()) TListView::SetSelected(index, selected);
}

void TLinkListView::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  if (!Handle()) return;
  LONG style = ::GetWindowLongA(Handle(), GWL_STYLE);
  // Toggling LVS_EDITLABELS turns in-place editing off or on for the live list.
  style = readOnly ? (style & ~LVS_EDITLABELS) : (style | LVS_EDITLABELS);
  ::SetWindowLongA(Handle(), GWL_STYLE, style);
}

std::function<void(const std::string&)>& TLinkListView::ShellOpen() {
  // One function for all lists, returned by reference so it can be replaced.
  static std::function<void(const std::string&)> open = [](const std::string& path) {
    // Only what exists in the file system: an entry never launches an address or a
    // protocol handler, whatever a brain from elsewhere holds.
    if (::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return;
    ::ShellExecuteA(nullptr, "open", path.c_str(), nullptr, nullptr, SW_SHOWDEFAULT);
  };
  return open;
}

void TLinkListView::OpenSelected() {
  int32_t i = GetFirstSelected();
  if (i < 0) return;
  // A copy, so the call survives a replacement of ShellOpen while it runs.
  auto open = ShellOpen();
  if (open) open(GetItem(i));
}

void TLinkListView::WMDropFiles(HDROP drop) {
  // The index 0xFFFFFFFF asks for the count. len excludes the terminator, so the buffer gets one
  // more and is cut back to the copied length; each path goes through AddItem to its sorted place.
  UINT n = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < n; ++i) {
    UINT len = ::DragQueryFileA(drop, i, nullptr, 0);
    std::string path(static_cast<size_t>(len) + 1, '\0');
    path.resize(::DragQueryFileA(drop, i, path.data(), len + 1));
    AddItem(path);
  }
  ::DragFinish(drop);
}

void TLinkListView::Resort() {
  if (Handle())
    Send(LVM_SORTITEMSEX, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(&CompareByText));
}

bool TLinkListView::OnMessage(UINT msg, WPARAM wParam, LPARAM, LRESULT& result) {
  if (msg == WM_DROPFILES) {
    WMDropFiles(reinterpret_cast<HDROP>(wParam));
    result = 0;
    return true;
  }
  if (msg == WM_RESORT) {
    Resort();
    return true;
  }
  return false;
}

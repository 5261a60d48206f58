#ifndef BRIVOLAN_WIN_BALLOON_LINKLISTVIEW_H_
#define BRIVOLAN_WIN_BALLOON_LINKLISTVIEW_H_

#include <functional>
#include <string>

#include "core/balloon/IBalloonFileList.h"
#include "win/ui/ListView.h"

// The list of attached files: report view with one "Name" column filling the list,
// several items selectable, the selection shown without the focus, items kept sorted by
// lstrcmp, in-place editing unless read-only, files dropped from the shell appended.
class TLinkListView : public TListView, public IBalloonFileList {
public:
  // Creates the list in owner (its parent too) and registers it for shell drops.
  void Create(HWND owner, int x, int y, int width, int height, HIMAGELIST images);

  // IBalloonFileList
  int32_t GetTag() const override { return tag_; }
  void SetTag(int32_t tag) override { tag_ = tag; }
  std::string GetText() const override { return {}; }
  void SetText(const std::string&) override {}
  bool GetEnabled() const override { return TListView::GetEnabled(); }
  void SetEnabled(bool enabled) override { TListView::SetEnabled(enabled); }
  void SetFocus() override;
  int32_t GetLeft() const override { return Bounds().left; }
  int32_t GetTop() const override { return Bounds().top; }
  int32_t GetWidth() const override { return Bounds().right - Bounds().left; }
  int32_t GetHeight() const override { return Bounds().bottom - Bounds().top; }
  int32_t GetItemCount() const override { return Count(); }
  std::string GetItem(int32_t index) const override;
  void AddItem(const std::string& path) override;
  void DeleteItem(int32_t index) override;
  bool GetSelected(int32_t index) const override;
  void SetSelected(int32_t index, bool selected) override;
  int32_t GetFirstSelected() const override { return Handle() ? FirstSelected() : -1; }
  bool GetReadOnly() const override { return readOnly_; }
  void SetReadOnly(bool readOnly) override;
  void OpenSelected() override;

  // The double-click behaviour.
  void ItemDblClick() { OpenSelected(); }
  // What opening a path does; ShellExecute's "open" by default (tests replace it).
  static std::function<void(const std::string& path)>& ShellOpen();

protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
  void WMDropFiles(HDROP drop);
  void Resort();

  int32_t tag_ = 0;
  bool readOnly_ = false;
};

#endif  // BRIVOLAN_WIN_BALLOON_LINKLISTVIEW_H_

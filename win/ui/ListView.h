#ifndef BRIVOLAN_WIN_UI_LISTVIEW_H_
#define BRIVOLAN_WIN_UI_LISTVIEW_H_

#include <functional>
#include <string>

#include "win/ui/Control.h"

// A list view (the system's SysListView32), thin: columns, items by index, selection,
// small images, in-place editing. Notifications: OnDblClick (NM_DBLCLK), OnSelect (an
// item's selection changed), OnEndEdit (the edited text; return false to refuse it).
class TListView : public TControl {
public:
  // Style: LVS_REPORT, LVS_SHOWSELALWAYS, LVS_EDITLABELS ...
  void Create(const TControlParams& params);
  int AddColumn(const std::string& caption, int width) const;
  // LVSCW_AUTOSIZE_USEHEADER makes the last column fill the list.
  void SetColumnWidth(int column, int width) const;
  void SetSmallImages(HIMAGELIST images) const;
  int Count() const;
  std::string ItemText(int index, int column = 0) const;
  void SetItemText(int index, const std::string& text, int column = 0) const;
  // Inserts at index (Count() appends); returns the index it took.
  int Insert(int index, const std::string& text, int image = -1) const;
  void Delete(int index) const;
  void Clear() const;
  bool Selected(int index) const;
  void SetSelected(int index, bool selected) const;
  int FirstSelected() const;
  int SelectedCount() const;

  std::function<void()> OnDblClick;
  std::function<void()> OnSelect;
  std::function<bool(int index, const std::string& text)> OnEndEdit;
  bool OnNotify(NMHDR& header, LRESULT& result) override;
};

#endif  // BRIVOLAN_WIN_UI_LISTVIEW_H_

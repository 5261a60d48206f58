#ifndef BRIVOLAN_WIN_UI_OWNERDATALISTVIEW_H_
#define BRIVOLAN_WIN_UI_OWNERDATALISTVIEW_H_

#include <functional>
#include <string>

#include "win/ui/Control.h"

// A report-view list that keeps no rows of its own (LVS_OWNERDATA): it is told how many
// rows there are and asks OnGetText for the text of each row it paints, so a list of any
// length opens and scrolls at once. Grid lines, whole-row selection, one row selected at a
// time, selection kept visible without the focus.
class TOwnerDataListView : public TControl {
public:
  void Create(const TControlParams& params);
  int AddColumn(const std::string& caption, int width) const;
  // Makes the only (or last) column as wide as the list's client area; again at each
  // change of the row count.
  void FitLastColumn() const;

  int ItemCount() const;
  // Rows keep their positions; the list repaints what it shows.
  void SetItemCount(int count) const;
  // The selected row or -1.
  int Selected() const;
  // Selects and focuses the row and scrolls it into view; -1 clears the selection.
  void Select(int row) const;
  int TopIndex() const;
  void Repaint() const;

  // Text of a row's column; rows at or past the end may be asked for while it shrinks.
  std::function<std::string(int row, int column)> OnGetText;
  // The selection moved to row (-1 when cleared).
  std::function<void(int row)> OnSelect;
  std::function<void()> OnDblClick;
  std::function<void(int column)> OnColumnClick;

  bool OnNotify(NMHDR& header, LRESULT& result) override;

private:
  mutable std::string text_;
};

#endif  // BRIVOLAN_WIN_UI_OWNERDATALISTVIEW_H_

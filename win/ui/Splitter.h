#ifndef BRIVOLAN_WIN_UI_SPLITTER_H_
#define BRIVOLAN_WIN_UI_SPLITTER_H_

#include <functional>

#include "win/ui/Window.h"

// A vertical bar between two side-by-side panes that the user drags sideways. The parent
// lays the panes out: OnMoved gets the bar's new left edge, already kept between MinLeft
// from the parent's left and MinRight from its right.
class TSplitter : public TWindow {
public:
  ~TSplitter() override { Destroy(); }

  void Create(HWND parent, int x, int y, int width, int height);
  int MinLeft = 30;
  int MinRight = 30;
  // The left edge a drag would give for a pointer at parentX (parent client coordinates).
  int Clamp(int left) const;
  std::function<void(int left)> OnMoved;

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
  int grab_ = 0;  // where in the bar the pointer took hold
  bool dragging_ = false;
};

#endif  // BRIVOLAN_WIN_UI_SPLITTER_H_

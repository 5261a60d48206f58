#ifndef BRIVOLAN_WIN_AUTHORING_FORMLAYOUT_H_
#define BRIVOLAN_WIN_AUTHORING_FORMLAYOUT_H_

#include <string>

#include "win/base/Handle.h"
#include "win/base/Win.h"
#include "win/ui/Control.h"

// Placing the controls of the authoring forms (measures: win/ui/FormGeometry.h).
namespace form_layout {

// Creation arguments of a child.
TControlParams At(HWND parent, int x, int y, int w, int h, const std::string& text = {},
                  DWORD style = 0, DWORD exStyle = 0, int id = 0);
// What the controls on a tab control's pages paint their background with, so labels and
// track bars match the page: the theme's tab-body texture where the tab is themed, else
// the dialog face. Made from the theme, never read back from what is on the screen.
class TTabBodyBrush {
public:
  // page: the area below the tabs, in the coordinates of the controls' parent.
  TTabBodyBrush(HWND tab, const RECT& page);
  // The brush for a control's WM_CTLCOLORSTATIC, set up in dc to line up with the page.
  HBRUSH For(HDC dc, HWND control) const;

private:
  RECT page_;
  TBitmapHandle bitmap_;  // the texture the brush repeats, kept while the brush lives
  TBrushHandle brush_;
};

}  // namespace form_layout

#endif  // BRIVOLAN_WIN_AUTHORING_FORMLAYOUT_H_

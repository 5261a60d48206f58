#ifndef BRIVOLAN_WIN_AUTHORING_FORMLAYOUT_H_
#define BRIVOLAN_WIN_AUTHORING_FORMLAYOUT_H_

#include <string>

#include "win/base/Win.h"
#include "win/ui/Control.h"

// Placing the controls of the authoring forms (measures: win/ui/FormGeometry.h).
namespace form_layout {

// Creation arguments of a child.
TControlParams At(HWND parent, int x, int y, int w, int h, const std::string& text = {},
                  DWORD style = 0, DWORD exStyle = 0, int id = 0);
// The colour the tab control paints its page area with (the theme's, or the dialog
// face without one), so labels and track bars on a page match it.
COLORREF TabBodyColor(HWND tab);

}  // namespace form_layout

#endif  // BRIVOLAN_WIN_AUTHORING_FORMLAYOUT_H_

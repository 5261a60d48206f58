#ifndef BRIVOLAN_WIN_AUTHORING_FORMLAYOUT_H_
#define BRIVOLAN_WIN_AUTHORING_FORMLAYOUT_H_

#include <string>

#include "win/base/Win.h"
#include "win/ui/Control.h"
#include "win/ui/Window.h"

// Shared geometry of the authoring windows: fixed client sizes in pixels, the system's
// message font, and the dialog-like frame.
namespace form_layout {

inline constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
inline constexpr DWORD kDialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
inline constexpr int kButtonWidth = 75;
inline constexpr int kButtonHeight = 23;
inline constexpr int kEditHeight = 21;
inline constexpr int kLabelHeight = 14;

// The message font of the system; made once, kept for the process.
HFONT Font();
// Creation arguments of a child.
TControlParams At(HWND parent, int x, int y, int w, int h, const std::string& text = {},
                  DWORD style = 0, DWORD exStyle = 0, int id = 0);
// A dialog frame of that client size, centred on the owner (or the screen without one).
TWindowParams Dialog(const char* className, const std::string& caption, int clientWidth,
                     int clientHeight, HWND owner, bool centreOnScreen);
// The colour the tab control paints its page area with (the theme's, or the dialog
// face without one), so labels and track bars on a page match it.
COLORREF TabBodyColor(HWND tab);
// Sets the font on every child of the window.
void ApplyFont(HWND window);

}  // namespace form_layout

#endif  // BRIVOLAN_WIN_AUTHORING_FORMLAYOUT_H_

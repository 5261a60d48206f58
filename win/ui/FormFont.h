#ifndef BRIVOLAN_WIN_UI_FORMFONT_H_
#define BRIVOLAN_WIN_UI_FORMFONT_H_

#include "win/base/Win.h"

// The fonts of the program's forms, made once and kept to the end of the process: the
// system's message font, and a bold one of the given pixel height for headings.
HFONT FormFont();
HFONT BoldFormFont(int pixels);

// Sets the form font on every child of the window.
void ApplyFormFont(HWND window);

// The window rectangle that gives a client area of width x height for the style, centred
// on the desktop's work area.
RECT CentredWindowRect(int width, int height, DWORD style, DWORD exStyle);

#endif  // BRIVOLAN_WIN_UI_FORMFONT_H_

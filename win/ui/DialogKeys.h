#ifndef BRIVOLAN_WIN_UI_DIALOGKEYS_H_
#define BRIVOLAN_WIN_UI_DIALOGKEYS_H_

#include <vector>

#include "win/base/Win.h"

// Keyboard navigation of a window's controls as dialogs have it, for any top-level
// window: Tab and Shift+Tab through the tab stops in creation order, the access key of
// an "&" caption (Alt+key anywhere, the bare key where the focused control takes no
// characters), Enter for the focused push button or else the default button, Escape
// for the cancel button. The toolkit's message loops call it for windows that ask.
namespace dialog_keys {

// The visible, enabled tab stops among root's descendants, in creation order.
std::vector<HWND> TabStops(HWND root);
// The tab stop after (or before) the one holding from; the first (last) when from is
// none of them; null when there is none.
HWND NextTabStop(HWND root, HWND from, bool backwards);
// The button or label whose caption has key as its access key, searching in creation
// order after the control holding from and around; null when none has it.
HWND FindAccessKey(HWND root, char key, HWND from);
// Acts on the control an access key found: a button is clicked, a label or group box
// moves the focus to the tab stop after it.
void ActivateAccessKey(HWND root, HWND control);
// BN_CLICKED from the button to its parent, as a click of the user would send.
void ClickButton(HWND button);

// Handles msg for root; true when it was a dialog key and must go no further.
bool Handle(HWND root, const MSG& msg, HWND defaultButton, HWND cancelButton);

}  // namespace dialog_keys

#endif  // BRIVOLAN_WIN_UI_DIALOGKEYS_H_

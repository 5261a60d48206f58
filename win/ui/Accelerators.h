#ifndef BRIVOLAN_WIN_UI_ACCELERATORS_H_
#define BRIVOLAN_WIN_UI_ACCELERATORS_H_

#include <vector>

#include "win/base/Handle.h"
#include "win/base/Win.h"

// A window's keyboard shortcuts: key chords that send WM_COMMAND with a command id to the
// window, whichever of its controls has the focus. Built once; the window calls Translate
// from its key preview.
class TAcceleratorTable {
public:
  // key: a virtual-key code; modifiers: FCONTROL, FSHIFT, FALT.
  void Add(WORD commandId, WORD key, BYTE modifiers = 0);
  // True when msg was one of the chords; its command has then been sent to window.
  bool Translate(HWND window, const MSG& msg);

private:
  std::vector<ACCEL> entries_;
  TAcceleratorHandle table_;  // made at the first Translate after a change
};

#endif  // BRIVOLAN_WIN_UI_ACCELERATORS_H_

#ifndef BRIVOLAN_WIN_AUTHORING_MODALLOOP_H_
#define BRIVOLAN_WIN_AUTHORING_MODALLOOP_H_

#include <functional>

#include "win/base/Win.h"

// The result of a modal window.
enum class TModalResult { None, Ok, Cancel };

// Runs a nested loop for the shown window until done() gives a result or the window is
// gone; the thread's other top-level windows are disabled meanwhile. WM_QUIT ends the
// loop with Cancel and is posted again for the outer loop; so does the agent's shut-down
// message, which is handed on once the window is closed, so nothing is loaded after it.
TModalResult RunModalLoop(HWND window, const std::function<TModalResult()>& done);

#endif  // BRIVOLAN_WIN_AUTHORING_MODALLOOP_H_

/*
 * Reads and drives a window's controls through messages, answers this thread's message boxes from
 * a timer, and checks a form's layout for controls that crowd each other. Text goes through
 * SendMessageTimeout, so a hung window or another process's window holds a call for at most five
 * seconds. TBoxAnswerer puts itself in a file-wide pointer that its timer callback reads, so the
 * most recently constructed answerer receives the boxes. It must live on the thread whose boxes it
 * answers. CrowdedControls takes each visible child's rectangle in the parent's client
 * coordinates, along with any area inside it where other controls may lie, and compares every
 * pair.
 */
#include "tests/winsupport/FormTestUtils.h"

#include <optional>

#include "tests/winsupport/WinTestUtils.h"
#include "win/base/WideText.h"

HWND Item(HWND window, int id) { return ::GetDlgItem(window, id); }
bool ItemVisible(HWND window, int id) { return ::IsWindowVisible(Item(window, id)); }
bool ItemEnabled(HWND window, int id) { return ::IsWindowEnabled(Item(window, id)); }

std::string ItemText(HWND window, int id) {
  // WM_GETTEXT reaches the control in another process too; GetWindowText would not.
  char buf[4096] = {};
  ::SendMessageTimeoutA(Item(window, id), WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf),
                        SMTO_ABORTIFHUNG, 5000, nullptr);
  // buf starts zeroed, so a send that fails or times out yields "".
  return buf;
}

std::string ItemTextUtf8(HWND window, int id) {
  wchar_t buf[4096] = {};
  ::SendMessageTimeoutW(Item(window, id), WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buf),
                        SMTO_ABORTIFHUNG, 5000, nullptr);
  return WideToUtf8(buf);
}

bool SetItemTextUtf8(HWND window, int id, const std::string& text) {
  const std::wstring w = Utf8ToWide(text);
  DWORD_PTR r = 0;
  // True only when the send succeeds and the text reads back unchanged, so a control that trims or
  // limits the text reports false.
  return ::SendMessageTimeoutW(Item(window, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(w.c_str()),
                               SMTO_ABORTIFHUNG, 5000, &r) != 0 &&
         ItemTextUtf8(window, id) == text;
}

void PostClick(HWND window, int id) {
  ::PostMessageA(Item(window, id), BM_CLICK, 0, 0);
  // The post returns at once. The pump then lets the click and whatever it starts run for 150 ms.
  PumpMessages(150);
}

void SaveArtifact(HWND window, const std::string& name) {
  std::string dir = ArtifactsDir();
  // With no artifacts folder set, nothing is saved.
  if (dir.empty()) return;
  ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpMessages(300);
  CaptureWindowToBmp(window, dir + "\\" + name);
}

namespace {
TBoxAnswerer* g_answerer = nullptr;

// Message boxes use the dialog class #32770. Returning FALSE at the first visible one stops the
// enumeration.
BOOL CALLBACK FindBox(HWND w, LPARAM out) {
  char cls[16] = {};
  ::GetClassNameA(w, cls, sizeof cls);
  if (std::string(cls) == "#32770" && ::IsWindowVisible(w)) {
    *reinterpret_cast<HWND*>(out) = w;
    return FALSE;
  }
  return TRUE;
}
}  // namespace

TBoxAnswerer::TBoxAnswerer() {
  g_answerer = this;
  // A thread timer with no window fires every 50 ms from this thread's queue, so it also runs
  // inside a box's modal loop.
  timer_ = ::SetTimer(nullptr, 0, 50, &TBoxAnswerer::Tick);
}

TBoxAnswerer::~TBoxAnswerer() {
  ::KillTimer(nullptr, timer_);
  g_answerer = nullptr;
}

void CALLBACK TBoxAnswerer::Tick(HWND, UINT, UINT_PTR, DWORD) {
  // A tick queued after the answerer is destroyed finds no answerer and does nothing.
  if (!g_answerer) return;
  HWND box = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
  if (!box) return;
  char caption[256] = {}, text[2048] = {};
  ::GetWindowTextA(box, caption, sizeof caption);
  ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  g_answerer->Seen.push_back(std::string(caption) + ": " + text);
  // Presses is used from the front, and IDOK is sent once it is empty. For example, {IDNO} answers
  // the first box No and every later box OK.
  int press = IDOK;
  if (!g_answerer->Presses.empty()) {
    press = g_answerer->Presses.front();
    g_answerer->Presses.erase(g_answerer->Presses.begin());
  }
  ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(press, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(box, press)));
}

namespace {
// A control's rectangle in its parent's client area, and the part of it other controls
// may lie in when it holds them (a tab control's page, a group box below its caption).
struct TPlaced {
  HWND Window;
  std::string Name;
  RECT Bounds;
  std::optional<RECT> Inner;
};

std::string Describe(HWND w, const RECT& r) {
  char cls[64] = {}, text[64] = {};
  ::GetClassNameA(w, cls, sizeof cls);
  ::SendMessageTimeoutA(w, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 5000, nullptr);
  return std::string(cls) + " \"" + text + "\" at (" + std::to_string(r.left) + ", " +
         std::to_string(r.top) + ")-(" + std::to_string(r.right) + ", " + std::to_string(r.bottom) +
         ")";
}

// The screen rectangle's two corners are mapped into the parent's client coordinates, the same
// space GetClientRect uses.
RECT InParent(HWND w) {
  RECT r{};
  ::GetWindowRect(w, &r);
  ::MapWindowPoints(nullptr, ::GetParent(w), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::optional<RECT> InnerArea(HWND w, const std::string& cls, RECT bounds) {
  // TCM_ADJUSTRECT with FALSE shrinks the control's rectangle to its page area, below the tabs.
  if (cls == "SysTabControl32") {
    DWORD_PTR ok = 0;
    RECT page = bounds;
    ::SendMessageTimeoutA(w, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page), SMTO_NORMAL,
                          5000, &ok);
    return page;
  }
  if (cls == "Button" && (::GetWindowLongA(w, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX) {
    // The caption stands on the frame's top line.
    RECT inner = bounds;
    ::InflateRect(&inner, -1, -1);
    // For example, bounds (10,10)-(210,110) give the inner area (11,23)-(209,109).
    inner.top += 12;
    return inner;
  }
  return std::nullopt;
}

// Edges are inclusive, so a rectangle lies within an equal one.
bool Within(const RECT& r, const RECT& area) {
  return r.left >= area.left && r.top >= area.top && r.right <= area.right &&
         r.bottom <= area.bottom;
}

bool Overlap(const RECT& a, const RECT& b) {
  RECT both{};
  // IntersectRect reports only a non-empty intersection, so controls that merely touch do not
  // overlap.
  return ::IntersectRect(&both, &a, &b) != FALSE;
}
}  // namespace

std::vector<std::string> CrowdedControls(HWND window) {
  std::vector<TPlaced> placed;
  for (HWND c = ::GetWindow(window, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(c)) continue;
    char cls[64] = {};
    ::GetClassNameA(c, cls, sizeof cls);
    const RECT r = InParent(c);
    // Empty rectangles are skipped.
    if (r.right <= r.left || r.bottom <= r.top) continue;
    placed.push_back({c, Describe(c, r), r, InnerArea(c, cls, r)});
  }
  RECT client{};
  ::GetClientRect(window, &client);
  std::vector<std::string> out;
  // Starting j after i compares each pair once.
  for (size_t i = 0; i < placed.size(); ++i) {
    const TPlaced& a = placed[i];
    if (!Within(a.Bounds, client)) out.push_back(a.Name + " crosses the window's edge");
    for (size_t j = i + 1; j < placed.size(); ++j) {
      const TPlaced& b = placed[j];
      // The holder is whichever control has an inner area and wholly contains the other. Failing
      // that, it is whichever has an inner area, a before b.
      if (!Overlap(a.Bounds, b.Bounds)) continue;
      // One holds the other: it must lie wholly inside the holder's inner area.
      const TPlaced* holder = a.Inner && Within(b.Bounds, a.Bounds)   ? &a
                              : b.Inner && Within(a.Bounds, b.Bounds) ? &b
                              : a.Inner                               ? &a
                              : b.Inner                               ? &b
                                                                      : nullptr;
      // Two controls that can hold nothing may not overlap at all.
      if (!holder) {
        out.push_back(a.Name + " overlaps " + b.Name);
        continue;
      }
      const TPlaced& held = holder == &a ? b : a;
      // Lying inside the holder's outer bounds is not enough: a control over a group box's caption
      // or over the tabs is reported.
      if (!Within(held.Bounds, *holder->Inner))
        out.push_back(held.Name + " crosses the edge of " + holder->Name);
    }
  }
  return out;
}

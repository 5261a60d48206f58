#include "tests/winsupport/FormTestUtils.h"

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
  return ::SendMessageTimeoutW(Item(window, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(w.c_str()),
                               SMTO_ABORTIFHUNG, 5000, &r) != 0 &&
         ItemTextUtf8(window, id) == text;
}

void PostClick(HWND window, int id) {
  ::PostMessageA(Item(window, id), BM_CLICK, 0, 0);
  PumpMessages(150);
}

void SaveArtifact(HWND window, const std::string& name) {
  std::string dir = ArtifactsDir();
  if (dir.empty()) return;
  ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpMessages(300);
  CaptureWindowToBmp(window, dir + "\\" + name);
}

namespace {
TBoxAnswerer* g_answerer = nullptr;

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
  timer_ = ::SetTimer(nullptr, 0, 50, &TBoxAnswerer::Tick);
}

TBoxAnswerer::~TBoxAnswerer() {
  ::KillTimer(nullptr, timer_);
  g_answerer = nullptr;
}

void CALLBACK TBoxAnswerer::Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (!g_answerer) return;
  HWND box = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
  if (!box) return;
  char caption[256] = {}, text[2048] = {};
  ::GetWindowTextA(box, caption, sizeof caption);
  ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  g_answerer->Seen.push_back(std::string(caption) + ": " + text);
  int press = IDOK;
  if (!g_answerer->Presses.empty()) {
    press = g_answerer->Presses.front();
    g_answerer->Presses.erase(g_answerer->Presses.begin());
  }
  ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(press, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(box, press)));
}

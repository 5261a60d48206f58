/*
 * Implements the window wrapper's calls as thin Win32 calls that each check the handle first, so a
 * null handle gives empty text, a zero rectangle, zero or false. Text comes two ways: ANSI through
 * the A functions, or UTF-8 converted through wide strings. Bounds builds on WindowRect and Style.
 */
#include "win/ui/WindowRef.h"

#include "win/base/WideText.h"

std::string TWindowRef::GetText() const {
  if (!hwnd_) return {};
  // One extra slot holds the terminator; the resize then trims to the count actually copied, which
  // can be shorter if the text changed in between.
  std::string s(static_cast<size_t>(::GetWindowTextLengthA(hwnd_)) + 1, '\0');
  s.resize(static_cast<size_t>(::GetWindowTextA(hwnd_, s.data(), static_cast<int>(s.size()))));
  return s;
}
void TWindowRef::SetText(const std::string& text) const {
  if (hwnd_) ::SetWindowTextA(hwnd_, text.c_str());
}
std::string TWindowRef::GetTextUtf8() const {
  if (!hwnd_) return {};
  std::wstring s(static_cast<size_t>(::GetWindowTextLengthW(hwnd_)) + 1, L'\0');
  s.resize(static_cast<size_t>(::GetWindowTextW(hwnd_, s.data(), static_cast<int>(s.size()))));
  return WideToUtf8(s);
}
void TWindowRef::SetTextUtf8(const std::string& text) const {
  if (hwnd_) ::SetWindowTextW(hwnd_, Utf8ToWide(text).c_str());
}
void TWindowRef::SetEnabled(bool enabled) const {
  if (hwnd_) ::EnableWindow(hwnd_, enabled);
}
void TWindowRef::SetVisible(bool visible) const { Show(visible ? SW_SHOW : SW_HIDE); }
void TWindowRef::Show(int cmd) const {
  if (hwnd_) ::ShowWindow(hwnd_, cmd);
}
void TWindowRef::SetFocus() const {
  if (hwnd_) ::SetFocus(hwnd_);
}
void TWindowRef::SetBounds(int x, int y, int w, int h) const {
  if (hwnd_) ::SetWindowPos(hwnd_, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}
RECT TWindowRef::WindowRect() const {
  RECT r{};
  if (hwnd_) ::GetWindowRect(hwnd_, &r);
  return r;
}
RECT TWindowRef::ClientRect() const {
  RECT r{};
  if (hwnd_) ::GetClientRect(hwnd_, &r);
  return r;
}
RECT TWindowRef::Bounds() const {
  RECT r = WindowRect();
  // Only child windows are mapped, so a top-level window keeps screen coordinates; the RECT is
  // passed as two POINTs, converting both corners.
  if (HWND parent = hwnd_ && (Style() & WS_CHILD) ? ::GetParent(hwnd_) : nullptr)
    ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}
std::string TWindowRef::ClassName() const {
  char name[256] = {};
  if (hwnd_) ::GetClassNameA(hwnd_, name, sizeof name);
  return name;
}
LRESULT TWindowRef::Send(UINT msg, WPARAM wParam, LPARAM lParam) const {
  return hwnd_ ? ::SendMessageA(hwnd_, msg, wParam, lParam) : 0;
}
bool TWindowRef::Post(UINT msg, WPARAM wParam, LPARAM lParam) const {
  return hwnd_ && ::PostMessageA(hwnd_, msg, wParam, lParam);
}

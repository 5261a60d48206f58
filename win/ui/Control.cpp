#include "win/ui/Control.h"

#include "core/base/Exception.h"
#include "win/base/WinUtils.h"
#include "win/ui/Application.h"

namespace {
constexpr char kControlProp[] = "Brivolan.Control";
constexpr UINT_PTR kSubclassId = 0xB41;
}  // namespace

TControl::~TControl() { Detach(); }

void TControl::CreateControl(const char* className, const TControlParams& p) {
  HWND h = ::CreateWindowExA(p.ExStyle, className, p.Text.c_str(), WS_CHILD | WS_VISIBLE | p.Style, p.X, p.Y,
                             p.Width, p.Height, p.Parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(p.Id)), ::GetModuleHandleA(nullptr),
                             nullptr);
  if (!h) throw Exception(SystemErrorMessage(::GetLastError()));
  Attach(h);
}

void TControl::Attach(HWND hwnd) {
  Detach();
  hwnd_ = hwnd;
  if (hwnd_) ::SetPropA(hwnd_, kControlProp, this);
}

HWND TControl::Detach() {
  HWND h = hwnd_;
  if (h) {
    if (subclassed_) ::RemoveWindowSubclass(h, &TControl::SubclassProc, kSubclassId);
    if (::GetPropA(h, kControlProp) == this) ::RemovePropA(h, kControlProp);
  }
  subclassed_ = false;
  hwnd_ = nullptr;
  return h;
}

TControl* TControl::FromHandle(HWND hwnd) {
  return hwnd ? static_cast<TControl*>(::GetPropA(hwnd, kControlProp)) : nullptr;
}

std::string TControl::GetText() const {
  if (!hwnd_) return {};
  std::string s(static_cast<size_t>(::GetWindowTextLengthA(hwnd_)) + 1, '\0');
  s.resize(static_cast<size_t>(::GetWindowTextA(hwnd_, s.data(), static_cast<int>(s.size()))));
  return s;
}
void TControl::SetText(const std::string& text) const {
  if (hwnd_) ::SetWindowTextA(hwnd_, text.c_str());
}
bool TControl::GetEnabled() const { return hwnd_ && ::IsWindowEnabled(hwnd_); }
void TControl::SetEnabled(bool enabled) const {
  if (hwnd_) ::EnableWindow(hwnd_, enabled);
}
bool TControl::GetVisible() const { return hwnd_ && ::IsWindowVisible(hwnd_); }
void TControl::SetVisible(bool visible) const {
  if (hwnd_) ::ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE);
}
void TControl::SetFocus() const {
  if (hwnd_) ::SetFocus(hwnd_);
}
void TControl::SetFont(HFONT font) const { Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); }
void TControl::SetBounds(int x, int y, int w, int h) const {
  if (hwnd_) ::SetWindowPos(hwnd_, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}
RECT TControl::Bounds() const {
  RECT r{};
  if (!hwnd_) return r;
  ::GetWindowRect(hwnd_, &r);
  ::MapWindowPoints(HWND_DESKTOP, ::GetParent(hwnd_), reinterpret_cast<POINT*>(&r), 2);
  return r;
}
LRESULT TControl::Send(UINT msg, WPARAM wParam, LPARAM lParam) const {
  return hwnd_ ? ::SendMessageA(hwnd_, msg, wParam, lParam) : 0;
}

void TControl::Subclass() {
  if (hwnd_ && !subclassed_)
    subclassed_ = ::SetWindowSubclass(hwnd_, &TControl::SubclassProc, kSubclassId,
                                      reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK TControl::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR data) {
  auto* self = reinterpret_cast<TControl*>(data);
  if (msg == WM_NCDESTROY) {
    ::RemoveWindowSubclass(hwnd, &TControl::SubclassProc, kSubclassId);
    if (self->hwnd_ == hwnd) {
      self->subclassed_ = false;
      self->Detach();
    }
    return ::DefSubclassProc(hwnd, msg, wParam, lParam);
  }
  try {
    LRESULT result = 0;
    if (self->OnMessage(msg, wParam, lParam, result)) return result;
  } catch (...) {
    TApplication::Instance().HandleException(std::current_exception());
    return 0;
  }
  return ::DefSubclassProc(hwnd, msg, wParam, lParam);
}

/*
 * Binds a wrapper object to a child control's window through a window property, so FromHandle can
 * map a handle back to its object, and can route the control's own messages through a comctl
 * subclass to the virtual OnMessage. CreateControl creates the window and hands it to Attach.
 * Detach removes both the subclass and the property, and it runs on destruction and on
 * WM_NCDESTROY so the object does not keep a destroyed handle. Exceptions thrown by OnMessage go
 * to the application's handler instead of leaving the window procedure.
 */
#include "win/ui/Control.h"

#include "core/base/Exception.h"
#include "win/base/WideText.h"
#include "win/base/WinUtils.h"
#include "win/ui/Application.h"

namespace {
constexpr char kControlProp[] = "Brivolan.Control";
constexpr UINT_PTR kSubclassId = 0xB41;
}  // namespace

TControl::~TControl() { Detach(); }

void TControl::CreateControl(const char* className, const TControlParams& p) {
  // A child window's control id travels in the HMENU argument of CreateWindowEx.
  HMENU id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(p.Id));
  const DWORD style = WS_CHILD | WS_VISIBLE | p.Style;
  // The wide call converts the class name and text from the code page; the ANSI call passes them
  // unchanged.
  HWND h = p.Unicode
               ? ::CreateWindowExW(p.ExStyle, CodePageToWide(className).c_str(),
                                   CodePageToWide(p.Text).c_str(), style, p.X, p.Y, p.Width,
                                   p.Height, p.Parent, id, ::GetModuleHandleW(nullptr), nullptr)
               : ::CreateWindowExA(p.ExStyle, className, p.Text.c_str(), style, p.X, p.Y, p.Width,
                                   p.Height, p.Parent, id, ::GetModuleHandleA(nullptr), nullptr);
  if (!h) throw Exception(SystemErrorMessage(::GetLastError()));
  Attach(h);
}

void TControl::Attach(HWND hwnd) {
  // Detaching first takes the property and subclass off any previous window before the new handle
  // replaces it.
  Detach();
  hwnd_ = hwnd;
  if (hwnd_) ::SetPropA(hwnd_, kControlProp, this);
}

HWND TControl::Detach() {
  HWND h = hwnd_;
  if (h) {
    if (subclassed_) ::RemoveWindowSubclass(h, &TControl::SubclassProc, kSubclassId);
    // The property is removed only while it still points at this object, so another object that
    // has attached the same window keeps its binding.
    if (::GetPropA(h, kControlProp) == this) ::RemovePropA(h, kControlProp);
  }
  subclassed_ = false;
  hwnd_ = nullptr;
  return h;
}

TControl* TControl::FromHandle(HWND hwnd) {
  return hwnd ? static_cast<TControl*>(::GetPropA(hwnd, kControlProp)) : nullptr;
}

void TControl::SetFont(HFONT font) const { Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); }

void TControl::Subclass() {
  if (hwnd_ && !subclassed_)
    subclassed_ = ::SetWindowSubclass(hwnd_, &TControl::SubclassProc, kSubclassId,
                                      reinterpret_cast<DWORD_PTR>(this));
}

// data is the object pointer that Subclass registered with SetWindowSubclass.
LRESULT CALLBACK TControl::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR data) {
  auto* self = reinterpret_cast<TControl*>(data);
  if (msg == WM_NCDESTROY) {
    ::RemoveWindowSubclass(hwnd, &TControl::SubclassProc, kSubclassId);
    // An object that has attached another window since is left bound to that window.
    if (self->hwnd_ == hwnd) {
      self->subclassed_ = false;
      self->Detach();
    }
    // After the subclass is removed, WM_NCDESTROY still goes on to the default handling.
    return ::DefSubclassProc(hwnd, msg, wParam, lParam);
  }
  try {
    LRESULT result = 0;
    if (self->OnMessage(msg, wParam, lParam, result)) return result;
  } catch (...) {
    // An exception must not unwind through the system's window procedure; it goes to the
    // application, and the message counts as handled with result 0.
    TApplication::Instance().HandleException(std::current_exception());
    return 0;
  }
  return ::DefSubclassProc(hwnd, msg, wParam, lParam);
}

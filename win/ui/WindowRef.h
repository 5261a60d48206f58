#ifndef BRIVOLAN_WIN_UI_WINDOWREF_H_
#define BRIVOLAN_WIN_UI_WINDOWREF_H_

#include <string>

#include "win/base/Win.h"

// A non-owning wrapper of any window: ours, a control, another program's. Copyable; it
// never destroys the window, and every call on a null or dead handle does nothing and
// answers empty. The owning counterpart is TWindow.
class TWindowRef {
public:
  TWindowRef() = default;
  explicit TWindowRef(HWND hwnd) : hwnd_(hwnd) {}

  HWND Handle() const { return hwnd_; }
  void Attach(HWND hwnd) { hwnd_ = hwnd; }
  HWND Detach() {
    HWND h = hwnd_;
    hwnd_ = nullptr;
    return h;
  }
  // A live window.
  bool Exists() const { return hwnd_ && ::IsWindow(hwnd_); }

  std::string GetText() const;
  void SetText(const std::string& text) const;
  // The text in UTF-8 (a path), whole in a Unicode window.
  std::string GetTextUtf8() const;
  void SetTextUtf8(const std::string& text) const;
  bool GetEnabled() const { return hwnd_ && ::IsWindowEnabled(hwnd_); }
  void SetEnabled(bool enabled) const;
  // Visible with every ancestor.
  bool GetVisible() const { return hwnd_ && ::IsWindowVisible(hwnd_); }
  void SetVisible(bool visible) const;
  void Show(int cmd = SW_SHOW) const;
  void SetFocus() const;
  bool Focused() const { return hwnd_ && ::GetFocus() == hwnd_; }
  void SetBounds(int x, int y, int w, int h) const;
  RECT WindowRect() const;
  RECT ClientRect() const;
  // In the parent's client coordinates (the screen's for a top-level window).
  RECT Bounds() const;
  LONG_PTR Style() const { return hwnd_ ? ::GetWindowLongPtrA(hwnd_, GWL_STYLE) : 0; }
  int Id() const { return hwnd_ ? ::GetDlgCtrlID(hwnd_) : 0; }
  std::string ClassName() const;
  HWND Parent() const { return hwnd_ ? ::GetParent(hwnd_) : nullptr; }
  HWND Owner() const { return hwnd_ ? ::GetWindow(hwnd_, GW_OWNER) : nullptr; }
  HWND Root() const { return hwnd_ ? ::GetAncestor(hwnd_, GA_ROOT) : nullptr; }
  LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
  bool Post(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;

protected:
  HWND hwnd_ = nullptr;
};

#endif  // BRIVOLAN_WIN_UI_WINDOWREF_H_

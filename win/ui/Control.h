#ifndef BRIVOLAN_WIN_UI_CONTROL_H_
#define BRIVOLAN_WIN_UI_CONTROL_H_

#include <functional>
#include <string>

#include "win/base/Win.h"

// Creation arguments of a child control.
struct TControlParams {
  HWND Parent = nullptr;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  std::string Text;
  DWORD Style = 0;  // added to WS_CHILD | WS_VISIBLE
  DWORD ExStyle = 0;
  int Id = 0;
};

using TEventHandler = std::function<void()>;

// A non-owning wrapper of a child control's window. The parent destroys its controls;
// when it does, the object is detached and every call does nothing. Notifications that
// the parent receives (WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*, scrolling) are reflected to
// the object by TWindow. Subclass() hands the control's own messages to OnMessage.
class TControl {
public:
  TControl() = default;
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  // Creates the control of a system class; throws Exception on failure.
  void CreateControl(const char* className, const TControlParams& params);
  void Attach(HWND hwnd);
  HWND Detach();
  HWND Handle() const { return hwnd_; }
  static TControl* FromHandle(HWND hwnd);

  std::string GetText() const;
  void SetText(const std::string& text) const;
  bool GetEnabled() const;
  void SetEnabled(bool enabled) const;
  bool GetVisible() const;
  void SetVisible(bool visible) const;
  void SetFocus() const;
  void SetFont(HFONT font) const;
  void SetBounds(int x, int y, int w, int h) const;
  RECT Bounds() const;  // in the parent's client coordinates
  LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;

  // Reflected notifications: WM_COMMAND's code (or the scroll code), WM_NOTIFY.
  virtual bool OnCommand(WORD code) { return false; }
  virtual bool OnNotify(NMHDR& header, LRESULT& result) { return false; }
  // WM_CTLCOLOR*: a brush to paint with, or null for the parent's default.
  virtual HBRUSH OnCtlColor(HDC dc) { return nullptr; }

protected:
  // The control's own messages after Subclass(); true when handled (result set).
  virtual bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) { return false; }
  void Subclass();

private:
  static LRESULT CALLBACK SubclassProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  HWND hwnd_ = nullptr;
  bool subclassed_ = false;
};

#endif  // BRIVOLAN_WIN_UI_CONTROL_H_

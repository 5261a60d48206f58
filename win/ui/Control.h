#ifndef BRIVOLAN_WIN_UI_CONTROL_H_
#define BRIVOLAN_WIN_UI_CONTROL_H_

#include <functional>
#include <string>

#include "win/base/Win.h"
#include "win/ui/WindowRef.h"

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
  // A Unicode window: a text box for a path keeps letters the code page lacks (its text
  // through GetTextUtf8 / SetTextUtf8).
  bool Unicode = false;
};

using TEventHandler = std::function<void()>;

// A non-owning wrapper of a child control's window, bound to it (FromHandle). The parent
// destroys its controls; when it does, the object is detached and every call does
// nothing. Notifications that the parent receives (WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*,
// scrolling) are reflected to the object by TWindow. Subclass() hands the control's own
// messages to OnMessage.
class TControl : public TWindowRef {
public:
  TControl() = default;
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  // Creates the control of a system class; throws Exception on failure.
  void CreateControl(const char* className, const TControlParams& params);
  void Attach(HWND hwnd);
  HWND Detach();
  static TControl* FromHandle(HWND hwnd);

  void SetFont(HFONT font) const;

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
  bool subclassed_ = false;
};

#endif  // BRIVOLAN_WIN_UI_CONTROL_H_

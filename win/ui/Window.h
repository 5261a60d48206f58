#ifndef BRIVOLAN_WIN_UI_WINDOW_H_
#define BRIVOLAN_WIN_UI_WINDOW_H_

#include <string>

#include "win/base/Win.h"

// Creation arguments of a top-level or child window; the defaults make an ordinary
// overlapped window of our one window class.
struct TWindowParams {
  std::string ClassName = "BrivolanWindow";
  std::string Caption;
  DWORD Style = WS_OVERLAPPEDWINDOW;
  DWORD ExStyle = 0;
  int X = CW_USEDEFAULT;
  int Y = CW_USEDEFAULT;
  int Width = CW_USEDEFAULT;
  int Height = CW_USEDEFAULT;
  HWND Parent = nullptr;  // the owner of a top-level window
  UINT ClassStyle = CS_DBLCLKS;
  int Background = COLOR_WINDOW;  // system colour index of the class brush
};

// A window whose messages go to this object. One window procedure for every class binds
// the object at WM_NCCREATE and hands it every message; WM_COMMAND and WM_NOTIFY of child
// controls are reflected to their TControl objects first. No exception leaves a handler:
// the application's error box shows it and the message loop goes on.
//
// The object owns its window: destroying the object destroys the window. A derived class
// that handles WM_DESTROY calls Destroy() in its own destructor, so its handler runs while
// its members still exist. A window destroyed by the system leaves the object detached.
class TWindow {
public:
  TWindow() = default;
  virtual ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  // Registers the class on first use; throws Exception with the system's text on failure.
  void Create(const TWindowParams& params);
  void Destroy();
  HWND Handle() const { return hwnd_; }

  // The object of a window of ours, or null.
  static TWindow* FromHandle(HWND hwnd);

  void Show(int cmd = SW_SHOW) const;
  bool Visible() const;
  void SetBounds(int x, int y, int w, int h) const;
  RECT WindowRect() const;
  int ClientWidth() const;
  int ClientHeight() const;
  std::string GetText() const;
  void SetText(const std::string& text) const;

  // Key preview: keys of every control of the window reach OnPreviewKey first.
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool on) { keyPreview_ = on; }
  // True when the key message was handled and must go no further.
  virtual bool OnPreviewKey(const MSG& msg) { return false; }

  // Dialog keys for the window's controls in every loop of the toolkit (Tab, access
  // keys, Enter, Escape: see DialogKeys.h), with the focus kept per window: the active
  // control has the focus whenever the window is activated.
  bool DialogKeys() const { return dialogKeys_; }
  void SetDialogKeys(bool on) { dialogKeys_ = on; }
  // The button Enter presses (drawn as the default one) and the one Escape presses.
  HWND DefaultButton() const { return defaultButton_; }
  void SetDefaultButton(HWND button);
  HWND CancelButton() const { return cancelButton_; }
  void SetCancelButton(HWND button) { cancelButton_ = button; }
  // The control that gets the focus now, if the window is active, and at each
  // activation; the focus the user moved is kept when the window is deactivated.
  HWND ActiveControl() const { return activeControl_; }
  void SetActiveControl(HWND control);
  // Handles a key message of the window's dialog keys; true when it went no further.
  virtual bool HandleDialogKey(const MSG& msg);

protected:
  // Every message. The default dispatches to the On* hooks below and then to Default.
  virtual LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam);

  virtual void OnCreate() {}
  virtual void OnDestroy() {}
  // A command of a menu or accelerator, or of a control without an object.
  virtual bool OnCommand(WORD id, WORD code, HWND control) { return false; }
  virtual bool OnNotify(NMHDR& header, LRESULT& result) { return false; }
  virtual void OnSize(int width, int height) {}
  virtual void OnPaint(HDC dc, const PAINTSTRUCT& ps) {}
  virtual bool HasPaint() const { return false; }
  // WM_CLOSE; the default destroys the window.
  virtual void OnClose() { Destroy(); }
  virtual void OnTimer(UINT_PTR id) {}

  // Gives the focus to the active control, or to the first tab stop when it is gone;
  // false when there is none.
  bool RestoreFocus();

private:
  static void RegisterOnce(const TWindowParams& params);
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT Reflect(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);

  HWND hwnd_ = nullptr;
  HWND defaultButton_ = nullptr;
  HWND cancelButton_ = nullptr;
  HWND activeControl_ = nullptr;
  bool keyPreview_ = false;
  bool dialogKeys_ = false;
};

#endif  // BRIVOLAN_WIN_UI_WINDOW_H_

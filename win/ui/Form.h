#ifndef BRIVOLAN_WIN_UI_FORM_H_
#define BRIVOLAN_WIN_UI_FORM_H_

#include <functional>
#include <string>

#include "win/base/Handle.h"
#include "win/base/Win.h"
#include "win/ui/Window.h"

// The result a modal form ends with: the id of the button that ended it.
enum TModalResult : int {
  mrNone = 0,
  mrOk = IDOK,
  mrCancel = IDCANCEL,
  mrAbort = IDABORT,
  mrRetry = IDRETRY,
  mrIgnore = IDIGNORE,
  mrYes = IDYES,
  mrNo = IDNO,
};

enum class TFormBorder {
  Dialog,          // fixed frame, caption and close box
  Sizeable,        // a resizable frame
  ToolWindow,      // fixed, small caption, no taskbar button
  SizeToolWindow,  // resizable, small caption
};

// Creation arguments of a form. The size is the client area's, as the window's design
// gives it; the frame is added to it.
struct TFormParams {
  std::string ClassName = "BrivolanForm";
  std::string Caption;
  int ClientWidth = 300;
  int ClientHeight = 200;
  TFormBorder Border = TFormBorder::Dialog;
  bool MinimizeBox = false;
  bool MaximizeBox = false;
  // Position of the window; CW_USEDEFAULT centres it on its owner (or the screen when
  // the owner is hidden).
  int X = CW_USEDEFAULT;
  int Y = CW_USEDEFAULT;
  // Null: the application's hidden window, so the form has no taskbar button.
  HWND Owner = nullptr;
  DWORD ExStyle = 0;  // added to the border's own
};

// A top-level window of controls: a modeless tool window (Show) or a modal window
// (ShowModal). Every form has the dialog keys (Tab and Shift+Tab in creation order,
// access keys, Enter for the default button, Escape for the cancel button), keeps its
// focus across activations and gives its controls the system's message font.
//
// ShowModal disables the program's other windows, runs its own loop and returns the
// modal result. A WM_QUIT ends the loop, is posted again so that every enclosing loop
// ends too, and ShowModal returns mrCancel; the caller then checks
// TApplication::Terminated() before it goes on.
class TForm : public TWindow {
public:
  TForm() = default;
  ~TForm() override;

  // Creates the window, hidden.
  void CreateForm(const TFormParams& params);

  // Shows the form modelessly and brings it to the front.
  void ShowModeless();
  // Shows the form modally; returns its modal result.
  int ShowModal();
  bool Modal() const { return modal_; }
  // Any result but mrNone ends ShowModal with it; on a modeless form it is only kept.
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }

  // Sizes the window so that its client area has this size.
  void SetClientSize(int width, int height);
  // Centres the window on its owner, or on the screen's work area.
  void CenterOnOwner();
  // The form's font, given to each control created on it.
  HFONT Font() const { return font_.Get(); }

  // Runs when a modeless form is closed by its user (close box, Alt+F4), after it is
  // hidden; its owner may forget it then (never destroy it from inside this call).
  std::function<void()> OnClosed;

  // The form whose window holds hwnd, or null.
  static TForm* FromChild(HWND hwnd);

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // WM_CLOSE: a modal form ends with mrCancel, a modeless one hides; CanClose may refuse.
  void OnClose() override;
  // Asked before the form closes; false keeps it open (unsaved changes).
  virtual bool CanClose() { return true; }

private:
  TFontHandle font_;
  int modalResult_ = mrNone;
  bool modal_ = false;
};

#endif  // BRIVOLAN_WIN_UI_FORM_H_

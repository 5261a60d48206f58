#ifndef BRIVOLAN_WIN_UI_APPLICATION_H_
#define BRIVOLAN_WIN_UI_APPLICATION_H_

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "win/base/Win.h"

class TWindow;

// The program's application object: one user-interface thread running the message loop,
// a hidden top-level window that owns the program's windows (so they get no taskbar
// button), the help file name, the standard error box for exceptions that escape a
// handler (after which the loop goes on) and the terminate request. User-interface
// thread only.
class TApplication {
public:
  static TApplication& Instance();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Registers the common controls and creates the hidden owner window; idempotent.
  void Initialize();
  // The hidden owner window.
  HWND Handle();

  // Runs the loop until Terminate or WM_QUIT; returns the exit code given to it.
  int Run();
  // Ends the loop after the current message (WM_QUIT, so nested loops end too).
  void Terminate(int exitCode = 0);
  // True once WM_QUIT was posted or seen: after any modal call or message pump, callers
  // check it before they go on.
  bool Terminated() const { return terminated_; }
  // Handles every waiting message and returns; false once the loop has been told to end.
  // A WM_QUIT it takes is posted again for the enclosing loop.
  bool ProcessMessages();
  // Waits for one message and handles it (the step of a nested loop); false on WM_QUIT,
  // which is posted again for the enclosing loop.
  bool HandleMessage();
  // One message through key preview, dialog navigation and dispatch.
  void DispatchOne(MSG& msg);
  // Makes the loops usable again after the program was told to end (tests that end it).
  void Restart() { terminated_ = false; }

  // The title of the error box; the program's name.
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  // The program folder + "Agent.chm", set by the program; whether or not the file exists.
  std::string& HelpFile();

  // Shows the exception's text in the standard error box. Never throws.
  void HandleException(std::exception_ptr error) noexcept;
  // Replaces the error box (tests record instead of blocking); null restores it.
  void SetExceptionBox(std::function<void(const std::string& text)> box);

  // Modeless dialogs whose keys go through IsDialogMessage (Tab, Enter, Escape).
  void AddModeless(HWND dialog);
  void RemoveModeless(HWND dialog);

private:
  TApplication() = default;
  bool PreviewKey(const MSG& msg);
  bool DialogKey(const MSG& msg);
  // A nested loop took WM_QUIT: the program ends, and the enclosing loop must see it too.
  void QuitSeen(int exitCode);

  std::unique_ptr<TWindow> owner_;
  std::function<void(const std::string&)> box_;
  std::vector<HWND> modeless_;
  std::string title_ = "Brivolan";
  bool initialized_ = false;
  bool terminated_ = false;
  int exitCode_ = 0;
};

#endif  // BRIVOLAN_WIN_UI_APPLICATION_H_

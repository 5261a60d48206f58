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

  // Runs the loop until Terminate; returns the exit code given to it.
  int Run();
  // Ends the loop after the current message.
  void Terminate(int exitCode = 0);
  bool Terminated() const { return terminated_; }
  // Handles every waiting message and returns; false once the loop has been told to end.
  bool ProcessMessages();
  // One message through key preview, dialog navigation and dispatch.
  void DispatchOne(MSG& msg);

  // The title of the error box; the program's name.
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  // AppDir + "Agent.chm" by the program; whether or not the file exists.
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

  std::unique_ptr<TWindow> owner_;
  std::function<void(const std::string&)> box_;
  std::vector<HWND> modeless_;
  std::string title_ = "Brivolan";
  bool initialized_ = false;
  bool terminated_ = false;
  int exitCode_ = 0;
};

#endif  // BRIVOLAN_WIN_UI_APPLICATION_H_

/*
 * Runs the program's message loops around one process-wide instance. Run, HandleMessage and
 * ProcessMessages all pass messages to DispatchOne, which tries key preview, then dialog keys,
 * then IsDialogMessage for registered modeless dialogs, before translating and dispatching. All
 * the loops share terminated_: Terminate sets it and posts WM_QUIT, and a nested loop that takes
 * WM_QUIT posts it again. Exceptions that escape go to HandleException's box.
 */
#include "win/ui/Application.h"

#include <algorithm>

#include "win/base/WideText.h"
#include "win/base/WinUtils.h"
#include "win/ui/Window.h"

namespace {
// The hidden owner: never shown, no taskbar button for what it owns.
class THiddenOwner : public TWindow {};

// Rethrowing is how what() is read; a null pointer or a non-std exception yields "Unknown error".
std::string ExceptionText(std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "Unknown error";
}
}  // namespace

TApplication& TApplication::Instance() {
  static TApplication app;
  return app;
}

void TApplication::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_LINK_CLASS |
                                           ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS |
                                           ICC_LISTVIEW_CLASSES};
  ::InitCommonControlsEx(&icc);
  // initialized_ makes this happen once, and both Handle and Run call Initialize, so the owner
  // exists before its first use.
  owner_ = std::make_unique<THiddenOwner>();
  TWindowParams p;
  p.ClassName = "BrivolanApplication";
  p.Caption = title_;
  p.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  p.X = p.Y = 0;
  p.Width = p.Height = 0;
  owner_->Create(p);
}

HWND TApplication::Handle() {
  Initialize();
  return owner_->Handle();
}

std::string& TApplication::HelpFile() { return ApplicationHelpFile(); }

int TApplication::Run() {
  Initialize();
  MSG msg;
  while (!terminated_) {
    BOOL r = ::GetMessageW(&msg, nullptr, 0, 0);
    // GetMessage returns 0 for WM_QUIT, whose wParam is the exit code, and -1 on error; on error
    // the loop ends and keeps the previous exit code.
    if (r == 0 || r == -1) {
      terminated_ = true;
      if (r == 0) exitCode_ = static_cast<int>(msg.wParam);
      break;
    }
    DispatchOne(msg);
  }
  return exitCode_;
}

void TApplication::QuitSeen(int exitCode) {
  terminated_ = true;
  exitCode_ = exitCode;
  ::PostQuitMessage(exitCode);
}

bool TApplication::HandleMessage() {
  MSG msg;
  BOOL r = ::GetMessageW(&msg, nullptr, 0, 0);
  if (r == -1) return false;
  if (r == 0) {
    QuitSeen(static_cast<int>(msg.wParam));
    return false;
  }
  DispatchOne(msg);
  return true;
}

void TApplication::Terminate(int exitCode) {
  // A second call keeps the first exit code and posts no second WM_QUIT.
  if (terminated_) return;
  terminated_ = true;
  exitCode_ = exitCode;
  ::PostQuitMessage(exitCode);
}

bool TApplication::ProcessMessages() {
  MSG msg;
  // terminated_ is checked before each peek, so once the loop is told to end, the remaining
  // messages stay in the queue.
  while (!terminated_ && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      QuitSeen(static_cast<int>(msg.wParam));
      break;
    }
    DispatchOne(msg);
  }
  return !terminated_;
}

bool TApplication::PreviewKey(const MSG& msg) {
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || !msg.hwnd) return false;
  // The preview belongs to the top-level window that contains the message's target, not to the
  // control itself.
  TWindow* w = TWindow::FromHandle(::GetAncestor(msg.hwnd, GA_ROOT));
  if (!w || !w->KeyPreview()) return false;
  try {
    return w->OnPreviewKey(msg);
  } catch (...) {
    HandleException(std::current_exception());
    return true;
  }
}

bool TApplication::DialogKey(const MSG& msg) {
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || !msg.hwnd) return false;
  TWindow* w = TWindow::FromHandle(::GetAncestor(msg.hwnd, GA_ROOT));
  if (!w || !w->DialogKeys()) return false;
  try {
    return w->HandleDialogKey(msg);
  } catch (...) {
    HandleException(std::current_exception());
    return true;
  }
}

void TApplication::DispatchOne(MSG& msg) {
  if (PreviewKey(msg) || DialogKey(msg)) return;
  if (msg.hwnd) {
    HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
    // Preview and dialog keys come first; IsDialogMessage consumes the message when it handles it.
    if (std::find(modeless_.begin(), modeless_.end(), root) != modeless_.end() &&
        ::IsDialogMessageW(root, &msg))
      return;
  }
  ::TranslateMessage(&msg);
  // Unicode messages: a Unicode window (a path's edit box) gets typed letters the code page
  // lacks; the system hands ANSI windows their code page's characters as before.
  ::DispatchMessageW(&msg);
}

void TApplication::HandleException(std::exception_ptr error) noexcept {
  try {
    std::string text = ExceptionText(error);
    if (box_) {
      box_(text);
      return;
    }
    // The box is task-modal, so the thread's top-level windows are disabled while it shows, even
    // when there is no active window.
    HWND owner = ::GetActiveWindow();
    ::MessageBoxW(owner, TextToWide(text).c_str(), TextToWide(title_).c_str(),
                  MB_OK | MB_ICONERROR | MB_TASKMODAL);
  } catch (...) {
    // Nothing left to report with.
  }
}

void TApplication::SetExceptionBox(std::function<void(const std::string&)> box) {
  box_ = std::move(box);
}

void TApplication::AddModeless(HWND dialog) {
  // Null handles and duplicates are ignored, so each dialog appears at most once.
  if (dialog && std::find(modeless_.begin(), modeless_.end(), dialog) == modeless_.end())
    modeless_.push_back(dialog);
}

void TApplication::RemoveModeless(HWND dialog) {
  modeless_.erase(std::remove(modeless_.begin(), modeless_.end(), dialog), modeless_.end());
}

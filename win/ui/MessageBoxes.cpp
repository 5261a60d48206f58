/*
 * Shows standard message boxes, choosing the buttons, icon and caption from the kind, and can
 * rename the buttons. Renaming uses a thread-local CBT hook set just before MessageBoxW and
 * removed once it returns. The hook procedure finds the captions through thread-local pointers,
 * renames the buttons when the box activates, and clears the pointer so later activations are left
 * alone. Text is passed as wide strings.
 */
#include "win/ui/MessageBoxes.h"

#include "win/base/WideText.h"
#include "win/base/WinUtils.h"

namespace {
// Renaming the buttons needs the box's window: a thread hook catches its activation.
thread_local const std::vector<std::string>* renameCaptions = nullptr;
thread_local HHOOK renameHook = nullptr;
// Set only for Choice boxes; it brings the box to the foreground once renamed.
thread_local bool renameForeground = false;

LRESULT CALLBACK RenameProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && renameCaptions) {
    HWND box = reinterpret_cast<HWND>(wParam);
    // Captions go, in order, to whichever of the OK, Yes and No buttons exist. A Yes/No box given
    // {"Save", "Discard"} gets Save on Yes and Discard on No; Cancel is never renamed and extra
    // captions are ignored.
    const int ids[] = {IDOK, IDYES, IDNO};
    size_t next = 0;
    for (int id : ids) {
      if (next >= renameCaptions->size()) break;
      if (HWND b = ::GetDlgItem(box, id)) ::SetWindowTextA(b, (*renameCaptions)[next++].c_str());
    }
    // Cleared so that only the first activation renames.
    renameCaptions = nullptr;
    if (renameForeground) ::ForceForegroundWindow(box);
  }
  // Each hook event is passed on to the next hook.
  return ::CallNextHookEx(renameHook, code, wParam, lParam);
}
}  // namespace

const char* MessageKindCaption(TMessageKind kind) {
  switch (kind) {
    case TMessageKind::Error:
      return "Error";
    case TMessageKind::Information:
      return "Information";
    case TMessageKind::Confirmation:
    case TMessageKind::Choice:
      return "Confirm";
  }
  // Reached only by a value outside the enumeration.
  return "";
}

int ShowMessageBox(TMessageKind kind, const std::string& text, HWND owner,
                   const std::vector<std::string>& buttonCaptions) {
  UINT flags = kind == TMessageKind::Error         ? MB_OK | MB_ICONERROR
               : kind == TMessageKind::Information ? MB_OK | MB_ICONINFORMATION
               : kind == TMessageKind::Choice      ? MB_YESNOCANCEL | MB_ICONQUESTION
                                                   : MB_YESNO | MB_ICONQUESTION;
  // A null owner falls back to the thread's active window, which may itself be null.
  if (!owner) owner = ::GetActiveWindow();
  HHOOK hook = nullptr;
  // An empty caption list installs no hook.
  if (!buttonCaptions.empty()) {
    renameCaptions = &buttonCaptions;
    renameForeground = kind == TMessageKind::Choice;
    hook = ::SetWindowsHookExA(WH_CBT, RenameProc, nullptr, ::GetCurrentThreadId());
    renameHook = hook;
  }
  int r = ::MessageBoxW(owner, TextToWide(text).c_str(),
                        TextToWide(MessageKindCaption(kind)).c_str(), flags);
  // The hook and its state are reset so the next box starts clean.
  if (hook) {
    ::UnhookWindowsHookEx(hook);
    renameHook = nullptr;
    renameCaptions = nullptr;
    renameForeground = false;
  }
  return r;
}

void ErrorBox(const std::string& text, HWND owner) {
  ShowMessageBox(TMessageKind::Error, text, owner);
}
void InformationBox(const std::string& text, HWND owner) {
  ShowMessageBox(TMessageKind::Information, text, owner);
}
bool ConfirmationBox(const std::string& text, HWND owner,
                     const std::vector<std::string>& buttonCaptions) {
  // Any other result, closing the box included, counts as No.
  return ShowMessageBox(TMessageKind::Confirmation, text, owner, buttonCaptions) == IDYES;
}

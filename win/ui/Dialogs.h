#ifndef BRIVOLAN_WIN_UI_DIALOGS_H_
#define BRIVOLAN_WIN_UI_DIALOGS_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "win/base/Win.h"

// The common file dialogs. Filter: pairs "Text files (*.txt)", "*.txt" ... Titles and
// filters are code-page texts; names and folders are UTF-8 paths.
struct TFileDialogParams {
  HWND Owner = nullptr;
  std::string Title;
  std::vector<std::pair<std::string, std::string>> Filter;
  std::string DefaultExt;  // without the dot
  std::string FileName;    // initial name
  std::string InitialDir;
  bool MultiSelect = false;     // open only
  bool OverwritePrompt = true;  // save only
  DWORD ExtraFlags = 0;         // more OFN_ flags (OFN_FILEMUSTEXIST, OFN_CREATEPROMPT, ...)
};

// The full paths chosen, in the dialog's order; empty when cancelled.
std::vector<std::string> OpenFileDialog(const TFileDialogParams& params);
// The full path chosen, or nothing when cancelled.
std::optional<std::string> SaveFileDialog(const TFileDialogParams& params);
// The system's folder picker; nothing when cancelled.
std::optional<std::string> BrowseForFolder(HWND owner, const std::string& title,
                                           UINT flags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE);

// The system's modeless find dialog. OnFind gets the text and the options each time
// the user presses Find Next; the dialog goes when the object goes or the user closes it.
class TFindDialog {
public:
  struct TOptions {
    bool Down = true;
    bool MatchCase = false;
    bool WholeWord = false;
  };
  TFindDialog() = default;
  ~TFindDialog();
  TFindDialog(const TFindDialog&) = delete;
  TFindDialog& operator=(const TFindDialog&) = delete;

  // The owner receives the dialog's messages; it must be one of our windows (TWindow).
  void Execute(HWND owner, const std::string& text = {});
  void Close();
  HWND Handle() const { return dialog_; }
  // Set before Execute: the dialog then offers no whole-word option.
  bool HideWholeWord = false;
  std::function<void(const std::string& text, const TOptions& options)> OnFind;

  // The registered message and its dispatch (TWindow routes it here).
  static UINT Message();
  static void Dispatch(LPARAM lParam);

private:
  FINDREPLACEA fr_{};
  std::vector<char> buffer_;
  HWND dialog_ = nullptr;
};

#endif  // BRIVOLAN_WIN_UI_DIALOGS_H_

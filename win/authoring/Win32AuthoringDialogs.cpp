/*
 * Carries out the authoring window's message boxes, open-file dialog and search-engine editor on
 * Win32. Each one is parented to whatever window owner_ returns at the moment of the call.
 */
#include "win/base/Win.h"

#include "win/authoring/Win32AuthoringDialogs.h"

#include "win/authoring/SearchEngineEditForm.h"
#include "win/ui/Dialogs.h"
#include "win/ui/MessageBoxes.h"

void TWin32AuthoringDialogs::Error(const std::string& text) { ErrorBox(text, owner_()); }

void TWin32AuthoringDialogs::Information(const std::string& text) {
  InformationBox(text, owner_());
}

bool TWin32AuthoringDialogs::Confirm(const std::string& text) {
  return ConfirmationBox(text, owner_());
}

bool TWin32AuthoringDialogs::OpenFile(TOpenFileRequest& request) {
  TFileDialogParams p;
  p.Owner = owner_();
  p.Title = request.Title;
  p.DefaultExt = request.DefaultExt;
  p.FileName = request.FileName;
  p.InitialDir = request.InitialDir;
  // Each request flag adds its own open-file flag, and a false flag adds nothing.
  p.ExtraFlags = (request.MustExist ? OFN_FILEMUSTEXIST : 0) |
                 (request.CreatePrompt ? OFN_CREATEPROMPT : 0) |
                 (request.NoReadOnly ? OFN_NOREADONLYRETURN : 0);
  // "text|pattern|text|pattern"
  std::string rest = request.Filter;
  // The filter is split into (text, pattern) pairs: "Text|*.txt|All|*.*" gives ("Text","*.txt")
  // and ("All","*.*"). A trailing text with no '|' after it is dropped by the break. A last
  // pattern with no closing '|' runs to the end of the string.
  while (!rest.empty()) {
    const size_t a = rest.find('|');
    if (a == std::string::npos) break;
    const size_t b = rest.find('|', a + 1);
    p.Filter.emplace_back(rest.substr(0, a),
                          rest.substr(a + 1, b == std::string::npos ? b : b - a - 1));
    rest = b == std::string::npos ? "" : rest.substr(b + 1);
  }
  std::vector<std::string> chosen = OpenFileDialog(p);
  if (chosen.empty()) return false;
  // Only the first chosen path is kept. On cancel the request's file name stays as it was.
  request.FileName = chosen.front();
  return true;
}

bool TWin32AuthoringDialogs::EditSearchEngine(const std::string& caption, std::string& name,
                                              std::string& url) {
  return RunSearchEngineEditor(owner_(), caption, name, url);
}

/*
 * Shows the common save dialog for a TSaveDialogRequest. Its code-page filter, extension and title
 * and its UTF-8 file name are converted to wide text for the dialog. On success the chosen path
 * goes back into the request as UTF-8 and the call returns true. Cancelling returns false, and a
 * dialog error throws.
 */
#include "win/print/Win32FileDialogs.h"

#include <vector>

#include "core/base/Exception.h"
#include "win/base/WideText.h"
#include "win/base/Win.h"

bool TWin32FileDialogs::ExecuteSave(TSaveDialogRequest& request) {
  // "a|b|c|d" becomes "a\0b\0c\0d\0\0".
  std::wstring filter = CodePageToWide(request.Filter);
  for (wchar_t& c : filter)
    if (c == L'|') c = L'\0';
  filter.append(2, L'\0');
  std::wstring ext = CodePageToWide(request.DefaultExt);
  // The dialog takes the default extension without its dot, so ".txt" becomes "txt".
  if (!ext.empty() && ext[0] == L'.') ext.erase(0, 1);
  const std::wstring title = CodePageToWide(request.Title), name = Utf8ToWide(request.FileName);
  // The buffer of 32768 characters starts filled with the proposed name, cut short so that at
  // least one terminating zero remains.
  std::vector<wchar_t> file(32768, L'\0');
  name.copy(file.data(), std::min(name.size(), file.size() - 1));

  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = ::GetActiveWindow();
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  // An empty title or extension is passed as null, so the dialog uses its own default.
  ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
  ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_ENABLESIZING;
  if (request.Options & ofOverwritePrompt) ofn.Flags |= OFN_OVERWRITEPROMPT;
  if (request.Options & ofCreatePrompt) ofn.Flags |= OFN_CREATEPROMPT;
  if (request.Options & ofNoReadOnlyReturn) ofn.Flags |= OFN_NOREADONLYRETURN;
  if (request.Options & ofPathMustExist) ofn.Flags |= OFN_PATHMUSTEXIST;
  if (!::GetSaveFileNameW(&ofn)) {
    // CommDlgExtendedError returns zero when the user cancelled, so only a nonzero code counts as
    // an error.
    DWORD code = ::CommDlgExtendedError();
    if (code != 0) throw Exception("The file dialog failed (error " + std::to_string(code) + ")");
    return false;
  }
  request.FileName = WideToUtf8(file.data());
  return true;
}

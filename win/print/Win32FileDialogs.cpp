#include "win/print/Win32FileDialogs.h"

#include <vector>

#include "win/base/Win.h"
#include "core/base/Exception.h"

bool TWin32FileDialogs::ExecuteSave(TSaveDialogRequest& request) {
  // "a|b|c|d" becomes "a\0b\0c\0d\0\0".
  std::string filter = request.Filter;
  for (char& c : filter)
    if (c == '|') c = '\0';
  filter.append(2, '\0');
  std::string ext = request.DefaultExt;
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  std::vector<char> file(32768, '\0');
  request.FileName.copy(file.data(), std::min(request.FileName.size(), file.size() - 1));

  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = ::GetActiveWindow();
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrTitle = request.Title.empty() ? nullptr : request.Title.c_str();
  ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_ENABLESIZING;
  if (request.Options & ofOverwritePrompt) ofn.Flags |= OFN_OVERWRITEPROMPT;
  if (request.Options & ofCreatePrompt) ofn.Flags |= OFN_CREATEPROMPT;
  if (request.Options & ofNoReadOnlyReturn) ofn.Flags |= OFN_NOREADONLYRETURN;
  if (request.Options & ofPathMustExist) ofn.Flags |= OFN_PATHMUSTEXIST;
  if (!::GetSaveFileNameA(&ofn)) {
    DWORD code = ::CommDlgExtendedError();
    if (code != 0) throw Exception("The file dialog failed (error " + std::to_string(code) + ")");
    return false;
  }
  request.FileName = file.data();
  return true;
}

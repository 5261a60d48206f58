/*
 * Runs the multi-select open dialog and turns its NUL-separated result into full paths.
 */
#include "win/conversation/Win32FilePicker.h"

#include "win/base/Win.h"

#include <commdlg.h>

std::vector<std::string> SplitOpenFileNames(const char* buffer, size_t size) {
  std::vector<std::string> parts;
  size_t i = 0;
  // Reads NUL-ended strings up to an empty one or the buffer's end.
  while (i < size && buffer[i]) {
    size_t end = i;
    while (end < size && buffer[end]) ++end;
    parts.emplace_back(buffer + i, end - i);
    i = end + 1;
  }
  if (parts.size() <= 1) return parts;
  // With several strings the first is the folder: "C:\a", "x", "y" gives "C:\a\x" and "C:\a\y",
  // while a root such as "C:\" gets no second backslash.
  std::string folder = parts[0];
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  std::vector<std::string> paths;
  for (size_t k = 1; k < parts.size(); ++k) paths.push_back(folder + parts[k]);
  return paths;
}

bool Win32PickFilesToAttach(std::vector<std::string>& paths) {
  paths.clear();
  std::vector<char> buffer(256 * 1024, '\0');
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = ::GetActiveWindow();
  ofn.lpstrFile = buffer.data();
  // One less than the zero-filled buffer, so its last byte always stays a NUL.
  ofn.nMaxFile = static_cast<DWORD>(buffer.size() - 1);
  ofn.Flags = OFN_ALLOWMULTISELECT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_SHAREAWARE |
              OFN_DONTADDTORECENT | OFN_EXPLORER;
  if (!::GetOpenFileNameA(&ofn)) return false;
  paths = SplitOpenFileNames(buffer.data(), buffer.size());
  return !paths.empty();
}

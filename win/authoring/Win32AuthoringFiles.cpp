#include "win/base/Win.h"

#include "win/authoring/Win32AuthoringFiles.h"

#include "core/character/CharacterName.h"

std::vector<std::string> TWin32AuthoringFiles::FindCharacterFiles(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data{};
  HANDLE find = ::FindFirstFileA((folder + "*.acs").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    // The pattern also matches long names through their short names ("x.acsx").
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
        IsPlainCharacterFileName(data.cFileName))
      names.push_back(data.cFileName);
  } while (::FindNextFileA(find, &data));
  ::FindClose(find);
  return names;
}

bool TWin32AuthoringFiles::FileExists(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool TWin32AuthoringFiles::CopyFile(const std::string& from, const std::string& to) {
  return ::CopyFileA(from.c_str(), to.c_str(), FALSE) != 0;
}

bool TWin32AuthoringFiles::DeleteFile(const std::string& path) {
  return ::DeleteFileA(path.c_str()) != 0;
}

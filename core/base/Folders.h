#ifndef BRIVOLAN_CORE_BASE_FOLDERS_H_
#define BRIVOLAN_CORE_BASE_FOLDERS_H_

#include <string>
#include <string_view>

// The program folder and its data folder, each ending in its delimiter, in UTF-8. Each
// program's root fills them once at start-up and hands them to whoever needs them.
struct TFolders {
  std::string AppDir;
  std::string DataDir;
};

// AppDir: the folder part of the executable's full path (up to and including its last
// "\" or ":"); DataDir: AppDir + "data\".
TFolders ProgramFolders(std::string_view exePath);

#endif  // BRIVOLAN_CORE_BASE_FOLDERS_H_

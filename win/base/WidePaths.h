#ifndef BRIVOLAN_WIN_BASE_WIDEPATHS_H_
#define BRIVOLAN_WIN_BASE_WIDEPATHS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "win/base/Win.h"

// The file calls the programs make in many places, over UTF-8 paths through the W
// functions, so a folder with any letters works.

// GetFileAttributesW: INVALID_FILE_ATTRIBUTES when nothing is there.
DWORD PathAttributes(const std::string& path);
// A file, not a folder.
bool IsExistingFile(const std::string& path);
bool IsExistingFolder(const std::string& path);

struct TFoundFile {
  std::string Name;  // UTF-8, without the folder
  DWORD Attributes = 0;
  uint64_t Size = 0;  // bytes; 0 for a folder
};
// What FindFirstFileW finds for a folder and a name with wildcards, without "." and "..".
std::vector<TFoundFile> FindFiles(const std::string& pattern);

// GetFullPathNameW; the path itself when the system refuses it.
std::string FullPathName(const std::string& path);
// The shell folder by CSIDL (SHGetFolderPathW), empty when there is none.
std::string ShellFolderPath(int csidl);
// The known folder (SHGetKnownFolderPath), empty when there is none.
std::string KnownFolderPath(REFKNOWNFOLDERID id, DWORD flags = 0);

#endif  // BRIVOLAN_WIN_BASE_WIDEPATHS_H_

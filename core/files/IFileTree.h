#ifndef BRIVOLAN_CORE_FILES_IFILETREE_H_
#define BRIVOLAN_CORE_FILES_IFILETREE_H_

#include <string>
#include <vector>

#include "core/files/IFileSystem.h"

// The file system with its folders: what the setup, the distribution, the authoring
// windows and the character loading reach besides files. Paths are UTF-8 full paths.
class IFileTree : public IFileSystem {
public:
  virtual bool DirectoryExists(const std::string& dir) = 0;
  // One folder whose parent exists; false on failure.
  virtual bool CreateDir(const std::string& dir) = 0;
  // Only an empty folder goes; false on failure.
  virtual bool RemoveDir(const std::string& dir) = 0;
  // A new empty file in the existing folder dir whose name no file there had, so it can
  // belong to nobody else; its full path. Raises EFCreateError when none can be made.
  virtual std::string CreateTempFile(const std::string& dir) = 0;
  // Copies, replacing an existing to; false on failure.
  virtual bool CopyFile(const std::string& from, const std::string& to) = 0;
  // The names (without folder) of the files in folder (a path ending in its delimiter)
  // that the system finds for "*" + extension, in the order it lists them; no folders.
  virtual std::vector<std::string> ListFiles(const std::string& folder,
                                             const std::string& extension) = 0;
  // The full path: "." and ".." resolved; a trailing delimiter stays.
  virtual std::string ExpandFileName(const std::string& fileName) = 0;
};

#endif  // BRIVOLAN_CORE_FILES_IFILETREE_H_

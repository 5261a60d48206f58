#ifndef BRIVOLAN_CORE_FILES_POSIXFILESYSTEM_H_
#define BRIVOLAN_CORE_FILES_POSIXFILESYSTEM_H_

#include "core/files/IFileTree.h"

#ifndef _WIN32

// Files through open/pread/pwrite/ftruncate. The sharing rules of TFileMode are kept
// with flock: Create takes an exclusive lock, Open, Read and Append a shared one, none
// waits. Folders through mkdir/rmdir/opendir.
class TPosixFileSystem : public IFileTree {
public:
  std::unique_ptr<IFileStream> OpenFile(const std::string& name, TFileMode mode) override;
  bool FileExists(const std::string& name) override;
  void RenameFile(const std::string& from, const std::string& to) override;
  bool RemoveFile(const std::string& name) override;
  bool DirectoryExists(const std::string& dir) override;
  bool CreateDir(const std::string& dir) override;
  bool RemoveDir(const std::string& dir) override;
  std::string CreateTempFile(const std::string& dir) override;
  bool CopyFile(const std::string& from, const std::string& to) override;
  std::vector<std::string> ListFiles(const std::string& folder,
                                     const std::string& extension) override;
  std::string ExpandFileName(const std::string& fileName) override;
};

#endif  // _WIN32

#endif  // BRIVOLAN_CORE_FILES_POSIXFILESYSTEM_H_

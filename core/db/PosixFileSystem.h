#ifndef BRIVOLAN_CORE_DB_POSIXFILESYSTEM_H_
#define BRIVOLAN_CORE_DB_POSIXFILESYSTEM_H_

#include "core/db/IFileSystem.h"

#ifndef _WIN32

// Files through open/pread/pwrite/ftruncate. The sharing rules of TFileMode are kept
// with flock: Create takes an exclusive lock, Open a shared one, neither waits.
class TPosixFileSystem : public IFileSystem {
public:
  std::unique_ptr<IFileStream> OpenFile(const std::string& name, TFileMode mode) override;
  bool FileExists(const std::string& name) override;
  void RenameFile(const std::string& from, const std::string& to) override;
  bool RemoveFile(const std::string& name) override;
};

#endif  // _WIN32

#endif  // BRIVOLAN_CORE_DB_POSIXFILESYSTEM_H_

#ifndef BRIVOLAN_WIN_DB_WIN32FILESYSTEM_H_
#define BRIVOLAN_WIN_DB_WIN32FILESYSTEM_H_

#include "core/base/PortScope.h"
#include "core/db/IFileSystem.h"

// Files by UTF-8 names through CreateFileW. Create: CREATE_ALWAYS with no sharing; Open:
// OPEN_EXISTING shared for reading and writing. Lengths are cut with SetEndOfFile.
class TWin32FileSystem : public IFileSystem {
public:
  std::unique_ptr<IFileStream> OpenFile(const std::string& name, TFileMode mode) override;
  bool FileExists(const std::string& name) override;
  void RenameFile(const std::string& from, const std::string& to) override;
  bool RemoveFile(const std::string& name) override;
};

// Makes it the process's file system while scope lasts.
void InstallWin32FileSystem(TPortScope& scope);

#endif  // BRIVOLAN_WIN_DB_WIN32FILESYSTEM_H_

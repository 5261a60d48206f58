#ifndef BRIVOLAN_WIN_FILES_WIN32FILESYSTEM_H_
#define BRIVOLAN_WIN_FILES_WIN32FILESYSTEM_H_

#include "core/files/IFileTree.h"

// Files and folders by UTF-8 names through CreateFileW and friends. Create:
// CREATE_ALWAYS with no sharing; Open and Read: OPEN_EXISTING shared for reading and
// writing; Append: OPEN_ALWAYS shared for reading. Lengths are cut with SetEndOfFile.
class TWin32FileSystem : public IFileTree {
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

#endif  // BRIVOLAN_WIN_FILES_WIN32FILESYSTEM_H_

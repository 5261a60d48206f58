#ifndef BRIVOLAN_CORE_SETUP_MEMFILESYSTEM_H_
#define BRIVOLAN_CORE_SETUP_MEMFILESYSTEM_H_

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/setup/ISetupFileSystem.h"

// The setup file system in memory, with Windows path rules: every drive letter's root
// exists, names are compared without case. Tests, fuzz targets and benchmarks run the
// writer and installer over it. Not thread-safe.
class TMemFileSystem : public ISetupFileSystem {
public:
  TMemFileSystem() = default;
  TMemFileSystem(const TMemFileSystem&) = delete;
  TMemFileSystem& operator=(const TMemFileSystem&) = delete;

  std::unique_ptr<ISetupFile> OpenRead(const std::string& fileName) override;
  std::unique_ptr<ISetupFile> Create(const std::string& fileName) override;
  std::unique_ptr<ISetupFile> Append(const std::string& fileName) override;
  std::string CreateTempFile(const std::string& dir) override;
  bool FileExists(const std::string& fileName) override;
  bool DirectoryExists(const std::string& dir) override;
  bool CreateDir(const std::string& dir) override;
  bool RemoveDir(const std::string& dir) override;
  bool RemoveFile(const std::string& fileName) override;
  bool RenameFile(const std::string& from, const std::string& to) override;
  std::string ExpandFileName(const std::string& fileName) override;

  // Test helpers: put or read a whole file (its folders are made as needed), list
  // every file and folder by its full path as created.
  void PutFile(const std::string& fileName, std::vector<uint8_t> data);
  void PutFile(const std::string& fileName, const std::string& text);
  std::vector<uint8_t> FileBytes(const std::string& fileName);
  std::string FileText(const std::string& fileName);
  std::vector<std::string> List();
  // Folders whose creation fails (drives that are missing, read-only places).
  void DenyFolder(const std::string& dir);
  // Writes fail once a file would grow beyond this many bytes (0: never).
  void SetWriteLimit(int64_t bytes) { writeLimit_ = bytes; }
  int64_t WriteLimit() const { return writeLimit_; }
  // Called before every change (a file created or written, a folder made, anything
  // removed or renamed); what it raises fails that change before it is made.
  std::function<void()> BeforeChange;

  struct TNode {
    std::string Name;  // as created
    bool IsDir = false;
    std::shared_ptr<std::vector<uint8_t>> Data;
  };

private:
  std::string Key(const std::string& path);
  std::string ParentKey(const std::string& key);
  bool ParentExists(const std::string& key);
  void Changing();
  std::unique_ptr<ISetupFile> Open(const std::string& fileName, bool empty);

  std::map<std::string, TNode> nodes_;
  std::vector<std::string> denied_;
  int64_t writeLimit_ = 0;
};

#endif  // BRIVOLAN_CORE_SETUP_MEMFILESYSTEM_H_

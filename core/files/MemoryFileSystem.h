#ifndef BRIVOLAN_CORE_FILES_MEMORYFILESYSTEM_H_
#define BRIVOLAN_CORE_FILES_MEMORYFILESYSTEM_H_

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/files/IFileTree.h"

// Files and folders held in memory, with the sharing rules of the real ones and Windows
// path rules: names are compared without case, "/" is read as "\", every drive's root
// exists and a path with a drive needs its folder. Names without a drive (the table
// tests' "x.db", POSIX paths) stand alone. For tests, fuzz targets and benchmarks (kept
// in core so those link only brivolan_core); a file's bytes can be set and inspected by
// name; a folder lists its files in the order they were made. Not thread-safe.
class TMemoryFileSystem : public IFileTree {
public:
  using TBytes = std::vector<uint8_t>;

  TMemoryFileSystem() = default;
  TMemoryFileSystem(const TMemoryFileSystem&) = delete;
  TMemoryFileSystem& operator=(const TMemoryFileSystem&) = delete;

  std::unique_ptr<IFileStream> OpenFile(const std::string& name, TFileMode mode) override;
  bool FileExists(const std::string& name) override;
  // An open file is neither renamed over nor deleted, as on Windows.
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

  // Puts a whole file (its folders are made as needed), past sharing, hooks and limit:
  // who has it open sees the new bytes at once.
  void PutFile(const std::string& name, TBytes data);
  void PutFile(const std::string& name, const std::string& text);
  // The file's bytes; empty when there is no such file.
  TBytes FileBytes(const std::string& name) const;
  std::string FileText(const std::string& name) const;
  // Somebody holds the file open.
  bool IsOpen(const std::string& name) const;
  // Every file and folder by its full path as created (folders with their delimiter).
  std::vector<std::string> List() const;

  // Faults. Folders whose creation fails (drives that are missing, read-only places).
  void DenyFolder(const std::string& dir);
  // Writes fail once a file would grow beyond this many bytes (0: never): a full disk.
  void SetWriteLimit(int64_t bytes) { writeLimit_ = bytes; }
  int64_t WriteLimit() const { return writeLimit_; }
  // Called before every change (a file created or written, a folder made, anything
  // removed or renamed); what it raises fails that change before it is made.
  std::function<void()> BeforeChange;

  struct TFile {
    TBytes bytes;
    int sharedOpeners = 0;
    bool exclusive = false;
  };

private:
  struct TNode {
    std::string Name;  // as created
    bool IsDir = false;
    std::shared_ptr<TFile> File;
    uint64_t Made = 0;  // the order of creation, which listings follow
  };
  friend class TMemoryFileStream;

  static std::string Key(const std::string& path);
  static std::string ParentKey(const std::string& key);
  bool ParentExists(const std::string& key) const;
  const TNode* FindFile(const std::string& name) const;
  void Changing() const;

  std::map<std::string, TNode> nodes_;
  std::vector<std::string> denied_;
  int64_t writeLimit_ = 0;
  uint64_t made_ = 0;
};

#endif  // BRIVOLAN_CORE_FILES_MEMORYFILESYSTEM_H_

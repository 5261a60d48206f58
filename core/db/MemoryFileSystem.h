#ifndef BRIVOLAN_CORE_DB_MEMORYFILESYSTEM_H_
#define BRIVOLAN_CORE_DB_MEMORYFILESYSTEM_H_

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/db/IFileSystem.h"

// Files held in memory, with the same sharing rules as the real ones. For tests and
// the fuzz target: a file's bytes can be set and inspected by name.
class TMemoryFileSystem : public IFileSystem {
public:
  using TBytes = std::vector<unsigned char>;

  std::unique_ptr<IFileStream> OpenFile(const std::string& name, TFileMode mode) override;
  bool FileExists(const std::string& name) override { return Exists(name); }
  // An open file is neither renamed over nor deleted, as on Windows.
  void RenameFile(const std::string& from, const std::string& to) override;
  bool RemoveFile(const std::string& name) override;

  // Replaces (or makes) a file; it must not be open.
  void SetData(const std::string& name, TBytes data);
  // The file's bytes; empty when there is no such file.
  TBytes Data(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // Somebody holds the file open.
  bool IsOpen(const std::string& name) const;
  void Remove(const std::string& name);

  struct TFile {
    TBytes bytes;
    int sharedOpeners = 0;
    bool exclusive = false;
  };

private:
  std::map<std::string, std::shared_ptr<TFile>> files_;
};

#endif  // BRIVOLAN_CORE_DB_MEMORYFILESYSTEM_H_

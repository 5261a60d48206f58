/*
 * Gives a test one file system, in memory or the POSIX one on disk, and raw access to file bytes
 * beside it. On disk, Name puts a bare name into the fresh TempDir; in memory it keeps it as is.
 * Bytes and Write use the memory store's own calls when there is one, otherwise std streams, so
 * their names should come from Name.
 */
#ifndef BRIVOLAN_TESTS_COMMON_MEMORYORDISKFILES_H_
#define BRIVOLAN_TESTS_COMMON_MEMORYORDISKFILES_H_

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/TempDir.h"
#include "core/files/IFileSystem.h"
#include "core/files/MemoryFileSystem.h"
#include "core/files/PosixFileSystem.h"

// Where the files of one test live: in memory or on disk (in a fresh folder).
class TMemoryOrDiskFiles {
public:
  explicit TMemoryOrDiskFiles(bool onDisk) : onDisk_(onDisk) {
    if (onDisk)
      fs_ = std::make_shared<TPosixFileSystem>();
    else
      fs_ = mem_ = std::make_shared<TMemoryFileSystem>();
  }
  std::shared_ptr<IFileSystem> Fs() const { return fs_; }
  std::string Name(const std::string& n) const { return onDisk_ ? dir_.File(n) : n; }
  std::vector<unsigned char> Bytes(const std::string& name) const {
    if (mem_) return mem_->FileBytes(name);
    std::ifstream f(name, std::ios::binary);
    // A file that cannot be opened yields an empty vector.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(f), {});
  }
  void Write(const std::string& name, const std::vector<unsigned char>& b) {
    if (mem_) return mem_->PutFile(name, b);
    std::ofstream f(name, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  }

private:
  bool onDisk_;
  TempDir dir_;
  std::shared_ptr<IFileSystem> fs_;
  // Null on disk; Bytes and Write test it to choose their path.
  std::shared_ptr<TMemoryFileSystem> mem_;
};

#endif  // BRIVOLAN_TESTS_COMMON_MEMORYORDISKFILES_H_

#ifndef BRIVOLAN_CORE_FILES_FILECURSOR_H_
#define BRIVOLAN_CORE_FILES_FILECURSOR_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/files/IFileSystem.h"

// An open file read and written from a position that moves on, as the setup writer,
// installer and journal stream through theirs. Failures raise Exception with the
// system's reason alone ("There is not enough space on the disk"), the text the setup's
// messages show; a read at the end returns 0.
class TFileCursor {
public:
  explicit TFileCursor(std::unique_ptr<IFileStream> stream) : stream_(std::move(stream)) {}

  int64_t Size();
  int64_t Position() const { return pos_; }
  void Seek(int64_t position);
  size_t Read(void* buffer, size_t count);
  // Writes all bytes or raises.
  void Write(const void* buffer, size_t count);
  // Closes; raises when what was written did not reach the file. The destructor closes
  // too, silently.
  void Close();

private:
  std::unique_ptr<IFileStream> stream_;
  int64_t pos_ = 0;
};

// For reading while others read and write it (TFileMode::Read).
std::unique_ptr<TFileCursor> OpenToRead(IFileSystem& fs, const std::string& name);
// Created anew, exclusive (TFileMode::Create); EFCreateError when it cannot be.
std::unique_ptr<TFileCursor> CreateToWrite(IFileSystem& fs, const std::string& name);
// Positioned at its end, created when missing (TFileMode::Append).
std::unique_ptr<TFileCursor> OpenToAppend(IFileSystem& fs, const std::string& name);

#endif  // BRIVOLAN_CORE_FILES_FILECURSOR_H_

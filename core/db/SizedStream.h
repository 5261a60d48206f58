#ifndef BRIVOLAN_CORE_DB_SIZEDSTREAM_H_
#define BRIVOLAN_CORE_DB_SIZEDSTREAM_H_

#include <memory>

#include "core/files/IFileSystem.h"

// A stream that knows its own length after asking once: every append of the engine
// needs the file's end, and asking the system each time cost a third of all system
// calls of an import. One database object is the only writer of its file (its index
// lives in memory, so a second writer could not work anyway). After a failed write
// or resize the length is asked again.
class TSizedStream : public IFileStream {
public:
  explicit TSizedStream(std::unique_ptr<IFileStream> inner) : inner_(std::move(inner)) {}

  size_t ReadAt(int64_t pos, void* buffer, size_t n) override {
    return inner_->ReadAt(pos, buffer, n);
  }
  void WriteAt(int64_t pos, const void* buffer, size_t n) override {
    try {
      inner_->WriteAt(pos, buffer, n);
    } catch (...) {
      size_ = -1;
      throw;
    }
    if (size_ >= 0 && pos + int64_t(n) > size_) size_ = pos + int64_t(n);
  }
  int64_t Size() override {
    if (size_ < 0) size_ = inner_->Size();
    return size_;
  }
  const uint8_t* View(int64_t pos, size_t n) override { return inner_->View(pos, n); }
  uint8_t* WriteView(int64_t pos, size_t n) override { return inner_->WriteView(pos, n); }
  void SetSize(int64_t size) override {
    size_ = -1;
    inner_->SetSize(size);
    size_ = size;
  }

private:
  std::unique_ptr<IFileStream> inner_;
  int64_t size_ = -1;
};

#endif  // BRIVOLAN_CORE_DB_SIZEDSTREAM_H_

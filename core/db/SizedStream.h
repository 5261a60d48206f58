#ifndef BRIVOLAN_CORE_DB_SIZEDSTREAM_H_
#define BRIVOLAN_CORE_DB_SIZEDSTREAM_H_

#include <memory>

#include "core/files/ForwardingStream.h"

// A stream that knows its own length after asking once: every append of the engine
// needs the file's end, and asking the system each time cost a third of all system
// calls of an import. One database object is the only writer of its file (its index
// lives in memory, so a second writer could not work anyway). After a failed write
// or resize the length is asked again.
class TSizedStream : public TForwardingStream {
public:
  explicit TSizedStream(std::unique_ptr<IFileStream> inner) : TForwardingStream(std::move(inner)) {}

  void WriteAt(int64_t pos, const void* buffer, size_t n) override {
    try {
      Inner().WriteAt(pos, buffer, n);
    } catch (...) {
      size_ = -1;
      throw;
    }
    if (size_ >= 0 && pos + int64_t(n) > size_) size_ = pos + int64_t(n);
  }
  int64_t Size() override {
    if (size_ < 0) size_ = Inner().Size();
    return size_;
  }
  void SetSize(int64_t size) override {
    size_ = -1;
    Inner().SetSize(size);
    size_ = size;
  }

private:
  int64_t size_ = -1;
};

#endif  // BRIVOLAN_CORE_DB_SIZEDSTREAM_H_

#ifndef BRIVOLAN_CORE_FILES_NULLSTREAM_H_
#define BRIVOLAN_CORE_FILES_NULLSTREAM_H_

#include <algorithm>
#include <cstdint>

#include "core/files/IFileSystem.h"

// Takes every write and keeps only the length: where the bytes of a check go, which
// reads and verifies but writes nothing.
class TNullStream : public IFileStream {
public:
  size_t ReadAt(int64_t, void*, size_t) override { return 0; }
  void WriteAt(int64_t pos, const void*, size_t n) override {
    size_ = std::max(size_, pos + static_cast<int64_t>(n));
  }
  int64_t Size() override { return size_; }
  void SetSize(int64_t size) override { size_ = size; }

private:
  int64_t size_ = 0;
};

#endif  // BRIVOLAN_CORE_FILES_NULLSTREAM_H_

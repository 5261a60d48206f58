// A file system whose streams make their appends as usual but put every change of
// bytes already in the file into a scratch buffer: the engine does all its work, only
// the in-place writes never reach the file. A teach or import over it, set beside the
// same over the real files, measures what writing each change in place at once costs.
// The files it leaves are not brains any more (their blocks miss those changes).
#ifndef BRIVOLAN_BENCH_UNWRITTENFILES_H_
#define BRIVOLAN_BENCH_UNWRITTENFILES_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/common/ForwardingFileSystem.h"

class TUnwrittenFiles : public TForwardingFileSystem {
public:
  explicit TUnwrittenFiles(std::shared_ptr<IFileSystem> inner)
      : TForwardingFileSystem(std::move(inner)) {}

  std::unique_ptr<IFileStream> OpenFile(const std::string& name, TFileMode mode) override {
    auto s = Inner().OpenFile(name, mode);
    if (mode == TFileMode::Read) return s;
    return std::make_unique<TStream>(std::move(s));
  }

private:
  class TStream : public TForwardingStream {
  public:
    explicit TStream(std::unique_ptr<IFileStream> inner) : TForwardingStream(std::move(inner)) {
      size_ = Inner().Size();
    }
    void WriteAt(int64_t pos, const void* buffer, size_t n) override {
      if (pos + int64_t(n) <= size_) return;  // a change in place: dropped
      Inner().WriteAt(pos, buffer, n);
      size_ = std::max(size_, pos + int64_t(n));
    }
    void SetSize(int64_t size) override {
      Inner().SetSize(size);
      size_ = size;
    }
    uint8_t* WriteView(int64_t pos, size_t n) override {
      if (pos < 0 || pos + int64_t(n) > size_) return nullptr;
      if (scratch_.size() < n) scratch_.resize(n);
      return scratch_.data();
    }

  private:
    int64_t size_ = 0;
    std::vector<uint8_t> scratch_;
  };
};

#endif  // BRIVOLAN_BENCH_UNWRITTENFILES_H_

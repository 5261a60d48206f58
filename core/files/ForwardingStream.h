#ifndef BRIVOLAN_CORE_FILES_FORWARDINGSTREAM_H_
#define BRIVOLAN_CORE_FILES_FORWARDINGSTREAM_H_

#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/files/IFileSystem.h"

// A stream that hands every call to an inner one: the base of streams that change a
// few calls and override only those (the engine's sized stream, the tests' and
// benchmarks' watching or failing streams). One that must see every read and write
// offers no views (View and WriteView returning null).
class TForwardingStream : public IFileStream {
public:
  explicit TForwardingStream(std::unique_ptr<IFileStream> inner) : inner_(std::move(inner)) {}

  size_t ReadAt(int64_t pos, void* buffer, size_t n) override {
    return inner_->ReadAt(pos, buffer, n);
  }
  void WriteAt(int64_t pos, const void* buffer, size_t n) override {
    inner_->WriteAt(pos, buffer, n);
  }
  int64_t Size() override { return inner_->Size(); }
  void SetSize(int64_t size) override { inner_->SetSize(size); }
  const uint8_t* View(int64_t pos, size_t n) override { return inner_->View(pos, n); }
  uint8_t* WriteView(int64_t pos, size_t n) override { return inner_->WriteView(pos, n); }
  void Close() override { inner_->Close(); }

protected:
  IFileStream& Inner() { return *inner_; }

private:
  std::unique_ptr<IFileStream> inner_;
};

#endif  // BRIVOLAN_CORE_FILES_FORWARDINGSTREAM_H_

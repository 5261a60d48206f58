#ifndef BRIVOLAN_TESTS_COMMON_FORWARDINGFILESYSTEM_H_
#define BRIVOLAN_TESTS_COMMON_FORWARDINGFILESYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/files/IFileSystem.h"

// A stream that hands every call to an inner one: the base of the test and benchmark
// streams that watch or break a few calls and override only those. One that must see
// every read and write offers no views (View and WriteView returning null).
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

// A file system that hands every call to an inner one, the same for file systems.
class TForwardingFileSystem : public IFileSystem {
public:
  explicit TForwardingFileSystem(std::shared_ptr<IFileSystem> inner) : inner_(std::move(inner)) {}
  // Over a file system the caller keeps alive as long as this one.
  explicit TForwardingFileSystem(IFileSystem& inner)
      : inner_(std::shared_ptr<IFileSystem>(), &inner) {}

  std::unique_ptr<IFileStream> OpenFile(const std::string& name, TFileMode mode) override {
    return inner_->OpenFile(name, mode);
  }
  bool FileExists(const std::string& name) override { return inner_->FileExists(name); }
  void RenameFile(const std::string& from, const std::string& to) override {
    inner_->RenameFile(from, to);
  }
  bool RemoveFile(const std::string& name) override { return inner_->RemoveFile(name); }

protected:
  IFileSystem& Inner() { return *inner_; }

private:
  std::shared_ptr<IFileSystem> inner_;
};

#endif  // BRIVOLAN_TESTS_COMMON_FORWARDINGFILESYSTEM_H_

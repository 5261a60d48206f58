#ifndef BRIVOLAN_TESTS_COMMON_FORWARDINGFILESYSTEM_H_
#define BRIVOLAN_TESTS_COMMON_FORWARDINGFILESYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/files/ForwardingStream.h"
#include "core/files/IFileSystem.h"

// A file system that hands every call to an inner one: the base of the test and
// benchmark file systems that watch or break a few calls (their streams derive from
// TForwardingStream).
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

#ifndef BRIVOLAN_TESTS_COMMON_FAULTFILESYSTEM_H_
#define BRIVOLAN_TESTS_COMMON_FAULTFILESYSTEM_H_

#include <algorithm>
#include <memory>
#include <string>

#include "common/ForwardingFileSystem.h"
#include "core/files/IFileSystem.h"

// A file system whose operations can be told to fail: the n-th write or read from now
// on, or every open. Wraps another file system; its streams offer no views, so every
// read and write meets the faults.
class TFaultFileSystem : public TForwardingFileSystem {
public:
  using TForwardingFileSystem::TForwardingFileSystem;

  // The write after `after` more successful ones fails (-1: never).
  void FailWriteAfter(int after) {
    writesLeft_ = after;
    failing_ = false;
  }
  // The same, and every write after it fails too.
  void FailWritesAfter(int after) {
    writesLeft_ = after;
    failing_ = true;
  }
  // A full disk: the write that grows a file after `after` more successful ones fails,
  // and so does every one after it; writes inside a file go on working.
  void FailAppendsAfter(int after) { appendsLeft_ = after; }
  // A failing write still puts this many bytes down first (a torn write).
  void TornBytes(size_t n) { torn_ = n; }
  int Writes() const { return writes_; }

  // The read after `after` more successful ones fails (-1: never).
  void FailReadAfter(int after) { readsLeft_ = after; }
  // Opening any file fails.
  void FailOpen(bool fail) { failOpen_ = fail; }
  // Renaming a file fails.
  void FailRename(bool fail) { failRename_ = fail; }

  std::unique_ptr<IFileStream> OpenFile(const std::string& name, TFileMode mode) override {
    if (failOpen_) throw EFOpenError("Cannot open file \"" + name + "\". Access denied: injected");
    return std::make_unique<Stream>(*this, Inner().OpenFile(name, mode));
  }
  void RenameFile(const std::string& from, const std::string& to) override {
    if (failRename_)
      throw EWriteError("Cannot rename file \"" + from + "\". Access denied: injected");
    Inner().RenameFile(from, to);
  }

private:
  class Stream : public TForwardingStream {
  public:
    Stream(TFaultFileSystem& fs, std::unique_ptr<IFileStream> inner)
        : TForwardingStream(std::move(inner)), fs_(fs) {}
    size_t ReadAt(int64_t pos, void* b, size_t n) override {
      if (fs_.readsLeft_ == 0) {
        fs_.readsLeft_ = -1;
        throw EReadError("Stream read error: injected");
      }
      if (fs_.readsLeft_ > 0) --fs_.readsLeft_;
      return Inner().ReadAt(pos, b, n);
    }
    void WriteAt(int64_t pos, const void* b, size_t n) override {
      if (fs_.appendsLeft_ >= 0 && pos + int64_t(n) > Inner().Size()) {
        if (fs_.appendsLeft_ == 0)
          throw EWriteError("Stream write error: There is not enough space on the disk");
        --fs_.appendsLeft_;
      }
      if (fs_.writesLeft_ == 0) {
        if (!fs_.failing_) fs_.writesLeft_ = -1;
        if (fs_.torn_) Inner().WriteAt(pos, b, std::min(n, fs_.torn_));
        throw EWriteError("Stream write error: injected");
      }
      if (fs_.writesLeft_ > 0) --fs_.writesLeft_;
      ++fs_.writes_;
      Inner().WriteAt(pos, b, n);
    }
    const uint8_t* View(int64_t, size_t) override { return nullptr; }
    uint8_t* WriteView(int64_t, size_t) override { return nullptr; }

  private:
    TFaultFileSystem& fs_;
  };

  int writesLeft_ = -1;
  bool failing_ = false;
  int appendsLeft_ = -1;
  int readsLeft_ = -1;
  bool failOpen_ = false;
  bool failRename_ = false;
  size_t torn_ = 0;
  int writes_ = 0;
};

#endif  // BRIVOLAN_TESTS_COMMON_FAULTFILESYSTEM_H_

// The writes a workload makes to its files, as the least the file must go through:
// every append as the write call it has to be, and every in-place write cut down to the
// runs of bytes it really changes. Replaying them times the write rule alone (each
// change in the file at once), with nothing computed around it.
#ifndef BRIVOLAN_BENCH_WRITERECORDER_H_
#define BRIVOLAN_BENCH_WRITERECORDER_H_

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/files/IFileSystem.h"
#include "tests/common/ForwardingFileSystem.h"

struct TWriteOp {
  enum TKind : uint8_t { Append, InPlace, Cut } Kind;
  int64_t Pos;
  uint32_t Size;  // bytes written; for Cut the new length is Pos
};

class TWriteRecorder : public TForwardingFileSystem {
public:
  // Records the writes to files whose names end with suffix.
  TWriteRecorder(std::shared_ptr<IFileSystem> inner, std::string suffix)
      : TForwardingFileSystem(std::move(inner)), suffix_(std::move(suffix)) {}

  std::vector<TWriteOp> Ops;

  std::unique_ptr<IFileStream> OpenFile(const std::string& name, TFileMode mode) override {
    auto s = Inner().OpenFile(name, mode);
    const bool ours = name.size() >= suffix_.size() &&
                      name.compare(name.size() - suffix_.size(), suffix_.size(), suffix_) == 0;
    if (mode == TFileMode::Read || !ours) return s;
    return std::make_unique<TStream>(std::move(s), Ops);
  }

private:
  // Offers no write view, so every change arrives as a write it can compare with the
  // file's bytes before it.
  class TStream : public TForwardingStream {
  public:
    TStream(std::unique_ptr<IFileStream> inner, std::vector<TWriteOp>& ops)
        : TForwardingStream(std::move(inner)), ops_(ops) {
      shadow_.resize(size_t(Inner().Size()));
      if (!shadow_.empty()) Inner().ReadAt(0, shadow_.data(), shadow_.size());
    }
    void SetSize(int64_t size) override {
      Inner().SetSize(size);
      shadow_.resize(size_t(size));
      ops_.push_back({TWriteOp::Cut, size, 0});
    }
    void WriteAt(int64_t pos, const void* buffer, size_t n) override {
      Inner().WriteAt(pos, buffer, n);
      const auto* bytes = static_cast<const uint8_t*>(buffer);
      const size_t at = size_t(pos),
                   inFile = at < shadow_.size() ? std::min(n, shadow_.size() - at) : 0;
      NoteChanges(at, bytes, inFile);
      if (inFile < n) {
        if (at + inFile > shadow_.size()) shadow_.resize(at + inFile);
        ops_.push_back({TWriteOp::Append, int64_t(at + inFile), uint32_t(n - inFile)});
        shadow_.resize(at + n);
        std::memcpy(shadow_.data() + at + inFile, bytes + inFile, n - inFile);
      }
    }
    uint8_t* WriteView(int64_t, size_t) override { return nullptr; }

  private:
    // Runs of changed bytes; a gap of a cache line or more starts a new run.
    void NoteChanges(size_t at, const uint8_t* bytes, size_t n) {
      constexpr size_t kGap = 64;
      size_t i = 0;
      while (i < n) {
        while (i < n && bytes[i] == shadow_[at + i]) ++i;
        if (i == n) break;
        const size_t start = i;
        size_t last = i, same = 0;
        for (; i < n && same < kGap; ++i) {
          if (bytes[i] != shadow_[at + i]) {
            last = i;
            same = 0;
          } else {
            ++same;
          }
        }
        ops_.push_back({TWriteOp::InPlace, int64_t(at + start), uint32_t(last + 1 - start)});
      }
      std::memcpy(shadow_.data() + at, bytes, n);
    }

    std::vector<TWriteOp>& ops_;
    std::vector<uint8_t> shadow_;
  };

  std::string suffix_;
};

// Makes the recorded writes on a new file: appends as write calls, in-place changes
// through a shared mapping made once, big enough for the whole file. Returns the time
// taken by the writes from timedFrom on in milliseconds, or a negative number when
// the system refuses.
inline double ReplayWrites(const std::vector<TWriteOp>& ops, size_t timedFrom,
                           const std::string& file) {
  int64_t end = 0;
  for (const auto& op : ops) end = std::max(end, op.Pos + int64_t(op.Size));
  std::vector<uint8_t> bytes(1 << 20, 0x5a);
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return -1;
  const size_t length = size_t(end) + (size_t(1) << 20);
  void* m = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (m == MAP_FAILED) {
    ::close(fd);
    return -1;
  }
  auto* map = static_cast<uint8_t*>(m);
  bool ok = true;
  auto t0 = std::chrono::steady_clock::now();
  for (size_t i = 0; i < ops.size(); ++i) {
    if (i == timedFrom) t0 = std::chrono::steady_clock::now();
    const TWriteOp& op = ops[i];
    if (op.Kind == TWriteOp::Append) {
      for (size_t done = 0; ok && done < op.Size;) {
        const size_t n = std::min<size_t>(op.Size - done, bytes.size());
        ok = ::pwrite(fd, bytes.data(), n, op.Pos + int64_t(done)) == ssize_t(n);
        done += n;
      }
    } else if (op.Kind == TWriteOp::InPlace) {
      std::memset(map + op.Pos, 0x5a, op.Size);
    } else {
      ok = ::ftruncate(fd, op.Pos) == 0;
    }
    if (!ok) break;
  }
  const auto t1 = std::chrono::steady_clock::now();
  ::munmap(m, length);
  ::close(fd);
  ::unlink(file.c_str());
  return ok ? std::chrono::duration<double, std::milli>(t1 - t0).count() : -1;
}

#endif  // BRIVOLAN_BENCH_WRITERECORDER_H_

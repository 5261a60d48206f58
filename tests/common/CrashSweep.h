#ifndef BRIVOLAN_TESTS_COMMON_CRASHSWEEP_H_
#define BRIVOLAN_TESTS_COMMON_CRASHSWEEP_H_

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/ForwardingFileSystem.h"
#include "core/files/IFileSystem.h"

// What a process killed at any moment leaves in a file. A session runs once over a
// TWriteLog, which notes every write and cut of one file in order; the file after a
// kill is then the bytes before the session with the changes up to the kill put
// down, and of the change under way a part: nothing, or (for a write of more than 8
// bytes, which the system may leave torn) each of a set of its first bytes. A write
// of up to 8 bytes is whole or not there. A process does the same writes whether or
// not it dies later, so one run gives every kill without running the session again.

// One change of the file: bytes written at Pos, or (CutTo >= 0) its length set.
struct TFileChange {
  int64_t Pos = 0;
  std::vector<uint8_t> Bytes;
  int64_t CutTo = -1;
};

// A file system that notes the writes to one file while Recording; it offers no
// views, so every change of the file arrives as a write it sees.
class TWriteLog : public TForwardingFileSystem {
public:
  TWriteLog(std::shared_ptr<IFileSystem> inner, std::string name)
      : TForwardingFileSystem(std::move(inner)), name_(std::move(name)) {}

  std::vector<TFileChange> Changes;
  bool Recording = false;

  std::unique_ptr<IFileStream> OpenFile(const std::string& name, TFileMode mode) override {
    auto s = Inner().OpenFile(name, mode);
    return std::make_unique<TStream>(std::move(s), name == name_ ? this : nullptr);
  }

private:
  class TStream : public TForwardingStream {
  public:
    TStream(std::unique_ptr<IFileStream> inner, TWriteLog* log)
        : TForwardingStream(std::move(inner)), log_(log) {}
    void WriteAt(int64_t pos, const void* buffer, size_t n) override {
      Inner().WriteAt(pos, buffer, n);
      if (log_ && log_->Recording) {
        const auto* b = static_cast<const uint8_t*>(buffer);
        log_->Changes.push_back({pos, std::vector<uint8_t>(b, b + n), -1});
      }
    }
    void SetSize(int64_t size) override {
      Inner().SetSize(size);
      if (log_ && log_->Recording) log_->Changes.push_back({0, {}, size});
    }
    const uint8_t* View(int64_t, size_t) override { return nullptr; }
    uint8_t* WriteView(int64_t, size_t) override { return nullptr; }

  private:
    TWriteLog* log_;
  };

  std::string name_;
};

// How much of a write of n bytes a kill may leave besides none: nothing more for up to
// 8 bytes; else the first byte, the middle and all but one.
inline std::vector<size_t> TearPoints(size_t n) {
  if (n <= 8) return {};
  std::vector<size_t> k{1, n / 2, n - 1};
  k.erase(std::unique(k.begin(), k.end()), k.end());
  return k;
}

// Those for a write of n bytes at `at` of file: a write that rewrites bytes of the
// file is also cut after each byte it changes (at most 64 of them, spread), so that a
// record rewritten in place is cut in every field, and one over several 12- or 24-byte
// slots (the engine's index slots) either side of each slot boundary in its first 4 KB.
// Bytes appended are read by nobody until a later write points at them.
inline std::vector<size_t> TearPoints(size_t n, const std::vector<uint8_t>& file, int64_t at,
                                      const uint8_t* bytes) {
  std::vector<size_t> k = TearPoints(n);
  if (n <= 24 || at < 0 || size_t(at) >= file.size()) return k;
  std::vector<size_t> changed;
  for (size_t i = 0; i < n && size_t(at) + i < file.size(); ++i)
    if (file[size_t(at) + i] != bytes[i]) changed.push_back(i + 1);
  const size_t step = std::max<size_t>(1, changed.size() / 64);
  for (size_t i = 0; i < changed.size(); i += step) k.push_back(changed[i]);
  for (size_t stride : {size_t(12), size_t(24)})
    for (size_t b = stride; n > 2 * stride && b < n && b <= 4096; b += stride)
      for (size_t v : {b - 1, b + 1}) k.push_back(v);
  std::sort(k.begin(), k.end());
  k.erase(std::unique(k.begin(), k.end()), k.end());
  k.erase(std::remove_if(k.begin(), k.end(), [n](size_t v) { return v == 0 || v >= n; }), k.end());
  return k;
}

// The sanitizer tree (unoptimised, every access checked) runs a sweep some seventy
// times slower than the native one: it takes every 23rd kill, the native tree each.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr size_t kKillStride = 23;
#else
inline constexpr size_t kKillStride = 1;
#endif

// Calls check(file, change, kept) for every file a kill can leave (every kKillStride-th
// of them): change is the index of the change under way (changes.size(): after the
// last), kept how many of its bytes are down (0: none). Returns how many it checked.
inline size_t ForEachKill(
    const std::vector<uint8_t>& before, const std::vector<TFileChange>& changes,
    const std::function<void(const std::vector<uint8_t>&, size_t, size_t)>& check) {
  size_t kills = 0, checked = 0;
  auto kill = [&](const std::vector<uint8_t>& file, size_t change, size_t kept) {
    if (kills++ % kKillStride) return;
    ++checked;
    check(file, change, kept);
  };
  std::vector<uint8_t> file = before, torn;
  auto put = [](std::vector<uint8_t>& f, const TFileChange& c, size_t n) {
    if (c.CutTo >= 0) {
      f.resize(size_t(c.CutTo));
      return;
    }
    if (f.size() < size_t(c.Pos) + n) f.resize(size_t(c.Pos) + n);
    if (n) std::memcpy(f.data() + c.Pos, c.Bytes.data(), n);
  };
  for (size_t i = 0; i <= changes.size(); ++i) {
    kill(file, i, 0);
    if (i == changes.size()) break;
    if (changes[i].CutTo < 0)
      for (size_t k :
           TearPoints(changes[i].Bytes.size(), file, changes[i].Pos, changes[i].Bytes.data())) {
        torn = file;
        put(torn, changes[i], k);
        if (torn != file) kill(torn, i, k);  // else it is the kill before this write
      }
    put(file, changes[i], changes[i].Bytes.size());
  }
  return checked;
}

#endif  // BRIVOLAN_TESTS_COMMON_CRASHSWEEP_H_

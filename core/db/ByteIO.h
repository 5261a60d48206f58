#ifndef BRIVOLAN_CORE_DB_BYTEIO_H_
#define BRIVOLAN_CORE_DB_BYTEIO_H_

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/files/IFileSystem.h"

// Little-endian encoding into a growing buffer.
class TByteWriter {
public:
  void U8(uint8_t v) { bytes_.push_back(v); }
  void U32(uint32_t v) { Int(v, 4); }
  void I32(int32_t v) { Int(static_cast<uint32_t>(v), 4); }
  void I64(int64_t v) { Int(static_cast<uint64_t>(v), 8); }
  void Bytes(const void* p, size_t n) {
    auto* b = static_cast<const uint8_t*>(p);
    bytes_.insert(bytes_.end(), b, b + n);
  }
  void Zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); }
  void Int(uint64_t v, int size) {
    for (int i = 0; i < size; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void PatchU32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  size_t Size() const { return bytes_.size(); }
  const std::vector<uint8_t>& Data() const { return bytes_; }

private:
  std::vector<uint8_t> bytes_;
};

// A little-endian store of a 4- or 8-byte field; a byte loop here dominated every insert.
inline void PutLE(uint8_t* p, uint64_t v, int size) {
  if constexpr (std::endian::native == std::endian::little) {
    if (size == 4) {
      const uint32_t v32 = static_cast<uint32_t>(v);
      std::memcpy(p, &v32, 4);
    } else {
      std::memcpy(p, &v, 8);
    }
  } else {
    for (int i = 0; i < size; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
  }
}

inline uint32_t GetU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline uint64_t GetU64(const uint8_t* p) {
  return uint64_t(GetU32(p)) | uint64_t(GetU32(p + 4)) << 32;
}

// Reads a stream forwards from a position, through a buffer, never past the file's
// end. Running out raises EReadError with what was being read, so a length field
// can never make it allocate more than the file holds.
class TStreamReader {
public:
  // The file's size is asked only when a length field claims more than one read-ahead:
  // a record read then costs one system call. viewed: bytes come from the stream's
  // view where there is one; else (a directory read at open, which should not map the
  // file for a few hundred bytes) always from read calls.
  TStreamReader(IFileStream& stream, int64_t pos, bool viewed = true)
      : stream_(stream), pos_(pos), viewed_(viewed) {}

  uint8_t U8() {
    uint8_t v;
    Read(&v, 1, "byte");
    return v;
  }
  uint32_t U32() {
    uint8_t b[4];
    Read(b, 4, "integer");
    return GetU32(b);
  }
  int64_t I64() {
    uint8_t b[8];
    Read(b, 8, "integer");
    return static_cast<int64_t>(GetU64(b));
  }
  std::string Text(size_t n, const char* what) {
    Need(n, what);
    std::string s(n, '\0');
    Read(s.data(), n, what);
    return s;
  }
  void Skip(size_t n, const char* what) {
    Need(n, what);
    pos_ += static_cast<int64_t>(n);
  }
  int64_t Position() const { return pos_; }
  int64_t Remaining() {
    if (end_ < 0) end_ = stream_.Size();
    return pos_ < end_ ? end_ - pos_ : 0;
  }

  void Read(void* out, size_t n, const char* what);

private:
  // Up to this many bytes are read without asking the size first; a short read reports them.
  static constexpr size_t kUncheckedBytes = 65536;

  void Need(size_t n, const char* what) {
    if (n <= kUncheckedBytes && end_ < 0) return;
    if (static_cast<uint64_t>(Remaining()) < n) PastEnd(what);
  }
  [[noreturn]] static void PastEnd(const char* what) {
    throw EReadError(std::string("Stream read error: ") + what + " runs past the end of the file");
  }

  IFileStream& stream_;
  int64_t pos_;
  bool viewed_;
  int64_t end_ = -1;  // the file's size once known
  std::vector<uint8_t> buf_;
  int64_t bufPos_ = 0;  // file position of buf_[0]
  size_t ahead_ = 0;    // bytes the next refill asks for
};

#endif  // BRIVOLAN_CORE_DB_BYTEIO_H_

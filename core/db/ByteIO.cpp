#include "core/db/ByteIO.h"

#include <algorithm>
#include <cstring>

namespace {
// Records are mostly small: the first read is short, later ones grow.
constexpr size_t kFirstReadAhead = 512;
constexpr size_t kMaxReadAhead = 65536;
}  // namespace

void TStreamReader::Read(void* out, size_t n, const char* what) {
  // Through a mapping a record read costs no system call at all.
  if (const uint8_t* v = viewed_ ? stream_.View(pos_, n) : nullptr) {
    if (n) std::memcpy(out, v, n);
    pos_ += static_cast<int64_t>(n);
    return;
  }
  Need(n, what);
  auto* dst = static_cast<uint8_t*>(out);
  while (n > 0) {
    int64_t bufEnd = bufPos_ + static_cast<int64_t>(buf_.size());
    if (pos_ >= bufPos_ && pos_ < bufEnd) {
      size_t k = std::min(n, static_cast<size_t>(bufEnd - pos_));
      std::memcpy(dst, buf_.data() + (pos_ - bufPos_), k);
      dst += k;
      n -= k;
      pos_ += static_cast<int64_t>(k);
      continue;
    }
    if (ahead_ == 0) ahead_ = kFirstReadAhead;
    if (n >= ahead_) {  // large pieces straight into place
      if (stream_.ReadAt(pos_, dst, n) != n) PastEnd(what);
      pos_ += static_cast<int64_t>(n);
      return;
    }
    size_t want = ahead_;
    if (end_ >= 0) want = static_cast<size_t>(std::min<int64_t>(int64_t(want), Remaining()));
    ahead_ = std::min(ahead_ * 2, kMaxReadAhead);
    buf_.resize(want);
    size_t got = want ? stream_.ReadAt(pos_, buf_.data(), want) : 0;
    buf_.resize(got);
    bufPos_ = pos_;
    if (got < want) end_ = pos_ + static_cast<int64_t>(got);  // a short read found the end
    if (got == 0) PastEnd(what);
  }
}

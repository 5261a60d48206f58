/*
 * Computes a PE image checksum over bytes that arrive in pieces. The first 4096 bytes are held
 * back until the header has been read, so that the four bytes of the checksum field can be counted
 * as zero wherever they fall. Every byte is summed as part of a little-endian 16-bit word, with
 * the carry folded back into the low word after each addition, and the length is added at the end.
 * The queries read the header themselves when fewer than 4096 bytes have come.
 */
#include "core/setup/PeChecksum.h"

#include <algorithm>
#include <cstring>

namespace {
// The header is read from the first bytes; a program puts it well inside them.
constexpr size_t kHead = 4096;

uint32_t Get32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
}  // namespace

void TPeChecksum::Add(const uint8_t* data, size_t n) {
  if (!headerRead_) {
    size_t take = std::min(n, kHead - head_.size());
    head_.insert(head_.end(), data, data + take);
    data += take;
    n -= take;
    // A file shorter than kHead stays buffered until a query reads it.
    if (head_.size() < kHead) return;
    ReadHeader();
  }
  Sum(data, n, length_);
}

void TPeChecksum::ReadHeader() {
  headerRead_ = true;
  const size_t size = head_.size();
  if (size >= 0x40 && head_[0] == 'M' && head_[1] == 'Z') {
    // The PE signature, the file header (20 bytes), then the optional header whose
    // checksum lies at 64 in both its 32-bit and its 64-bit form.
    const uint64_t pe = Get32(&head_[0x3C]);
    // With the header at 0x80, the field lies at 0x80 + 4 + 20 + 64 = 0xD8.
    const uint64_t field = pe + 4 + 20 + 64;
    // The field ends past the magic at pe + 24, so this bounds check also covers the reads of the
    // signature and the magic.
    if (field + 4 <= size && std::memcmp(&head_[pe], "PE\0\0", 4) == 0) {
      const unsigned magic = head_[pe + 24] | head_[pe + 25] << 8;
      if (magic == 0x10B || magic == 0x20B) {
        field_ = static_cast<size_t>(field);
        stored_ = Get32(&head_[field_.value()]);
      }
    }
  }
  std::vector<uint8_t> head = std::move(head_);
  head_.clear();
  Sum(head.data(), head.size(), 0);
}

void TPeChecksum::Sum(const uint8_t* data, size_t n, uint64_t position) {
  for (size_t i = 0; i < n; ++i) {
    const uint64_t at = position + i;
    const uint8_t b = field_ && at >= *field_ && at < *field_ + 4 ? 0 : data[i];
    // An odd byte waits, across calls too, for its partner as the high half of the word.
    if (pending_ < 0) {
      pending_ = b;
      continue;
    }
    sum_ += static_cast<uint32_t>(pending_) | static_cast<uint32_t>(b) << 8;
    sum_ = (sum_ & 0xFFFF) + (sum_ >> 16);
    pending_ = -1;
  }
  length_ += n;
}

std::optional<uint32_t> TPeChecksum::Stored() {
  if (!headerRead_) ReadHeader();
  // A stored checksum of zero counts as none.
  if (!field_ || stored_ == 0) return std::nullopt;
  return stored_;
}

uint32_t TPeChecksum::Computed() {
  if (!headerRead_) ReadHeader();
  uint32_t s = sum_;
  // A final odd byte counts as a word on its own.
  if (pending_ >= 0) {
    s += static_cast<uint32_t>(pending_);
    s = (s & 0xFFFF) + (s >> 16);
  }
  return s + static_cast<uint32_t>(length_);
}

std::optional<size_t> TPeChecksum::FieldOffset() {
  if (!headerRead_) ReadHeader();
  return field_;
}

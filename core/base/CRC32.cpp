/*
 * Computes the table-driven CRC-32 variant the header names; the 256-entry table is built at
 * compile time by eight shift-and-xor rounds for each byte value.
 */
#include "core/base/CRC32.h"

#include <array>

namespace {
constexpr std::array<uint32_t, 256> MakeTable() {
  std::array<uint32_t, 256> t{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[n] = c;
  }
  return t;
}
constexpr auto kTable = MakeTable();
}  // namespace

int64_t CalcBufferCRC32(const void* buffer, size_t length) {
  // A null or empty buffer gives 0, which is what the loop would return for zero bytes since the
  // register starts at 0.
  if (!buffer || length == 0) return 0;
  const auto* p = static_cast<const unsigned char*>(buffer);
  uint32_t crc = 0;
  for (size_t i = 0; i < length; ++i) crc = kTable[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return static_cast<int64_t>(crc);
}

int64_t CalcCRC32(std::string_view text) { return CalcBufferCRC32(text.data(), text.size()); }

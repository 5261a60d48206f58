/*
 * Converts directory records to and from their fixed byte form, and reads and writes their
 * length-prefixed 63-byte texts.
 */
#include "core/setup/SetupStructs.h"

#include <algorithm>
#include <cstring>

TFileData EmptyFileData() {
  TFileData d;
  // Zeroing the whole struct, padding included, leaves the unused bytes of the text fields zero.
  std::memset(&d, 0, sizeof d);
  return d;
}

namespace {
std::string ShortString(uint8_t len, const char* text) {
  // Capping at 63 keeps a length byte above 63 from reading past the field.
  return std::string(text, std::min<size_t>(len, 63));
}
void SetShortString(uint8_t& len, char* text, std::string_view s) {
  size_t n = std::min<size_t>(s.size(), 63);
  // Bytes behind the text are cleared, as the reader's record check requires; longer strings are
  // cut to 63 characters.
  std::memset(text, 0, 63);
  std::memcpy(text, s.data(), n);
  len = static_cast<uint8_t>(n);
}
}  // namespace

std::string FileDataName(const TFileData& d) { return ShortString(d.NameLength, d.Name); }
std::string FileDataPath(const TFileData& d) { return ShortString(d.PathLength, d.Path); }
void SetFileDataName(TFileData& d, std::string_view name) {
  SetShortString(d.NameLength, d.Name, name);
}
void SetFileDataPath(TFileData& d, std::string_view path) {
  SetShortString(d.PathLength, d.Path, path);
}

// Lowest byte first: 0x12345678 is written as 78 56 34 12.
void PutInt32LE(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t GetInt32LE(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void EncodeFileData(const TFileData& d, uint8_t out[kFileDataSize]) {
  // Layout: name length at 0, name at 1..63, path length at 64, path at 65..127, compression byte
  // at 128, Offset at 129..132, Size at 133..136.
  out[0] = d.NameLength;
  std::memcpy(out + 1, d.Name, 63);
  out[64] = d.PathLength;
  std::memcpy(out + 65, d.Path, 63);
  out[128] = d.Compressed;
  PutInt32LE(out + 129, static_cast<uint32_t>(d.Offset));
  PutInt32LE(out + 133, static_cast<uint32_t>(d.Size));
}

TFileData DecodeFileData(const uint8_t in[kFileDataSize]) {
  TFileData d = EmptyFileData();
  d.NameLength = in[0];
  std::memcpy(d.Name, in + 1, 63);
  d.PathLength = in[64];
  std::memcpy(d.Path, in + 65, 63);
  d.Compressed = in[128];
  // Offset and Size come back as signed 32-bit values, so a value written from a negative number
  // reads back negative.
  d.Offset = static_cast<int32_t>(GetInt32LE(in + 129));
  d.Size = static_cast<int32_t>(GetInt32LE(in + 133));
  return d;
}

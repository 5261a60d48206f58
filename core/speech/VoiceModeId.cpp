/*
 * Derives a fixed GUID from a name. NameBasedGUID lays the namespace GUID out as sixteen
 * big-endian bytes and appends the name's bytes. It hashes them with the local SHA-1, stamps
 * version and variant bits into the digest, and keeps its first sixteen bytes. VoiceModeId applies
 * this with the program's voice namespace, so the same token id gives the same mode id on every
 * call.
 */
#include "core/speech/VoiceModeId.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {

// The namespace of voice token ids; a constant of this program.
constexpr TGUID kVoiceNamespace = MakeGUID("{5B0E3A6C-8F41-4E0B-9C2D-7A1F60D3B8E4}");

// Callers pass only 1, 5 and 30, so neither shift is ever by 32.
uint32_t Rol(uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }

std::array<uint8_t, 20> Sha1(const std::vector<uint8_t>& data) {
  uint32_t h[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
  std::vector<uint8_t> m = data;
  uint64_t bits = static_cast<uint64_t>(data.size()) * 8;
  // Padding adds a 0x80 byte, then zeros until the length is 8 short of a multiple of 64, then the
  // bit count big-endian. An empty input becomes one 64-byte block, while a 56-byte input needs
  // two because the 0x80 byte pushes it past 56.
  m.push_back(0x80);
  while (m.size() % 64 != 56) m.push_back(0);
  for (int i = 7; i >= 0; --i) m.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  for (size_t off = 0; off < m.size(); off += 64) {
    uint32_t w[80];
    for (int i = 0; i < 16; ++i)
      w[i] = uint32_t(m[off + 4 * i]) << 24 | uint32_t(m[off + 4 * i + 1]) << 16 |
             uint32_t(m[off + 4 * i + 2]) << 8 | uint32_t(m[off + 4 * i + 3]);
    for (int i = 16; i < 80; ++i) w[i] = Rol(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (int i = 0; i < 80; ++i) {
      uint32_t f, k;
      if (i < 20) {
        f = (b & c) | (~b & d);
        k = 0x5A827999;
      } else if (i < 40) {
        f = b ^ c ^ d;
        k = 0x6ED9EBA1;
      } else if (i < 60) {
        f = (b & c) | (b & d) | (c & d);
        k = 0x8F1BBCDC;
      } else {
        f = b ^ c ^ d;
        k = 0xCA62C1D6;
      }
      uint32_t t = Rol(a, 5) + f + e + k + w[i];
      e = d;
      d = c;
      c = Rol(b, 30);
      b = a;
      a = t;
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
  }
  std::array<uint8_t, 20> out{};
  // Each h word is emitted most significant byte first: byte i comes from h[i / 4], so bytes 0 to
  // 3 are h[0] from its top byte down.
  for (int i = 0; i < 20; ++i) out[i] = static_cast<uint8_t>(h[i / 4] >> (24 - 8 * (i % 4)));
  return out;
}

}  // namespace

TGUID NameBasedGUID(const TGUID& ns, std::string_view name) {
  // The namespace goes first in network byte order, as the text form reads.
  std::vector<uint8_t> data;
  for (int i = 3; i >= 0; --i) data.push_back(static_cast<uint8_t>(ns.D1 >> (8 * i)));
  data.push_back(static_cast<uint8_t>(ns.D2 >> 8));
  data.push_back(static_cast<uint8_t>(ns.D2));
  data.push_back(static_cast<uint8_t>(ns.D3 >> 8));
  data.push_back(static_cast<uint8_t>(ns.D3));
  data.insert(data.end(), ns.D4, ns.D4 + 8);
  data.insert(data.end(), name.begin(), name.end());
  auto d = Sha1(data);
  // Only the first 16 of the 20 digest bytes reach the GUID; these masks keep the low nibble of
  // byte 6 and the low six bits of byte 8.
  d[6] = static_cast<uint8_t>((d[6] & 0x0F) | 0x50);  // version 5
  d[8] = static_cast<uint8_t>((d[8] & 0x3F) | 0x80);  // RFC 4122 variant
  TGUID g;
  g.D1 = uint32_t(d[0]) << 24 | uint32_t(d[1]) << 16 | uint32_t(d[2]) << 8 | d[3];
  g.D2 = static_cast<uint16_t>(d[4] << 8 | d[5]);
  g.D3 = static_cast<uint16_t>(d[6] << 8 | d[7]);
  for (int i = 0; i < 8; ++i) g.D4[i] = d[8 + i];
  return g;
}

TGUID VoiceModeId(std::string_view tokenId) { return NameBasedGUID(kVoiceNamespace, tokenId); }

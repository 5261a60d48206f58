/*
 * Supplies the native ports. The GUID source fills 16 bytes from std::random_device and stamps
 * them as a version-4, RFC 4122 variant GUID. The message port writes each text as one line to
 * standard error.
 */
#include "core/store/StorePorts.h"

#include <cstdio>
#include <random>

namespace {
class TRandomGuidSource : public IGuidSource {
public:
  TGUID NewGuid() override {
    uint8_t b[16];
    for (int i = 0; i < 16; i += 4) {
      uint32_t r = rng_();
      // Each 32-bit draw fills four bytes, lowest byte first.
      for (int k = 0; k < 4; ++k) b[i + k] = static_cast<uint8_t>(r >> (8 * k));
    }
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    TGUID g;
    // D1 to D3 are read big-endian from b, so the version nibble set in b[6] becomes the top
    // nibble of D3.
    g.D1 = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
    g.D2 = static_cast<uint16_t>(b[4] << 8 | b[5]);
    g.D3 = static_cast<uint16_t>(b[6] << 8 | b[7]);
    for (int i = 0; i < 8; ++i) g.D4[i] = b[8 + i];
    return g;
  }

private:
  std::random_device rng_;  // the system's entropy for each GUID, never a seeded sequence
};

class TStderrMessage : public IShowMessage {
public:
  void ShowMessage(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

}  // namespace

std::shared_ptr<IGuidSource> NewRandomGuidSource() { return std::make_shared<TRandomGuidSource>(); }
std::shared_ptr<IShowMessage> NewStderrMessages() { return std::make_shared<TStderrMessage>(); }

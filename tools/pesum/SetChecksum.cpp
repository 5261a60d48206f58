// pesum FILE...: writes each Windows program's checksum into its optional header, so
// that a setup file carrying it as its stub can tell a damaged copy.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/setup/PeChecksum.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::vector<uint8_t> bytes;
    {
      std::ifstream in(argv[i], std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      if (!in.eof() && in.fail()) {
        std::fprintf(stderr, "pesum: cannot read %s\n", argv[i]);
        return 1;
      }
    }
    TPeChecksum sum;
    sum.Add(bytes.data(), bytes.size());
    auto field = sum.FieldOffset();
    if (!field) {
      std::fprintf(stderr, "pesum: %s is no Windows program\n", argv[i]);
      return 1;
    }
    const uint32_t value = sum.Computed();
    std::fstream out(argv[i], std::ios::binary | std::ios::in | std::ios::out);
    const char le[4] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
    out.seekp(static_cast<std::streamoff>(*field));
    if (!out.write(le, 4)) {
      std::fprintf(stderr, "pesum: cannot write %s\n", argv[i]);
      return 1;
    }
  }
  return 0;
}

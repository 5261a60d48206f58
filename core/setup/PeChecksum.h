#ifndef BRIVOLAN_CORE_SETUP_PECHECKSUM_H_
#define BRIVOLAN_CORE_SETUP_PECHECKSUM_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The checksum a Windows program carries in its optional header: the image's 16-bit
// words added with end-around carry (the field itself counted as zero), folded to 16
// bits, plus the file's length. The stub of a setup file is stored raw; this is what
// tells a damaged one. Fed the bytes in order, in pieces of any size.
class TPeChecksum {
public:
  void Add(const uint8_t* data, size_t n);
  // After the last byte: the checksum the image holds (nullopt for no program image, or
  // one that holds 0, as linkers write by default) and the one its bytes give.
  std::optional<uint32_t> Stored();
  uint32_t Computed();
  // The field's offset in the file, once the header is known.
  std::optional<size_t> FieldOffset();

private:
  void ReadHeader();
  void Sum(const uint8_t* data, size_t n, uint64_t position);

  std::vector<uint8_t> head_;
  bool headerRead_ = false;
  std::optional<size_t> field_;
  uint32_t stored_ = 0;
  uint32_t sum_ = 0;
  uint64_t length_ = 0;
  int pending_ = -1;  // a byte waiting for its partner
};

#endif  // BRIVOLAN_CORE_SETUP_PECHECKSUM_H_

#ifndef BRIVOLAN_CORE_BASE_CRC32_H_
#define BRIVOLAN_CORE_BASE_CRC32_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

// The row id of every text key: the reflected CRC-32 table (polynomial 0xEDB88320)
// with the register starting at 0 and no final inversion, zero-extended to 64 bits.
// Stored files depend on this exact variant.
int64_t CalcBufferCRC32(const void* buffer, size_t length);
int64_t CalcCRC32(std::string_view text);

#endif  // BRIVOLAN_CORE_BASE_CRC32_H_

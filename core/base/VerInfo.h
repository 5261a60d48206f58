#ifndef BRIVOLAN_CORE_BASE_VERINFO_H_
#define BRIVOLAN_CORE_BASE_VERINFO_H_

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/base/Guid.h"
#include "core/base/IVerInfo.h"

// Decoded header of one block of a version resource.
struct TVerInfoHeader {
  uint16_t Length = 0;
  uint16_t ValueLength = 0;
  uint16_t ValueType = 0;
  std::string Key;
};

// What the walk over a version resource's bytes finds: the fixed file information of
// a "VS_VERSION_INFO" root, and the language and code page of the first string table.
struct TVerResourceInfo {
  TFixedFileInfo Fixed{};
  uint16_t Language = 0;
  uint16_t CodePage = 0;
};

// Walks the bytes GetFileVersionInfo returns. Never reads outside them: a block that
// runs past the end leaves the remaining results zero.
TVerResourceInfo ParseVersionResource(const void* data, size_t size);

// The sub-block for VerQueryValue: "\StringFileInfo\" + language + code page as
// upper-case hexadecimal digits + "\" + key.
std::string VersionValuePath(const TVerResourceInfo& info, std::string_view key);

// Removes every "$", keeps what follows the first blank and trims both ends.
std::string ReduceProductRevision(std::string_view value);

#endif  // BRIVOLAN_CORE_BASE_VERINFO_H_

/*
 * Converts GUIDs to and from the registry text form and compares them byte for byte.
 */
#include "core/base/Guid.h"

#include <cstdio>
#include <cstring>

std::string GUIDToString(const TGUID& g) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(g.D1), g.D2, g.D3, g.D4[0], g.D4[1], g.D4[2], g.D4[3],
                g.D4[4], g.D4[5], g.D4[6], g.D4[7]);
  return buf;
}

std::optional<TGUID> StringToGUID(std::string_view s) {
  try {
    // MakeGUID signals malformed text by throwing a C string, which this catch turns into nullopt.
    return MakeGUID(s);
  } catch (const char*) {
    return std::nullopt;
  }
}

bool IsSameGUID(const TGUID& a, const TGUID& b) { return std::memcmp(&a, &b, sizeof(TGUID)) == 0; }

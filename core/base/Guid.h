#ifndef BRIVOLAN_CORE_BASE_GUID_H_
#define BRIVOLAN_CORE_BASE_GUID_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A GUID with the Windows layout, so it can be handed to COM as it is.
struct TGUID {
  uint32_t D1 = 0;
  uint16_t D2 = 0;
  uint16_t D3 = 0;
  uint8_t D4[8] = {};

  friend bool operator==(const TGUID&, const TGUID&) = default;
};

namespace guid_detail {
constexpr int Hex(char c) {
  return c >= '0' && c <= '9'   ? c - '0'
         : c >= 'a' && c <= 'f' ? c - 'a' + 10
         : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                : -1;
}
constexpr uint32_t HexRun(std::string_view s, size_t pos, size_t n) {
  uint32_t v = 0;
  for (size_t i = 0; i < n; ++i) {
    int d = Hex(s[pos + i]);
    if (d < 0) throw "bad GUID literal";
    v = v * 16 + static_cast<uint32_t>(d);
  }
  return v;
}
}  // namespace guid_detail

// Registry form with braces, "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}"; usable for constants.
constexpr TGUID MakeGUID(std::string_view s) {
  using guid_detail::HexRun;
  if (s.size() != 38 || s[0] != '{' || s[37] != '}' || s[9] != '-' || s[14] != '-' ||
      s[19] != '-' || s[24] != '-')
    throw "bad GUID literal";
  TGUID g;
  g.D1 = HexRun(s, 1, 8);
  g.D2 = static_cast<uint16_t>(HexRun(s, 10, 4));
  g.D3 = static_cast<uint16_t>(HexRun(s, 15, 4));
  g.D4[0] = static_cast<uint8_t>(HexRun(s, 20, 2));
  g.D4[1] = static_cast<uint8_t>(HexRun(s, 22, 2));
  for (int i = 0; i < 6; ++i) g.D4[2 + i] = static_cast<uint8_t>(HexRun(s, 25 + 2 * i, 2));
  return g;
}

// Upper-case registry form with braces.
std::string GUIDToString(const TGUID& g);
// Parses the registry form; nullopt for anything else.
std::optional<TGUID> StringToGUID(std::string_view s);
// True when all 16 bytes are equal.
bool IsSameGUID(const TGUID& a, const TGUID& b);

#endif  // BRIVOLAN_CORE_BASE_GUID_H_

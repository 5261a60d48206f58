/*
 * Converts between code points and UTF-8 and builds a case-folded key for paths. NextUtf8 decodes
 * one character per call and reports any bad sequence as U+FFFD while stepping one byte.
 * FoldPathCase and IsValidUtf8 both walk their input with it, and FoldPathCase re-encodes each
 * letter through UpperOf and AppendUtf8.
 */
#include "core/base/Utf8.h"

namespace {
constexpr char32_t kReplacement = 0xFFFD;
bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }
}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacement;
  // The branch follows the value's size. 0xE9, for example, takes the two-byte branch and appends
  // 0xC3 (0xC0 | 0xE9 >> 6), then 0xA9 (0x80 | 0x29).
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t NextUtf8(std::string_view s, size_t& i) {
  const unsigned char b = static_cast<unsigned char>(s[i]);
  size_t length = 0;
  char32_t c = 0, least = 0;
  if (b < 0x80) {
    ++i;
    return b;
  } else if (b >= 0xC2 && b <= 0xDF) {
    length = 2, c = b & 0x1F, least = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3, c = b & 0x0F, least = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4, c = b & 0x07, least = 0x10000;
  }
  // A sequence cut off by the end of s fails here, before any continuation byte is read, so s[i +
  // k] below stays in range.
  if (length == 0 || s.size() - i < length) {
    ++i;
    return kReplacement;
  }
  for (size_t k = 1; k < length; ++k) {
    const unsigned char n = static_cast<unsigned char>(s[i + k]);
    if (!IsContinuation(n)) {
      // Stepping only one byte lets the byte that broke the sequence be read again as a possible
      // lead byte.
      ++i;
      return kReplacement;
    }
    c = (c << 6) | (n & 0x3F);
  }
  // least rejects overlong forms: E0 80 80 decodes to 0, which is below 0x800. The surrogate test
  // rejects ED A0 80, which decodes to 0xD800.
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += length;
  return c;
}

namespace {
// The upper case of a lower-case letter with an upper case of the same UTF-8 length.
char32_t UpperOf(char32_t c) {
  auto pairs = [](char32_t c, char32_t first, char32_t last, bool upperEven) -> char32_t {
    if (c < first || c > last) return 0;
    // upperEven tells whether each pair's upper-case letter has the even code point. With
    // upperEven true, 0x101 gives 0x100, and 0x100, already upper, gives itself.
    return ((c % 2 == 0) != upperEven) ? c - 1 : c;
  };
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (char32_t u = pairs(c, 0x100, 0x12F, true)) return u;
  if (char32_t u = pairs(c, 0x132, 0x137, true)) return u;
  if (char32_t u = pairs(c, 0x139, 0x148, false)) return u;
  if (char32_t u = pairs(c, 0x14A, 0x177, true)) return u;
  if (char32_t u = pairs(c, 0x179, 0x17E, false)) return u;
  if (c == 0x3AC) return 0x386;
  if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
  if (c == 0x3C2) return 0x3A3;  // final sigma
  // This range also holds 0x3C2, so the line above must come first. Here 0x3C2 would give 0x3A2
  // instead of 0x3A3, which is the key of 0x3C3.
  if (c >= 0x3B1 && c <= 0x3CB) return c - 0x20;
  if (c == 0x3CC) return 0x38C;
  if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  if (char32_t u = pairs(c, 0x460, 0x481, true)) return u;
  if (char32_t u = pairs(c, 0x48A, 0x4BF, true)) return u;
  if (char32_t u = pairs(c, 0x4C1, 0x4CE, false)) return u;
  if (char32_t u = pairs(c, 0x4D0, 0x52F, true)) return u;
  if (c >= 0x561 && c <= 0x586) return c - 0x30;
  if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;
  return c;
}
}  // namespace

std::string FoldPathCase(std::string_view path) {
  std::string r;
  r.reserve(path.size());
  for (size_t i = 0; i < path.size();) {
    const size_t at = i;
    const char32_t c = NextUtf8(path, i);
    if (c == kReplacement) {
      r.append(path.substr(at, i - at));  // an invalid byte stays that byte
      continue;
    }
    AppendUtf8(r, UpperOf(c));
  }
  return r;
}

bool IsValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t at = i;
    // A U+FFFD result is an error only when the bytes are not that character itself: 0xFFFD takes
    // AppendUtf8's three-byte branch, giving EF BF BD.
    if (NextUtf8(s, i) == kReplacement && s.substr(at, 3) != "\xEF\xBF\xBD") return false;
  }
  return true;
}

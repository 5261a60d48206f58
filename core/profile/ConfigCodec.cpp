/*
 * Turns profile values into the texts stored in Config rows and back again. Every number goes
 * through ParseDecimal, and each decoder falls back to 0, none or an empty list rather than
 * raising. The comma-text pair carries lists, and the web search engines ride on it as
 * "name=template" entries.
 */
#include "core/profile/ConfigCodec.h"

#include <limits>

#include "core/base/Exception.h"
#include "core/base/Utils.h"

namespace {
// Leading blanks, an optional sign, decimal digits to the end; false on anything else.
bool ParseDecimal(std::string_view s, bool& negative, uint64_t& magnitude, uint64_t limit) {
  // Only ' ' counts as a leading blank; a blank after the digits fails the text, e.g. "12 ".
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  // An empty text, blanks only or a lone sign fails here.
  if (i >= s.size()) return false;
  magnitude = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    magnitude = magnitude * 10 + static_cast<uint64_t>(s[i] - '0');
    // Checked after every digit, so a number fails as soon as it passes limit.
    if (magnitude > limit) return false;
  }
  return true;
}

// A 32-bit signed decimal; no "$" or "0x" forms, which the stored rows never hold.
bool ParseDecimalInt(std::string_view s, int32_t& out) {
  bool negative;
  uint64_t m;
  // The limit 0x80000000 lets "-2147483648" through; the second test turns away its positive twin.
  if (!ParseDecimal(s, negative, m, 0x80000000ull) || (!negative && m > 0x7FFFFFFFull))
    return false;
  out = negative ? static_cast<int32_t>(-static_cast<int64_t>(m)) : static_cast<int32_t>(m);
  return true;
}

bool NeedsQuotes(std::string_view s) {
  for (unsigned char c : s)
    if (c <= ' ' || c == '"' || c == ',') return true;
  return false;
}

bool IsBlankOrControl(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u >= 1 && u <= ' ';
}
}  // namespace

std::string EncodePosition(int32_t v) { return PadLeft(std::to_string(v), 8, ' '); }

// ParseDecimal skips the padding blanks, so "      -5" reads as -5, while "abc" or "" read as 0.
int32_t DecodePosition(std::string_view text) {
  int32_t v;
  return ParseDecimalInt(text, v) ? v : 0;
}

std::string EncodeOptions(uint16_t v) { return PadLeft(std::to_string(v), 8, ' '); }

std::optional<uint16_t> DecodeOptions(std::string_view text) {
  int32_t v;
  if (!ParseDecimalInt(text, v)) return std::nullopt;
  // Only the low 16 bits are kept: "65537" gives 1 and "-1" gives 65535.
  return static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFFu);
}

std::string EncodeSpeechValue(int32_t v) {
  // Written as unsigned, so -1 becomes "4294967295".
  return PadLeft(std::to_string(static_cast<uint32_t>(v)), 10, ' ');
}

int32_t DecodeSpeechValue(std::string_view text) {
  bool negative;
  uint64_t m;
  if (!ParseDecimal(text, negative, m, 0xFFFFFFFFull)) return 0;
  // Negative texts down to -2147483648 keep their value; lower ones read as 0.
  if (negative) return m <= 0x80000000ull ? static_cast<int32_t>(-static_cast<int64_t>(m)) : 0;
  // The unsigned range wraps back: "4294967295" reads as -1, which is what EncodeSpeechValue wrote
  // for -1.
  return static_cast<int32_t>(static_cast<uint32_t>(m));
}

std::string EncodeCreationDate(TDateTime d) { return std::to_string(DateTimeToBits(d)); }

TDateTime DecodeCreationDate(std::string_view text) {
  bool negative;
  uint64_t m;
  // The limit admits -9223372036854775808; an unreadable text falls back to bits 0.
  if (!ParseDecimal(text, negative, m, 0x8000000000000000ull)) return DateTimeFromBits(0);
  if (!negative && m > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    return DateTimeFromBits(0);
  // The negation is done in unsigned arithmetic, so m = 2^63 yields the lowest int64 without a
  // signed overflow.
  int64_t bits = negative ? static_cast<int64_t>(0 - m) : static_cast<int64_t>(m);
  return DateTimeFromBits(bits);
}

std::string EncodeCommaText(const std::vector<std::string>& entries) {
  // A lone empty entry is written as "" so that it survives being read back.
  if (entries.size() == 1 && entries[0].empty()) return "\"\"";
  std::string r;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i) r += ',';
    const std::string& e = entries[i];
    // An entry with no blank, control character, quote or comma goes bare; an empty entry among
    // others is written as nothing, e.g. {"", "x"} gives ",x".
    if (!NeedsQuotes(e)) {
      r += e;
      continue;
    }
    r += '"';
    // Quotes inside are doubled: a"b becomes "a""b".
    for (char c : e) {
      if (c == '"') r += '"';
      r += c;
    }
    r += '"';
  }
  return r;
}

std::vector<std::string> DecodeCommaText(std::string_view text) {
  // The text ends at a NUL character, as it always did for the class library.
  text = text.substr(0, text.find('\0'));
  std::vector<std::string> r;
  size_t p = 0, n = text.size();
  while (p < n && IsBlankOrControl(text[p])) ++p;
  while (p < n) {
    std::string entry;
    if (text[p] == '"') {
      ++p;
      while (p < n) {
        if (text[p] == '"') {
          // A doubled quote stands for one quote; a quote that is never closed takes the rest of
          // the text.
          if (p + 1 < n && text[p + 1] == '"') {
            entry += '"';
            p += 2;
            continue;
          }
          ++p;  // the closing quote
          break;
        }
        entry += text[p++];
      }
    } else {
      size_t start = p;
      while (p<n&& static_cast<unsigned char>(text[p])> ' ' && text[p] != ',') ++p;
      entry.assign(text.substr(start, p - start));
    }
    r.push_back(std::move(entry));
    while (p < n && IsBlankOrControl(text[p])) ++p;
    if (p < n && text[p] == ',') {
      // A comma that is the very last character adds an empty entry: "a," gives {"a", ""}.
      if (p + 1 == n) r.emplace_back();
      do ++p;
      while (p < n && IsBlankOrControl(text[p]));
    }
  }
  return r;
}

std::string EncodeWebSearchEngines(const std::vector<std::string>& names,
                                   const std::vector<std::string>& urls) {
  std::vector<std::string> entries;
  entries.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i)
    entries.push_back(names[i] + "=" + (i < urls.size() ? urls[i] : std::string()));
  return EncodeCommaText(entries);
}

void DecodeWebSearchEngines(std::string_view text, std::vector<std::string>& names,
                            std::vector<std::string>& urls) {
  names.clear();
  urls.clear();
  for (const std::string& e : DecodeCommaText(text)) {
    // The first "=" splits the entry, so "a=b=c" gives the name "a" and the template "b=c".
    size_t eq = e.find('=');
    if (eq == std::string::npos) {
      // An entry without "=" still adds an empty name and URL, so both lists stay the same length.
      names.emplace_back();
      urls.emplace_back();
    } else {
      names.push_back(e.substr(0, eq));
      urls.push_back(e.substr(eq + 1));
    }
  }
}

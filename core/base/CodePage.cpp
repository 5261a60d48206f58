/*
 * Implements the code page 1252 table behind ICodePage: byte tables for case mapping and caseless
 * comparison, a 32-entry table for the 0x80..0x9F characters when converting to and from UTF-8,
 * and the process-wide slot that CodePage reads and SetCodePage swaps. PathInText embeds a UTF-8
 * path between marker bytes when the code page cannot spell it, and TextToUtf8 turns such a text
 * back into UTF-8. The Ascii helpers ignore the code page altogether.
 */
#include "core/base/CodePage.h"

#include <utility>

#include <algorithm>
#include <array>

#include "core/base/Utf8.h"

namespace {

// Upper/lower pairs of code page 1252 outside ASCII.
constexpr unsigned char kPairs[][2] = {{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}};

struct Tables {
  std::array<unsigned char, 256> lower{}, upper{};
  // Every byte first maps to itself, so only the listed letter pairs change case; upper is filled
  // from the lower side of each pair.
  Tables() {
    for (int i = 0; i < 256; ++i) lower[i] = upper[i] = static_cast<unsigned char>(i);
    for (int c = 'A'; c <= 'Z'; ++c) {
      lower[c] = static_cast<unsigned char>(c + 32);
      upper[c + 32] = static_cast<unsigned char>(c);
    }
    for (int c = 0xC0; c <= 0xDE; ++c) {
      if (c == 0xD7) continue;  // multiplication sign
      lower[c] = static_cast<unsigned char>(c + 32);
      upper[c + 32] = static_cast<unsigned char>(c);
    }
    for (auto& p : kPairs) {
      lower[p[0]] = p[1];
      upper[p[1]] = p[0];
    }
  }
};

// The characters of 0x80..0x9F; the five bytes the code page leaves free stand for the
// control characters of the same value, as the system maps them.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only 0x80..0x9F go through the table; every other byte is its own code point, e.g. 0x41 gives
// U+0041 and 0xE9 gives U+00E9.
char32_t Char1252(unsigned char b) { return b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b; }

// Built once on first use; C++ makes this initialisation thread-safe.
const Tables& T() {
  static const Tables t;
  return t;
}

// Maps byte by byte, so the result has the same length as the input.
std::string Map(std::string_view s, const std::array<unsigned char, 256>& table) {
  std::string r(s);
  for (auto& c : r) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
  return r;
}

// Starts as a 1252 table so CodePage always has something to return before a port is installed.
std::shared_ptr<const ICodePage>& Current() {
  static std::shared_ptr<const ICodePage> page = std::make_shared<TCodePage1252>();
  return page;
}

}  // namespace

std::string TCodePage1252::LowerCase(std::string_view s) const { return Map(s, T().lower); }
std::string TCodePage1252::UpperCase(std::string_view s) const { return Map(s, T().upper); }

// Orders by byte value, after lowering through the table when ignoreCase is set; a shorter text
// that is a prefix sorts first, e.g. "ab" against "abc" gives -1.
int TCodePage1252::Compare(std::string_view a, std::string_view b, bool ignoreCase) const {
  const auto& low = T().lower;
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (ignoreCase) {
      x = low[x];
      y = low[y];
    }
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string TCodePage1252::ToUtf8(std::string_view text) const {
  std::string r;
  // Each code-page byte yields at least one UTF-8 byte, so the input size is a lower bound.
  r.reserve(text.size());
  for (char c : text) AppendUtf8(r, Char1252(static_cast<unsigned char>(c)));
  return r;
}

std::string TCodePage1252::FromUtf8(std::string_view utf8, bool* exact) const {
  std::string r;
  bool all = true;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = NextUtf8(utf8, i);
    int b = -1;
    // Code points below 0x80 and from 0xA0 to 0xFF are their own byte; anything else is searched
    // for in the 32-entry table.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      b = static_cast<int>(c);
    } else {
      for (int k = 0; k < 32; ++k)
        if (kHigh[k] == c) b = 0x80 + k;
    }
    // A character with no byte becomes "?" and clears exact, but conversion carries on.
    if (b < 0) {
      all = false;
      b = '?';
    }
    r += static_cast<char>(b);
  }
  if (exact) *exact = all;
  return r;
}

const ICodePage& CodePage() { return *Current(); }

// Returns the previous page; a null argument installs a fresh 1252 table so the slot is never
// empty.
std::shared_ptr<const ICodePage> SetCodePage(std::shared_ptr<const ICodePage> page) {
  return std::exchange(Current(), page ? std::move(page) : std::make_shared<TCodePage1252>());
}

// When every character of the path converts, the code-page bytes are used; otherwise the untouched
// UTF-8 is wrapped in kPathOpen and kPathClose.
std::string PathInText(std::string_view path) {
  bool exact = false;
  std::string text = Utf8ToCodePage(path, &exact);
  if (exact) return text;
  return kPathOpen + std::string(path) + kPathClose;
}

// Alternates between code-page runs, converted through the code page, and marked path runs, which
// are already UTF-8.
std::string TextToUtf8(std::string_view text) {
  std::string r;
  for (size_t i = 0; i < text.size();) {
    const size_t open = text.find(kPathOpen, i);
    r += CodePageToUtf8(
        text.substr(i, open == std::string_view::npos ? std::string_view::npos : open - i));
    if (open == std::string_view::npos) break;
    // The search starts after the opening marker, so an empty path between adjacent markers is
    // found correctly.
    const size_t close = text.find(kPathClose, open + 1);
    const std::string_view path = text.substr(
        open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
    // The path is decoded and re-encoded character by character instead of being passed through
    // the code page.
    for (size_t k = 0; k < path.size();) AppendUtf8(r, NextUtf8(path, k));
    // Without a closing marker the path runs to the end and the loop stops.
    i = close == std::string_view::npos ? text.size() : close + 1;
  }
  return r;
}

// Bytes from 0x80 are left alone, whatever the code page would lower.
std::string AsciiLowerCase(std::string_view s) {
  std::string r(s);
  for (auto& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return r;
}

int AsciiCompareText(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Compared unsigned, so bytes from 0x80 sort after all ASCII.
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x += 32;
    if (y >= 'A' && y <= 'Z') y += 32;
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

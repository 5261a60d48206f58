#include "core/base/CodePage.h"

#include <utility>

#include <algorithm>
#include <array>

namespace {

// Upper/lower pairs of code page 1252 outside ASCII.
constexpr unsigned char kPairs[][2] = {{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}};

struct Tables {
  std::array<unsigned char, 256> lower{}, upper{};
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

const Tables& T() {
  static const Tables t;
  return t;
}

std::string Map(std::string_view s, const std::array<unsigned char, 256>& table) {
  std::string r(s);
  for (auto& c : r) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
  return r;
}

std::shared_ptr<const ICodePage>& Current() {
  static std::shared_ptr<const ICodePage> page = std::make_shared<TCodePage1252>();
  return page;
}

}  // namespace

std::string TCodePage1252::LowerCase(std::string_view s) const { return Map(s, T().lower); }
std::string TCodePage1252::UpperCase(std::string_view s) const { return Map(s, T().upper); }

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

const ICodePage& CodePage() { return *Current(); }

std::shared_ptr<const ICodePage> SetCodePage(std::shared_ptr<const ICodePage> page) {
  return std::exchange(Current(), page ? std::move(page) : std::make_shared<TCodePage1252>());
}

std::string AsciiLowerCase(std::string_view s) {
  std::string r(s);
  for (auto& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return r;
}

int AsciiCompareText(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x += 32;
    if (y >= 'A' && y <= 'Z') y += 32;
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

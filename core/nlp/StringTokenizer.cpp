/*
 * Splits text into tokens at separator bytes. TStringTokenizer keeps those tokens with a read
 * position, and the token stage appends them through SplitTokens.
 */
#include "core/nlp/StringTokenizer.h"

#include <array>

namespace {
// Every byte of every question is tested: one table look-up each.
constexpr std::array<bool, 256> MakeSeparators() {
  std::array<bool, 256> t{};
  // Every byte below 32, tab and newline included, is a separator. Bytes from 128 up are not, so
  // code-page letters stay inside words.
  for (int c = 0; c < 32; ++c) t[size_t(c)] = true;
  for (unsigned char c : {' ', '"', '\'', '(', ')', ',', '.', '?', '`'}) t[c] = true;
  return t;
}
constexpr std::array<bool, 256> kSeparators = MakeSeparators();

inline bool IsSeparator(unsigned char c) { return kSeparators[c]; }
}  // namespace

void SplitTokens(std::string_view text, std::vector<std::string>& out) {
  size_t end = text.find('\0');
  if (end == std::string_view::npos) end = text.size();
  size_t i = 0;
  while (i < end) {
    while (i < end && IsSeparator(static_cast<unsigned char>(text[i]))) ++i;
    if (i == end) break;
    size_t start = i;
    while (i < end && !IsSeparator(static_cast<unsigned char>(text[i]))) ++i;
    std::string_view token = text.substr(start, i - start);
    // "a - b" gives "a" and "b", while "x -" keeps its final "-" because i has reached end.
    if (i < end && token == "-") continue;  // "-" between words is no word
    out.emplace_back(token);
  }
}

TStringTokenizer::TStringTokenizer(std::string_view text) { SplitTokens(text, tokens_); }

std::string TStringTokenizer::NextToken() {
  if (pos_ >= tokens_.size()) return std::string();
  return tokens_[pos_++];
}

std::string TStringTokenizer::GetToken(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= tokens_.size()) return std::string();
  return tokens_[static_cast<size_t>(index)];
}

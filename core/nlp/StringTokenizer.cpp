#include "core/nlp/StringTokenizer.h"

namespace {
inline bool IsSeparator(unsigned char c) {
  switch (c) {
    case ' ': case '"': case '\'': case '(': case ')': case ',': case '.': case '?': case '`':
      return true;
    default:
      return c < 32;
  }
}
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

/*
 * Checks that every '<' in an answer begins a tag listed in AllowedAnswerTags, comparing without
 * regard to ASCII case. Also formats that list as text for display.
 */
#include "core/conversation/AnswerTags.h"

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool BeginsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
  return true;
}

bool IsSkipped(char c) { return c == '\t' || c == ' ' || c == '/' || c == '<'; }

}  // namespace

bool CheckAnswerTags(std::string_view answer) {
  size_t i = 0;
  while ((i = answer.find('<', i)) != std::string_view::npos) {
    while (i < answer.size() && IsSkipped(answer[i])) ++i;
    const std::string_view rest = answer.substr(i);
    bool allowed = false;
    for (auto entry : AllowedAnswerTags) {
      if (BeginsWithNoCase(rest, entry)) {
        allowed = true;
        break;
      }
    }
    if (!allowed) return false;
    // The search resumes one character past the tag start. A '<' at the very end leaves rest
    // empty, which matches no entry and fails.
    ++i;
  }
  return true;
}

std::string AllowedAnswerTagsText() {
  std::string text;
  for (size_t i = 0; i < AllowedAnswerTags.size(); ++i) {
    if (i > 0) text += ", ";
    text += '<';
    text += AllowedAnswerTags[i];
    // Entries already ending in '>' are shown as they are; the others get " ...>", giving "<font
    // ...>".
    if (text.back() != '>') text += " ...>";
  }
  return text;
}

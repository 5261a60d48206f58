#ifndef BRIVOLAN_CORE_HTML_HTMLTOKENIZER_H_
#define BRIVOLAN_CORE_HTML_HTMLTOKENIZER_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/html/Entities.h"

// HTML's white space: blank, tab, line feed, carriage return, form feed.
inline bool IsHtmlSpace(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

struct THtmlTag {
  std::string Name;  // lower case, at most 32 letters kept
  bool Close = false;
  // Names lower case, values with their character references decoded; at most 32, and
  // none on a closing tag.
  std::vector<std::pair<std::string, std::string>> Attrs;
  const std::string* Attr(std::string_view name) const;
};

struct THtmlToken {
  enum class TKind { Text, Char, Tag };
  TKind Kind = TKind::Text;
  std::string_view Bytes;  // Text: source bytes, white space as written
  THtmlChar Ch = 0;        // Char: a character reference, or the "&" that starts none
  THtmlTag Tag;            // Tag
};

// Cuts HTML of any content into text runs, character references and tags. Comments,
// declarations, processing instructions and nameless tags ("</>") are skipped, and so is
// the content of script, style and title, their tags with it; a "<" that starts no tag
// is text; a tag the source ends inside ends the source. Never fails.
class THtmlTokenizer {
public:
  explicit THtmlTokenizer(std::string_view html) : html_(html) {}

  // The next token into TOKEN (reused, so a long text allocates no tag per token);
  // false at the end of the source.
  bool Next(THtmlToken& token);

private:
  bool StartsMarkup(size_t at) const;
  bool Markup(THtmlTag& tag);
  bool ParseTag(THtmlTag& tag);
  void SkipRawText(const std::string& name);

  std::string_view html_;
  size_t pos_ = 0;
};

#endif  // BRIVOLAN_CORE_HTML_HTMLTOKENIZER_H_

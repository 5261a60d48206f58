/*
 * Splits the source into tokens one call at a time, keeping only a position into the borrowed
 * view, so every Text token's Bytes points into the caller's string. Next decides at each
 * position: a "<" that StartsMarkup accepts goes to Markup, which skips comments, declarations and
 * raw-text elements and hands real tags to ParseTag; an "&" yields a single Char token; anything
 * else yields a run of text up to the next "&" or markup start. Skipped markup yields no token, so
 * Next keeps looping until it has one to return.
 */
#include "core/html/HtmlTokenizer.h"

#include <cctype>

#include "core/base/CodePage.h"

namespace {

// Letters, digits, ':' and '-' make a tag name, so "<a.b>" reads the name "a" and leaves ".b" to
// the attribute loop.
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == ':' || c == '-';
}

}  // namespace

// A linear search that returns the first match, so a repeated attribute keeps its first value; the
// pointer lives only until ParseTag reuses the tag.
const std::string* THtmlTag::Attr(std::string_view name) const {
  for (const auto& a : Attrs)
    if (a.first == name) return &a.second;
  return nullptr;
}

bool THtmlTokenizer::Next(THtmlToken& token) {
  while (pos_ < html_.size()) {
    char c = html_[pos_];
    if (c == '<' && StartsMarkup(pos_)) {
      // Markup has already moved pos_ past what it skipped, so the loop resumes after it.
      if (!Markup(token.Tag)) continue;
      token.Kind = THtmlToken::TKind::Tag;
      return true;
    }
    if (c == '&') {
      token.Kind = THtmlToken::TKind::Char;
      // When DecodeEntity reads no reference, the "&" itself becomes the Char and only its byte is
      // consumed.
      if (!DecodeEntity(html_, pos_, token.Ch)) token.Ch = '&', ++pos_;
      return true;
    }
    // The run takes at least one byte, so a "<" that starts no markup stays text: "3 <4" is one
    // Text token.
    size_t start = pos_++;
    while (pos_ < html_.size() && html_[pos_] != '&' && (html_[pos_] != '<' || !StartsMarkup(pos_)))
      ++pos_;
    token.Kind = THtmlToken::TKind::Text;
    token.Bytes = html_.substr(start, pos_ - start);
    return true;
  }
  return false;
}

bool THtmlTokenizer::StartsMarkup(size_t at) const {
  // A "<" as the last byte can never start markup.
  if (at + 1 >= html_.size()) return false;
  unsigned char n = static_cast<unsigned char>(html_[at + 1]);
  return std::isalpha(n) || n == '/' || n == '!' || n == '?';
}

// Reads the markup at pos_; true when it is a tag to act on.
bool THtmlTokenizer::Markup(THtmlTag& tag) {
  std::string_view rest = html_.substr(pos_);
  // A comment with no "-->" runs to the end of the source.
  if (rest.substr(0, 4) == "<!--") {
    size_t end = html_.find("-->", pos_ + 4);
    pos_ = end == std::string_view::npos ? html_.size() : end + 3;
    return false;
  }
  // rest[1] exists because StartsMarkup checked that a byte follows the "<".
  if (rest[1] == '!' || rest[1] == '?') {  // declarations and processing instructions
    size_t end = html_.find('>', pos_);
    pos_ = end == std::string_view::npos ? html_.size() : end + 1;
    return false;
  }
  if (!ParseTag(tag)) {
    pos_ = html_.size();  // a tag left open at the end shows nothing
    return false;
  }
  if (tag.Name.empty()) return false;  // "</>" and the like
  // Only an opening tag starts skipping; a stray "</script>" is passed on as an ordinary closing
  // tag.
  if (!tag.Close && (tag.Name == "script" || tag.Name == "style" || tag.Name == "title")) {
    SkipRawText(tag.Name);
    return false;
  }
  return true;
}

// Reads "<name attrs>" or "</name ...>" at pos_; false when the text ends inside it.
bool THtmlTokenizer::ParseTag(THtmlTag& tag) {
  // The tag is reused between tokens, so every field is reset before parsing.
  tag.Name.clear();
  tag.Close = false;
  tag.Attrs.clear();
  const size_t size = html_.size();
  auto space = [&](size_t i) { return IsHtmlSpace(static_cast<unsigned char>(html_[i])); };
  size_t i = pos_ + 1;
  // The name is cut at 32 letters, but every name character is still consumed, so the rest of a
  // long name is not read as an attribute.
  if (html_[i] == '/') tag.Close = true, ++i;
  for (; i < size && IsNameChar(html_[i]); ++i)
    if (tag.Name.size() < 32)
      tag.Name += static_cast<char>(std::tolower(static_cast<unsigned char>(html_[i])));
  for (;;) {
    while (i < size && (space(i) || html_[i] == '/')) ++i;
    if (i >= size) return false;
    if (html_[i] == '>') {
      pos_ = i + 1;
      return true;
    }
    size_t nameStart = i;
    while (i < size && !space(i) && html_[i] != '=' && html_[i] != '>' &&
           (html_[i] != '/' || i == nameStart))
      ++i;
    std::string name = AsciiLowerCase(html_.substr(nameStart, i - nameStart));
    while (i < size && space(i)) ++i;
    std::string value;
    if (i < size && html_[i] == '=') {
      ++i;
      while (i < size && space(i)) ++i;
      // An "=" with nothing after it means the source ended inside the tag.
      if (i >= size) return false;
      if (html_[i] == '"' || html_[i] == '\'') {
        // A quoted value runs to the next quote of the same kind, so the other kind may appear
        // inside it; an unmatched quote makes the whole rest of the source a dropped tag.
        size_t end = html_.find(html_[i], i + 1);
        if (end == std::string_view::npos) return false;
        value = DecodeEntities(html_.substr(i + 1, end - i - 1));
        i = end + 1;
      } else {
        size_t valueStart = i;
        while (i < size && !space(i) && html_[i] != '>') ++i;
        value = DecodeEntities(html_.substr(valueStart, i - valueStart));
      }
    }
    // Attributes beyond 32, and all attributes on closing tags, are still parsed so the tag's end
    // is found, but they are not kept.
    if (!tag.Close && tag.Attrs.size() < 32)
      tag.Attrs.emplace_back(std::move(name), std::move(value));
  }
}

// Skips to the end of the element's closing tag, or of the source when it has none.
void THtmlTokenizer::SkipRawText(const std::string& name) {
  std::string closing = "</" + name;
  size_t i = pos_;
  for (;;) {
    i = html_.find("</", i);
    if (i == std::string_view::npos) {
      pos_ = html_.size();
      return;
    }
    // Only the first closing.size() bytes at each "</" are compared with the element's closing
    // tag.
    if (AsciiCompareText(html_.substr(i, closing.size()), closing) == 0) break;
    i += 2;
  }
  // The matching closing tag is consumed up to its ">", so it never reaches the converter.
  size_t end = html_.find('>', i);
  pos_ = end == std::string_view::npos ? html_.size() : end + 1;
}

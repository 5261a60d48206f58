#include "core/html/Transforms.h"

#include "core/base/CodePage.h"
#include "core/regex/Regex.h"

namespace {

// Copies TEXT with every match of PATTERN replaced by what LINK makes of it.
template <typename F>
std::string ReplaceMatches(std::string_view text, std::string_view pattern, F link) {
  TRegex re(pattern);  // one compiled expression per call
  TRegexMatcher m(re, text);
  std::string result;
  result.reserve(text.size() + text.size() / 8);
  size_t last = 0;
  while (m.Next()) {
    result.append(text, last, m.MatchPos() - last);
    link(m, result);
    last = m.MatchEnd();
  }
  result.append(text, last);
  return result;
}

}  // namespace

std::string UrlsToLinks(std::string_view text, TUrlParts parts) {
  return ReplaceMatches(text, UrlPattern, [parts](const TRegexMatcher& m, std::string& out) {
    // Straight into OUT: a match may be most of a huge answer, and copies of it in
    // fresh memory would cost more than the matching.
    std::string_view prefix = m.Group(1);
    const bool www = AsciiCompareText(prefix, "www.") == 0;
    out += "<a href=\"";
    if (www) out += "http://";
    out += m.Group(0);
    out += "\" target=\"_blank\">";
    if (parts & upScheme) out += www ? std::string_view("http://") : prefix;
    if (parts & upHost) {
      if (www) out += prefix;
      out += m.Group(3);
    }
    if (parts & upPort) out += m.Group(5);
    if (parts & upPath) out += m.Group(6);
    if (parts & upQuery) out += m.Group(9);
    if (parts & upFragment) out += m.Group(11);
    out += "</a>";
  });
}

std::string EmailsToLinks(std::string_view text) {
  return ReplaceMatches(text, EmailPattern, [](const TRegexMatcher& m, std::string& out) {
    out += "<a href=\"mailto:";
    out += m.Group(0);
    out += "\">";
    out += m.Group(0);
    out += "</a>";
  });
}

std::string LineBreaksToHtml(std::string_view text) {
  return ReplaceMatches(text, LineBreakPattern,
                        [](const TRegexMatcher&, std::string& out) { out += "<br>"; });
}

std::string PrepareBalloonHtml(std::string_view answer) {
  return LineBreaksToHtml(EmailsToLinks(UrlsToLinks(answer, upHost)));
}

#ifndef BRIVOLAN_CORE_HTML_HTMLTORTF_H_
#define BRIVOLAN_CORE_HTML_HTMLTORTF_H_

#include <string>
#include <string_view>

#include "core/html/RichText.h"

// The browser's defaults until the page's body says otherwise.
struct THtmlDefaults {
  std::string Face = "Times New Roman";
  int HalfPoints = 24;
};

// Converts HTML of any content and size: the formatting tags answers hold (b, i, u, s,
// font, big, small, sub, sup, code, pre, p, div, br, h1-h6, lists, blockquote, center,
// tables as tab-separated rows, a href, img as its alt text), inline styles for font,
// colour, weight and alignment, and character references. Unknown tags are dropped and
// their text kept; script, style and title content is not shown. Links whose address is
// not a web or mail address stay plain text. Never runs anything, never fails.
TRichText HtmlToRichText(std::string_view html, const THtmlDefaults& defaults = {});

#endif  // BRIVOLAN_CORE_HTML_HTMLTORTF_H_

#ifndef BRIVOLAN_CORE_HTML_HTMLSTYLE_H_
#define BRIVOLAN_CORE_HTML_HTMLSTYLE_H_

#include <string_view>

#include "core/html/HtmlTokenizer.h"
#include "core/html/RtfWriter.h"
#include "core/html/StyleStack.h"

// What tags, their attributes and inline styles do to the style of what they hold.
// STYLE starts as the style where the tag stands and is changed in place. Faces and
// colours go into OUT's tables; where a table is full, or a face names nothing, the
// format OUTER (the enclosing element's) keeps its font or colour.

// The formatting tags: b strong i em cite var dfn address u ins s strike del sub sup
// big small code tt kbd samp pre center blockquote dd h1-h6 font (face, size, color).
void ApplyTagFormat(const THtmlTag& tag, TStyle& style, TRtfWriter& out, const TCharFormat& outer);

// The attributes any element may carry: align, and style (not the body's, whose style
// the converter gives the page).
void ApplyCommon(const THtmlTag& tag, TStyle& style, TRtfWriter& out, const TCharFormat& outer);

// An inline style: font-size (px, pt), font-family, color, font-weight, font-style,
// text-decoration, text-align; other declarations are ignored.
void ApplyStyle(std::string_view css, TStyle& style, TRtfWriter& out, const TCharFormat& outer);

#endif  // BRIVOLAN_CORE_HTML_HTMLSTYLE_H_

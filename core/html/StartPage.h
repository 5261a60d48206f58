#ifndef BRIVOLAN_CORE_HTML_STARTPAGE_H_
#define BRIVOLAN_CORE_HTML_STARTPAGE_H_

#include <string>
#include <string_view>

#include "core/html/RichText.h"

// The page every HTML block starts from: an empty body in the balloon's font (Verdana,
// 11 pixels) with a one-pixel margin, whose context menu is offered only over selected
// text. The view never runs its script; it gives the same behaviour natively.
inline constexpr std::string_view BalloonStartPage =
    "about:<body style=\"font-size:11px; font-family: Verdana; margin: 1px 1px 1px 1px\" "
    "oncontextmenu=\"return document.selection.type == 'Text'\"></body>";

// The document the block shows once its page has completed: the page's body with
// HTML appended to what it holds (an "about:" prefix is the address, not content).
std::string AppendToBody(std::string_view page, std::string_view html);

// What an HTML block shows for HTML: the start page with HTML appended, converted to
// rich text with its links.
TRichText StartPageRichText(std::string_view html);

#endif  // BRIVOLAN_CORE_HTML_STARTPAGE_H_

/*
 * Builds the start page's document by inserting HTML just before the page's last closing body tag,
 * and converts that document with the converter's default settings.
 */
#include "core/html/StartPage.h"

#include "core/base/CodePage.h"
#include "core/html/HtmlToRtf.h"

std::string AppendToBody(std::string_view page, std::string_view html) {
  // The "about:" address prefix is dropped before the page is treated as content.
  if (page.size() >= 6 && AsciiCompareText(page.substr(0, 6), "about:") == 0) page.remove_prefix(6);
  // The last "</body>" closes the body; without one the page is all body.
  std::string lower = AsciiLowerCase(page);
  size_t close = lower.rfind("</body>");
  std::string doc;
  doc.reserve(page.size() + html.size());
  if (close == std::string::npos) {
    doc.append(page).append(html);
  } else {
    // For example, the page "<body></body>" with the HTML "x" becomes "<body>x</body>".
    doc.append(page.substr(0, close)).append(html).append(page.substr(close));
  }
  return doc;
}

TRichText StartPageRichText(std::string_view html) {
  return HtmlToRichText(AppendToBody(BalloonStartPage, html));
}

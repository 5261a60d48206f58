#ifndef BRIVOLAN_CORE_HTML_TRANSFORMS_H_
#define BRIVOLAN_CORE_HTML_TRANSFORMS_H_

#include <cstdint>
#include <string>
#include <string_view>

// The balloon's text transformations, applied to an answer (HTML already) before it
// is shown: plain web addresses and e-mail addresses become links, line breaks "<br>".

// The parts of a web address a link shows, one bit each.
enum TUrlPart : uint8_t {
  upScheme = 1 << 0,
  upHost = 1 << 1,
  upPort = 1 << 2,
  upPath = 1 << 3,
  upFragment = 1 << 4,
  upQuery = 1 << 5,
};
using TUrlParts = uint8_t;

inline constexpr std::string_view UrlPattern =
    "(?i)((FTP|HTTP[S]?)://|www\\.)([\\w\\d\\-]+(\\.[\\w\\d\\-]+)*)(:\\d\\d?\\d?\\d?\\d?)?"
    "(((/[%+\\w\\d\\-\\\\\\.]*)+)*)(\\?[^\\s=&]+=[^\\s=&]+(&[^\\s=&]+=[^\\s=&]+)*)?"
    "(#[\\w\\d\\-%+]+)?";
inline constexpr std::string_view EmailPattern =
    "(?i)[\\w\\d\\-\\.]+@[\\w\\d\\-]+(\\.[\\w\\d\\-]+)+";
inline constexpr std::string_view LineBreakPattern = "\r\n|\n\r|\n|\r";

// Each web address becomes <a href="..." target="_blank">shown parts</a>; an address
// starting "www." is given "http://" in the target and keeps its prefix as typed.
std::string UrlsToLinks(std::string_view text, TUrlParts parts);
// Each e-mail address becomes <a href="mailto:...">address</a>.
std::string EmailsToLinks(std::string_view text);
// Each line break (CR LF, LF CR, LF or CR) becomes "<br>".
std::string LineBreaksToHtml(std::string_view text);

// What the balloon's HTML block shows of an answer: the three transforms in order,
// web addresses shown by their host alone.
std::string PrepareBalloonHtml(std::string_view answer);

#endif  // BRIVOLAN_CORE_HTML_TRANSFORMS_H_

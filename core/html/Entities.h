#ifndef BRIVOLAN_CORE_HTML_ENTITIES_H_
#define BRIVOLAN_CORE_HTML_ENTITIES_H_

#include <cstddef>
#include <string>
#include <string_view>

// A character of decoded HTML text: 0-255 is a byte of code page 1252, above that a
// Unicode code point the code page lacks.
using THtmlChar = int;

// Decodes the character reference starting at TEXT[POS] ("&"): named ("&amp;", the
// Latin-1 and code page 1252 names), decimal or hexadecimal. On success stores the
// character, advances POS past the reference (its ";" is optional, as browsers allow)
// and returns true; otherwise leaves POS and returns false (the "&" is then text).
bool DecodeEntity(std::string_view text, size_t& pos, THtmlChar& out);

// Maps a Unicode code point to code page 1252 where it has a byte there.
THtmlChar FromCodePoint(unsigned long cp);

// TEXT with its character references decoded into code-page bytes ("?" where the
// code page has no such character); for attribute values.
std::string DecodeEntities(std::string_view text);

#endif  // BRIVOLAN_CORE_HTML_ENTITIES_H_

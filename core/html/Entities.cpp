/*
 * Decodes HTML character references into code page 1252 characters. Named references are looked up
 * in three tables: the five ASCII specials, the Latin-1 names indexed from 0xA0, and the
 * 0x80..0x9F code-page names with their code points. Numeric references go through FromCodePoint,
 * which folds a code point back to its code-page byte where one exists. DecodeEntities walks a
 * string and hands each "&" to DecodeEntity, which advances the position past whatever it
 * consumed.
 */
#include "core/html/Entities.h"

#include <cctype>
#include <cstring>

namespace {

// 0xA0..0xFF in order: the HTML names of the Latin-1 half of the code page.
const char* const kLatin1[96] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

// Each entry ties a byte of the code page to the Unicode code point it stands for, so
// FromCodePoint can search it by code point and DecodeEntity by name.
struct TCp1252 {
  unsigned char Byte;
  unsigned short Cp;
  const char* Name;
};
// The code page's 0x80..0x9F characters with their code points and HTML names.
const TCp1252 kHigh[] = {
    {0x80, 0x20AC, "euro"},   {0x82, 0x201A, "sbquo"},  {0x83, 0x0192, "fnof"},
    {0x84, 0x201E, "bdquo"},  {0x85, 0x2026, "hellip"}, {0x86, 0x2020, "dagger"},
    {0x87, 0x2021, "Dagger"}, {0x88, 0x02C6, "circ"},   {0x89, 0x2030, "permil"},
    {0x8A, 0x0160, "Scaron"}, {0x8B, 0x2039, "lsaquo"}, {0x8C, 0x0152, "OElig"},
    {0x8E, 0x017D, "Zcaron"}, {0x91, 0x2018, "lsquo"},  {0x92, 0x2019, "rsquo"},
    {0x93, 0x201C, "ldquo"},  {0x94, 0x201D, "rdquo"},  {0x95, 0x2022, "bull"},
    {0x96, 0x2013, "ndash"},  {0x97, 0x2014, "mdash"},  {0x98, 0x02DC, "tilde"},
    {0x99, 0x2122, "trade"},  {0x9A, 0x0161, "scaron"}, {0x9B, 0x203A, "rsaquo"},
    {0x9C, 0x0153, "oelig"},  {0x9E, 0x017E, "zcaron"}, {0x9F, 0x0178, "Yuml"}};

struct TAscii {
  char Byte;
  const char* Name;
};
const TAscii kAscii[] = {{'&', "amp"}, {'<', "lt"}, {'>', "gt"}, {'"', "quot"}, {'\'', "apos"}};

}  // namespace

THtmlChar FromCodePoint(unsigned long cp) {
  if (cp <= 0xFF)
    return static_cast<THtmlChar>(cp);  // 0x80..0x9F read as the code page, as browsers do
  // A code point above 0xFF that the code page holds at 0x80..0x9F comes back as that byte; any
  // other valid one stays a code point above 0xFF, which DecodeEntities writes as ?.
  for (const auto& h : kHigh)
    if (h.Cp == cp) return h.Byte;
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return '?';
  return static_cast<THtmlChar>(cp);
}

bool DecodeEntity(std::string_view text, size_t& pos, THtmlChar& out) {
  size_t i = pos + 1;
  if (i >= text.size()) return false;
  if (text[i] == '#') {
    ++i;
    bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex) ++i;
    size_t digits = i;
    unsigned long v = 0;
    while (i < text.size() && (hex ? std::isxdigit(static_cast<unsigned char>(text[i]))
                                   : std::isdigit(static_cast<unsigned char>(text[i])))) {
      unsigned char c = static_cast<unsigned char>(text[i]);
      int d = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
      // Once v exceeds 0x10FFFF it stops growing, so a long digit run cannot overflow and still
      // ends outside Unicode, where FromCodePoint gives ?. Letters are lowered with | 0x20 before
      // their hex value is taken.
      if (v <= 0x10FFFF) v = v * (hex ? 16 : 10) + static_cast<unsigned long>(d);
      ++i;
    }
    // &#; or &#x; has no digits, so it fails and stays text.
    if (i == digits) return false;
    if (i < text.size() && text[i] == ';') ++i;
    out = v == 0 ? '?' : FromCodePoint(v);
    pos = i;
    return true;
  }
  size_t start = i;
  while (i < text.size() && i - start < 8 && std::isalnum(static_cast<unsigned char>(text[i]))) ++i;
  std::string_view name = text.substr(start, i - start);
  if (name.empty()) return false;
  // The longest known name the letters begin with: "&copy2" is the sign and "2".
  for (size_t len = name.size(); len > 0; --len) {
    std::string_view n = name.substr(0, len);
    int found = -1;
    for (const auto& a : kAscii)
      if (n == a.Name) found = static_cast<unsigned char>(a.Byte);
    for (int k = 0; k < 96 && found < 0; ++k)
      if (n == kLatin1[k]) found = 0xA0 + k;
    for (const auto& h : kHigh)
      if (found < 0 && n == h.Name) found = h.Byte;
    if (found < 0) continue;
    // Example: for "&copy2" the name read is copy2, which no table has; copy is then found at
    // index 9 of kLatin1, giving 0xA9, and POS stops before the 2, which stays text.
    size_t end = start + len;
    bool semicolon = end < text.size() && text[end] == ';';
    out = found;
    pos = end + (semicolon ? 1 : 0);
    return true;
  }
  return false;
}

std::string DecodeEntities(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    THtmlChar c;
    // On failure DecodeEntity leaves i as it was, so the & is copied by the else branch and the
    // scan moves on one byte.
    if (text[i] == '&' && DecodeEntity(text, i, c)) {
      out += c <= 0xFF ? static_cast<char>(c) : '?';
    } else {
      out += text[i++];
    }
  }
  return out;
}

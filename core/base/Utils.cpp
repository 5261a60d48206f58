/*
 * String and path helpers that reproduce the class library's behaviour on byte strings. StrToInt
 * and StrToIntDef share one parser, ParseInt, and differ only in what happens when it fails.
 */
#include "core/base/Utils.h"

#include <cstdint>

#include "core/base/CodePage.h"
#include "core/base/Exception.h"

namespace {
// Index just past the last "\" or ":", or 0. Paths are UTF-8, where those bytes are
// never part of another character.
size_t PathSplit(std::string_view path) {
  size_t p = path.find_last_of("\\:");
  // "C:\dir\a.txt" splits at 7, so the path part is "C:\dir\" and the name is "a.txt"; "C:a"
  // splits at 2.
  return p == std::string_view::npos ? 0 : p + 1;
}
}  // namespace

std::string ExtractFilePath(std::string_view path) {
  return std::string(path.substr(0, PathSplit(path)));
}

std::string ExtractFileName(std::string_view path) {
  return std::string(path.substr(PathSplit(path)));
}

std::string IncludeTrailingDelimiter(std::string_view s) {
  std::string r = Trim(s);
  if (r.empty()) return r;
  if (r.back() != '\\' && r.back() != '/') r += '\\';
  return r;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
  return suffix.size() <= s.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool EndsWithAny(std::string_view s, const std::vector<std::string>& suffixes) {
  if (suffixes.empty()) return true;
  for (const auto& x : suffixes)
    if (EndsWith(s, x)) return true;
  return false;
}

std::string PadLeft(std::string_view s, int w, char f) {
  std::string r;
  // PadLeft("7", 3, '0') fills two '0's and gives "007"; a zero or negative width adds nothing.
  if (w > 0 && s.size() < static_cast<size_t>(w)) r.assign(static_cast<size_t>(w) - s.size(), f);
  r += s;
  return r;
}

std::string RemoveLineBreaks(std::string_view s) {
  // CR LF pairs are replaced first so that each pair becomes one blank rather than two.
  std::string r = StringReplaceAll(s, "\r\n", " ");
  for (auto& c : r)
    if (c == '\r' || c == '\n') c = ' ';
  return r;
}

std::string TrimLeft(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
  size_t e = s.size();
  while (e > 0 && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(0, e));
}

std::string Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

std::string StringReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
  // An empty from would match at every position without moving forward, so the text is returned
  // unchanged.
  if (from.empty()) return std::string(s);
  std::string r;
  size_t pos = 0;
  for (;;) {
    size_t hit = s.find(from, pos);
    if (hit == std::string_view::npos) break;
    r.append(s, pos, hit - pos);
    r += to;
    // Searching resumes after the replaced match, so matches never overlap and text inserted from
    // to is never searched again: "aaa" with "aa" replaced by "b" gives "ba".
    pos = hit + from.size();
  }
  r.append(s, pos);
  return r;
}

namespace {
bool ParseInt(std::string_view s, int& out) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;  // leading blanks are accepted, as Val does
  bool neg = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Nothing left after the sign and prefix, as in "", "-" or "$", is not a number.
  if (i >= s.size()) return false;
  uint64_t v = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    int d = c >= '0' && c <= '9'                 ? c - '0'
            : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
            : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
    if (d < 0) return false;
    v = v * base + d;
    // Checking inside the loop keeps v from overflowing on long digit strings. 0x80000000 is let
    // through for decimal so that "-2147483648" parses; the next test rejects it without a sign.
    if (v > (base == 16 ? 0xFFFFFFFFull : 0x80000000ull)) return false;
  }
  if (base == 10 && !neg && v > 0x7FFFFFFFull) return false;
  // Hexadecimal texts wrap into the 32-bit range as the class library's do.
  int64_t sv =
      base == 16 ? static_cast<int32_t>(static_cast<uint32_t>(v)) : static_cast<int64_t>(v);
  // "$FFFFFFFF" gives -1 and "-$FFFFFFFF" gives 1.
  out = static_cast<int>(neg ? -sv : sv);
  return true;
}
}  // namespace

int StrToInt(std::string_view s) {
  int v;
  if (!ParseInt(s, v)) throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
  return v;
}

int StrToIntDef(std::string_view s, int def) {
  int v;
  return ParseInt(s, v) ? v : def;
}

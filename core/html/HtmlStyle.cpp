/*
 * Turns HTML tags, their align and style attributes and inline CSS into a TStyle: character format
 * in half-points, alignment, indent and the pre flag. Fonts and colours are not stored directly
 * but registered with the TRtfWriter through FontIndex and ColorIndex, each passed the outer
 * format's value. ApplyTagFormat handles what a tag name means and ApplyCommon the attributes any
 * tag may carry, handing style to ApplyStyle. Each changes only the fields it touches, leaving the
 * rest of S as passed in.
 */
#include "core/html/HtmlStyle.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/base/CodePage.h"

namespace {

const char kMonoFace[] = "Courier New";

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Whitespace is removed and case folded before matching, so " Navy " works. After the named
// colours, a leading # is optional; three hex digits are doubled (f0a becomes ff00aa), and
// anything but three or six hex digits, an empty value included, fails and leaves rgb untouched.
bool ParseColor(std::string_view v, unsigned& rgb) {
  std::string s = AsciiLowerCase(v);
  s.erase(std::remove_if(s.begin(), s.end(),
                         [](char c) { return IsHtmlSpace(static_cast<unsigned char>(c)); }),
          s.end());
  struct TNamed {
    const char* Name;
    unsigned Rgb;
  };
  static const TNamed kNamed[] = {{"black", 0x000000}, {"white", 0xFFFFFF},   {"red", 0xFF0000},
                                  {"lime", 0x00FF00},  {"blue", 0x0000FF},    {"yellow", 0xFFFF00},
                                  {"aqua", 0x00FFFF},  {"fuchsia", 0xFF00FF}, {"maroon", 0x800000},
                                  {"green", 0x008000}, {"navy", 0x000080},    {"olive", 0x808000},
                                  {"teal", 0x008080},  {"purple", 0x800080},  {"gray", 0x808080},
                                  {"grey", 0x808080},  {"silver", 0xC0C0C0},  {"orange", 0xFFA500}};
  for (const auto& n : kNamed)
    if (s == n.Name) return rgb = n.Rgb, true;
  if (!s.empty() && s[0] == '#') s.erase(0, 1);
  if (!std::all_of(s.begin(), s.end(),
                   [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
    return false;
  if (s.size() == 3) s = {s[0], s[0], s[1], s[1], s[2], s[2]};
  if (s.size() != 6) return false;
  rgb = static_cast<unsigned>(std::strtoul(s.c_str(), nullptr, 16));
  return true;
}

// Size of a CSS length in half-points ("11px", "9pt"); 0 when not one of those.
int ParseFontSize(std::string_view v) {
  std::string s = AsciiLowerCase(v);
  char* end = nullptr;
  double n = std::strtod(s.c_str(), &end);
  // !(n > 0) also rejects NaN, and sizes above 1000 are refused. Example: 11px gives 11 * 1.5 +
  // 0.5 = 17 half-points and 9pt gives 18; blanks before the unit are allowed, and the result is
  // never below 2.
  if (end == s.c_str() || !(n > 0) || n > 1000) return 0;
  std::string unit(end);
  unit.erase(std::remove(unit.begin(), unit.end(), ' '), unit.end());
  if (unit == "px") return std::max(2, static_cast<int>(n * 1.5 + 0.5));
  if (unit == "pt") return std::max(2, static_cast<int>(n * 2 + 0.5));
  return 0;
}

// Matches by prefix, so "centered" counts as center; a value beginning with none of the words
// leaves Align as it was.
void ApplyAlign(const std::string& v, TStyle& s) {
  static const std::pair<std::string_view, TParaAlign> kAligns[] = {
      {"center", TParaAlign::Center},
      {"middle", TParaAlign::Center},
      {"right", TParaAlign::Right},
      {"justify", TParaAlign::Justify},
      {"left", TParaAlign::Left}};
  for (const auto& [word, align] : kAligns)
    if (v.rfind(word, 0) == 0) s.Align = align;
}

// The formatting tags that need no table: each sets one thing of what it holds.
using TEffect = void (*)(TStyle&);
constexpr TEffect kBold = [](TStyle& s) { s.Fmt.Bold = true; };
constexpr TEffect kItalic = [](TStyle& s) { s.Fmt.Italic = true; };
constexpr TEffect kUnderline = [](TStyle& s) { s.Fmt.Underline = true; };
constexpr TEffect kStrike = [](TStyle& s) { s.Fmt.Strike = true; };
// Indent is added to, not set, so each nested blockquote or dd goes in another 720.
constexpr TEffect kIndent = [](TStyle& s) { s.Indent += 720; };
template <int HalfPoints>
void Heading(TStyle& s) {
  s.Fmt.HalfPoints = HalfPoints;
  s.Fmt.Bold = true;
}

struct TTagEffect {
  std::string_view Name;
  TEffect Apply;
};
// Looked up by exact tag name. big and small scale the current size by 6/5 and 5/6 within 2..3276,
// so 24 half-points become 28 or 20.
const TTagEffect kTagEffects[] = {
    {"b", kBold},
    {"strong", kBold},
    {"i", kItalic},
    {"em", kItalic},
    {"cite", kItalic},
    {"var", kItalic},
    {"dfn", kItalic},
    {"address", kItalic},
    {"u", kUnderline},
    {"ins", kUnderline},
    {"s", kStrike},
    {"strike", kStrike},
    {"del", kStrike},
    {"sub", [](TStyle& s) { s.Fmt.Script = -1; }},
    {"sup", [](TStyle& s) { s.Fmt.Script = 1; }},
    {"big", [](TStyle& s) { s.Fmt.HalfPoints = std::min(3276, s.Fmt.HalfPoints * 6 / 5); }},
    {"small", [](TStyle& s) { s.Fmt.HalfPoints = std::max(2, s.Fmt.HalfPoints * 5 / 6); }},
    {"center", [](TStyle& s) { s.Align = TParaAlign::Center; }},
    {"blockquote", kIndent},
    {"dd", kIndent},
    {"h1", Heading<48>},
    {"h2", Heading<36>},
    {"h3", Heading<28>},
    {"h4", Heading<24>},
    {"h5", Heading<20>},
    {"h6", Heading<15>},
};

// "font": a face, a size 1..7 (or relative to 3 with a sign), a colour.
void ApplyFontTag(const THtmlTag& tag, TStyle& s, TRtfWriter& out, const TCharFormat& outer) {
  // Example: size="+2" gives 2 + 3 = 5 and picks 36; "-1" gives 2 and 20; "0" or "-9" clamps to 1
  // and 15, "9" to 7 and 72. A value atoi reads as 0 without a leading 0 or sign, such as "big",
  // is ignored.
  static const int kSizes[7] = {15, 20, 24, 27, 36, 48, 72};  // half-points
  if (const std::string* face = tag.Attr("face")) s.Fmt.Font = out.FontIndex(*face, outer.Font);
  if (const std::string* size = tag.Attr("size"); size && !size->empty()) {
    const std::string& v = *size;
    bool sign = v[0] == '+' || v[0] == '-';
    long long num = std::atoi(v.c_str()) + (sign ? 3LL : 0LL);  // "+2147483647" may not overflow
    if (num != 0 || v[0] == '0' || sign) s.Fmt.HalfPoints = kSizes[std::clamp(num, 1LL, 7LL) - 1];
  }
  unsigned rgb;
  if (const std::string* color = tag.Attr("color"); color && ParseColor(*color, rgb))
    s.Fmt.Color = out.ColorIndex(rgb, outer.Color);
}

}  // namespace

void ApplyTagFormat(const THtmlTag& tag, TStyle& s, TRtfWriter& out, const TCharFormat& outer) {
  const std::string& n = tag.Name;
  // These tags switch to the fixed face, and only pre also sets Pre. Any other name is looked up
  // in kTagEffects and its first match applied; an unknown tag changes nothing.
  if (n == "code" || n == "tt" || n == "kbd" || n == "samp" || n == "pre") {
    s.Fmt.Font = out.FontIndex(kMonoFace, outer.Font);
    if (n == "pre") s.Pre = true;
  } else if (n == "font") {
    ApplyFontTag(tag, s, out, outer);
  } else {
    for (const auto& e : kTagEffects)
      if (e.Name == n) return e.Apply(s);
  }
}

void ApplyCommon(const THtmlTag& tag, TStyle& s, TRtfWriter& out, const TCharFormat& outer) {
  // align is lowercased here before ApplyAlign's prefix match, and the style attribute of body is
  // skipped.
  if (const std::string* align = tag.Attr("align")) ApplyAlign(AsciiLowerCase(*align), s);
  if (const std::string* css = tag.Attr("style"); css && tag.Name != "body")
    ApplyStyle(*css, s, out, outer);
}

void ApplyStyle(std::string_view css, TStyle& s, TRtfWriter& out, const TCharFormat& outer) {
  size_t i = 0;
  // Declarations run in order, so a later one overrides an earlier: "color:red;color:blue" ends
  // blue. Text without a colon is skipped.
  while (i < css.size()) {
    size_t semi = css.find(';', i);
    if (semi == std::string_view::npos) semi = css.size();
    std::string_view decl = css.substr(i, semi - i);
    i = semi + 1;
    size_t colon = decl.find(':');
    if (colon == std::string_view::npos) continue;
    std::string prop = AsciiLowerCase(decl.substr(0, colon));
    prop.erase(std::remove_if(prop.begin(), prop.end(),
                              [](char c) { return IsHtmlSpace(static_cast<unsigned char>(c)); }),
               prop.end());
    std::string_view value = decl.substr(colon + 1);
    while (!value.empty() && IsHtmlSpace(static_cast<unsigned char>(value.front())))
      value.remove_prefix(1);
    std::string v = AsciiLowerCase(value);
    unsigned rgb;
    if (prop == "font-size") {
      if (int hp = ParseFontSize(v)) s.Fmt.HalfPoints = hp;
    } else if (prop == "font-family") {
      // The family is passed with its original case rather than the lowercased copy, trailing
      // blanks included.
      s.Fmt.Font = out.FontIndex(value, outer.Font);
    } else if (prop == "color") {
      if (ParseColor(value, rgb)) s.Fmt.Color = out.ColorIndex(rgb, outer.Color);
    } else if (prop == "font-weight") {
      // Sets Bold both ways: bold or a weight of 600 or more turns it on, anything else, such as
      // normal or 400, turns it off, replacing what S held.
      s.Fmt.Bold = Contains(v, "bold") || std::atoi(v.c_str()) >= 600;
    } else if (prop == "font-style") {
      s.Fmt.Italic = Contains(v, "italic") || Contains(v, "oblique");
    } else if (prop == "text-decoration") {
      if (Contains(v, "underline")) s.Fmt.Underline = true;
      if (Contains(v, "line-through")) s.Fmt.Strike = true;
      // none is checked last, so it clears both flags even when written together with underline.
      if (Contains(v, "none")) s.Fmt.Underline = s.Fmt.Strike = false;
    } else if (prop == "text-align") {
      ApplyAlign(v, s);
    }
  }
}

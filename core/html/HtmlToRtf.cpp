#include "core/html/HtmlToRtf.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "core/base/CodePage.h"
#include "core/html/Entities.h"
#include "core/html/SafeAddress.h"

namespace {

// Deeper nesting is ignored, so a run of open tags cannot make closing quadratic.
constexpr size_t kMaxDepth = 256;
constexpr size_t kMaxFonts = 32;
constexpr size_t kMaxColors = 64;
const char kMonoFace[] = "Courier New";

enum class TAlign : char { Left = 'l', Center = 'c', Right = 'r', Justify = 'j' };

struct TFormat {
  bool Bold = false, Italic = false, Underline = false, Strike = false;
  int Script = 0;  // -1 sub, 1 super
  int Font = 0, HalfPoints = 24, Color = 0;  // Color: colour table index, 0 = automatic
  bool operator==(const TFormat&) const = default;
};

struct TState {
  TFormat Fmt;
  TAlign Align = TAlign::Left;
  int Indent = 0;     // twips
  int ListLevel = 0;  // innermost list, 1-based
  bool Ordered = false;
  bool Pre = false;
  int Link = -1;      // index into the links
};

struct TElement {
  std::string Name;
  TState State;  // what holds inside the element
};

struct TTag {
  std::string Name;  // lower case
  bool Close = false;
  std::vector<std::pair<std::string, std::string>> Attrs;  // names lower case, values decoded
  const std::string* Attr(std::string_view name) const {
    for (const auto& a : Attrs)
      if (a.first == name) return &a.second;
    return nullptr;
  }
};

bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool OneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsVoid(std::string_view n) {
  return OneOf(n, {"br", "img", "hr", "meta", "link", "input", "wbr", "base", "area", "col",
                   "param", "embed", "source", "basefont", "frame", "keygen", "track"});
}

// Trims, takes the first family of a list, drops what RTF or the font table cannot hold.
std::string CleanFace(std::string_view face) {
  size_t comma = face.find(',');
  if (comma != std::string_view::npos) face = face.substr(0, comma);
  std::string out;
  for (char ch : face) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c >= 0x7F || ch == '\\' || ch == '{' || ch == '}' || ch == ';' || ch == '"' ||
        ch == '\'')
      continue;
    if (out.size() < 31) out += ch;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  size_t first = out.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : out.substr(first);
}

bool ParseColor(std::string_view v, unsigned& rgb) {
  std::string s = AsciiLowerCase(v);
  s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return IsSpace(static_cast<unsigned char>(c)); }), s.end());
  struct TNamed { const char* Name; unsigned Rgb; };
  static const TNamed kNamed[] = {
      {"black", 0x000000}, {"white", 0xFFFFFF}, {"red", 0xFF0000}, {"lime", 0x00FF00},
      {"blue", 0x0000FF}, {"yellow", 0xFFFF00}, {"aqua", 0x00FFFF}, {"fuchsia", 0xFF00FF},
      {"maroon", 0x800000}, {"green", 0x008000}, {"navy", 0x000080}, {"olive", 0x808000},
      {"teal", 0x008080}, {"purple", 0x800080}, {"gray", 0x808080}, {"grey", 0x808080},
      {"silver", 0xC0C0C0}, {"orange", 0xFFA500}};
  for (const auto& n : kNamed)
    if (s == n.Name) return rgb = n.Rgb, true;
  if (!s.empty() && s[0] == '#') s.erase(0, 1);
  if (!std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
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
  if (end == s.c_str() || !(n > 0) || n > 1000) return 0;
  std::string unit(end);
  unit.erase(std::remove(unit.begin(), unit.end(), ' '), unit.end());
  if (unit == "px") return std::max(2, static_cast<int>(n * 1.5 + 0.5));
  if (unit == "pt") return std::max(2, static_cast<int>(n * 2 + 0.5));
  return 0;
}

// The font sizes 1..7 of the "font" tag, in half-points.
int FontTagSize(int n) {
  static const int kSizes[7] = {15, 20, 24, 27, 36, 48, 72};
  return kSizes[std::clamp(n, 1, 7) - 1];
}

class TConverter {
public:
  explicit TConverter(const THtmlDefaults& d) {
    fonts_.push_back(CleanFace(d.Face).empty() ? "Times New Roman" : CleanFace(d.Face));
    TElement root;
    root.State.Fmt.HalfPoints = std::clamp(d.HalfPoints, 2, 3276);
    stack_.push_back(root);
    emitted_.HalfPoints = 24;
  }

  TRichText Run(std::string_view html) {
    html_ = html;
    while (pos_ < html_.size()) {
      unsigned char c = static_cast<unsigned char>(html_[pos_]);
      if (c == '<' && StartsMarkup()) {
        Markup();
      } else if (c == '&') {
        THtmlChar ch;
        if (DecodeEntity(html_, pos_, ch)) Char(ch);
        else Char('&'), ++pos_;
      } else {
        Text(c);
        ++pos_;
      }
    }
    return Finish();
  }

private:
  const TState& Cur() const { return stack_.back().State; }

  bool StartsMarkup() const {
    if (pos_ + 1 >= html_.size()) return false;
    unsigned char n = static_cast<unsigned char>(html_[pos_ + 1]);
    return std::isalpha(n) || n == '/' || n == '!' || n == '?';
  }

  void Markup() {
    std::string_view rest = html_.substr(pos_);
    if (rest.substr(0, 4) == "<!--") {
      size_t end = html_.find("-->", pos_ + 4);
      pos_ = end == std::string_view::npos ? html_.size() : end + 3;
      return;
    }
    if (rest[1] == '!' || rest[1] == '?') {  // declarations and processing instructions
      size_t end = html_.find('>', pos_);
      pos_ = end == std::string_view::npos ? html_.size() : end + 1;
      return;
    }
    TTag tag;
    if (!ParseTag(tag)) {
      pos_ = html_.size();  // a tag left open at the end shows nothing
      return;
    }
    if (tag.Name.empty()) return;  // "</>" and the like
    if (!tag.Close && OneOf(tag.Name, {"script", "style", "title"})) {
      SkipRawText(tag.Name);
      return;
    }
    if (tag.Close) CloseTag(tag.Name);
    else OpenTag(tag);
  }

  // Reads "<name attrs>" or "</name ...>" at pos_; false when the text ends inside it.
  bool ParseTag(TTag& tag) {
    size_t i = pos_ + 1;
    if (html_[i] == '/') tag.Close = true, ++i;
    while (i < html_.size() && (std::isalnum(static_cast<unsigned char>(html_[i])) || html_[i] == ':' || html_[i] == '-')) {
      if (tag.Name.size() < 32) tag.Name += static_cast<char>(std::tolower(static_cast<unsigned char>(html_[i])));
      ++i;
    }
    for (;;) {
      while (i < html_.size() && (IsSpace(static_cast<unsigned char>(html_[i])) || html_[i] == '/')) ++i;
      if (i >= html_.size()) return false;
      if (html_[i] == '>') {
        pos_ = i + 1;
        return true;
      }
      size_t nameStart = i;
      while (i < html_.size() && !IsSpace(static_cast<unsigned char>(html_[i])) && html_[i] != '=' &&
             html_[i] != '>' && (html_[i] != '/' || i == nameStart))
        ++i;
      std::string name = AsciiLowerCase(html_.substr(nameStart, i - nameStart));
      while (i < html_.size() && IsSpace(static_cast<unsigned char>(html_[i]))) ++i;
      std::string value;
      if (i < html_.size() && html_[i] == '=') {
        ++i;
        while (i < html_.size() && IsSpace(static_cast<unsigned char>(html_[i]))) ++i;
        if (i >= html_.size()) return false;
        size_t valueStart = i;
        if (html_[i] == '"' || html_[i] == '\'') {
          char q = html_[i];
          size_t end = html_.find(q, i + 1);
          if (end == std::string_view::npos) return false;
          value = DecodeEntities(html_.substr(i + 1, end - i - 1));
          i = end + 1;
        } else {
          while (i < html_.size() && !IsSpace(static_cast<unsigned char>(html_[i])) && html_[i] != '>') ++i;
          value = DecodeEntities(html_.substr(valueStart, i - valueStart));
        }
      }
      if (!tag.Close && tag.Attrs.size() < 32) tag.Attrs.emplace_back(std::move(name), std::move(value));
    }
  }

  void SkipRawText(const std::string& name) {
    std::string closing = "</" + name;
    size_t i = pos_;
    for (;;) {
      i = html_.find("</", i);
      if (i == std::string_view::npos) {
        pos_ = html_.size();
        return;
      }
      if (AsciiCompareText(html_.substr(i, closing.size()), closing) == 0) break;
      i += 2;
    }
    size_t end = html_.find('>', i);
    pos_ = end == std::string_view::npos ? html_.size() : end + 1;
  }

  void Block(int breaks) {
    if (anyText_) pendingBlock_ = std::max(pendingBlock_, breaks);
  }

  void Push(const std::string& name, const TState& state) {
    if (stack_.size() >= kMaxDepth) return;
    stack_.push_back({name, state});
  }

  // Pops the innermost open NAME and everything opened inside it.
  bool PopTo(std::string_view name, size_t floor = 1) {
    for (size_t i = stack_.size(); i-- > floor;) {
      if (stack_[i].Name == name) {
        stack_.resize(i);
        return true;
      }
    }
    return false;
  }

  // Where the innermost list starts, so an "li" or "p" closes only up to it.
  size_t ListFloor() const {
    for (size_t i = stack_.size(); i-- > 1;)
      if (stack_[i].Name == "ul" || stack_[i].Name == "ol") return i + 1;
    return 1;
  }

  void ApplyStyle(std::string_view style, TState& s) {
    size_t i = 0;
    while (i < style.size()) {
      size_t semi = style.find(';', i);
      if (semi == std::string_view::npos) semi = style.size();
      std::string_view decl = style.substr(i, semi - i);
      i = semi + 1;
      size_t colon = decl.find(':');
      if (colon == std::string_view::npos) continue;
      std::string prop = AsciiLowerCase(decl.substr(0, colon));
      prop.erase(std::remove_if(prop.begin(), prop.end(), [](char c) { return IsSpace(static_cast<unsigned char>(c)); }), prop.end());
      std::string_view value = decl.substr(colon + 1);
      while (!value.empty() && IsSpace(static_cast<unsigned char>(value.front()))) value.remove_prefix(1);
      std::string v = AsciiLowerCase(value);
      unsigned rgb;
      if (prop == "font-size") {
        if (int hp = ParseFontSize(v)) s.Fmt.HalfPoints = hp;
      } else if (prop == "font-family") {
        s.Fmt.Font = FontIndex(std::string(value));
      } else if (prop == "color") {
        if (ParseColor(value, rgb)) s.Fmt.Color = ColorIndex(rgb);
      } else if (prop == "font-weight") {
        s.Fmt.Bold = v.find("bold") != std::string::npos || std::atoi(v.c_str()) >= 600;
      } else if (prop == "font-style") {
        s.Fmt.Italic = v.find("italic") != std::string::npos || v.find("oblique") != std::string::npos;
      } else if (prop == "text-decoration") {
        if (v.find("underline") != std::string::npos) s.Fmt.Underline = true;
        if (v.find("line-through") != std::string::npos) s.Fmt.Strike = true;
        if (v.find("none") != std::string::npos) s.Fmt.Underline = s.Fmt.Strike = false;
      } else if (prop == "text-align") {
        ApplyAlign(v, s);
      }
    }
  }

  static void ApplyAlign(const std::string& v, TState& s) {
    if (v.rfind("center", 0) == 0 || v.rfind("middle", 0) == 0) s.Align = TAlign::Center;
    else if (v.rfind("right", 0) == 0) s.Align = TAlign::Right;
    else if (v.rfind("justify", 0) == 0) s.Align = TAlign::Justify;
    else if (v.rfind("left", 0) == 0) s.Align = TAlign::Left;
  }

  int FontIndex(const std::string& face) {
    std::string f = CleanFace(face);
    if (f.empty()) return Cur().Fmt.Font;
    for (size_t i = 0; i < fonts_.size(); ++i)
      if (AsciiCompareText(fonts_[i], f) == 0) return static_cast<int>(i);
    if (fonts_.size() >= kMaxFonts) return Cur().Fmt.Font;
    fonts_.push_back(f);
    return static_cast<int>(fonts_.size()) - 1;
  }

  int ColorIndex(unsigned rgb) {
    for (size_t i = 0; i < colors_.size(); ++i)
      if (colors_[i] == rgb) return static_cast<int>(i) + 1;
    if (colors_.size() >= kMaxColors) return Cur().Fmt.Color;
    colors_.push_back(rgb);
    return static_cast<int>(colors_.size());
  }

  void OpenTag(const TTag& tag) {
    const std::string& n = tag.Name;
    if (n == "body" || n == "html" || n == "head") {
      // The page's own body sets the base formatting; later ones are ignored as browsers do.
      if (n == "body" && !sawBody_) {
        sawBody_ = true;
        if (const std::string* st = tag.Attr("style")) ApplyStyle(*st, stack_[0].State);
        ApplyCommon(tag, stack_[0].State);
      }
      return;
    }
    if (n == "br") {
      pendingBr_ += 1;
      return;
    }
    if (n == "hr") {
      Block(1);
      return;
    }
    if (n == "img") {
      if (const std::string* alt = tag.Attr("alt"))
        for (unsigned char c : *alt) Text(c);
      return;
    }
    if (n == "td" || n == "th") {
      if (cellsInRow_++ > 0) Char('\t');
      return;
    }
    if (n == "tr") {
      cellsInRow_ = 0;
      Block(1);
      return;
    }
    if (IsVoid(n)) return;

    bool blockP = OneOf(n, {"p", "h1", "h2", "h3", "h4", "h5", "h6", "pre", "blockquote", "ul", "ol", "dl", "table"});
    bool blockL = OneOf(n, {"div", "li", "center", "dt", "dd", "address", "form", "fieldset"});
    if (OneOf(n, {"p", "li", "dt", "dd"}) || blockP) {
      // An open paragraph or list item ends where the next block begins.
      if (stack_.back().Name == "p") stack_.pop_back();
      if (n == "li" || n == "dt" || n == "dd") PopTo(n, ListFloor());
    }
    if (blockP) Block(2);
    if (blockL) Block(1);

    TState s = Cur();
    if (n == "b" || n == "strong") s.Fmt.Bold = true;
    else if (n == "i" || n == "em" || n == "cite" || n == "var" || n == "dfn" || n == "address") s.Fmt.Italic = true;
    else if (n == "u" || n == "ins") s.Fmt.Underline = true;
    else if (n == "s" || n == "strike" || n == "del") s.Fmt.Strike = true;
    else if (n == "sub") s.Fmt.Script = -1;
    else if (n == "sup") s.Fmt.Script = 1;
    else if (n == "big") s.Fmt.HalfPoints = std::min(3276, s.Fmt.HalfPoints * 6 / 5);
    else if (n == "small") s.Fmt.HalfPoints = std::max(2, s.Fmt.HalfPoints * 5 / 6);
    else if (n == "code" || n == "tt" || n == "kbd" || n == "samp") s.Fmt.Font = FontIndex(kMonoFace);
    else if (n == "pre") s.Fmt.Font = FontIndex(kMonoFace), s.Pre = true;
    else if (n == "center") s.Align = TAlign::Center;
    else if (n == "blockquote" || n == "dd") s.Indent += 720;
    else if (n == "ul" || n == "ol") {
      s.ListLevel += 1;
      s.Ordered = n == "ol";
      s.Indent += 360;
      if (counters_.size() < static_cast<size_t>(s.ListLevel)) counters_.resize(static_cast<size_t>(s.ListLevel));
      counters_[static_cast<size_t>(s.ListLevel) - 1] = 0;
    } else if (n.size() == 2 && n[0] == 'h' && n[1] >= '1' && n[1] <= '6') {
      static const int kHeading[6] = {48, 36, 28, 24, 20, 15};
      s.Fmt.HalfPoints = kHeading[n[1] - '1'];
      s.Fmt.Bold = true;
    } else if (n == "font") {
      if (const std::string* face = tag.Attr("face")) s.Fmt.Font = FontIndex(*face);
      if (const std::string* size = tag.Attr("size")) {
        std::string v = *size;
        int num = std::atoi(v.c_str());
        if (!v.empty() && (v[0] == '+' || v[0] == '-')) num += 3;
        if (!v.empty() && (num != 0 || v[0] == '0' || v[0] == '-' || v[0] == '+')) s.Fmt.HalfPoints = FontTagSize(num);
      }
      unsigned rgb;
      if (const std::string* color = tag.Attr("color"); color && ParseColor(*color, rgb)) s.Fmt.Color = ColorIndex(rgb);
    } else if (n == "a") {
      if (Cur().Link >= 0) PopTo("a");
      s = Cur();
      s.Link = -1;
      const std::string* href = tag.Attr("href");
      if (href) {
        std::string address = *href;
        while (!address.empty() && IsSpace(static_cast<unsigned char>(address.back()))) address.pop_back();
        size_t first = 0;
        while (first < address.size() && IsSpace(static_cast<unsigned char>(address[first]))) ++first;
        address.erase(0, first);
        if (IsWebOrMailAddress(address)) {
          links_.push_back({-1, -1, address});
          s.Link = static_cast<int>(links_.size()) - 1;
          s.Fmt.Underline = true;
          s.Fmt.Color = ColorIndex(0x0000FF);
        }
      }
    }
    ApplyCommon(tag, s);
    if (n == "li") {
      Push(n, s);
      Bullet();
      return;
    }
    Push(n, s);
  }

  void ApplyCommon(const TTag& tag, TState& s) {
    if (const std::string* align = tag.Attr("align")) ApplyAlign(AsciiLowerCase(*align), s);
    if (const std::string* style = tag.Attr("style"); style && tag.Name != "body") ApplyStyle(*style, s);
  }

  void Bullet() {
    const TState& s = Cur();
    pendingBlock_ = std::max(pendingBlock_, anyText_ ? 1 : 0);
    std::string mark;
    if (s.ListLevel > 0 && s.Ordered) {
      mark = std::to_string(++counters_[static_cast<size_t>(s.ListLevel) - 1]) + ". ";
    } else {
      mark = "\x95 ";
    }
    TFormat saved = stack_.back().State.Fmt;
    int link = stack_.back().State.Link;
    stack_.back().State.Link = -1;
    for (unsigned char c : mark) Char(c == ' ' ? 0xA0 : c);
    stack_.back().State.Fmt = saved;
    stack_.back().State.Link = link;
  }

  void CloseTag(const std::string& n) {
    if (n == "br") {  // browsers read "</br>" as a break
      pendingBr_ += 1;
      return;
    }
    if (OneOf(n, {"body", "html", "head"})) return;
    bool blockP = OneOf(n, {"p", "h1", "h2", "h3", "h4", "h5", "h6", "pre", "blockquote", "ul", "ol", "dl", "table"});
    bool blockL = OneOf(n, {"div", "li", "center", "dt", "dd", "address", "form", "fieldset", "tr"});
    if (n == "li" || n == "dt" || n == "dd") PopTo(n, ListFloor());
    else PopTo(n);
    if (blockP) Block(2);
    if (blockL) Block(1);
  }

  // Whitespace of the source: collapsed outside "pre".
  void Text(unsigned char c) {
    if (Cur().Pre) {
      if (c == '\r' || c == '\n') {
        if (c == '\n' && lastPreCr_) {
          lastPreCr_ = false;
          return;
        }
        lastPreCr_ = c == '\r';
        pendingBr_ += 1;
        return;
      }
      lastPreCr_ = false;
      Char(c);
      return;
    }
    if (IsSpace(c)) {
      // The blank keeps the formatting where it stands, not that of the text after it:
      // the blank before a link is not underlined.
      if (lineHasText_ && !pendingSpace_) pendingSpace_ = true, spaceFmt_ = Cur().Fmt;
      return;
    }
    Char(c);
  }

  void Char(THtmlChar c) {
    if (c == 0 || (c < 0x20 && c != '\t') || c == 0x7F) return;
    int breaks = std::max(pendingBlock_, pendingBr_);
    if (breaks > 0) {
      for (int k = 0; k < breaks; ++k) {
        body_ += "\\par\n";
        text_ += "\r\n";
        ++count_;
      }
      paraStarted_ = false;
      lineHasText_ = false;
      pendingSpace_ = false;
    }
    pendingBlock_ = pendingBr_ = 0;
    const TState& s = Cur();
    if (!paraStarted_) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "\\pard\\li%d\\q%c", s.Indent, static_cast<char>(s.Align));
      body_ += buf;
      needDelimiter_ = true;
      paraStarted_ = true;
    }
    if (pendingSpace_) {
      pendingSpace_ = false;
      Put(' ', spaceFmt_, false);  // the blank before a link is not part of it
    }
    Put(c, Cur().Fmt, true);
    lineHasText_ = true;
    anyText_ = true;
  }

  // One character in the given formatting.
  void Put(THtmlChar c, const TFormat& fmt, bool linkable) {
    int link = linkable ? Cur().Link : -1;
    if (link >= 0) {
      TRichLink& l = links_[static_cast<size_t>(link)];
      if (l.Start < 0) l.Start = count_;
    }
    EmitFormat(fmt);
    if (c == '\t') {
      body_ += "\\tab";
      needDelimiter_ = true;
      text_ += '\t';
      ++count_;
    } else if (c <= 0xFF) {
      if (needDelimiter_) body_ += ' ', needDelimiter_ = false;
      unsigned char b = static_cast<unsigned char>(c);
      if (b == '\\' || b == '{' || b == '}') {
        body_ += '\\';
        body_ += static_cast<char>(b);
      } else if (b >= 0x80) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\'%02x", b);
        body_ += buf;
      } else {
        body_ += static_cast<char>(b);
      }
      text_ += static_cast<char>(b);
      ++count_;
    } else {
      auto unit = [&](unsigned u) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "\\u%d?", static_cast<int>(static_cast<short>(u)));
        body_ += buf;
        text_ += '?';
        ++count_;
      };
      unsigned cp = static_cast<unsigned>(c);
      if (cp >= 0x10000) {
        cp -= 0x10000;
        unit(0xD800 + (cp >> 10));
        unit(0xDC00 + (cp & 0x3FF));
      } else {
        unit(cp);
      }
      needDelimiter_ = false;
    }
    if (link >= 0) links_[static_cast<size_t>(link)].End = count_;
  }

  void EmitFormat(const TFormat& f) {
    if (f == emitted_) return;
    auto word = [&](const char* w) {
      body_ += w;
      needDelimiter_ = true;
    };
    auto number = [&](const char* w, int n) {
      body_ += w;
      body_ += std::to_string(n);
      needDelimiter_ = true;
    };
    if (f.Bold != emitted_.Bold) word(f.Bold ? "\\b" : "\\b0");
    if (f.Italic != emitted_.Italic) word(f.Italic ? "\\i" : "\\i0");
    if (f.Underline != emitted_.Underline) word(f.Underline ? "\\ul" : "\\ulnone");
    if (f.Strike != emitted_.Strike) word(f.Strike ? "\\strike" : "\\strike0");
    if (f.Script != emitted_.Script) word(f.Script > 0 ? "\\super" : f.Script < 0 ? "\\sub" : "\\nosupersub");
    if (f.Font != emitted_.Font) number("\\f", f.Font);
    if (f.HalfPoints != emitted_.HalfPoints) number("\\fs", f.HalfPoints);
    if (f.Color != emitted_.Color) number("\\cf", f.Color);
    emitted_ = f;
  }

  TRichText Finish() {
    TRichText r;
    r.Rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (size_t i = 0; i < fonts_.size(); ++i)
      r.Rtf += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 " + fonts_[i] + ";}";
    r.Rtf += "}{\\colortbl ;";
    for (unsigned rgb : colors_)
      r.Rtf += "\\red" + std::to_string(rgb >> 16) + "\\green" + std::to_string((rgb >> 8) & 0xFF) +
               "\\blue" + std::to_string(rgb & 0xFF) + ";";
    // Every default the text relies on, so nothing of the control's own (a bold system
    // font under Wine) shows through.
    r.Rtf += "}\n\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub ";
    r.Rtf += body_;
    r.Rtf += "}";
    r.Text = std::move(text_);
    for (auto& l : links_)
      if (l.Start >= 0) r.Links.push_back(std::move(l));
    return r;
  }

  std::string_view html_;
  size_t pos_ = 0;
  std::vector<TElement> stack_;
  std::vector<std::string> fonts_;
  std::vector<unsigned> colors_;
  std::vector<int> counters_;
  std::vector<TRichLink> links_;
  std::string body_, text_;
  TFormat emitted_;
  TFormat spaceFmt_;  // where the pending blank stood
  int count_ = 0;
  int pendingBlock_ = 0, pendingBr_ = 0, cellsInRow_ = 0;
  bool pendingSpace_ = false, lineHasText_ = false, anyText_ = false, paraStarted_ = false;
  bool needDelimiter_ = false, lastPreCr_ = false, sawBody_ = false;
};

}  // namespace

TRichText HtmlToRichText(std::string_view html, const THtmlDefaults& defaults) {
  return TConverter(defaults).Run(html);
}

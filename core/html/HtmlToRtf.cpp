#include "core/html/HtmlToRtf.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "core/html/HtmlStyle.h"
#include "core/html/HtmlTokenizer.h"
#include "core/html/RtfWriter.h"
#include "core/html/SafeAddress.h"
#include "core/html/StyleStack.h"
#include "core/html/TextFlow.h"

namespace {

bool OneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Blocks set off by an empty line.
bool IsParagraphBlock(std::string_view n) {
  return OneOf(
      n, {"p", "h1", "h2", "h3", "h4", "h5", "h6", "pre", "blockquote", "ul", "ol", "dl", "table"});
}

// Blocks that start a new line.
bool IsLineBlock(std::string_view n) {
  return OneOf(n, {"div", "li", "center", "dt", "dd", "address", "form", "fieldset"});
}

bool IsVoid(std::string_view n) {
  return OneOf(n, {"br", "img", "hr", "meta", "link", "input", "wbr", "base", "area", "col",
                   "param", "embed", "source", "basefont", "frame", "keygen", "track"});
}

TStyle RootStyle(const THtmlDefaults& d) {
  TStyle root;
  root.Fmt.HalfPoints = std::clamp(d.HalfPoints, 2, 3276);
  return root;
}

// Reads the tokens: tags open and close elements on the style stack, text goes through
// the flow, in the style of the innermost element, to the writer.
class TConverter {
public:
  explicit TConverter(const THtmlDefaults& d) : out_(d.Face), flow_(out_), stack_(RootStyle(d)) {}

  TRichText Run(std::string_view html) {
    THtmlTokenizer tokens(html);
    THtmlToken t;
    while (tokens.Next(t)) {
      switch (t.Kind) {
        case THtmlToken::TKind::Text:
          for (char c : t.Bytes) flow_.Text(static_cast<unsigned char>(c), stack_.Top());
          break;
        case THtmlToken::TKind::Char:
          flow_.Char(t.Ch, stack_.Top(), stack_.Top().Link);
          break;
        case THtmlToken::TKind::Tag:
          if (t.Tag.Close)
            CloseTag(t.Tag.Name);
          else
            OpenTag(t.Tag);
          break;
      }
    }
    return out_.Finish();
  }

private:
  void OpenTag(const THtmlTag& tag);
  bool OpenEmpty(const THtmlTag& tag);
  void OpenBody(const THtmlTag& tag);
  void OpenList(bool ordered, TStyle& s);
  void OpenLink(const THtmlTag& tag, TStyle& s);
  void Bullet();
  void CloseTag(const std::string& name);

  TRtfWriter out_;
  TTextFlow flow_;
  TStyleStack stack_;
  std::vector<int> counters_;  // items so far at each list level
  int cellsInRow_ = 0;
  bool sawBody_ = false;
};

void TConverter::OpenTag(const THtmlTag& tag) {
  if (OpenEmpty(tag)) return;
  const std::string& n = tag.Name;
  const bool paragraph = IsParagraphBlock(n);
  const bool item = n == "li" || n == "dt" || n == "dd";
  if (paragraph || item) {
    // An open paragraph or list item ends where the next block begins.
    if (stack_.TopName() == "p") stack_.Pop();
    if (item) stack_.PopTo(n, stack_.ListFloor());
  }
  if (paragraph) flow_.Block(2);
  if (IsLineBlock(n)) flow_.Block(1);
  TStyle s = stack_.Top();
  if (n == "ul" || n == "ol")
    OpenList(n == "ol", s);
  else if (n == "a")
    OpenLink(tag, s);
  else
    ApplyTagFormat(tag, s, out_, stack_.Top().Fmt);
  ApplyCommon(tag, s, out_, stack_.Top().Fmt);
  stack_.Push(n, s);
  if (n == "li") Bullet();
}

// The tags that hold nothing (and the page's own): true when TAG is one of them.
bool TConverter::OpenEmpty(const THtmlTag& tag) {
  const std::string& n = tag.Name;
  if (n == "body" || n == "html" || n == "head") {
    if (n == "body" && !sawBody_) OpenBody(tag);
  } else if (n == "br") {
    flow_.Break();
  } else if (n == "hr") {
    flow_.Block(1);
  } else if (n == "img") {
    if (const std::string* alt = tag.Attr("alt"))
      for (char c : *alt) flow_.Text(static_cast<unsigned char>(c), stack_.Top());
  } else if (n == "td" || n == "th") {
    if (cellsInRow_++ > 0) flow_.Char('\t', stack_.Top(), stack_.Top().Link);
  } else if (n == "tr") {
    cellsInRow_ = 0;
    flow_.Block(1);
  } else {
    return IsVoid(n);
  }
  return true;
}

// The page's own body sets the base formatting; later ones are ignored as browsers do.
void TConverter::OpenBody(const THtmlTag& tag) {
  sawBody_ = true;
  if (const std::string* css = tag.Attr("style"))
    ApplyStyle(*css, stack_.Root(), out_, stack_.Top().Fmt);
  ApplyCommon(tag, stack_.Root(), out_, stack_.Top().Fmt);
}

void TConverter::OpenList(bool ordered, TStyle& s) {
  s.ListLevel += 1;
  s.Ordered = ordered;
  s.Indent += 360;
  const size_t level = static_cast<size_t>(s.ListLevel);
  if (counters_.size() < level) counters_.resize(level);
  counters_[level - 1] = 0;
}

// A link only where the address is a web or mail one; a link inside a link ends the
// outer one, as browsers do.
void TConverter::OpenLink(const THtmlTag& tag, TStyle& s) {
  if (stack_.Top().Link >= 0) stack_.PopTo("a");
  s = stack_.Top();
  s.Link = -1;
  const std::string* href = tag.Attr("href");
  if (!href) return;
  std::string_view address = *href;
  while (!address.empty() && IsHtmlSpace(static_cast<unsigned char>(address.back())))
    address.remove_suffix(1);
  while (!address.empty() && IsHtmlSpace(static_cast<unsigned char>(address.front())))
    address.remove_prefix(1);
  if (!IsWebOrMailAddress(address)) return;
  s.Link = out_.AddLink(std::string(address));
  s.Fmt.Underline = true;
  s.Fmt.Color = out_.ColorIndex(0x0000FF, stack_.Top().Fmt.Color);
}

// A list item's mark on a new line: its number in an ordered list, else a bullet,
// joined to the text by a no-break space and never part of a link.
void TConverter::Bullet() {
  const TStyle& s = stack_.Top();
  flow_.Block(1);
  std::string mark = "\x95 ";
  if (s.ListLevel > 0 && s.Ordered)
    mark = std::to_string(++counters_[static_cast<size_t>(s.ListLevel) - 1]) + ". ";
  for (unsigned char c : mark) flow_.Char(c == ' ' ? 0xA0 : c, s, -1);
}

void TConverter::CloseTag(const std::string& n) {
  if (n == "br") {  // browsers read "</br>" as a break
    flow_.Break();
    return;
  }
  if (n == "body" || n == "html" || n == "head") return;
  if (n == "li" || n == "dt" || n == "dd")
    stack_.PopTo(n, stack_.ListFloor());
  else
    stack_.PopTo(n);
  if (IsParagraphBlock(n)) flow_.Block(2);
  if (IsLineBlock(n) || n == "tr") flow_.Block(1);
}

}  // namespace

TRichText HtmlToRichText(std::string_view html, const THtmlDefaults& defaults) {
  return TConverter(defaults).Run(html);
}

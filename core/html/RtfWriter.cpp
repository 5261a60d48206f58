/*
 * Builds three outputs in step, one character per Put: the RTF body, the plain text, and each
 * link's character range. count_ counts characters the way the control does: one per byte, tab,
 * paragraph mark or UTF-16 unit. Format writes only the control words whose property differs from
 * written_. needDelimiter_ records that a control word was written last, so the next literal byte
 * is preceded by the space that ends it. Finish then puts the font and colour tables that the
 * body's indices refer to ahead of the body.
 */
#include "core/html/RtfWriter.h"

#include <cstdio>

#include "core/base/CodePage.h"

namespace {

// Once a table reaches its cap, FontIndex or ColorIndex returns the caller's fallback instead of
// adding an entry.
constexpr size_t kMaxFonts = 32;
constexpr size_t kMaxColors = 64;

// Trims, takes the first family of a list, drops what RTF or the font table cannot hold.
std::string CleanFace(std::string_view face) {
  // Only the first family of a list is kept: "Arial, sans-serif" becomes "Arial".
  size_t comma = face.find(',');
  if (comma != std::string_view::npos) face = face.substr(0, comma);
  std::string out;
  for (char ch : face) {
    unsigned char c = static_cast<unsigned char>(ch);
    // Drops control and non-ASCII bytes, RTF's syntax characters, the ';' that ends a table entry,
    // and quotes.
    if (c < 0x20 || c >= 0x7F || ch == '\\' || ch == '{' || ch == '}' || ch == ';' || ch == '"' ||
        ch == '\'')
      continue;
    if (out.size() < 31) out += ch;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  // Trims leading spaces after the trailing ones are gone: "  Verdana " becomes "Verdana".
  size_t first = out.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : out.substr(first);
}

}  // namespace

TRtfWriter::TRtfWriter(std::string_view defaultFace) {
  std::string face = CleanFace(defaultFace);
  // Font 0 is the document default that Finish names in \deff0 and \f0.
  fonts_.push_back(face.empty() ? "Times New Roman" : face);
}

int TRtfWriter::FontIndex(std::string_view face, int fallback) {
  std::string f = CleanFace(face);
  // A face that cleans down to nothing leaves the table unchanged.
  if (f.empty()) return fallback;
  for (size_t i = 0; i < fonts_.size(); ++i)
    if (AsciiCompareText(fonts_[i], f) == 0) return static_cast<int>(i);
  if (fonts_.size() >= kMaxFonts) return fallback;
  fonts_.push_back(f);
  return static_cast<int>(fonts_.size()) - 1;
}

int TRtfWriter::ColorIndex(unsigned rgb, int fallback) {
  for (size_t i = 0; i < colors_.size(); ++i)
    if (colors_[i] == rgb) return static_cast<int>(i) + 1;
  if (colors_.size() >= kMaxColors) return fallback;
  colors_.push_back(rgb);
  return static_cast<int>(colors_.size());
}

int TRtfWriter::AddLink(std::string address) {
  // Start and End stay -1 until a character is put with the link, and Finish drops links that
  // never got one.
  links_.push_back({-1, -1, std::move(address)});
  return static_cast<int>(links_.size()) - 1;
}

void TRtfWriter::Paragraph(int indent, TParaAlign align) {
  char buf[64];
  // The enum's character is the RTF letter, so Center writes \qc; the delimiter flag keeps \qc
  // from merging with a following letter.
  std::snprintf(buf, sizeof buf, "\\pard\\li%d\\q%c", indent, static_cast<char>(align));
  body_ += buf;
  needDelimiter_ = true;
}

void TRtfWriter::Par() {
  body_ += "\\par\n";
  text_ += "\r\n";
  // The control counts the paragraph mark as one character even though the text gains two bytes
  // (CR LF).
  ++count_;
}

void TRtfWriter::Put(THtmlChar c, const TCharFormat& fmt, int link) {
  if (link >= 0) {
    TRichLink& l = links_[static_cast<size_t>(link)];
    // Start is set by the link's first character and End follows each one, so the link covers
    // [first, last+1) in control characters.
    if (l.Start < 0) l.Start = count_;
  }
  Format(fmt);
  if (c == '\t') {
    Word("\\tab");
    text_ += '\t';
    ++count_;
  } else if (c <= 0xFF) {
    // The space ends a pending control word and is consumed by the reader, so "\b" followed by "x"
    // cannot become "\bx".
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
    unsigned cp = static_cast<unsigned>(c);
    // A code point beyond the BMP becomes a surrogate pair counted as two characters: U+1F600
    // gives cp 0xF600, so the units are 0xD83D and 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      Unicode(0xD800 + (cp >> 10));
      Unicode(0xDC00 + (cp & 0x3FF));
    } else {
      Unicode(cp);
    }
    needDelimiter_ = false;
  }
  if (link >= 0) links_[static_cast<size_t>(link)].End = count_;
}

// One UTF-16 unit, with "?" for readers without Unicode; the text holds the "?".
void TRtfWriter::Unicode(unsigned unit) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "\\u%d?", static_cast<int>(static_cast<short>(unit)));
  body_ += buf;
  text_ += '?';
  ++count_;
}

void TRtfWriter::Word(const char* word) {
  body_ += word;
  needDelimiter_ = true;
}

void TRtfWriter::Format(const TCharFormat& f) {
  if (f == written_) return;
  auto number = [&](const char* w, int n) {
    body_ += w;
    body_ += std::to_string(n);
    needDelimiter_ = true;
  };
  // Each property that differs writes one control word, in a fixed order.
  if (f.Bold != written_.Bold) Word(f.Bold ? "\\b" : "\\b0");
  if (f.Italic != written_.Italic) Word(f.Italic ? "\\i" : "\\i0");
  if (f.Underline != written_.Underline) Word(f.Underline ? "\\ul" : "\\ulnone");
  if (f.Strike != written_.Strike) Word(f.Strike ? "\\strike" : "\\strike0");
  if (f.Script != written_.Script)
    Word(f.Script > 0 ? "\\super" : f.Script < 0 ? "\\sub" : "\\nosupersub");
  if (f.Font != written_.Font) number("\\f", f.Font);
  if (f.HalfPoints != written_.HalfPoints) number("\\fs", f.HalfPoints);
  if (f.Color != written_.Color) number("\\cf", f.Color);
  // The next Format call compares against this state.
  written_ = f;
}

TRichText TRtfWriter::Finish() {
  TRichText r;
  r.Rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
  for (size_t i = 0; i < fonts_.size(); ++i)
    r.Rtf += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 " + fonts_[i] + ";}";
  r.Rtf += "}{\\colortbl ;";
  for (unsigned rgb : colors_)
    r.Rtf += "\\red" + std::to_string(rgb >> 16) + "\\green" + std::to_string((rgb >> 8) & 0xFF) +
             "\\blue" + std::to_string(rgb & 0xFF) + ";";
  // Every default the text relies on (those of TCharFormat, which the first Format
  // compares with), so nothing of the control's own (a bold system font under Wine)
  // shows through.
  r.Rtf += "}\n\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub ";
  r.Rtf += body_;
  r.Rtf += "}";
  r.Text = std::move(text_);
  // The links are moved out, which is why the writer is spent after Finish.
  for (auto& l : links_)
    if (l.Start >= 0) r.Links.push_back(std::move(l));
  return r;
}

#ifndef BRIVOLAN_CORE_HTML_RTFWRITER_H_
#define BRIVOLAN_CORE_HTML_RTFWRITER_H_

#include <string>
#include <string_view>
#include <vector>

#include "core/html/Entities.h"
#include "core/html/RichText.h"
#include "core/html/StyleStack.h"

// Writes rich text a character at a time, and its plain text and links beside it.
// Formatting is written as flat control words wherever it changes (no groups), bytes
// above 0x7F as \'hh, code points beyond the code page as \uN?, and \ { } escaped, so
// no text ever acts as RTF. The text starts from \plain and every default it relies
// on, so nothing of a control's own (a bold system font) shows through.
class TRtfWriter {
public:
  // DEFAULT_FACE is font 0 (Times New Roman when nothing of it can stand in a table).
  explicit TRtfWriter(std::string_view defaultFace);

  // The font table's index of FACE (its first family), added when new; FALLBACK when it
  // names nothing or the table is full (32).
  int FontIndex(std::string_view face, int fallback);
  // The colour table's index of RGB, added when new; FALLBACK when the table is full (64).
  int ColorIndex(unsigned rgb, int fallback);
  // A link to ADDRESS, for Put; it covers the characters put with it.
  int AddLink(std::string address);

  // Starts a paragraph.
  void Paragraph(int indent, TParaAlign align);
  // Ends a paragraph; the control counts the mark as one character.
  void Par();
  // C in FMT, part of link LINK (-1: none). C is a byte of the code page, a tab, or a
  // code point beyond it.
  void Put(THtmlChar c, const TCharFormat& fmt, int link);

  // The document; the writer is spent.
  TRichText Finish();

private:
  void Format(const TCharFormat& f);
  void Word(const char* word);
  void Unicode(unsigned unit);

  std::vector<std::string> fonts_;
  std::vector<unsigned> colors_;
  std::vector<TRichLink> links_;
  std::string body_, text_;
  TCharFormat written_;  // what the control words so far set
  int count_ = 0;        // characters as the control counts them
  bool needDelimiter_ = false;
};

#endif  // BRIVOLAN_CORE_HTML_RTFWRITER_H_

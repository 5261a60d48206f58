#ifndef BRIVOLAN_CORE_HTML_TEXTFLOW_H_
#define BRIVOLAN_CORE_HTML_TEXTFLOW_H_

#include "core/html/Entities.h"
#include "core/html/RtfWriter.h"
#include "core/html/StyleStack.h"

// Lays HTML's text out in paragraphs as a browser does: white space collapses to one
// blank between words (kept as written inside "pre"), and the breaks that blocks ask
// for wait for the next character, so nothing trails the text and no blank starts a
// line. Writes through WRITER, which must outlive the flow.
class TTextFlow {
public:
  explicit TTextFlow(TRtfWriter& writer) : out_(writer) {}

  // A byte of the source's text, in STYLE.
  void Text(unsigned char c, const TStyle& style);
  // A character shown as it is (a character reference, a list mark, a cell's tab), in
  // STYLE and part of LINK (-1: none); control characters show nothing.
  void Char(THtmlChar c, const TStyle& style, int link);
  // A block edge: BREAKS paragraph marks (1 a new line, 2 an empty line between) before
  // the next character, none before the first.
  void Block(int breaks);
  // A line break ("br"); these add up.
  void Break() { ++pendingBr_; }

private:
  TRtfWriter& out_;
  TCharFormat spaceFmt_;  // where the pending blank stood
  int pendingBlock_ = 0, pendingBr_ = 0;
  bool pendingSpace_ = false, lineHasText_ = false, anyText_ = false, paraStarted_ = false;
  bool lastPreCr_ = false;
};

#endif  // BRIVOLAN_CORE_HTML_TEXTFLOW_H_

#include "core/html/TextFlow.h"

#include <algorithm>

#include "core/html/HtmlTokenizer.h"

void TTextFlow::Text(unsigned char c, const TStyle& style) {
  if (style.Pre) {
    if (c == '\r' || c == '\n') {
      if (c == '\n' && lastPreCr_) {
        lastPreCr_ = false;
        return;
      }
      lastPreCr_ = c == '\r';
      ++pendingBr_;
      return;
    }
    lastPreCr_ = false;
    Char(c, style, style.Link);
    return;
  }
  if (IsHtmlSpace(c)) {
    // The blank keeps the formatting where it stands, not that of the text after it:
    // the blank before a link is not underlined.
    if (lineHasText_ && !pendingSpace_) pendingSpace_ = true, spaceFmt_ = style.Fmt;
    return;
  }
  Char(c, style, style.Link);
}

void TTextFlow::Char(THtmlChar c, const TStyle& style, int link) {
  if (c == 0 || (c < 0x20 && c != '\t') || c == 0x7F) return;
  int breaks = std::max(pendingBlock_, pendingBr_);
  if (breaks > 0) {
    for (int k = 0; k < breaks; ++k) out_.Par();
    paraStarted_ = false;
    lineHasText_ = false;
    pendingSpace_ = false;
  }
  pendingBlock_ = pendingBr_ = 0;
  if (!paraStarted_) {
    out_.Paragraph(style.Indent, style.Align);
    paraStarted_ = true;
  }
  if (pendingSpace_) {
    pendingSpace_ = false;
    out_.Put(' ', spaceFmt_, -1);  // the blank before a link is not part of it
  }
  out_.Put(c, style.Fmt, link);
  lineHasText_ = true;
  anyText_ = true;
}

void TTextFlow::Block(int breaks) {
  if (anyText_) pendingBlock_ = std::max(pendingBlock_, breaks);
}

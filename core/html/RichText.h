#ifndef BRIVOLAN_CORE_HTML_RICHTEXT_H_
#define BRIVOLAN_CORE_HTML_RICHTEXT_H_

#include <string>
#include <vector>

// A link of the converted text: characters [Start, End) as a rich-edit control counts
// them (one per paragraph mark), and its address, already checked as a web or mail one.
struct TRichLink {
  int Start = 0;
  int End = 0;
  std::string Address;
};

// Answer HTML as rich text: the RTF to load, the plain text it shows (paragraphs ended
// by CR LF) and its links. A view loads it as it is; nothing in it needs converting.
struct TRichText {
  std::string Rtf;
  std::string Text;
  std::vector<TRichLink> Links;
};

#endif  // BRIVOLAN_CORE_HTML_RICHTEXT_H_

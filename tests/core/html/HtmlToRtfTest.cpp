/*
 * Tests HtmlToRichText, which turns HTML into a TRichText holding the RTF, the plain text and the
 * links with their character offsets, and also tests the address check that every kept link must
 * pass. Some cases compare Text or Links directly; others read the RTF's formatting back with
 * ShownFormat. Balloon answers are first wrapped into BalloonStartPage with AppendToBody, so the
 * start page's font applies. The last converter tests feed deep nesting and random bytes, and they
 * need conversion to return with every link keeping its invariants.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>

#include "core/html/Entities.h"
#include "core/html/HtmlToRtf.h"
#include "core/html/SafeAddress.h"
#include "core/html/StartPage.h"

namespace {

// Whitespace outside pre collapses to one blank and is trimmed. A br gives one CR LF, a paragraph
// or heading gives a blank line, and a div gives one line break; a leading break stays but a
// trailing one is dropped. List items get their marker and \xa0, the byte &nbsp; becomes.
// Characters past one byte and &#0; become ?, and unknown entities stay as written.
TEST(HtmlToRichText, PlainTextOfTheTagsAnswersHold) {
  struct Case {
    const char* html;
    const char* text;
  } cases[] = {
      {"Hello <b>bold</b> and <i>it</i>", "Hello bold and it"},
      {"  many   blanks\n\tand\r\nlines  ", "many blanks and lines"},
      {"a<br>b<br><br>c", "a\r\nb\r\n\r\nc"},
      {"<br>a", "\r\na"},
      {"a<br>", "a"},
      {"<p>one</p><p>two</p>", "one\r\n\r\ntwo"},
      {"<div>x</div><div>y</div>", "x\r\ny"},
      {"<h1>T</h1>body", "T\r\n\r\nbody"},
      {"<ul><li>a<li>b</ul>after",
       "\x95\xa0"
       "a\r\n\x95\xa0"
       "b\r\n\r\nafter"},
      {"<ol><li>a</li><li>b</li></ol>",
       "1.\xa0"
       "a\r\n2.\xa0"
       "b"},
      {"<table><tr><td>1</td><td>2</td></tr><tr><td>3</td></tr></table>", "1\t2\r\n3"},
      {"<pre>a  b\r\n c</pre>", "a  b\r\n c"},
      {"<unknown attr=1>kept</unknown> <blink>too</blink>", "kept too"},
      {"x<script>alert('no')</script>y<style>p{}</style>z", "xyz"},
      {"x<SCRIPT>never</script >y", "xy"},
      {"<title>t</title>shown", "shown"},
      {"a<!-- hidden -->b<!DOCTYPE html>c<?xml x?>d", "abcd"},
      {"1 < 2 and 3 <4", "1 < 2 and 3 <4"},
      {"cut <b", "cut"},
      {"<img src=x alt=\"[pic]\">", "[pic]"},
      {"&amp;&lt;&gt;&quot;&apos;&nbsp;&copy;&eacute;&euro;&hellip;", "&<>\"'\xa0\xa9\xe9\x80\x85"},
      {"&#65;&#x42;&#x2603;&#0;&bogus; &amp", "AB??&bogus; &"},
      {"&copy2 R&D",
       "\xa9"
       "2 R&D"},
      {"<body style='font-size:20px'>x</body>", "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlToRichText(c.html).Text, c.text) << c.html;
  // The string is built with its length, 6, so the NUL inside is part of the input; control bytes,
  // NUL and DEL are all dropped.
  EXPECT_EQ(HtmlToRichText(std::string("\x01\x02"
                                       "a\0b\x7f",
                                       6))
                .Text,
            "ab");
}

TEST(HtmlToRichText, LinksCountAsTheControlCounts) {
  TRichText r = HtmlToRichText(
      "<p>Go</p>to <a href=\"http://x.org/?a=1&amp;b=2\">the <b>site</b></a>, "
      "<a href='mailto:me@x.org'>me</a> or <a href=\"javascript:alert(1)\">evil</a> "
      "<a href=\"file:///c:/windows\">file</a><a href=x.htm>rel</a>");
  EXPECT_EQ(r.Text, "Go\r\n\r\nto the site, me or evil filerel");
  // Only web and mail links are listed: the javascript:, file: and relative links keep their text
  // but add no entry.
  ASSERT_EQ(r.Links.size(), 2u);
  // "Go" CR CR "to " = 7 characters before the link (a paragraph mark is one).
  EXPECT_EQ(r.Links[0].Start, 7);
  // End 15 is 7 plus the 8 characters of "the site", so the b element inside the link stays part
  // of it.
  EXPECT_EQ(r.Links[0].End, 15);
  EXPECT_EQ(r.Links[0].Address, "http://x.org/?a=1&b=2");
  EXPECT_EQ(r.Links[1].Address, "mailto:me@x.org");
  EXPECT_EQ(r.Links[1].End - r.Links[1].Start, 2);
}

TEST(HtmlToRichText, RtfIsWellFormed) {
  TRichText r =
      HtmlToRichText("{\\par} <font face=\"Ar{i}al\\;\" color=red size=5>x</font>&#x263A;\xe9");
  EXPECT_EQ(r.Rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
  EXPECT_NE(r.Rtf.find("\\{\\\\par\\}"), std::string::npos);
  EXPECT_NE(r.Rtf.find("Arial;"), std::string::npos);
  EXPECT_NE(r.Rtf.find("\\red255\\green0\\blue0;"), std::string::npos);
  EXPECT_NE(r.Rtf.find("\\fs36"), std::string::npos);
  EXPECT_NE(r.Rtf.find("\\u9786?"), std::string::npos);
  EXPECT_NE(r.Rtf.find("\\'e9"), std::string::npos);
  // Counts braces through the RTF. A backslash skips the character after it, so escaped braces
  // don't count; the depth must never go below zero and must end at zero.
  int depth = 0;
  for (size_t i = 0; i < r.Rtf.size(); ++i) {
    if (r.Rtf[i] == '\\')
      ++i;
    else if (r.Rtf[i] == '{')
      ++depth;
    else if (r.Rtf[i] == '}')
      --depth;
    ASSERT_GE(depth, 0);
  }
  EXPECT_EQ(depth, 0);
}

TEST(HtmlToRichText, FontTagSizesStayAmongTheSeven) {
  struct Case {
    const char* size;
    const char* rtf;
  } cases[] = {
      {"1", "\\fs15 x"},  {"7", "\\fs72 x"},           {"9", "\\fs72 x"},
      {"0", "\\fs15 x"},  {"+1", "\\fs27 x"},          {"-1", "\\fs20 x"},
      {"-9", "\\fs15 x"}, {"+2147483647", "\\fs72 x"}, {"-2147483648", "\\fs15 x"},
  };
  // Sizes clamp to 1 through 7: 9 acts as 7, while 0 and -9 act as 1. A signed value is relative
  // to 3, so +1 is 4 (\fs27) and -1 is 2 (\fs20), and the int limits clamp the same way.
  for (const auto& c : cases) {
    TRichText r = HtmlToRichText(std::string("<font size=") + c.size + ">x</font>");
    EXPECT_NE(r.Rtf.find(c.rtf), std::string::npos) << c.size << "\n" << r.Rtf;
  }
}

TEST(HtmlToRichText, StartPageSetsTheBalloonFont) {
  TRichText r = HtmlToRichText(AppendToBody(BalloonStartPage, "<b>x</b>"));
  EXPECT_EQ(r.Text, "x");
  EXPECT_NE(r.Rtf.find("Verdana;"), std::string::npos);
  EXPECT_NE(r.Rtf.find("\\f1\\fs17"), std::string::npos);  // 11 px is 8.25 pt, 17 half-points
}

// What a reader of the converter's RTF shows: one entry per character of the control's
// text, "b" for bold and "u" for underlined characters, "." for the others. The reader
// starts bold and underlined, as a control whose own default is a bold font might, so
// only what the RTF sets itself decides.
std::string ShownFormat(const std::string& rtf) {
  bool bold = true, underline = true;
  std::string shown;
  auto put = [&] { shown += bold ? 'b' : underline ? 'u' : '.'; };
  // Depth 1 is the document group. The font and colour tables sit at depth 2 and add nothing.
  int depth = 0;
  for (size_t i = 0; i < rtf.size();) {
    char c = rtf[i];
    if (c == '{' || c == '}') {
      depth += c == '{' ? 1 : -1;
      ++i;
    } else if (c == '\\') {
      char n = i + 1 < rtf.size() ? rtf[i + 1] : '\0';
      if (!std::isalpha(static_cast<unsigned char>(n))) {  // \\ \{ \} \'hh
        if (depth == 1) put();
        // \'hh takes four characters and the other escapes take two; each shows as one character.
        i += n == '\'' ? 4 : 2;
        continue;
      }
      size_t j = i + 1;
      while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
      std::string word = rtf.substr(i + 1, j - i - 1);
      size_t k = j;
      if (k < rtf.size() && rtf[k] == '-') ++k;
      while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[k]))) ++k;
      std::string param = rtf.substr(j, k - j);
      // A blank after a control word only ends the word and is not text.
      if (k < rtf.size() && rtf[k] == ' ') ++k;
      if (depth == 1) {
        if (word == "plain")
          bold = underline = false;
        else if (word == "b")
          bold = param != "0";
        else if (word == "ul")
          underline = true;
        else if (word == "ulnone")
          underline = false;
        else if (word == "par" || word == "tab")
          put();
        else if (word == "u")
          put(), k += 1;  // its '?' stand-in
      }
      i = k;
    } else {
      // Raw line ends in the RTF are layout only.
      if (depth == 1 && c != '\n' && c != '\r') put();
      ++i;
    }
  }
  return shown;
}

TEST(HtmlToRichText, FormattingIsWhatTheAnswerSays) {
  struct Case {
    const char* html;
    const char* shown;
  } cases[] = {
      // A plain answer is regular throughout, whatever the control's own default.
      {"Plain answer", "............"},
      {"a <b>bold</b> b", "..bbbb.."},
      {"<b>x</b> y <strong>z</strong>", "b...b"},
      // Links are underlined over their text alone, not the blank before or after them.
      {"see <a href=\"http://w.example\">w.example</a> now", "....uuuuuuuuu...."},
      {"<i>go</i> <a href=\"mailto:a@b.c\">me</a>", "...uu"},
      {"<p>one</p><u>two</u> x", ".....uuu.."},
  };
  // "Plain answer" is 12 characters, so 12 dots. In the link case, 4 dots for "see ", 9 u for
  // w.example and 4 dots for " now" show that the underline starts and stops at the link's own
  // text.
  for (const auto& c : cases) {
    TRichText r = HtmlToRichText(AppendToBody(BalloonStartPage, c.html));
    EXPECT_EQ(ShownFormat(r.Rtf), c.shown) << c.html << "\n" << r.Rtf;
  }
  TRichText link = HtmlToRichText("see <a href=\"http://w.example\">w.example</a> now");
  ASSERT_EQ(link.Links.size(), 1u);
  // Links count a paragraph mark as one character while Text holds CR LF, so Start and End index
  // Text directly only when, as here, no break comes before the link.
  EXPECT_EQ(link.Text.substr(static_cast<size_t>(link.Links[0].Start),
                             static_cast<size_t>(link.Links[0].End - link.Links[0].Start)),
            "w.example");
}

TEST(HtmlToRichText, NestingRunsStayBounded) {
  std::string deep;
  // 20000 nested b/i pairs, then 5000 unclosed lists; the test needs conversion to return, keeping
  // x in the first input and some text in the second.
  for (int i = 0; i < 20000; ++i) deep += "<b><i>";
  deep += "x";
  for (int i = 0; i < 20000; ++i) deep += "</i></b>";
  EXPECT_EQ(HtmlToRichText(deep).Text, "x");
  std::string lists;
  for (int i = 0; i < 5000; ++i) lists += "<ol><li>";
  EXPECT_FALSE(HtmlToRichText(lists).Text.empty());
}

TEST(HtmlToRichText, AnyBytesConvert) {
  // The fixed seed 7 makes the 300 inputs the same on every run. About half of the picks are one
  // random byte, and the rest are one of the pieces.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> byte(0, 255);
  const char* pieces[] = {"<",           ">",    "</",    "&",        "&#",
                          ";",           "\"",   "'",     "=",        "<a href=http://x>",
                          "<p>",         "<li>", "<pre>", "<script>", "<!--",
                          "<font size=", " "};
  for (int round = 0; round < 300; ++round) {
    std::string s;
    for (int i = 0; i < 200; ++i) {
      if (byte(rng) < 128)
        s += static_cast<char>(byte(rng));
      else
        s += pieces[byte(rng) % std::size(pieces)];
    }
    TRichText r = HtmlToRichText(s);
    for (const auto& l : r.Links) {
      ASSERT_LE(0, l.Start);
      ASSERT_LT(l.Start, l.End);
      // Whatever the input, each link must have 0 <= Start < End and an address the check accepts.
      ASSERT_TRUE(IsWebOrMailAddress(l.Address));
    }
  }
}

TEST(SafeAddress, OnlyWebAndMail) {
  struct Case {
    const char* address;
    bool ok;
  } cases[] = {
      {"http://x.org", true},
      {"HTTPS://x.org/a?b=c", true},
      {"ftp://files.x", true},
      {"mailto:a@b.c", true},
      {"MailTo:a@b.c?subject=x", true},
      {"http://", false},
      {"http:///etc/passwd", false},
      {"http://\\\\server\\share", false},
      {"mailto:", false},
      {"mailto:nobody", false},
      {"javascript:alert(1)", false},
      {"file:///c:/windows/system32/calc.exe", false},
      {"c:\\windows\\calc.exe", false},
      {"\\\\server\\share\\x.exe", false},
      {"calc.exe", false},
      {"www.x.org", false},
      {"http://x.org\" /c calc", false},
      {"http://x .org", false},
      {"http://x\n.org", false},
      {"vbscript:x", false},
      {"shell:startup", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWebOrMailAddress(c.address), c.ok) << c.address;
}

}  // namespace

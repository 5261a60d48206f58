/*
 * Pins the converter's whole output for 28 answers. Each TPinned row holds its HTML, optional
 * defaults and the exact RTF, plain text and link list expected. Rows marked Answer are first
 * prepared with PrepareBalloonHtml and put into BalloonStartPage with AppendToBody; the others go
 * to HtmlToRichText as written. Repeat, ManyFonts and ManyColors build inputs too long to write
 * out, and LinkList turns the links into one comparable string. A change of one byte in any of the
 * three outputs fails the row, reported under its Name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/html/HtmlToRtf.h"
#include "core/html/StartPage.h"
#include "core/html/Transforms.h"

namespace {

// The converter's whole output for answers of every kind, byte for byte, so that a
// change inside the converter cannot alter what any of them shows unnoticed.
struct TPinned {
  const char* Name;
  // It is a std::string rather than a pointer, so the control row can hold a NUL by giving its
  // length, 9, and the deep rows can be built at run time.
  std::string Html;
  bool Answer;  // shown as the balloon shows an answer: prepared, in the start page
  // Passed as the second argument of HtmlToRichText and left as {} in all rows but two. In
  // defaults, " Arial , x" gives Arial as f0, the name before the comma with its blanks trimmed,
  // and 30 appears as \fs30 beside the first bold. In badDefaults the face {;} is not used, so
  // Times New Roman stays, and 0 comes out as \fs2.
  THtmlDefaults Defaults;
  const char* Rtf;
  // Paragraph marks are CR LF here. Octal escapes such as \240 and \225 are the same bytes that
  // other rows write in hex as \xa0 and \x95.
  const char* Text;
  const char* Links;  // "start-end address;" for each
};

// Gives an empty string for n of zero or less. In the deep row, 300 nested b/i pairs give just one
// \b\i and one \b0\i0.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// More faces than the font table holds; the last asks for one inside "code".
std::string ManyFonts() {
  // Font table entries after f0 go to faces in the order they first appear. F0 to F30 take f1 to
  // f31, where the table stops, so F31 to F39 are written under f0. The code element's face Zz is
  // not added either, nor its usual Courier New, so m stays under f0 too.
  std::string html;
  for (int i = 0; i < 40; ++i)
    html += "<font face=F" + std::to_string(i) + ">" + std::to_string(i) + "</font>";
  return html + "<code style=\"font-family:Zz\">m</code>";
}

// More colours than the colour table holds, then a link (blue, already full).
std::string ManyColors() {
  std::string html;
  const char* hex = "0123456789abcdef";
  for (int i = 0; i < 70; ++i)
    html += std::string("<font color=#0000") + hex[i / 16] + hex[i % 16] + ">c</font>";
  return html + "<a href=\"http://c.example\">l</a>";
}

std::string LinkList(const TRichText& r) {
  std::string out;
  for (const auto& l : r.Links)
    out += std::to_string(l.Start) + "-" + std::to_string(l.End) + " " + l.Address + ";";
  return out;
}

TEST(HtmlToRichText, VariedAnswersKeepTheirExactRtf) {
  // The lists row shows an indent of 360 twips per level (li360, li720, li1080) and a blank
  // paragraph where a list begins or ends between other text. It also shows a stray li outside any
  // list getting a bullet at li0, and dd at li720 like blockquote. deepLists opens 300 ol but
  // stops at li91800, which is 255 levels of 360; after they all close, the next li is back at
  // li0.
  const std::vector<TPinned> cases = {
      {"bold",
       "a <b>bold</b> and <strong>strong <i>both</i></strong> end",
       true,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}{\\f1\\fnil\\fcharset0 Verdana;}}{\\colortbl"
       " ;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li0\\ql\\f1\\fs17 a \\b bold\\b0  and \\b strong \\i"
       " both\\b0\\i0  end}",
       "a bold and strong both end",
       ""},
      {"links",
       "see www.x.org/a?b=c or mail me@y.org, <a href=\"https://z.example/p\">the <b>site</b></a> "
       "<a href=\"javascript:x()\">no</a> <a href=x.htm>rel</a>",
       true,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}{\\f1\\fnil\\fcharset0 Verdana;}}{\\colortbl"
       " ;\\red0\\green0\\blue255;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li0\\ql\\f1\\fs17 see \\ul\\cf1 www.x.org\\ulnone\\cf0"
       "  or mail \\ul\\cf1 me@y.org\\ulnone\\cf0 , z.example\">the \\b"
       " site\\b0  no rel}",
       "see www.x.org or mail me@y.org, z.example\">the site no rel",
       "4-13 http://www.x.org/a?b=c;22-30 mailto:me@y.org;"},
      {"linkInLink",
       "<a href=\"http://a.example\">one <a href=\"http://b.example\">two</a> three</a> "
       "<a>none</a>",
       false,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}}{\\colortbl ;\\red0\\green0\\blue255;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li0\\ql\\ul\\cf1 one two\\ulnone\\cf0  three none}",
       "one two three none",
       "0-3 http://a.example;4-7 http://b.example;"},
      {"entities",
       "&amp;&lt;&gt;&quot;&apos;&nbsp;&copy2 "
       "&eacute;&euro;&hellip;&#65;&#x42;&#x2603;&#x1F600;&#0;&bogus; &amp R&D &#xD800;",
       false,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}}{\\colortbl ;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li0\\ql &<>\"'\\'a0\\'a92 \\'e9\\'80\\'85AB\\u9731?\\u-10179?\\u-8704??&bo"
       "gus; & R&D ?}",
       "&<>\"'\240\2512 \351\200\205AB????&bogus; & R&D ?",
       ""},
      {"lists",
       "<ul><li>a<li>b<ol><li>one</li><li>two<ul><li>deep</ul></ol><li>c</"
       "ul>after<li>stray<dl><dt>term<dd>def</dl>",
       true,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}{\\f1\\fnil\\fcharset0 Verdana;}}{\\colortbl"
       " ;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li360\\ql\\f1\\fs17 \\'95\\'a0a\\par\n"
       "\\pard\\li360\\ql \\'95\\'a0b\\par\n"
       "\\par\n"
       "\\pard\\li720\\ql 1.\\'a0one\\par\n"
       "\\pard\\li720\\ql 2.\\'a0two\\par\n"
       "\\par\n"
       "\\pard\\li1080\\ql \\'95\\'a0deep\\par\n"
       "\\par\n"
       "\\pard\\li360\\ql \\'95\\'a0c\\par\n"
       "\\par\n"
       "\\pard\\li0\\ql after\\par\n"
       "\\pard\\li0\\ql \\'95\\'a0stray\\par\n"
       "\\par\n"
       "\\pard\\li0\\ql term\\par\n"
       "\\pard\\li720\\ql def}",
       "\225\240a\r\n"
       "\225\240b\r\n"
       "\r\n"
       "1.\240one\r\n"
       "2.\240two\r\n"
       "\r\n"
       "\225\240deep\r\n"
       "\r\n"
       "\225\240c\r\n"
       "\r\n"
       "after\r\n"
       "\225\240stray\r\n"
       "\r\n"
       "term\r\n"
       "def",
       ""},
      {"tables",
       "<table "
       "border=1><tr><th>h1<th>h2</tr><tr><td>1</td><td>2</td><td>3</td></tr><tr><td>x</table>tail",
       false,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}}{\\colortbl ;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li0\\ql h1\\tab h2\\par\n"
       "\\pard\\li0\\ql 1\\tab 2\\tab 3\\par\n"
       "\\pard\\li0\\ql x\\par\n"
       "\\par\n"
       "\\pard\\li0\\ql tail}",
       "h1\th2\r\n"
       "1\t2\t3\r\n"
       "x\r\n"
       "\r\n"
       "tail",
       ""},
      {"fonts",
       "<font face=\"Arial, Helvetica\" size=5 color=red>big red</font><font "
       "size=+2>plus</font><font size=-1 color=#0f0>minus</font><font size=0 "
       "color=\"#123456\">zero</font><font face=\"Ar{i}al\\;\" size=x color=nope>bad</font>",
       true,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}{\\f1\\fnil\\fcharset0 Verdana;}{\\f2\\fnil\\fcharset0"
       " Arial;}}{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green255\\blue0;\\red18\\gree"
       "n52\\blue86;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li0\\ql\\f2\\fs36\\cf1 big red\\f1\\cf0 plus\\fs20\\cf2"
       " minus\\fs15\\cf3 zero\\f2\\fs17\\cf0 bad}",
       "big redplusminuszerobad",
       ""},
      {"styles",
       "<p style=\"font-size:9pt; color: blue; font-weight:700; font-style:oblique\">p</p><span "
       "style=\"FONT-FAMILY: Courier New; text-decoration: underline line-through\">s</span><span "
       "style=\"text-decoration:none;font-size:11px;color:#abc\">n</span><div "
       "style=\"text-align:right\">r</div><div align=center>c</div><p align=justify>j</p><span "
       "style=\"font-weight:normal;font-size:3em;bogus\">w</span>",
       true,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}{\\f1\\fnil\\fcharset0 Verdana;}{\\f2\\fnil\\fcharset0"
       " Courier New;}}{\\colortbl ;\\red0\\green0\\blue255;\\red170\\green187\\blue204;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li0\\ql\\b\\i\\f1\\fs18\\cf1 p\\par\n"
       "\\par\n"
       "\\pard\\li0\\ql\\b0\\i0\\ul\\strike\\f2\\fs17\\cf0 s\\ulnone\\strike0\\f1\\cf2"
       " n\\par\n"
       "\\pard\\li0\\qr\\cf0 r\\par\n"
       "\\pard\\li0\\qc c\\par\n"
       "\\par\n"
       "\\pard\\li0\\qj j\\par\n"
       "\\par\n"
       "\\pard\\li0\\ql w}",
       "p\r\n"
       "\r\n"
       "sn\r\n"
       "r\r\n"
       "c\r\n"
       "\r\n"
       "j\r\n"
       "\r\n"
       "w",
       ""},
      {"body",
       "<body style=\"font-size:20px; font-family: Georgia\" align=right>x<body "
       "style=\"font-size:8px\">y</body>",
       false,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}{\\f1\\fnil\\fcharset0 Georgia;}}{\\colortbl"
       " ;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li0\\qr\\f1\\fs30 xy}",
       "xy",
       ""},
      {"blocks",
       "<h1>T</h1>body<h3>sub</h3><blockquote>quoted<blockquote>twice</blockquote></"
       "blockquote><center>mid</center><hr>x<address>addr</address><pre>a  b\r\n "
       "c\n\rd\r\re\t</pre>after",
       true,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}{\\f1\\fnil\\fcharset0 Verdana;}{\\f2\\fnil\\fcharset0"
       " Courier New;}}{\\colortbl ;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li0\\ql\\b\\f1\\fs48 T\\par\n"
       "\\par\n"
       "\\pard\\li0\\ql\\b0\\fs17 body\\par\n"
       "\\par\n"
       "\\pard\\li0\\ql\\b\\fs28 sub\\par\n"
       "\\par\n"
       "\\pard\\li720\\ql\\b0\\fs17 quoted\\par\n"
       "\\par\n"
       "\\pard\\li1440\\ql twice\\par\n"
       "\\par\n"
       "\\pard\\li0\\qc mid\\par\n"
       "\\pard\\li0\\ql x\\par\n"
       "\\pard\\li0\\ql\\i addr\\par\n"
       "\\par\n"
       "\\pard\\li0\\ql\\i0\\f2 a  b\\par\n"
       "\\pard\\li0\\ql  c\\par\n"
       "\\pard\\li0\\ql d\\par\n"
       "\\par\n"
       "\\pard\\li0\\ql e\\tab\\par\n"
       "\\par\n"
       "\\pard\\li0\\ql\\f1 after}",
       "T\r\n"
       "\r\n"
       "body\r\n"
       "\r\n"
       "sub\r\n"
       "\r\n"
       "quoted\r\n"
       "\r\n"
       "twice\r\n"
       "\r\n"
       "mid\r\n"
       "x\r\n"
       "addr\r\n"
       "\r\n"
       "a  b\r\n"
       " c\r\n"
       "d\r\n"
       "\r\n"
       "e\t\r\n"
       "\r\n"
       "after",
       ""},
      {"inline",
       "<sub>lo</sub><sup>hi</sup><big>big<big>bigger</big></big><small>sm</small><code>c</"
       "code><tt>t</tt><kbd>k</kbd><u>u</u><ins>i</ins><s>s</s><strike>k</strike><del>d</"
       "del><em>e</em><cite>c</cite>",
       false,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}{\\f1\\fnil\\fcharset0 Courier New;}}{\\colortbl"
       " ;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li0\\ql\\sub lo\\super hi\\nosupersub\\fs28 big\\fs33"
       " bigger\\fs20 sm\\f1\\fs24 ctk\\ul\\f0 ui\\ulnone\\strike skd\\i\\strike0"
       " ec}",
       "lohibigbiggersmctkuiskdec",
       ""},
      {"breaks",
       "<br>a<br>b<br><br>c</br>d<p>p<p>q</p></p>  many   blanks\n\tand\r\nlines  <br>",
       true,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}{\\f1\\fnil\\fcharset0 Verdana;}}{\\colortbl"
       " ;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\par\n"
       "\\pard\\li0\\ql\\f1\\fs17 a\\par\n"
       "\\pard\\li0\\ql b\\par\n"
       "\\par\n"
       "\\pard\\li0\\ql c\\par\n"
       "\\pard\\li0\\ql d\\par\n"
       "\\par\n"
       "\\pard\\li0\\ql p\\par\n"
       "\\par\n"
       "\\pard\\li0\\ql q\\par\n"
       "\\par\n"
       "\\pard\\li0\\ql many blanks\\par\n"
       "\\pard\\li0\\ql and\\par\n"
       "\\pard\\li0\\ql lines}",
       "\r\n"
       "a\r\n"
       "b\r\n"
       "\r\n"
       "c\r\n"
       "d\r\n"
       "\r\n"
       "p\r\n"
       "\r\n"
       "q\r\n"
       "\r\n"
       "many blanks\r\n"
       "and\r\n"
       "lines",
       ""},
      {"hidden",
       "x<script>alert('no')</script>y<style>p{}</style>z<title>t</title><!-- c -->w<!DOCTYPE "
       "html>v<?xml x?>u<SCRIPT>never</script >t</>s<script>open",
       false,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}}{\\colortbl ;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li0\\ql xyzwvuts}",
       "xyzwvuts",
       ""},
      {"unknown",
       "<blink>kept</blink> <foo:bar x=1>ns</foo:bar> <custom-tag y='2'>dash</custom-tag> <input "
       "value=v><img src=a alt=\"[pic]\"><img src=b>",
       true,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}{\\f1\\fnil\\fcharset0 Verdana;}}{\\colortbl"
       " ;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li0\\ql\\f1\\fs17 kept ns dash [pic]}",
       "kept ns dash [pic]",
       ""},
      {"high",
       "caf\xe9 na\xefve \x80 \x95 \x9f \xa0\xff <b>\xc4rger</b> \\{rtf}",
       true,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}{\\f1\\fnil\\fcharset0 Verdana;}}{\\colortbl"
       " ;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li0\\ql\\f1\\fs17 caf\\'e9 na\\'efve \\'80 \\'95 \\'9f"
       " \\'a0\\'ff \\b \\'c4rger\\b0  \\\\\\{rtf\\}}",
       "caf\351 na\357ve \200 \225 \237 \240\377 \304rger \\{rtf}",
       ""},
      {"rtfText",
       "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"file:///c:/\"}{\\fldrslt x}}}\\par",
       false,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}}{\\colortbl ;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li0\\ql \\{\\\\rtf1 \\{\\\\field\\{\\\\*\\\\fldinst"
       " HYPERLINK \"file:///c:/\"\\}\\{\\\\fldrslt x\\}\\}\\}\\\\par}",
       "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"file:///c:/\"}{\\fldrslt"
       " x}}}\\par",
       ""},
      {"control",
       std::string("\x01\x02"
                   "a\0b\x7f\tc\x1f",
                   9),
       false,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}}{\\colortbl ;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li0\\ql ab c}",
       "ab c",
       ""},
      {"unterminated",
       "cut <b class=\"x",
       false,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}}{\\colortbl ;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li0\\ql cut}",
       "cut",
       ""},
      {"attrs",
       "<a href = ' http://q.example/x '>spaced</a> <a HREF=\"mailto:a@b.c\" "
       "title=\"&lt;t&gt;\">m</a> <font color='&#35;ff0000'>ent</font>",
       false,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}}{\\colortbl ;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li0\\ql\\ul\\cf1 spaced\\ulnone\\cf0  \\ul\\cf1 m\\ulnone\\cf0"
       "  \\cf2 ent}",
       "spaced m ent",
       "0-6 http://q.example/x;7-8 mailto:a@b.c;"},
      {"blankBeforeLink",
       "Water: see www.water.example now. <b>Hot</b> water <i>go</i> <a "
       "href=\"mailto:a@b.c\">me</a>",
       true,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}{\\f1\\fnil\\fcharset0 Verdana;}}{\\colortbl"
       " ;\\red0\\green0\\blue255;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li0\\ql\\f1\\fs17 Water: see \\ul\\cf1 www.water.example\\ulnone\\cf0"
       "  now. \\b Hot\\b0  water \\i go\\i0  a@b.c\">me}",
       "Water: see www.water.example now. Hot water go a@b.c\">me",
       "11-28 http://www.water.example;"},
      {"lineBreaks",
       "one\r\ntwo\n\rthree\nfour\rfive\r\n\r\nsix",
       true,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}{\\f1\\fnil\\fcharset0 Verdana;}}{\\colortbl"
       " ;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li0\\ql\\f1\\fs17 one\\par\n"
       "\\pard\\li0\\ql two\\par\n"
       "\\pard\\li0\\ql three\\par\n"
       "\\pard\\li0\\ql four\\par\n"
       "\\pard\\li0\\ql five\\par\n"
       "\\par\n"
       "\\pard\\li0\\ql six}",
       "one\r\n"
       "two\r\n"
       "three\r\n"
       "four\r\n"
       "five\r\n"
       "\r\n"
       "six",
       ""},
      {"whitespaceFormats",
       "<b>bold </b> <i> it </i><u>u</u> x <a href=\"http://l.example\"> l </a> y",
       true,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}{\\f1\\fnil\\fcharset0 Verdana;}}{\\colortbl"
       " ;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li0\\ql\\b\\f1\\fs17 bold \\b0\\i it \\i0\\ul u\\ulnone"
       "  x l.example\"> l y}",
       "bold it u x l.example\"> l y",
       ""},
      {"deep",
       Repeat("<b><i>", 300) + "x" + Repeat("</i></b>", 300) + "y",
       false,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}}{\\colortbl ;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li0\\ql\\b\\i x\\b0\\i0 y}",
       "xy",
       ""},
      {"deepLists",
       Repeat("<ol>", 300) + "<li>z" + Repeat("</ol>", 300) + "<li>after<ol><li>x",
       false,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}}{\\colortbl ;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li91800\\ql 1.\\'a0z\\par\n"
       "\\par\n"
       "\\pard\\li0\\ql \\'95\\'a0after\\par\n"
       "\\par\n"
       "\\pard\\li360\\ql 1.\\'a0x}",
       "1.\240z\r\n"
       "\r\n"
       "\225\240after\r\n"
       "\r\n"
       "1.\240x",
       ""},
      {"manyFonts",
       ManyFonts(),
       false,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}{\\f1\\fnil\\fcharset0 F0;}{\\f2\\fnil\\fcharset0"
       " F1;}{\\f3\\fnil\\fcharset0 F2;}{\\f4\\fnil\\fcharset0 F3;}{\\f5\\fnil\\fcharset0"
       " F4;}{\\f6\\fnil\\fcharset0 F5;}{\\f7\\fnil\\fcharset0 F6;}{\\f8\\fnil\\fcharset0"
       " F7;}{\\f9\\fnil\\fcharset0 F8;}{\\f10\\fnil\\fcharset0 F9;}"
       "{\\f11\\fnil\\fcharset0 F10;}{\\f12\\fnil\\fcharset0 F11;}{\\f13\\fnil\\fcharset0"
       " F12;}{\\f14\\fnil\\fcharset0 F13;}{\\f15\\fnil\\fcharset0 F14;}"
       "{\\f16\\fnil\\fcharset0 F15;}{\\f17\\fnil\\fcharset0 F16;}{\\f18\\fnil\\fcharset0"
       " F17;}{\\f19\\fnil\\fcharset0 F18;}{\\f20\\fnil\\fcharset0 F19;}"
       "{\\f21\\fnil\\fcharset0 F20;}{\\f22\\fnil\\fcharset0 F21;}{\\f23\\fnil\\fcharset0"
       " F22;}{\\f24\\fnil\\fcharset0 F23;}{\\f25\\fnil\\fcharset0 F24;}"
       "{\\f26\\fnil\\fcharset0 F25;}{\\f27\\fnil\\fcharset0 F26;}{\\f28\\fnil\\fcharset0"
       " F27;}{\\f29\\fnil\\fcharset0 F28;}{\\f30\\fnil\\fcharset0 F29;}"
       "{\\f31\\fnil\\fcharset0 F30;}}{\\colortbl ;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li0\\ql\\f1 0\\f2 1\\f3 2\\f4 3\\f5 4\\f6 5\\f7 6\\f8"
       " 7\\f9 8\\f10 9\\f11 10\\f12 11\\f13 12\\f14 13\\f15 14\\f16"
       " 15\\f17 16\\f18 17\\f19 18\\f20 19\\f21 20\\f22 21\\f23 22\\f24"
       " 23\\f25 24\\f26 25\\f27 26\\f28 27\\f29 28\\f30 29\\f31 30\\f0"
       " 313233343536373839m}",
       "0123456789101112131415161718192021222324252627282930313233343536373839m",
       ""},
      {"manyColors",
       ManyColors(),
       false,
       {},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}}{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue1;\\red0"
       "\\green0\\blue2;\\red0\\green0\\blue3;\\red0\\green0\\blue4;\\red0\\green0\\blue5;"
       "\\red0\\green0\\blue6;\\red0\\green0\\blue7;\\red0\\green0\\blue8;\\red0\\green0\\b"
       "lue9;\\red0\\green0\\blue10;\\red0\\green0\\blue11;\\red0\\green0\\blue12;\\red0\\g"
       "reen0\\blue13;\\red0\\green0\\blue14;\\red0\\green0\\blue15;\\red0\\green0\\blue16;"
       "\\red0\\green0\\blue17;\\red0\\green0\\blue18;\\red0\\green0\\blue19;\\red0\\green0"
       "\\blue20;\\red0\\green0\\blue21;\\red0\\green0\\blue22;\\red0\\green0\\blue23;\\red"
       "0\\green0\\blue24;\\red0\\green0\\blue25;\\red0\\green0\\blue26;\\red0\\green0\\blu"
       "e27;\\red0\\green0\\blue28;\\red0\\green0\\blue29;\\red0\\green0\\blue30;\\red0\\gr"
       "een0\\blue31;\\red0\\green0\\blue32;\\red0\\green0\\blue33;\\red0\\green0\\blue34;"
       "\\red0\\green0\\blue35;\\red0\\green0\\blue36;\\red0\\green0\\blue37;\\red0\\green0"
       "\\blue38;\\red0\\green0\\blue39;\\red0\\green0\\blue40;\\red0\\green0\\blue41;\\red"
       "0\\green0\\blue42;\\red0\\green0\\blue43;\\red0\\green0\\blue44;\\red0\\green0\\blu"
       "e45;\\red0\\green0\\blue46;\\red0\\green0\\blue47;\\red0\\green0\\blue48;\\red0\\gr"
       "een0\\blue49;\\red0\\green0\\blue50;\\red0\\green0\\blue51;\\red0\\green0\\blue52;"
       "\\red0\\green0\\blue53;\\red0\\green0\\blue54;\\red0\\green0\\blue55;\\red0\\green0"
       "\\blue56;\\red0\\green0\\blue57;\\red0\\green0\\blue58;\\red0\\green0\\blue59;\\red"
       "0\\green0\\blue60;\\red0\\green0\\blue61;\\red0\\green0\\blue62;\\red0\\green0\\blu"
       "e63;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li0\\ql\\cf1 c\\cf2 c\\cf3 c\\cf4 c\\cf5 c\\cf6 c\\cf7"
       " c\\cf8 c\\cf9 c\\cf10 c\\cf11 c\\cf12 c\\cf13 c\\cf14 c\\cf15"
       " c\\cf16 c\\cf17 c\\cf18 c\\cf19 c\\cf20 c\\cf21 c\\cf22 c\\cf23"
       " c\\cf24 c\\cf25 c\\cf26 c\\cf27 c\\cf28 c\\cf29 c\\cf30 c\\cf31"
       " c\\cf32 c\\cf33 c\\cf34 c\\cf35 c\\cf36 c\\cf37 c\\cf38 c\\cf39"
       " c\\cf40 c\\cf41 c\\cf42 c\\cf43 c\\cf44 c\\cf45 c\\cf46 c\\cf47"
       " c\\cf48 c\\cf49 c\\cf50 c\\cf51 c\\cf52 c\\cf53 c\\cf54 c\\cf55"
       " c\\cf56 c\\cf57 c\\cf58 c\\cf59 c\\cf60 c\\cf61 c\\cf62 c\\cf63"
       " c\\cf64 c\\cf0 cccccc\\ul l}",
       "ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccl",
       "70-71 http://c.example;"},
      {"defaults",
       "<b>x</b> y",
       false,
       {" Arial , x", 30},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Arial;}}{\\colortbl ;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li0\\ql\\b\\fs30 x\\b0  y}",
       "x y",
       ""},
      {"badDefaults",
       "z",
       false,
       {"{;}", 0},
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0"
       " Times New Roman;}}{\\colortbl ;}\n"
       "\\pard\\plain\\f0\\fs24\\cf0\\b0\\i0\\ulnone\\strike0\\nosupersub"
       " \\pard\\li0\\ql\\fs2 z}",
       "z",
       ""},
  };
  // Some rows check dropping. hidden loses scripts, styles, titles, comments, doctype, processing
  // instructions, an empty </> and everything after an unclosed script. unterminated drops the
  // broken tag and the blank before it. rtfText and high escape backslashes and braces in the RTF
  // but keep them as written in Text, and they write bytes from \x80 up as \'hh.
  for (const auto& c : cases) {
    std::string html =
        c.Answer ? AppendToBody(BalloonStartPage, PrepareBalloonHtml(c.Html)) : c.Html;
    // \fs counts half-points, and only changes are written. In fonts, size 5 gives \fs36; +2 is 5
    // too, so no new \fs is written; -1 gives \fs20 and 0 gives \fs15. In styles, 9pt gives \fs18,
    // 11px gives \fs17, and #abc is read as red 170, green 187, blue 204. In body, 20px gives
    // \fs30 and a second body changes nothing. In inline, big steps from 24 to 28 to 33, and small
    // goes to 20.
    TRichText r = HtmlToRichText(html, c.Defaults);
    EXPECT_EQ(r.Rtf, c.Rtf) << c.Name;
    // In tables, cells are parted by a tab and rows by a paragraph; the last row ends without
    // </tr>, and the table's end adds a blank line before tail. In blocks, pre keeps double blanks
    // and its tab, \n\r makes one break and \r\r makes two.
    EXPECT_EQ(r.Text, c.Text) << c.Name;
    // In linkInLink the inner a ends the outer link, so one is 0-3 and two is 4-7; three is
    // outside any link, and an a without href adds none. In attrs, the blanks around = and inside
    // the quotes are dropped from the address, and HREF matches in any case.
    EXPECT_EQ(LinkList(r), c.Links) << c.Name;
  }
}

}  // namespace

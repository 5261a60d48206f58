/*
 * Checks the text-to-HTML transforms used for balloon text. Web addresses become links whose shown
 * text is picked by URL-part flags, mail addresses become mailto links, and line-break sequences
 * become <br>. PrepareBalloonHtml chains these in a fixed order. Each test pins exact output
 * strings, so a changed pattern shows up as a changed match boundary. The last test checks how
 * AppendToBody places an answer into a page.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/html/StartPage.h"
#include "core/html/Transforms.h"

namespace {

TEST(Transforms, PatternsAreTheSystemsOwn) {
  // Pinning the lengths makes any edit to the shared patterns or the start page fail here first,
  // before match results drift.
  EXPECT_EQ(UrlPattern.size(), 154u);
  EXPECT_EQ(EmailPattern.size(), 39u);
  EXPECT_EQ(LineBreakPattern.size(), 9u);
  EXPECT_EQ(BalloonStartPage.size(), 146u);
  // Case-insensitive: a local part of word characters, digits, hyphens and dots, then "@", then a
  // domain label and at least one more dot-separated label, so a dotless domain never matches.
  EXPECT_EQ(EmailPattern, "(?i)[\\w\\d\\-\\.]+@[\\w\\d\\-]+(\\.[\\w\\d\\-]+)+");
}

// Pairs an input text with its expected output; several tests below reuse it.
struct TCase {
  const char* in;
  const char* want;
};

TEST(Transforms, UrlsShownByHost) {
  const TCase cases[] = {
      {"see http://host.example.com:8080/a/b.htm?x=1&y=2#top now",
       "see <a href=\"http://host.example.com:8080/a/b.htm?x=1&y=2#top\" "
       "target=\"_blank\">host.example.com</a> now"},
      {"WwW.Example.org/x",
       "<a href=\"http://WwW.Example.org/x\" target=\"_blank\">WwW.Example.org</a>"},
      {"www.a", "<a href=\"http://www.a\" target=\"_blank\">www.a</a>"},
      {"FTP://files.x/y", "<a href=\"FTP://files.x/y\" target=\"_blank\">files.x</a>"},
      {"hTtPs://s.x", "<a href=\"hTtPs://s.x\" target=\"_blank\">s.x</a>"},
      {"gopher://a.b mailto:x file://c/d ww.a.b", "gopher://a.b mailto:x file://c/d ww.a.b"},
      {"http://h:1234567", "<a href=\"http://h:12345\" target=\"_blank\">h</a>67"},
      {"www.h.com/p. Next", "<a href=\"http://www.h.com/p.\" target=\"_blank\">www.h.com</a> Next"},
      {"www.h.com. Next", "<a href=\"http://www.h.com\" target=\"_blank\">www.h.com</a>. Next"},
      {"www.h.com? Why", "<a href=\"http://www.h.com\" target=\"_blank\">www.h.com</a>? Why"},
      {"www.h.com?a Why", "<a href=\"http://www.h.com\" target=\"_blank\">www.h.com</a>?a Why"},
      {"www.h.com?a=b&c why",
       "<a href=\"http://www.h.com?a=b\" target=\"_blank\">www.h.com</a>&c why"},
      {"http://", "http://"},
      {"", ""},
      {"no links here", "no links here"},
  };
  // Streaming the input names the failing case in the test report.
  for (const auto& c : cases) EXPECT_EQ(UrlsToLinks(c.in, upHost), c.want) << c.in;
}

// Each flag adds one URL part to the shown text; combined flags show their parts in URL order, and
// 0 shows an empty link text.
TEST(Transforms, UrlPartsInTheirOrder) {
  const char* url = "https://h.x:81/p/q?a=b&c=d";
  struct Case {
    TUrlParts parts;
    const char* shown;
  } cases[] = {
      {0, ""},
      {upScheme, "https://"},
      {upHost, "h.x"},
      {upPort, ":81"},
      {upPath, "/p/q"},
      {upQuery, "?a=b&c=d"},
      {upFragment, ""},
      {upScheme | upHost | upPort | upPath | upQuery | upFragment, "https://h.x:81/p/q?a=b&c=d"},
  };
  for (const auto& c : cases) {
    // The href always holds the whole URL; only the text between the tags varies with the flags.
    std::string want = std::string("<a href=\"") + url + "\" target=\"_blank\">" + c.shown + "</a>";
    EXPECT_EQ(UrlsToLinks(url, c.parts), want) << int(c.parts);
  }
  // A query value may hold "#", so a fragment shows on its own only without a query.
  EXPECT_EQ(UrlsToLinks("http://h/p#f", upFragment | upPath),
            "<a href=\"http://h/p#f\" target=\"_blank\">/p#f</a>");
  EXPECT_EQ(UrlsToLinks("http://h/p?a=b#f", upFragment | upQuery),
            "<a href=\"http://h/p?a=b#f\" target=\"_blank\">?a=b#f</a>");
  EXPECT_EQ(UrlsToLinks("www.h.x/p", upScheme | upHost),
            "<a href=\"http://www.h.x/p\" target=\"_blank\">http://www.h.x</a>");
}

// "a@localhost" stays plain because the domain has no dot, the "!" after an address is not taken
// into it, and an address needs a local part before "@".
TEST(Transforms, Emails) {
  const TCase cases[] = {
      {"mail me.too@host.example.com!",
       "mail <a href=\"mailto:me.too@host.example.com\">me.too@host.example.com</a>!"},
      {"a@localhost stays", "a@localhost stays"},
      {"A-B_c@X-Y.Z", "<a href=\"mailto:A-B_c@X-Y.Z\">A-B_c@X-Y.Z</a>"},
      {"a@b.c d@e.f", "<a href=\"mailto:a@b.c\">a@b.c</a> <a href=\"mailto:d@e.f\">d@e.f</a>"},
      {"@b.c", "@b.c"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EmailsToLinks(c.in), c.want) << c.in;
}

// "\r\n" and "\n\r" each count as one break, while a lone "\r" or "\n" is one break by itself, so
// "\r\r" gives two.
TEST(Transforms, LineBreaks) {
  const TCase cases[] = {
      {"a\r\n\r\nb", "a<br><br>b"},
      {"a\n\r\nb", "a<br><br>b"},
      {"\n\r", "<br>"},
      {"\r\r", "<br><br>"},
      {"a\nb\rc", "a<br>b<br>c"},
      {"none", "none"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LineBreaksToHtml(c.in), c.want);
}

TEST(Transforms, BalloonOrder) {
  // A mail address on a "www." domain becomes a web link first; its local part stays plain.
  EXPECT_EQ(PrepareBalloonHtml("me@www.site.com"),
            "me@<a href=\"http://www.site.com\" target=\"_blank\">www.site.com</a>");
  // A CRLF pair yields a single <br>, and web and mail links in the same text are both converted.
  EXPECT_EQ(PrepareBalloonHtml("Visit www.x.org\r\nor write to bob@x.org"),
            "Visit <a href=\"http://www.x.org\" target=\"_blank\">www.x.org</a><br>or write to "
            "<a href=\"mailto:bob@x.org\">bob@x.org</a>");
}

TEST(StartPage, AnswerGoesIntoTheBody) {
  EXPECT_EQ(AppendToBody(BalloonStartPage, "<b>x</b>"),
            "<body style=\"font-size:11px; font-family: Verdana; margin: 1px 1px 1px 1px\" "
            "oncontextmenu=\"return document.selection.type == 'Text'\"><b>x</b></body>");
  // The closing body tag is found in any case, and the answer goes just before it.
  EXPECT_EQ(AppendToBody("<p>y</BODY>", "z"), "<p>yz</BODY>");
  // Without a body tag the result is the answer alone.
  EXPECT_EQ(AppendToBody("about:", "z"), "z");
}

}  // namespace

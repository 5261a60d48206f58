// Our engine against PCRE2 on the balloon's three patterns over generated texts: every
// match and every group span must agree.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/html/Transforms.h"
#include "core/regex/Regex.h"

namespace {

using TSpans = std::vector<std::pair<long, long>>;  // per match: every group's span, -1 unset

// PCRE2's "\s" also takes vertical tab; ours does not, so PCRE gets the exact set.
std::string ForPcre(std::string_view pattern) {
  std::string p(pattern);
  for (size_t i; (i = p.find("\\s")) != std::string::npos;) p.replace(i, 2, " \\t\\n\\r\\f");
  return p;
}

std::vector<TSpans> PcreMatches(std::string_view pattern, std::string_view text) {
  std::string p = ForPcre(pattern);
  int err;
  PCRE2_SIZE off;
  pcre2_code* re =
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(p.data()), p.size(), 0, &err, &off, nullptr);
  EXPECT_NE(re, nullptr) << p;
  std::vector<TSpans> out;
  if (!re) return out;
  pcre2_match_data* md = pcre2_match_data_create_from_pattern(re, nullptr);
  PCRE2_SIZE start = 0;
  while (start <= text.size()) {
    int rc = pcre2_match(re, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), start, 0, md,
                         nullptr);
    if (rc < 0) break;
    uint32_t groups;
    pcre2_pattern_info(re, PCRE2_INFO_CAPTURECOUNT, &groups);
    PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
    TSpans spans;
    for (uint32_t g = 0; g <= groups; ++g) {
      if (ov[2 * g] == PCRE2_UNSET)
        spans.emplace_back(-1, -1);
      else
        spans.emplace_back(static_cast<long>(ov[2 * g]), static_cast<long>(ov[2 * g + 1]));
    }
    out.push_back(spans);
    start = ov[1] > ov[0] ? ov[1] : ov[0] + 1;
  }
  pcre2_match_data_free(md);
  pcre2_code_free(re);
  return out;
}

std::vector<TSpans> OurMatches(std::string_view pattern, std::string_view text) {
  TRegex re(pattern);
  TRegexMatcher m(re, text);
  std::vector<TSpans> out;
  while (m.Next()) {
    TSpans spans;
    for (int g = 0; g <= re.GroupCount(); ++g) {
      if (!m.Participated(g)) {
        spans.emplace_back(-1, -1);
      } else {
        long a = static_cast<long>(m.Group(g).data() - text.data());
        spans.emplace_back(a, a + static_cast<long>(m.Group(g).size()));
      }
    }
    out.push_back(spans);
  }
  return out;
}

// Texts made of the pieces addresses are made of, so the patterns match often and fail
// in every place; some bytes of any value in between.
std::string Generate(std::mt19937& rng, size_t pieces) {
  static const char* const kPieces[] = {
      "http://", "HTTPS://", "ftp://", "Ftp:/", "http:", "www.",  "WwW.", "ww.", "host",
      "a",       "Z9",       "_",      "-",     ".",     "..",    ".com", ":",   ":8080",
      ":123456", "/",        "/path",  "/a.b",  "\\",    "%20",   "+",    "?",   "?q=1",
      "=",       "&",        "&b=2",   "&=",    "#",     "#frag", "#%+",  "@",   "me@",
      "@x.y",    "@www.a.b", " ",      "\t",    "\r\n",  "\n\r",  "\n",   "\r",  "\f",
      "\v",      "x",        "\xe9",   "\x80",  "\xff",  "A",     "\0"};
  std::uniform_int_distribution<size_t> pick(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> byte(0, 255), coin(0, 9);
  std::string s;
  for (size_t i = 0; i < pieces; ++i) {
    if (coin(rng) == 0)
      s += static_cast<char>(byte(rng));
    else {
      const char* p = kPieces[pick(rng)];
      s.append(p, *p ? std::char_traits<char>::length(p) : 1);
    }
  }
  return s;
}

TEST(PcreAgreement, BalloonPatternsOnGeneratedTexts) {
  std::mt19937 rng(20261215);
  for (std::string_view pattern : {UrlPattern, EmailPattern, LineBreakPattern}) {
    for (int round = 0; round < 1500; ++round) {
      std::string text = Generate(rng, 1 + round % 60);
      auto ours = OurMatches(pattern, text);
      auto pcre = PcreMatches(pattern, text);
      ASSERT_EQ(ours, pcre) << "pattern " << pattern << "\ntext [" << text << "]";
    }
  }
}

// Patterns no loop of which can run empty, over a small alphabet, so that runs of one
// loop, matches that become sure half way and searches skipping to a first byte all
// meet backtracking into them.
TEST(PcreAgreement, OtherPatternsOnShortAlphabets) {
  const char* const patterns[] = {"a+b",     "(a|ab)(c|bcd)(d*)", "[ab]*c|a+$",
                                  "(a+)+b",  "x(a|b)*?y",         "(?i)(ab)+(c?)(d|$)",
                                  "^a*b|ba", "(a|b)+(ab)?c?",     "[^c]+c+(a|b)*"};
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> len(0, 40), letter(0, 5);
  const char alphabet[] = "abcdxy";
  for (const char* pattern : patterns) {
    for (int round = 0; round < 400; ++round) {
      std::string text;
      for (int i = len(rng); i > 0; --i) text += alphabet[letter(rng)];
      ASSERT_EQ(OurMatches(pattern, text), PcreMatches(pattern, text)) << pattern << " on " << text;
    }
  }
}

TEST(PcreAgreement, AdversarialRuns) {
  const std::string word(3000, 'w');
  std::string manyWww, manyAt, longQuery;
  for (int i = 0; i < 500; ++i) manyWww += "www.";
  for (int i = 0; i < 500; ++i) manyAt += "a@b";
  longQuery = "www.x?" + std::string(2000, 'q') + "www.y?a=b" + std::string(2000, 'q');
  for (std::string_view pattern : {UrlPattern, EmailPattern, LineBreakPattern}) {
    for (const std::string& text : {word, word + ".", manyWww, manyAt, manyAt + ".c", longQuery,
                                    "http://" + word + "/" + word + "?" + word}) {
      ASSERT_EQ(OurMatches(pattern, text), PcreMatches(pattern, text)) << pattern;
    }
  }
}

}  // namespace

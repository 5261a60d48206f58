#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/regex/Regex.h"

namespace {

// All matches as "pos:text" plus the groups of the first, "-" for a group that took no part.
std::vector<std::string> Matches(std::string_view pattern, std::string_view text) {
  TRegex re(pattern);
  TRegexMatcher m(re, text);
  std::vector<std::string> out;
  while (m.Next()) out.push_back(std::to_string(m.MatchPos()) + ":" + std::string(m.Group(0)));
  return out;
}

std::string Groups(std::string_view pattern, std::string_view text) {
  TRegex re(pattern);
  TRegexMatcher m(re, text);
  if (!m.Next()) return "no match";
  std::string out;
  for (int i = 0; i <= re.GroupCount(); ++i) {
    if (i) out += "|";
    out += m.Participated(i) ? std::string(m.Group(i)) : "-";
  }
  return out;
}

TEST(Regex, FirstMatchAndGroups) {
  struct Case {
    const char* pattern;
    const char* text;
    const char* want;
  } cases[] = {
      {"abc", "xxabcxx", "abc"},
      {"(?i)abc", "xxAbCxx", "AbC"},
      {"a(?i)b", "aB Ab", "aB"},
      {"(?i)a(?-i)b", "AB Ab", "Ab"},
      {"(a)|(b)", "b", "b|-|b"},
      {"(a|ab)(c|bcd)", "abcd", "abcd|a|bcd"},  // first alternative that lets the rest match
      {"(ab|a)(c|bcd)", "abcd", "abc|ab|c"},
      {"(a*)(a)", "aaa", "aaa|aa|a"},  // greedy gives back one
      {"(a*?)(a)", "aaa", "a||a"},     // lazy
      {"(x(y)?)+", "xyx", "xyx|x|y"},  // a group keeps its last value
      {"[^\\s=&]+", "  ab=c", "ab"},
      {"[\\w\\-.]+", "#a-b.c_9#", "a-b.c_9"},
      {"[%+\\\\]+", "x%+\\y", "%+\\"},
      {"[]a]+", "x]a]", "]a]"},
      {"[a-c]+", "xcabd", "cab"},
      {"\\w+", "\xe9t\xe9", "t"},  // no letters beyond ASCII
      {"\\d\\d?", "a123", "12"},
      {"\\.\\?", "a.?", ".?"},
      {"a.c", "a\nc abc", "abc"},
      {"^ab", "abab", "ab"},
      {"b$", "abab", "b"},
      {"\\x41+", "zAAz", "AA"},
      {"(?:ab)+", "ababa", "abab"},
      {"(?i)[a-z]+", "12FooBar!", "FooBar"},
      {"(?i)[^a]", "Ab", "b"},
      {"(a|)+b", "aab", "aab|a"},  // an empty iteration is not taken
      {"q", "abc", "no match"},
  };
  for (const auto& c : cases) {
    std::string got = Groups(c.pattern, c.text);
    std::string want = c.want;
    if (want != "no match" && want.find('|') == std::string::npos)
      got = got.substr(0, got.find('|'));
    EXPECT_EQ(got, want) << c.pattern << " on " << c.text;
  }
}

TEST(Regex, SuccessiveMatchesStartWhereTheLastEnded) {
  EXPECT_EQ(Matches("a+", "aa b aaa"), (std::vector<std::string>{"0:aa", "5:aaa"}));
  EXPECT_EQ(Matches("aba", "ababa"), (std::vector<std::string>{"0:aba"}));
  EXPECT_EQ(Matches("a*", "baa"), (std::vector<std::string>{"0:", "1:aa", "3:"}));
  EXPECT_EQ(Matches("x", ""), (std::vector<std::string>{}));
  EXPECT_EQ(Matches("", ""), (std::vector<std::string>{"0:"}));
}

TEST(Regex, BadPatternsAreRefused) {
  for (const char* p :
       {"(", "a)", "[a", "a**", "*a", "a{2}", "\\", "\\q", "[z-a]", "(?x)", "(?i"}) {
    EXPECT_THROW(TRegex re(p), ERegexError) << p;
  }
  try {
    TRegex re("ab(");
  } catch (const ERegexError& e) {
    EXPECT_NE(std::string(e.what()).find("offset"), std::string::npos);
  }
}

TEST(Regex, NestedGroupsAreLimited) {
  std::string deep(5000, '(');
  EXPECT_THROW(TRegex re(deep), ERegexError);
}

TEST(Regex, LongRunsNeedNoRecursion) {
  // Millions of backtracking steps on a run far longer than a call stack could hold.
  std::string text(1'000'000, 'a');
  TRegex re("(a|b)*c|a+$");
  TRegexMatcher m(re, text);
  ASSERT_TRUE(m.Next());
  EXPECT_EQ(m.MatchPos(), 0u);
  EXPECT_EQ(m.MatchEnd(), text.size());
}

// A matcher takes the stack and marks the last one on its thread left behind: what that
// one learnt about its own text (positions that failed) must not steer the next.
TEST(Regex, MatchersDoNotInheritWhatTheLastOneLearnt) {
  TRegex re("[a-z]+@[a-z]+");
  const std::string failing(300'000, 'a');  // every position fails, marks on all of them
  {
    TRegexMatcher m(re, failing);
    EXPECT_FALSE(m.Next());
  }
  const std::string text = std::string(200'000, 'a') + "@b " + "cd@ef";
  for (int round = 0; round < 2; ++round) {
    TRegexMatcher m(re, text);
    ASSERT_TRUE(m.Next()) << round;
    EXPECT_EQ(m.MatchPos(), 0u);
    EXPECT_EQ(m.MatchEnd(), 200'002u);
    ASSERT_TRUE(m.Next());
    EXPECT_EQ(m.Group(0), "cd@ef");
    EXPECT_FALSE(m.Next());
  }
  // Two alive at once share nothing.
  TRegexMatcher a(re, text), b(re, "x@y");
  ASSERT_TRUE(b.Next());
  ASSERT_TRUE(a.Next());
  EXPECT_EQ(b.Group(0), "x@y");
  EXPECT_EQ(a.MatchEnd(), 200'002u);
}

}  // namespace

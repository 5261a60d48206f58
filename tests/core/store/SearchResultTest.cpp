#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Exception.h"
#include "core/store/IDataStoreFactory.h"
#include "core/store/SearchResult.h"

namespace {

std::vector<std::string> Questions(const ISearchResult& r) {
  std::vector<std::string> q;
  for (int i = 0; i < r.Count(); ++i) q.push_back(r.Question(i));
  return q;
}

TEST(CompareQuestionText, OrdersAsciiCaseInsensitivelyAndBytesByValue) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"apple", "APPLE", 0},
      {"Apple", "banana", -1},
      {"app", "apple", -1},          // a prefix sorts first
      {"", "a", -1},
      {"a_", "aB", 1},               // '_' (0x5F) is above 'B' taken as a capital (0x42)
      {"a[", "az", 1},               // '[' sorts after every letter
      {"a@", "aa", -1},
      {"\xE9t\xE9", "zebra", 1},      // bytes above 127 compare by value, not folded
      {"\xC9", "\xE9", -1},
  };
  for (const auto& c : cases) {
    int r = CompareQuestionText(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    int back = CompareQuestionText(c.b, c.a);
    EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
  }
}

TEST(SearchResult, SortsByQuestionIgnoringAsciiCase) {
  TSearchResult r;
  for (const char* q : {"pear", "Banana", "apple", "cherry", "Apricot", "banana split", "", "Zed"})
    r.Add(q, std::string("answer of ") + q, "", "");
  r.Sort();
  EXPECT_EQ(Questions(r), (std::vector<std::string>{"", "apple", "Apricot", "Banana",
                                                    "banana split", "cherry", "pear", "Zed"}));
  // Each row moved whole.
  for (int i = 0; i < r.Count(); ++i) EXPECT_EQ(r.Answer(i), "answer of " + r.Question(i));
}

TEST(SearchResult, SortHandlesLargeAndDegenerateInputs) {
  TSearchResult r;
  std::vector<std::string> expect;
  for (int i = 0; i < 5000; ++i) {
    std::string q = "q" + std::to_string((i * 7919) % 5000);
    r.Add(q, "", "", "");
    expect.push_back(q);
  }
  for (int i = 0; i < 3000; ++i) {  // many equal keys must not make the sort quadratic-deep
    r.Add("same", "", "", "");
    expect.push_back("same");
  }
  r.Sort();
  std::sort(expect.begin(), expect.end(),
            [](const std::string& a, const std::string& b) { return CompareQuestionText(a, b) < 0; });
  EXPECT_EQ(Questions(r), expect);
}

TEST(SearchResult, EditsAndDeletesRowsInTheListOnly) {
  TSearchResult r;
  r.Add("one", "1", "http://one", "\"a.txt\"");
  r.Add("two", "2", "", "");
  r.Add("three", "3", "", "");
  r.SetAnswer(1, "II");
  r.SetURL(1, "http://two");
  r.SetLinks(1, "\"b.txt\"");
  r.SetQuestion(2, "drei");
  r.Delete(0);
  ASSERT_EQ(r.Count(), 2);
  EXPECT_EQ(r.Question(0), "two");
  EXPECT_EQ(r.Answer(0), "II");
  EXPECT_EQ(r.URL(0), "http://two");
  EXPECT_EQ(r.Links(0), "\"b.txt\"");
  EXPECT_EQ(r.Question(1), "drei");
}

TEST(SearchResult, IndexOutsideTheListIsRefused) {
  TSearchResult r;
  r.Add("one", "", "", "");
  EXPECT_THROW(r.Answer(1), Exception);
  EXPECT_THROW(r.Question(-1), Exception);
  EXPECT_THROW(r.Delete(1), Exception);
  EXPECT_THROW(r.SetURL(5, "x"), Exception);
  EXPECT_EQ(r.Count(), 1);
}

}  // namespace

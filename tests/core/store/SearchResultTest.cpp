/*
 * Checks the question ordering used by TSearchResult: CompareQuestionText folds only ASCII letters
 * and compares every other byte by its value, and Sort reorders whole rows with it. One case pins
 * Sort to the exact order of a middle-pivot quicksort written out here, so rows whose questions
 * compare equal also land in a known order. Other cases cover large inputs with many equal keys,
 * editing and deleting rows, and indexes outside the list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Exception.h"
#include "core/store/IDataStoreFactory.h"
#include "core/store/SearchResult.h"

namespace {

// Collects the questions in row order, so a whole result can be compared with one expected vector.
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
      {"app", "apple", -1},  // a prefix sorts first
      {"", "a", -1},
      {"a_", "aB", 1},  // '_' (0x5F) is above 'B' taken as a capital (0x42)
      {"a[", "az", 1},  // '[' sorts after every letter
      {"a@", "aa", -1},
      {"\xE9t\xE9", "zebra", 1},  // bytes above 127 compare by value, not folded
      {"\xC9", "\xE9", -1},
  };
  for (const auto& c : cases) {
    int r = CompareQuestionText(c.a, c.b);
    // The compare may return any magnitude, so each result is reduced to -1, 0 or 1 before
    // matching. The swapped call must then give the opposite sign.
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
  // "apple" precedes "Apricot" because folded 'l' is below 'r'. "Banana" precedes "banana split"
  // because it is a prefix of it, and the empty question comes first.
  EXPECT_EQ(Questions(r), (std::vector<std::string>{"", "apple", "Apricot", "Banana",
                                                    "banana split", "cherry", "pear", "Zed"}));
  // Each row moved whole.
  for (int i = 0; i < r.Count(); ++i) EXPECT_EQ(r.Answer(i), "answer of " + r.Question(i));
}

TEST(SearchResult, SortHandlesLargeAndDegenerateInputs) {
  TSearchResult r;
  std::vector<std::string> expect;
  for (int i = 0; i < 5000; ++i) {
    // 7919 and 5000 share no factor, so i*7919 mod 5000 visits each of 0..4999 once, in scrambled
    // order: i = 1 gives q2919 and i = 2 gives q838.
    std::string q = "q" + std::to_string((i * 7919) % 5000);
    r.Add(q, "", "", "");
    expect.push_back(q);
  }
  for (int i = 0; i < 3000; ++i) {  // many equal keys must not make the sort quadratic-deep
    r.Add("same", "", "", "");
    expect.push_back("same");
  }
  r.Sort();
  // All keys are lowercase and either distinct or identical, so whatever order std::sort picks
  // among equal keys, the texts come out the same.
  std::sort(expect.begin(), expect.end(), [](const std::string& a, const std::string& b) {
    return CompareQuestionText(a, b) < 0;
  });
  EXPECT_EQ(Questions(r), expect);
}

// The middle-pivot quicksort run on the rows themselves: the order a search has always
// given, rows whose questions compare equal included.
void ReferenceSort(std::vector<TQARec>& rows, int lo, int hi) {
  while (lo < hi) {
    int i = lo, j = hi;
    // The pivot text is copied rather than referenced. The swaps below move rows, and would change
    // a reference into the vector in the middle of the partition.
    const std::string pivot = rows[size_t(lo + (hi - lo) / 2)].Question;
    do {
      while (CompareQuestionText(rows[size_t(i)].Question, pivot) < 0) ++i;
      while (CompareQuestionText(rows[size_t(j)].Question, pivot) > 0) --j;
      // Both scans stop on keys equal to the pivot. Runs of equal keys are therefore swapped and
      // split near the middle instead of all falling to one side.
      if (i <= j) {
        if (i != j) std::swap(rows[size_t(i)], rows[size_t(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    // Recursing only into the smaller part and looping on the larger keeps the recursion depth
    // logarithmic.
    if (j - lo < hi - i) {
      if (lo < j) ReferenceSort(rows, lo, j);
      lo = i;
    } else {
      if (i < hi) ReferenceSort(rows, i, hi);
      hi = j;
    }
  }
}

TEST(SearchResult, SortGivesTheQuicksortOrderOfEqualQuestionsToo) {
  // Case twins (equal to the sort), prefixes, keys about eight bytes long that share
  // their first eight, zero bytes and bytes above 127; the answer tells twins apart.
  const std::vector<std::string> stems = {
      "apple",     "APPLE",    "Apple",     "app",       "applesauce",
      "abcdefgh",  "ABCDEFGH", "abcdefg",   "abcdefghi", std::string("abcdefgh\0", 9),
      "abcdefgH!", "",         "\xE9t\xE9", "\xC9t\xE9", "zz",
      "a[",        "a_"};
  std::vector<TQARec> rows;
  TSearchResult r;
  for (int i = 0; i < 4000; ++i) {
    // Picks a stem with the same scrambling: i = 1 gives 7919 mod 17 = 14, which is "zz". Every
    // fifth row also gets 'a', 'b' or 'c' appended, so i = 0 becomes "applea" and i = 5 becomes
    // "appc".
    std::string q = stems[size_t(i * 7919 % 9973) % stems.size()];
    if (i % 5 == 0) q += char('a' + i % 3);
    rows.push_back(TQARec{q, std::to_string(i), "", ""});
    r.Add(q, std::to_string(i), "", "");
  }
  // The reference copy is sorted with the same compare. Each answer holds its row's number, which
  // shows whether equal questions landed in the same order.
  ReferenceSort(rows, 0, int(rows.size()) - 1);
  r.Sort();
  ASSERT_EQ(r.Count(), int(rows.size()));
  for (int i = 0; i < r.Count(); ++i) {
    // ASSERT stops at the first differing row instead of reporting every row after it.
    ASSERT_EQ(r.Question(i), rows[size_t(i)].Question) << i;
    ASSERT_EQ(r.Answer(i), rows[size_t(i)].Answer) << i;
  }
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
  // Delete shifts later rows down: the former row 1 ("two") becomes row 0, and "drei" becomes row
  // 1.
  r.Delete(0);
  ASSERT_EQ(r.Count(), 2);
  EXPECT_EQ(r.Question(0), "two");
  EXPECT_EQ(r.Answer(0), "II");
  EXPECT_EQ(r.URL(0), "http://two");
  EXPECT_EQ(r.Links(0), "\"b.txt\"");
  EXPECT_EQ(r.Question(1), "drei");
  r.Sort();  // by the edited texts
  // After sorting, "drei" precedes "two" and carries its answer "3", so Sort reads the edited
  // question.
  EXPECT_EQ(r.Question(0), "drei");
  EXPECT_EQ(r.Answer(0), "3");
  EXPECT_EQ(r.URL(1), "http://two");
}

TEST(SearchResult, IndexOutsideTheListIsRefused) {
  TSearchResult r;
  r.Add("one", "", "", "");
  EXPECT_THROW(r.Answer(1), Exception);
  EXPECT_THROW(r.Question(-1), Exception);
  EXPECT_THROW(r.Delete(1), Exception);
  EXPECT_THROW(r.SetURL(5, "x"), Exception);
  // The refused Delete leaves the single row in place.
  EXPECT_EQ(r.Count(), 1);
}

}  // namespace

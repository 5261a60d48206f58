// The rows of an index chain in pages: every insert and erase, at page borders and
// across many pages, leaves the rows a flat array would hold, and owned values are
// destroyed exactly when their row goes.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <vector>

#include "core/db/PagedRows.h"

namespace {

constexpr size_t kWidth = 3;

void ExpectSame(const TPagedRows<int64_t>& rows, const std::vector<std::array<int64_t, 3>>& flat) {
  ASSERT_EQ(rows.size(), flat.size());
  for (size_t i = 0; i < flat.size(); ++i)
    for (size_t v = 0; v < kWidth; ++v) ASSERT_EQ(rows.Row(i)[v], flat[i][v]) << "row " << i;
}

TEST(PagedRows, InsertsAndErasesAsAFlatArray) {
  TPagedRows<int64_t> rows(kWidth);
  std::vector<std::array<int64_t, 3>> flat;
  std::mt19937 rng(5);
  int64_t next = 1;
  auto put = [&](size_t at) {
    int64_t* row = rows.InsertRow(at);
    for (size_t v = 0; v < kWidth; ++v) EXPECT_EQ(row[v], 0);  // a new row is cleared
    const std::array<int64_t, 3> values{next, -next, next * 7};
    ++next;
    std::copy(values.begin(), values.end(), row);
    flat.insert(flat.begin() + ptrdiff_t(at), values);
  };
  // Growing past several pages, mostly in the middle, then at both ends and borders.
  for (int i = 0; i < 3000; ++i) put(flat.empty() ? 0 : rng() % (flat.size() + 1));
  ExpectSame(rows, flat);
  for (size_t at : {size_t(0), flat.size(), size_t(255), size_t(256), size_t(257), size_t(512)})
    put(at);
  ExpectSame(rows, flat);
  // Shrinking and growing in turn, down to nothing.
  while (!flat.empty()) {
    for (int i = 0; i < 3 && !flat.empty(); ++i) {
      const size_t at = rng() % flat.size();
      rows.EraseRow(at);
      flat.erase(flat.begin() + ptrdiff_t(at));
    }
    if (rng() % 2) put(rng() % (flat.size() + 1));
    if (flat.size() % 97 == 0) ExpectSame(rows, flat);
  }
  ExpectSame(rows, flat);
  put(0);
  ExpectSame(rows, flat);
}

struct TCounted {
  explicit TCounted(int& live) : live_(live) { ++live_; }
  ~TCounted() { --live_; }
  int& live_;
};

TEST(PagedRows, OwnedValuesGoWithTheirRows) {
  int live = 0;
  {
    TPagedRows<std::unique_ptr<TCounted>> rows;
    for (int i = 0; i < 700; ++i) rows.insert(size_t(i) / 2, std::make_unique<TCounted>(live));
    EXPECT_EQ(live, 700);
    for (size_t at : {size_t(0), size_t(255), size_t(256), size_t(600)}) rows.erase(at);
    EXPECT_EQ(live, 696);
    for (const auto& value : rows) EXPECT_NE(value, nullptr);
    rows.erase(rows.size() - 1);
    EXPECT_EQ(live, 695);
  }
  EXPECT_EQ(live, 0);
}

}  // namespace

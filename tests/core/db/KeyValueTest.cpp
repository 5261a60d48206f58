/*
 * Checks how keys are packed and compared. MakeKey builds a key from integer fields, Compare
 * orders two keys, and LowerBoundNear with GuessPosition searches a sorted run starting from a
 * guessed index. Packing is checked byte for byte, ordering in both directions, refusal of
 * non-integer fields, and the search against std::lower_bound over random sorted runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/db/DBExceptions.h"
#include "core/db/KeyValue.h"

namespace {

TEST(KeyValue, PacksAndWidens) {
  auto k = MakeKey({int64_t(-2), int32_t(-1)});
  EXPECT_EQ(k->FieldCount(), 2);
  // Size is the sum of the field widths: 8 bytes for the int64 plus 4 for the int32 gives 12.
  EXPECT_EQ(k->Size(), 12);
  EXPECT_EQ(k->GetField(0), -2);
  EXPECT_EQ(k->GetField(1), 0xFFFFFFFFll);  // zero bits above a 32-bit field
  const uint8_t expect[12] = {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                              0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(k->Data()), 12),
            std::string(reinterpret_cast<const char*>(expect), 12));
  EXPECT_EQ(EmptyKey()->Size(), 0);
}

TEST(KeyValue, Order) {
  struct Case {
    std::shared_ptr<IKeyValue> a, b;
    int expect;
  };
  // A 32-bit -1 is expected above 2147483647, but a 64-bit -1 below 0; keys compare only as far as
  // the shorter one, so a prefix or the empty key counts as equal.
  const Case cases[] = {
      {MakeKey({int32_t(-1)}), MakeKey({int32_t(2147483647)}), 1},
      {MakeKey({int64_t(-1)}), MakeKey({int64_t(0)}), -1},
      {MakeKey({int64_t(5)}), MakeKey({int64_t(5), int64_t(1)}), 0},  // prefix
      {EmptyKey(), MakeKey({int64_t(9), int32_t(3)}), 0},
      {MakeKey({int64_t(1), int64_t(2)}), MakeKey({int64_t(1), int64_t(3)}), -1},
      {MakeKey({int64_t(2), int64_t(0)}), MakeKey({int64_t(1), int64_t(3)}), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a->Compare(*c.b), c.expect);
    // Swapping the operands must negate the result, so every case also checks the reverse order.
    EXPECT_EQ(c.b->Compare(*c.a), -c.expect);
  }
}

TEST(KeyValue, OnlyIntegersMakeKeys) {
  EXPECT_THROW(MakeKey({int64_t(1), 2.5}), EDBUnknownFielType);
  EXPECT_THROW(MakeKey({std::string("x")}), EDBUnknownFielType);
  EXPECT_THROW(MakeKey({true}), EDBUnknownFielType);
  // A string type in the type list is refused even when the value given for it is an integer.
  EXPECT_THROW(TKeyValue({ftString}, std::vector<int64_t>{0}), EDBUnknownFielType);
  // A plain int literal is accepted and takes 4 bytes: 4 plus 8 gives 12.
  EXPECT_EQ(MakeKey({1, int64_t(2)})->Size(), 12);
}

// Every guess, good or wild, over runs with repeats, both ends and no match at all,
// gives the position a plain lower bound gives.
TEST(KeyValue, SearchFromAGuessIsALowerBound) {
  std::mt19937 rng(3);
  for (int round = 0; round < 300; ++round) {
    std::vector<int64_t> v(size_t(rng() % 40));
    for (auto& x : v) x = int64_t(rng() % 50);
    std::sort(v.begin(), v.end());
    const int n = static_cast<int>(v.size());
    for (int64_t want = -1; want <= 51; ++want) {
      const int expect = int(std::lower_bound(v.begin(), v.end(), want) - v.begin());
      // Guesses run from two below 0 to one past n, so out-of-range guesses must still give the
      // lower bound.
      for (int guess = -2; guess <= n + 1; ++guess)
        ASSERT_EQ(LowerBoundNear(n, guess, [&](int i) { return v[size_t(i)] < want; }), expect)
            << "n " << n << " want " << want << " guess " << guess;
      // Only called on a non-empty run; even a wanted value below front or above back must give an
      // index inside 0 to n-1.
      if (n) {
        const int g = GuessPosition(n, v.front(), v.back(), want);
        ASSERT_TRUE(g >= 0 && g < n);
      }
    }
  }
}

}  // namespace

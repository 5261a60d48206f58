/*
 * Tests that AddCloseItems appends a separator and a Close item once and reports whether it did
 * so. Later Add calls insert ahead of those two items, so they stay last.
 */
#include "core/balloon/BalloonMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string> Captions(const TBalloonMenu& m) {
  std::vector<std::string> out;
  for (auto& i : m.Items()) out.push_back(i.Separator ? "-" : i.Caption);
  return out;
}
}  // namespace

TEST(BalloonMenuTest, CloseItemsAddedOnceAndStayLast) {
  TBalloonMenu m;
  m.Add("Print Answer", nullptr);
  m.Add("Save Answer", nullptr);
  int closes = 0;
  EXPECT_TRUE(m.AddCloseItems([&](IBalloonObject*) { ++closes; }));
  EXPECT_FALSE(m.AddCloseItems([&](IBalloonObject*) { closes += 100; }));
  // Add returns the new item's index, 2, because it is placed before the separator.
  EXPECT_EQ(m.Add("Later", nullptr), 2u);
  EXPECT_EQ(Captions(m),
            (std::vector<std::string>{"Print Answer", "Save Answer", "Later", "-", "Close"}));
  // "Close" keeps the handler it was given first.
  m.Items().back().OnClick(nullptr);
  EXPECT_EQ(closes, 1);
}

TEST(BalloonMenuTest, EmptyMenuGetsSeparatorAndClose) {
  TBalloonMenu m;
  EXPECT_FALSE(m.CloseItemsAdded());
  m.AddCloseItems(nullptr);
  EXPECT_TRUE(m.CloseItemsAdded());
  EXPECT_EQ(Captions(m), (std::vector<std::string>{"-", "Close"}));
  // A null handler leaves Close with an empty OnClick.
  EXPECT_FALSE(m.Items().back().OnClick);
}

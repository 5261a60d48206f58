// Messages longer than the size the system reports for them (Wine reports at most 64 KB):
// read whole, and one that fills the largest read told as possibly cut.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "MailslotTestUtil.h"
#include "win/mailslot/MailslotServer.h"

namespace {

TEST(MailslotSizes, MessagesPastTheReportedSizeArriveWhole) {
  // The default largest read.
  TMailslotServer server(TestSlotName("sizes"));
  std::vector<std::pair<std::string, bool>> got;
  server.OnText = [&](const std::string& t, bool cut) { got.emplace_back(t, cut); };
  server.Open();
  std::vector<std::string> sent;
  // Sizes just under, at and just over 64 KB, plus larger ones; each message is an address, \x08,
  // then letters a to z by index, so index 19 adds 't'.
  for (size_t size : {65535u, 65536u, 65537u, 70000u, 200000u}) {
    std::string m = "http://p.example/\x08";
    for (size_t i = m.size(); i < size; ++i) m += static_cast<char>('a' + i % 26);
    sent.push_back(m);
  }
  for (const auto& m : sent) ASSERT_TRUE(WriteMailslot(server.Name(), m)) << m.size();
  ASSERT_TRUE(PumpUntil([&] { return got.size() >= sent.size(); }, 5000)) << got.size();
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(got[i].first.size(), sent[i].size());
    EXPECT_EQ(got[i].first, sent[i]);
    // None of them is flagged as cut.
    EXPECT_FALSE(got[i].second) << sent[i].size();
  }
}

TEST(MailslotSizes, AMessageThatFillsTheLargestReadIsToldAsCut) {
  // A small largest read stands for a message longer than any read could take.
  TMailslotServer server(TestSlotName("cut"), 100000);
  std::vector<std::pair<std::string, bool>> got;
  server.OnText = [&](const std::string& t, bool cut) { got.emplace_back(t, cut); };
  server.Open();
  const std::string whole(99999, 'w'), longer(150000, 'x');
  ASSERT_TRUE(WriteMailslot(server.Name(), whole));
  ASSERT_TRUE(WriteMailslot(server.Name(), longer));
  ASSERT_TRUE(WriteMailslot(server.Name(), "after"));
  ASSERT_TRUE(PumpUntil([&] { return got.size() >= 3; }, 5000)) << got.size();
  EXPECT_EQ(got[0], std::make_pair(whole, false));
  EXPECT_TRUE(got[1].second);
  // How much of the long message arrives is not fixed; only its beginning is checked.
  EXPECT_EQ(got[1].first, longer.substr(0, got[1].first.size())) << "its beginning";
  // The message after the cut one arrives intact, so no rest of the long one is taken for it.
  EXPECT_EQ(got[2], std::make_pair(std::string("after"), false));
}

TEST(MailslotSizes, WithoutOnTextOnMessageTakesEveryText) {
  TMailslotServer server(TestSlotName("plain"));
  std::vector<std::string> got;
  // Only OnMessage is set; an 80000-byte text still arrives whole.
  server.OnMessage = [&](const std::string& t) { got.push_back(t); };
  server.Open();
  const std::string big(80000, 'b');
  ASSERT_TRUE(WriteMailslot(server.Name(), big));
  ASSERT_TRUE(PumpUntil([&] { return !got.empty(); }, 5000));
  EXPECT_EQ(got, std::vector<std::string>{big});
}

}  // namespace

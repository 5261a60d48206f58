// The engine's file bytes are the format: a scripted mix of inserts (with block splits),
// growing and shrinking updates, deletes and a reopen must leave exactly the bytes that
// were recorded once, whatever the engine does faster.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "DbTestUtil.h"
#include "core/base/CRC32.h"

namespace {

TEST(GoldenBytes, ScriptedBrainKeepsItsBytes) {
  TTestFiles files(false);
  {
    auto db = files.NewDb();
    db->Create("g.db", BrainSchema());
    std::mt19937_64 rng(7);
    for (int i = 0; i < 1500; ++i) {
      TReferenceRec r{int64_t(rng() % 97) - 40, int64_t(rng()), int32_t(i % 9)};
      db->Insert("Reference", r.Fields());
      TEntryRec e{int64_t(rng()), "entry " + std::to_string(i)};
      db->Insert("Entry", e.Fields());
      if (i % 5 == 0) {
        e.Text = i % 10 ? "x" : "a much longer text than the entry had before " + std::to_string(i);
        db->Update("Entry", e.Fields());
      }
      if (i % 7 == 0) db->Delete("Entry", MakeKey({e.Id}));
    }
  }
  {
    auto db = files.NewDb();
    db->Open("g.db");
    TEntryRec e{42, "after reopen"};
    db->Insert("Entry", e.Fields());
  }
  const TBytes b = files.Bytes("g.db");
  EXPECT_EQ(b.size(), 151414u);
  EXPECT_EQ(CalcCRC32(std::string_view(reinterpret_cast<const char*>(b.data()), b.size())),
            4152552056);
}

}  // namespace

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "DbTestUtil.h"
#include "core/db/Record.h"

namespace {

// A row's member list is held inside the object up to a few members and outside past
// them; either way, and in every copy, it names the record's own members.

struct TWideRec {  // more members than are held inside
  int64_t Id = 0;
  std::string A, B, C, D, E;
  int32_t F = 0, G = 0;
  TRecordRef Fields() { return RecordFields(Id, A, B, C, D, E, F, G); }
};

std::unique_ptr<TDataBaseInfo> WideSchema() {
  auto info = std::make_unique<TDataBaseInfo>();
  TTableInfo t("Wide");
  t.AddField("Id", ftInt64, true);
  for (const char* n : {"A", "B", "C", "D", "E"}) t.AddField(n, ftString, false);
  t.AddField("F", ftInt32, false).AddField("G", ftInt32, false);
  info->AddTable(std::move(t));
  return info;
}

TEST(RecordRef, CopiesNameTheRecordsOwnMembers) {
  TEntryRec narrow{1, "one"}, otherNarrow{2, "two"};
  TWideRec wide{3, "a", "b", "c", "d", "e", 6, 7}, otherWide;
  TDynamicRecord dynamic({ftInt64, ftString}), otherDynamic({ftInt64, ftString});
  using TMake = std::function<TRecordRef()>;
  const std::pair<TMake, TMake> cases[] = {
      {[&] { return TRecordRef(narrow); }, [&] { return TRecordRef(otherNarrow); }},
      {[&] { return TRecordRef(wide); }, [&] { return TRecordRef(otherWide); }},
      {[&] { return dynamic.Fields(); }, [&] { return otherDynamic.Fields(); }}};
  for (const auto& [make, makeOther] : cases) {
    // The copied row goes and another one takes its room: the copies still name the first.
    std::unique_ptr<TRecordRef> original(new TRecordRef(make()));
    TRecordRef copy(*original);
    TRecordRef assigned{};
    assigned = *original;
    original.reset();
    original.reset(new TRecordRef(makeOther()));
    const TRecordRef expected = make();
    for (const TRecordRef* r : {&copy, &assigned}) {
      ASSERT_EQ(r->Count(), expected.Count());
      for (size_t i = 0; i < expected.Count(); ++i) {
        EXPECT_EQ((*r)[i].Type, expected[i].Type);
        EXPECT_EQ((*r)[i].Ptr, expected[i].Ptr);
      }
    }
  }
  EXPECT_EQ(TRecordRef(wide)[7].Ptr, &wide.G);
  EXPECT_EQ(TRecordRef(narrow)[1].Ptr, &narrow.Text);
}

TEST(RecordRef, WideRowsGoThroughTheEngine) {
  TTestFiles files(false);
  auto db = files.NewDb();
  db->Create("wide.db", WideSchema());
  TWideRec in{5, "alpha", "", "gamma", std::string(300, 'd'), "e", -1, 1 << 30};
  db->Insert("Wide", in);
  TWideRec out;
  out.Id = 5;
  ASSERT_TRUE(db->Read("Wide", out));
  EXPECT_EQ(out.A, "alpha");
  EXPECT_EQ(out.C, "gamma");
  EXPECT_EQ(out.D, in.D);
  EXPECT_EQ(out.E, "e");
  EXPECT_EQ(out.F, -1);
  EXPECT_EQ(out.G, 1 << 30);
}

}  // namespace

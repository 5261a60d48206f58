// Opening a file reads every block's count and links but leaves its slots in the file
// until a lookup or a change reaches the block.
#include <gtest/gtest.h>

#include <set>

#include "DbTestUtil.h"
#include "core/db/DBExceptions.h"
#include "core/db/KeyValue.h"

namespace {

// Even ids 0, 2, ..., 1998 inserted in order: eight blocks of 100 and a full last one
// (block i holds 200 i to 200 i + 198).
void AddEvenEntries(IDataBase& db) {
  for (int64_t i = 0; i < 2000; i += 2) {
    TEntryRec e{i, "entry " + std::to_string(i)};
    db.Insert("Entry", e);
  }
}

// Changes that reach blocks in every way: an insert into a middle block, a split of
// the full last block, deleting every row of one block (which rewrites the block
// before it to unlink it), a grown update and an in-place one.
void ChangeEverywhere(IDataBase& db) {
  TEntryRec e{301, "odd one"};
  db.Insert("Entry", e);
  e = {5001, "past the end"};
  db.Insert("Entry", e);
  for (int64_t i = 600; i < 800; i += 2) db.Delete("Entry", MakeKey({i}));
  e = {1500, "a text longer than the one it replaces"};
  db.Update("Entry", e);
  e = {40, "short"};
  db.Update("Entry", e);
}

std::set<int64_t> ExpectedIds() {
  std::set<int64_t> ids;
  for (int64_t i = 0; i < 2000; i += 2)
    if (i < 600 || i >= 800) ids.insert(i);
  ids.insert(301);
  ids.insert(5001);
  return ids;
}

// Every Entry id, walked in key order (which reads every block).
std::set<int64_t> WalkEntries(IDataBase& db) {
  std::set<int64_t> ids;
  TEntryRec e;
  std::shared_ptr<IFinderContext> cursor;
  for (bool more = db.FindFirst("Entry", MakeKey({}), e, cursor); more;
       more = db.FindNext("Entry", e, cursor))
    ids.insert(e.Id);
  return ids;
}

const TTableInfo& EntryTable(const TDataBase& db) { return *db.Info()->FindTable("Entry"); }

int FetchedBlocks(const TDataBase& db) {
  int n = 0;
  for (const auto& b : EntryTable(db).Blocks) n += b->Fetched();
  return n;
}

class SlotsOnDemand : public ::testing::TestWithParam<bool> {
protected:
  SlotsOnDemand() : files_(GetParam()) {}
  void MakeEvenFile(const std::string& name) {
    auto db = files_.NewDb();
    db->Create(name, BrainSchema());
    AddEvenEntries(*db);
  }
  TTestFiles files_;
};

// The same changes made to blocks whose slots are still in the file and to blocks
// that were all read first give the same bytes.
TEST_P(SlotsOnDemand, ChangesToBlocksNotYetReadKeepTheBytes) {
  const std::string walked = files_.Name("walked.db"), fresh = files_.Name("fresh.db");
  MakeEvenFile(walked);
  MakeEvenFile(fresh);
  {
    auto db = files_.NewDb();
    db->Open(walked);
    EXPECT_EQ(WalkEntries(*db).size(), 1000u);
    EXPECT_EQ(FetchedBlocks(*db), 9);
    ChangeEverywhere(*db);
  }
  {
    auto db = files_.NewDb();
    db->Open(fresh);
    ASSERT_EQ(EntryTable(*db).Blocks.size(), 9u);
    EXPECT_EQ(FetchedBlocks(*db), 0);
    EXPECT_EQ(db->RecordCount("Entry"), 1000);
    ChangeEverywhere(*db);
  }
  EXPECT_EQ(files_.Bytes(fresh), files_.Bytes(walked));

  auto db = files_.NewDb();
  db->Open(fresh);
  EXPECT_EQ(WalkEntries(*db), ExpectedIds());
  TEntryRec e;
  ASSERT_TRUE(db->Find("Entry", MakeKey({int64_t(1500)}), e));
  EXPECT_EQ(e.Text, "a text longer than the one it replaces");
}

// A lookup reads the one block it reaches; the others stay in the file.
TEST_P(SlotsOnDemand, ALookupReadsOnlyItsBlock) {
  const std::string name = files_.Name("b.db");
  MakeEvenFile(name);
  auto db = files_.NewDb();
  db->Open(name);
  TEntryRec e;
  ASSERT_TRUE(db->Find("Entry", MakeKey({int64_t(1204)}), e));
  EXPECT_EQ(e.Text, "entry 1204");
  EXPECT_FALSE(db->Find("Entry", MakeKey({int64_t(1205)}), e));
  EXPECT_EQ(FetchedBlocks(*db), 1);
  EXPECT_FALSE(db->Find("Entry", MakeKey({int64_t(99999)}), e));
  EXPECT_THROW(db->Insert("Entry", e = {1204, "again"}), EDBIndexError);
  EXPECT_EQ(FetchedBlocks(*db), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, SlotsOnDemand, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Posix" : "Memory"; });

// A block whose slots cannot be read fails the lookup or change that needs it with
// the load's error, before anything is written; the next try reads it.
TEST(SlotsOnDemandFaults, AFailedReadChangesNothingAndIsTriedAgain) {
  auto mem = std::make_shared<TMemoryFileSystem>();
  auto faulty = std::make_shared<TFaultFileSystem>(mem);
  {
    TDataBase db(mem);
    db.Create("f.db", BrainSchema());
    AddEvenEntries(db);
  }
  struct Case {
    const char* what;
    std::function<void(TDataBase&)> run;
  };
  const Case cases[] = {
      {"find",
       [](TDataBase& db) {
         TEntryRec e;
         db.Find("Entry", MakeKey({int64_t(500)}), e);
       }},
      {"insert into a middle block",
       [](TDataBase& db) {
         TEntryRec e{501, "x"};
         db.Insert("Entry", e);
       }},
      {"insert past the last key",
       [](TDataBase& db) {
         TEntryRec e{9001, "x"};
         db.Insert("Entry", e);
       }},
      {"update",
       [](TDataBase& db) {
         TEntryRec e{500, "a much longer text than before"};
         db.Update("Entry", e);
       }},
      {"delete", [](TDataBase& db) { db.Delete("Entry", MakeKey({int64_t(500)})); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TDataBase db(faulty);
    db.Open("f.db");
    const TBytes before = mem->FileBytes("f.db");
    const int writes = faulty->Writes();
    faulty->FailReadAfter(0);
    try {
      c.run(db);
      ADD_FAILURE() << "no error";
    } catch (const EDBException& e) {
      EXPECT_NE(std::string(e.what()).find("Exception in method TIndexBlock.Load message: "),
                std::string::npos)
          << e.what();
    }
    faulty->FailReadAfter(-1);
    EXPECT_EQ(faulty->Writes(), writes);
    EXPECT_EQ(mem->FileBytes("f.db"), before);
    TEntryRec e;
    ASSERT_TRUE(db.Find("Entry", MakeKey({int64_t(500)}), e));
    EXPECT_EQ(e.Text, "entry 500");
  }
}

// Every row of the last block but one deleted. A second object opened before that
// (it reads, as callers use a second object) keeps its own chain but never takes a
// slot the file no longer uses: every row it finds is a real one.
TEST(SlotsOnDemandFaults, ASecondOpenerNeverReadsFreedSlots) {
  auto mem = std::make_shared<TMemoryFileSystem>();
  {
    TDataBase db(mem);
    db.Create("f.db", BrainSchema());
    AddEvenEntries(db);
  }
  TDataBase reader(mem);
  reader.Open("f.db");
  {
    TDataBase writer(mem);
    writer.Open("f.db");
    for (int64_t i = 1600; i < 1998; i += 2) writer.Delete("Entry", MakeKey({i}));
  }
  TEntryRec e;
  EXPECT_FALSE(reader.Find("Entry", MakeKey({int64_t(1700)}), e));
  ASSERT_TRUE(reader.Find("Entry", MakeKey({int64_t(1998)}), e));
  EXPECT_EQ(e.Text, "entry 1998");
  std::shared_ptr<IFinderContext> cursor;
  int rows = 0;
  for (bool more = reader.FindFirst("Entry", MakeKey({}), e, cursor); more;
       more = reader.FindNext("Entry", e, cursor)) {
    EXPECT_EQ(e.Text, "entry " + std::to_string(e.Id));
    ++rows;
  }
  EXPECT_EQ(rows, 801);
}

}  // namespace

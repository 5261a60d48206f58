// Failing writes: what was there before stays readable.
#include <gtest/gtest.h>

#include "DbTestUtil.h"
#include "core/db/DBExceptions.h"
#include "core/db/KeyValue.h"

namespace {

class Faults : public ::testing::Test {
protected:
  Faults() : mem_(std::make_shared<TMemoryFileSystem>()), fs_(std::make_shared<TFaultFileSystem>(mem_)) {
    db_ = std::make_shared<TDataBase>(fs_);
    db_->Create("f.db", BrainSchema());
  }
  void AddEntries(int from, int to) {
    for (int64_t i = from; i < to; ++i) {
      TEntryRec e{i, "w"};
      db_->Insert("Entry", e);
    }
  }
  // Everything through a fresh object on the bytes as they are now.
  std::shared_ptr<TDataBase> Reader() {
    auto copy = std::make_shared<TMemoryFileSystem>();
    copy->SetData("f.db", mem_->Data("f.db"));
    auto db = std::make_shared<TDataBase>(copy);
    db->Open("f.db");
    return db;
  }
  size_t Length() const { return mem_->Data("f.db").size(); }

  std::shared_ptr<TMemoryFileSystem> mem_;
  std::shared_ptr<TFaultFileSystem> fs_;
  std::shared_ptr<TDataBase> db_;
};

// An insert fails at each of its writes in turn (record; block; or with a split:
// new block, old block, receiving block); each time the file is as before, the
// row absent, and the database goes on working.
TEST_F(Faults, InsertIsUndoneAtEveryWrite) {
  for (int rows : {5, 200}) {
    SCOPED_TRACE(rows);
    db_ = std::make_shared<TDataBase>(fs_);
    db_->Create("f.db", BrainSchema());
    AddEntries(0, rows);
    const TBytes before = mem_->Data("f.db");
    const int writes = rows == 200 ? 4 : 2;
    for (int fail = 0; fail < writes; ++fail) {
      SCOPED_TRACE(fail);
      for (size_t torn : {size_t(0), size_t(6)}) {
        fs_->TornBytes(torn);
        fs_->FailWriteAfter(fail);
        TEntryRec e{1000, "new"};
        EXPECT_THROW(db_->Insert("Entry", e), EDBException);
        fs_->FailWriteAfter(-1);
        EXPECT_EQ(mem_->Data("f.db"), before);
        EXPECT_EQ(db_->RecordCount("Entry"), rows);
        EXPECT_FALSE(db_->Find("Entry", MakeKey({int64_t(1000)}), e));
      }
    }
    fs_->TornBytes(0);
    TEntryRec e{1000, "new"};
    db_->Insert("Entry", e);
    auto r = Reader();
    EXPECT_EQ(r->RecordCount("Entry"), rows + 1);
    EXPECT_TRUE(r->Find("Entry", MakeKey({int64_t(1000)}), e));
  }
}

// A grown row goes to the end first; a failure on the way keeps the old row.
TEST_F(Faults, GrowingUpdateNeverLosesTheRow) {
  TConfigRec c{1, "Name", "old"};
  db_->Insert("Config", c);
  const TBytes before = mem_->Data("f.db");
  for (int fail : {0, 1}) {  // the new record; the block that points at it
    fs_->FailWriteAfter(fail);
    TConfigRec grown{1, "Name", "a good deal longer than before"};
    EXPECT_THROW(db_->Update("Config", grown), EDBException);
    fs_->FailWriteAfter(-1);
    EXPECT_EQ(mem_->Data("f.db"), before);
    TConfigRec r;
    ASSERT_TRUE(db_->Find("Config", MakeKey({int64_t(1)}), r));
    EXPECT_EQ(r.Value, "old");
    ASSERT_TRUE(Reader()->Find("Config", MakeKey({int64_t(1)}), r));
    EXPECT_EQ(r.Value, "old");
  }
  TConfigRec grown{1, "Name", "a good deal longer than before"};
  db_->Update("Config", grown);
  TConfigRec r;
  ASSERT_TRUE(Reader()->Find("Config", MakeKey({int64_t(1)}), r));
  EXPECT_EQ(r.Value, grown.Value);
}

TEST_F(Faults, FailedDeleteKeepsTheIndexAsOnDisk) {
  AddEntries(0, 10);
  fs_->FailWriteAfter(0);
  EXPECT_THROW(db_->Delete("Entry", MakeKey({int64_t(3)})), EDBException);
  fs_->FailWriteAfter(-1);
  TEntryRec e;
  EXPECT_TRUE(db_->Find("Entry", MakeKey({int64_t(3)}), e));
  EXPECT_EQ(db_->RecordCount("Entry"), 10);
}

TEST_F(Faults, FailedFirstBlockLeavesTheTableWithout) {
  const TBytes before = mem_->Data("f.db");
  for (int fail : {0, 1}) {  // the block; the directory patch
    fs_->FailWriteAfter(fail);
    TEntryRec e{1, "w"};
    EXPECT_THROW(db_->Insert("Entry", e), EDBException);
    fs_->FailWriteAfter(-1);
    EXPECT_EQ(mem_->Data("f.db"), before);
    EXPECT_TRUE(db_->Info()->FindTable("Entry")->Blocks.empty());
  }
  AddEntries(0, 3);
  EXPECT_EQ(Reader()->RecordCount("Entry"), 3);
}

}  // namespace

// Failing writes: what was there before stays readable.
#include <gtest/gtest.h>

#include "DbTestUtil.h"
#include "core/db/DBExceptions.h"
#include "core/db/KeyValue.h"

namespace {

class Faults : public ::testing::Test {
protected:
  Faults()
      : mem_(std::make_shared<TMemoryFileSystem>()), fs_(std::make_shared<TFaultFileSystem>(mem_)) {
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
    copy->PutFile("f.db", mem_->FileBytes("f.db"));
    auto db = std::make_shared<TDataBase>(copy);
    db->Open("f.db");
    return db;
  }
  size_t Length() const { return mem_->FileBytes("f.db").size(); }

  std::shared_ptr<TMemoryFileSystem> mem_;
  std::shared_ptr<TFaultFileSystem> fs_;
  std::shared_ptr<TDataBase> db_;
};

// An insert fails at each of its writes in turn (the record; the block's slots and
// count; with a split, the new block, the old block's link, count and cut slots, and
// the receiving block), whole or torn; each time the file is as before, the row
// absent, and the database goes on working.
TEST_F(Faults, InsertIsUndoneAtEveryWrite) {
  for (int rows : {5, 200}) {
    SCOPED_TRACE(rows);
    db_ = std::make_shared<TDataBase>(fs_);
    db_->Create("f.db", BrainSchema());
    // Even ids: the new one goes in between, so slots move.
    for (int64_t i = 0; i < rows; ++i) {
      TEntryRec e{2 * i, "w"};
      db_->Insert("Entry", e);
    }
    const TBytes before = mem_->FileBytes("f.db");
    const int64_t id = rows == 200 ? 151 : 3;
    int failures = 0;
    for (int fail = 0;; ++fail) {
      SCOPED_TRACE(fail);
      bool inserted = false;
      for (size_t torn : {size_t(0), size_t(6)}) {
        fs_->TornBytes(torn);
        fs_->FailWriteAfter(fail);
        TEntryRec e{id, "new"};
        try {
          db_->Insert("Entry", e);
          inserted = true;
          break;
        } catch (const EDBException&) {
        }
        fs_->FailWriteAfter(-1);
        ++failures;
        EXPECT_EQ(mem_->FileBytes("f.db"), before);
        EXPECT_EQ(db_->RecordCount("Entry"), rows);
        EXPECT_FALSE(db_->Find("Entry", MakeKey({id}), e));
      }
      if (inserted) break;
    }
    fs_->FailWriteAfter(-1);
    fs_->TornBytes(0);
    EXPECT_GE(failures, rows == 200 ? 10 : 4);
    auto r = Reader();
    EXPECT_EQ(r->RecordCount("Entry"), rows + 1);
    TEntryRec e;
    EXPECT_TRUE(r->Find("Entry", MakeKey({id}), e));
    EXPECT_EQ(e.Text, "new");
  }
}

// A grown row goes to the end first; a failure on the way keeps the old row.
TEST_F(Faults, GrowingUpdateNeverLosesTheRow) {
  TConfigRec c{1, "Name", "old"};
  db_->Insert("Config", c);
  const TBytes before = mem_->FileBytes("f.db");
  for (int fail : {0, 1}) {  // the new record; the block that points at it
    fs_->FailWriteAfter(fail);
    TConfigRec grown{1, "Name", "a good deal longer than before"};
    EXPECT_THROW(db_->Update("Config", grown), EDBException);
    fs_->FailWriteAfter(-1);
    EXPECT_EQ(mem_->FileBytes("f.db"), before);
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

// A delete fails at each of its writes (the count, the slots moving down, the slot
// freed), whole or torn: the file is as before and the row still there.
TEST_F(Faults, FailedDeleteKeepsTheIndexAsOnDisk) {
  AddEntries(0, 10);
  const TBytes before = mem_->FileBytes("f.db");
  int failures = 0;
  for (int fail = 0;; ++fail) {
    SCOPED_TRACE(fail);
    int removed = 0;
    for (size_t torn : {size_t(0), size_t(6)}) {
      fs_->TornBytes(torn);
      fs_->FailWriteAfter(fail);
      try {
        removed = db_->Delete("Entry", MakeKey({int64_t(3)}));
        break;
      } catch (const EDBException&) {
      }
      fs_->FailWriteAfter(-1);
      ++failures;
      EXPECT_EQ(mem_->FileBytes("f.db"), before);
      TEntryRec e;
      EXPECT_TRUE(db_->Find("Entry", MakeKey({int64_t(3)}), e));
      EXPECT_EQ(db_->RecordCount("Entry"), 10);
    }
    if (removed) break;
  }
  fs_->FailWriteAfter(-1);
  fs_->TornBytes(0);
  EXPECT_EQ(failures, 16);  // the count, six slots moving down, the slot freed; each whole or torn
  EXPECT_EQ(Reader()->RecordCount("Entry"), 9);
}

// Unlinking an emptied block fails: the row is gone, and the empty block left in the
// chain is dropped when the file is opened again.
TEST_F(Faults, FailedUnlinkLeavesABrainThatOpens) {
  AddEntries(0, 201);  // two blocks: 0..99 and 100..200
  for (int64_t i = 100; i < 200; ++i) db_->Delete("Entry", MakeKey({i}));
  fs_->FailWriteAfter(2);  // the count, the slot freed, then the link to the block
  EXPECT_THROW(db_->Delete("Entry", MakeKey({int64_t(200)})), EDBException);
  fs_->FailWriteAfter(-1);
  auto r = Reader();
  EXPECT_EQ(r->RecordCount("Entry"), 100);
  EXPECT_EQ(r->Info()->FindTable("Entry")->Blocks.size(), 1u);
  TEntryRec e;
  EXPECT_FALSE(r->Find("Entry", MakeKey({int64_t(200)}), e));
  EXPECT_TRUE(r->Find("Entry", MakeKey({int64_t(99)}), e));
}

TEST_F(Faults, FailedFirstBlockLeavesTheTableWithout) {
  const TBytes before = mem_->FileBytes("f.db");
  for (int fail : {0, 1}) {  // the block; the directory patch
    fs_->FailWriteAfter(fail);
    TEntryRec e{1, "w"};
    EXPECT_THROW(db_->Insert("Entry", e), EDBException);
    fs_->FailWriteAfter(-1);
    EXPECT_EQ(mem_->FileBytes("f.db"), before);
    EXPECT_TRUE(db_->Info()->FindTable("Entry")->Blocks.empty());
  }
  AddEntries(0, 3);
  EXPECT_EQ(Reader()->RecordCount("Entry"), 3);
}

}  // namespace

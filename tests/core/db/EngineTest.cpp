/*
 * Exercises TDataBase end to end through its public calls, each test once over in-memory files and
 * once over disk files, chosen by the bool parameter. Tests create the brain schema, then insert,
 * update, find, walk and delete rows. They often drop the object and reopen the file, to check
 * that results were stored and not only held in the object. Several tests read raw bytes: a
 * block's 32-bit count at its offset and its next-block link at offset + 4, and a table's
 * first-block offset and removed-block counter at EntryPos and EntryPos + 4. Walks need FindFirst,
 * then FindNext calls that share one finder context.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "DbTestUtil.h"
#include "core/db/DBExceptions.h"
#include "core/db/KeyValue.h"

namespace {

// Every engine test runs over in-memory files and real ones.
class Engine : public ::testing::TestWithParam<bool> {
protected:
  // The bool parameter picks memory or disk files; every test in the suite works on the one name_
  // file.
  Engine() : files_(GetParam()), name_(files_.Name("brain.db")) {}

  std::shared_ptr<TDataBase> CreateBrain() {
    auto db = files_.NewDb();
    db->Create(name_, BrainSchema());
    return db;
  }
  std::shared_ptr<TDataBase> Reopen() {
    auto db = files_.NewDb();
    db->Open(name_);
    return db;
  }
  TBytes Bytes() const { return files_.Bytes(name_); }
  // Each row's text is "w" plus its id, so a record's length depends on the id's digits, which the
  // split test relies on.
  static void AddEntries(IDataBase& db, const std::vector<int64_t>& ids) {
    for (int64_t id : ids) {
      TEntryRec e{id, "w" + std::to_string(id)};
      db.Insert("Entry", e);
    }
  }
  // Reads rows into a TEntryRec, so it fits the Entry table's row shape. The context set by
  // FindFirst carries the position for each FindNext. An empty key walks the whole table; a
  // shorter key walks only the rows with that prefix.
  static std::vector<int64_t> Walk(IDataBase& db, const std::string& table,
                                   std::shared_ptr<IKeyValue> key = EmptyKey()) {
    std::vector<int64_t> ids;
    TEntryRec e;
    std::shared_ptr<IFinderContext> ctx;
    for (bool ok = db.FindFirst(table, key, e, ctx); ok; ok = db.FindNext(table, e, ctx))
      ids.push_back(e.Id);
    return ids;
  }
  // Dereferences the lookup directly, so name must be a table of the schema.
  static const TTableInfo& TableOf(const TDataBase& db, const std::string& name) {
    return *db.Info()->FindTable(name);
  }

  TTestFiles files_;
  std::string name_;
};

INSTANTIATE_TEST_SUITE_P(Files, Engine, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OnDisk" : "InMemory"; });

// Rows are written by one object that is then destroyed, and read back by a fresh one.
TEST_P(Engine, InsertFindReadSurviveReopen) {
  {
    auto db = CreateBrain();
    TQuestionRec q{42, "How are you", "Fine", "http://x", "\"a.txt\""};
    db->Insert("Question", q);
    TReferenceRec r{7, 42, 3};
    db->Insert("Reference", r);
  }
  auto db = Reopen();
  TQuestionRec q;
  ASSERT_TRUE(db->Find("Question", MakeKey({int64_t(42)}), q));
  EXPECT_EQ(q.Id, 42);
  EXPECT_EQ(q.Question, "How are you");
  EXPECT_EQ(q.Links, "\"a.txt\"");
  TQuestionRec byRead;
  byRead.Id = 42;
  // Read takes the key from the record's own Id and fills in the other fields.
  ASSERT_TRUE(db->Read("Question", byRead));
  EXPECT_EQ(byRead.Answer, "Fine");
  TQuestionRec missing;
  missing.Id = 43;
  missing.Answer = "untouched";
  // A missing row leaves the record as it was, so Answer keeps "untouched".
  EXPECT_FALSE(db->Read("Question", missing));
  EXPECT_EQ(missing.Answer, "untouched");
  TReferenceRec r;
  // The full three-field key, with the last field as int32 to match Position.
  ASSERT_TRUE(db->Find("Reference", MakeKey({int64_t(7), int64_t(42), int32_t(3)}), r));
  EXPECT_EQ(r.Position, 3);
  EXPECT_EQ(db->RecordCount("Question"), 1);
  EXPECT_EQ(db->GetFileName(), name_);
}

TEST_P(Engine, DuplicateKeyLeavesFileAsItWas) {
  auto db = CreateBrain();
  std::vector<int64_t> ids;
  for (int i = 0; i < 200; ++i) ids.push_back(2 * i);
  AddEntries(*db, ids);  // one full block: a 201st key would split it at key 200
  const TBytes before = Bytes();
  // The smallest, a middle and the largest existing key are each refused.
  for (int64_t dup : {0, 200, 398}) {
    TEntryRec e{dup, "again"};
    try {
      db->Insert("Entry", e);
      ADD_FAILURE() << dup;
    } catch (const EDBIndexError& ex) {
      EXPECT_STREQ(ex.what(), "DUPLICATE KEY VALUE");
    }
  }
  // A refused insert into a full block writes nothing and does not split the block.
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(TableOf(*db, "Entry").Blocks.size(), 1u);
}

// Which block the 201st key lands in, and where the split puts the new block.
TEST_P(Engine, TwoHundredFirstInsertSplits) {
  struct Case {
    int64_t key;
    int oldCount, newCount;
  };
  // The full block holds 0, 2, ..., 398. The split keeps the first 100 keys (0..198) in the old
  // block, moves 200..398 to the new one, and the new key joins the half it sorts into: 201 and
  // 399 make the new block 101, while 199 and -5 make the old one 101.
  for (Case c :
       {Case{201, 100, 101}, Case{199, 101, 100}, Case{399, 100, 101}, Case{-5, 101, 100}}) {
    SCOPED_TRACE(c.key);
    // Starts each case from an empty file.
    files_.Write(name_, {});
    auto db = CreateBrain();
    std::vector<int64_t> ids;
    for (int i = 0; i < 200; ++i) ids.push_back(2 * i);
    AddEntries(*db, ids);
    const int64_t sizeBefore = int64_t(Bytes().size());
    AddEntries(*db, {c.key});
    const TTableInfo& t = TableOf(*db, "Entry");
    ASSERT_EQ(t.Blocks.size(), 2u);
    // Size word, Id, text length, then the text: for key 201 that is 4 + 8 + 4 + 4 = 20 bytes.
    const int64_t recordLength = 4 + 8 + 4 + int64_t(("w" + std::to_string(c.key)).size());
    const uint32_t newOffset = t.Blocks[1]->Offset;
    EXPECT_EQ(newOffset, sizeBefore + recordLength);  // behind the 201st record
    const TBytes b = Bytes();
    // The new block is appended last, so the file ends 2408 bytes after it, which is the Entry
    // block size (8 + 200 × 12).
    EXPECT_EQ(int64_t(b.size()), newOffset + 2408);
    const uint32_t oldOffset = t.Blocks[0]->Offset;
    EXPECT_EQ(U32At(b, oldOffset), uint32_t(c.oldCount));
    // The old block links to the new one, and the new one ends the chain with link 0.
    EXPECT_EQ(U32At(b, oldOffset + 4), newOffset);
    EXPECT_EQ(U32At(b, newOffset), uint32_t(c.newCount));
    EXPECT_EQ(U32At(b, newOffset + 4), 0u);
    ids.push_back(c.key);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(Walk(*db, "Entry"), ids);
    db.reset();
    // The order must hold after reopening as well.
    EXPECT_EQ(Walk(*Reopen(), "Entry"), ids);
  }
}

TEST_P(Engine, UpdateInPlaceOrMovedToEnd) {
  auto db = CreateBrain();
  TConfigRec c{1, "Name", "Scientist"};
  db->Insert("Config", c);
  // Offset of the record that slot 0 points to.
  const uint32_t at = TableOf(*db, "Config").Blocks[0]->RecordOffset(0);
  const size_t length = Bytes().size();
  const uint32_t sizeWord = U32At(Bytes(), at);

  // A value of equal length and a shorter one are both rewritten in place, leaving the file length
  // unchanged.
  for (const char* shorter : {"Scientis_", "Sci"}) {
    c.Value = shorter;
    db->Update("Config", c);
    EXPECT_EQ(TableOf(*db, "Config").Blocks[0]->RecordOffset(0), at);
    EXPECT_EQ(Bytes().size(), length);
    EXPECT_EQ(U32At(Bytes(), at), sizeWord);  // the size word stays
  }
  c.Value = "A much longer value";
  db->Update("Config", c);
  const uint32_t moved = TableOf(*db, "Config").Blocks[0]->RecordOffset(0);
  // A longer value is written at the old end of the file, and slot 0 then points there.
  EXPECT_EQ(moved, length);
  EXPECT_EQ(db->RecordCount("Config"), 1);

  TConfigRec fresh{2, "Left", "0"};
  db->Update("Config", fresh);  // no such row: inserted
  db.reset();
  db = Reopen();
  TConfigRec r;
  ASSERT_TRUE(db->Find("Config", MakeKey({int64_t(1)}), r));
  EXPECT_EQ(r.Value, "A much longer value");
  ASSERT_TRUE(db->Find("Config", MakeKey({int64_t(2)}), r));
  EXPECT_EQ(r.Value, "0");
}

TEST_P(Engine, PrefixDeleteAcrossBlockBorders) {
  auto db = CreateBrain();
  int expected = 0;
  // Every (entry, question) pair gets 30 positions except (5, 7), which gets 450. That makes 8 ×
  // 30 + 450 = 690 rows, more than three 200-slot blocks, so the (5, 7) run spans block borders.
  for (int64_t entry : {4, 5, 6})
    for (int64_t question : {6, 7, 8})
      for (int32_t pos = 0; pos < (entry == 5 && question == 7 ? 450 : 30); ++pos) {
        TReferenceRec r{entry, question, pos};
        db->Insert("Reference", r);
        expected += entry == 5 && question == 7;
      }
  const int total = db->RecordCount("Reference");
  ASSERT_GT(TableOf(*db, "Reference").Blocks.size(), 3u);

  // The two-field prefix removes all 450 rows of (5, 7); a second call finds none.
  EXPECT_EQ(db->Delete("Reference", MakeKey({int64_t(5), int64_t(7)})), expected);
  EXPECT_EQ(db->RecordCount("Reference"), total - expected);
  EXPECT_EQ(db->Delete("Reference", MakeKey({int64_t(5), int64_t(7)})), 0);
  // Neighbours on both sides survive; one-field prefixes still walk in order.
  TReferenceRec r;
  // The last row before the deleted run and the first row after it.
  EXPECT_TRUE(db->Find("Reference", MakeKey({int64_t(5), int64_t(6), int32_t(29)}), r));
  EXPECT_TRUE(db->Find("Reference", MakeKey({int64_t(5), int64_t(8), int32_t(0)}), r));
  std::shared_ptr<IFinderContext> ctx;
  int n = 0;
  int64_t lastQ = 0;
  for (bool ok = db->FindFirst("Reference", MakeKey({int64_t(5)}), r, ctx); ok;
       ok = db->FindNext("Reference", r, ctx)) {
    EXPECT_EQ(r.EntryId, 5);
    EXPECT_NE(r.QuestionId, 7);
    EXPECT_GE(r.QuestionId, lastQ);
    lastQ = r.QuestionId;
    ++n;
  }
  // Entry 5 keeps questions 6 and 8, with 30 positions each.
  EXPECT_EQ(n, 60);
  // Blocks emptied by the delete were counted, and the on-disk counter at EntryPos + 4 matches the
  // in-memory one.
  const uint32_t removed = TableOf(*db, "Reference").RemovedBlocks;
  EXPECT_GT(removed, 0u);
  const TTableInfo& t = TableOf(*db, "Reference");
  EXPECT_EQ(U32At(Bytes(), size_t(t.EntryPos) + 4), removed);
  db.reset();
  EXPECT_EQ(Reopen()->RecordCount("Reference"), total - expected);
}

TEST_P(Engine, EmptiedBlocksAreUnlinkedAndCounted) {
  auto db = CreateBrain();
  std::vector<int64_t> ids;
  for (int i = 0; i < 400; ++i) ids.push_back(i);
  AddEntries(*db, ids);  // blocks: 0..99, 100..199, 200..399
  const TTableInfo& t = TableOf(*db, "Entry");
  ASSERT_EQ(t.Blocks.size(), 3u);
  const uint32_t first = t.Blocks[0]->Offset, second = t.Blocks[1]->Offset,
                 third = t.Blocks[2]->Offset;

  // The middle block: its predecessor now leads to the third.
  for (int64_t id = 100; id < 200; ++id) EXPECT_EQ(db->Delete("Entry", MakeKey({id})), 1);
  EXPECT_EQ(t.Blocks.size(), 2u);
  TBytes b = Bytes();
  EXPECT_EQ(U32At(b, first + 4), third);
  // The emptied block keeps its place in the file, with a zero count.
  EXPECT_EQ(U32At(b, second), 0u);  // left behind, empty
  // EntryPos still names the first block, and the removed counter is 1.
  EXPECT_EQ(U32At(b, size_t(t.EntryPos) + 4), 1u);
  EXPECT_EQ(U32At(b, size_t(t.EntryPos)), first);

  // The first block: the directory entry now names the third.
  EXPECT_EQ(db->Delete("Entry", MakeKey({int64_t(50)})), 1);
  for (int64_t id = 0; id < 100; ++id) db->Delete("Entry", MakeKey({id}));
  b = Bytes();
  EXPECT_EQ(U32At(b, size_t(t.EntryPos)), third);
  EXPECT_EQ(U32At(b, size_t(t.EntryPos) + 4), 2u);

  // The only block stays, empty.
  EXPECT_EQ(db->Delete("Entry", EmptyKey()), 200);
  EXPECT_EQ(t.Blocks.size(), 1u);
  EXPECT_EQ(U32At(Bytes(), size_t(t.EntryPos) + 4), 2u);
  db.reset();
  db = Reopen();
  EXPECT_EQ(TableOf(*db, "Entry").Blocks.size(), 1u);
  EXPECT_EQ(TableOf(*db, "Entry").RemovedBlocks, 2u);
  // The single block and the counter both survive reopening.
  EXPECT_EQ(db->RecordCount("Entry"), 0);
}

TEST_P(Engine, EmptyKeyWalkAndDelete) {
  auto db = CreateBrain();
  TEntryRec e;
  std::shared_ptr<IFinderContext> ctx;
  EXPECT_FALSE(db->FindFirst("Entry", EmptyKey(), e, ctx));  // no chain yet
  EXPECT_EQ(ctx, nullptr);
  EXPECT_EQ(db->Delete("Entry", EmptyKey()), 0);
  std::vector<int64_t> ids;
  std::mt19937_64 rng(7);
  // Random ids run from -2^61 up to below 2^63 - 2^61, so they mix signs. The walk must match
  // std::sort, so 64-bit keys order as signed numbers. 650 rows need several blocks.
  for (int i = 0; i < 650; ++i) ids.push_back(int64_t(rng() >> 1) - (int64_t(1) << 61));
  AddEntries(*db, ids);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(Walk(*db, "Entry"), ids);
  EXPECT_EQ(db->Delete("Entry", EmptyKey()), 650);
  EXPECT_FALSE(db->FindFirst("Entry", EmptyKey(), e, ctx));
  db.reset();
  db = Reopen();
  // After everything is deleted the walk is empty, yet one block remains on reopen.
  EXPECT_EQ(Walk(*db, "Entry"), std::vector<int64_t>{});
  EXPECT_EQ(TableOf(*db, "Entry").Blocks.size(), 1u);
}

TEST_P(Engine, FindChecksKeyLengthOthersTakePrefixes) {
  auto db = CreateBrain();
  AddEntries(*db, {1, 2});
  TEntryRec e;
  // Find needs exactly the full key. For Entry's single int64 key, a 4-byte int32, an empty key
  // and two int64 fields are all refused.
  for (auto key : {MakeKey({int32_t(1)}), EmptyKey(), MakeKey({int64_t(1), int64_t(1)})}) {
    try {
      db->Find("Entry", key, e);
      ADD_FAILURE();
    } catch (const EDBException& ex) {
      EXPECT_STREQ(ex.what(), "Key length mismatch");
    }
  }
  TReferenceRec r{1, 2, 3};
  db->Insert("Reference", r);
  std::shared_ptr<IFinderContext> ctx;
  // FindFirst and Delete accept a prefix of Reference's key.
  EXPECT_TRUE(db->FindFirst("Reference", MakeKey({int64_t(1)}), r, ctx));
  EXPECT_EQ(db->Delete("Reference", MakeKey({int64_t(1)})), 1);
}

TEST_P(Engine, NegativeInt32SortsAfterLargest) {
  auto db = files_.NewDb();
  db->Create(name_, SmallSchema());
  for (int32_t id : {-1, 2147483647, 0, 5, -2147483647 - 1}) {
    TSmallRec r{id, "x"};
    db->Insert("Small", r);
  }
  std::vector<int32_t> order;
  TSmallRec r;
  std::shared_ptr<IFinderContext> ctx;
  for (bool ok = db->FindFirst("Small", EmptyKey(), r, ctx); ok; ok = db->FindNext("Small", r, ctx))
    order.push_back(r.Id);
  // The order matches comparing keys as unsigned 32-bit values: -1 is 0xFFFFFFFF and sorts last,
  // with INT_MIN just before it.
  EXPECT_EQ(order, (std::vector<int32_t>{0, 5, 2147483647, -2147483647 - 1, -1}));
  // Find still locates a negative key.
  EXPECT_TRUE(db->Find("Small", MakeKey({int32_t(-1)}), r));
}

TEST_P(Engine, CloneReplacesEarlierClone) {
  auto db = CreateBrain();
  AddEntries(*db, {1});
  {
    // Clone writes a copy named after the file plus ".clone".
    auto clone = db->Clone();
    EXPECT_EQ(clone->GetFileName(), name_ + ".clone");
  }
  AddEntries(*db, {2, 3});
  TQuestionRec q{1, "q", "a", "", ""};
  TReferenceRec r{1, 1, 0};
  TConfigRec c{1, "Name", "x"};
  db->Insert("Question", q);
  db->Insert("Reference", r);
  db->Insert("Config", c);
  const TBytes original = Bytes();
  auto clone = db->Clone();  // every table has a block, so opening the copy appends nothing
  // The second clone's file equals the current file byte for byte, so nothing of the first clone's
  // shorter file remains.
  EXPECT_EQ(files_.Bytes(name_ + ".clone"), original);
  EXPECT_EQ(Walk(*clone, "Entry"), (std::vector<int64_t>{1, 2, 3}));
}

TEST_P(Engine, TableNamesMatchWithCase) {
  auto db = CreateBrain();
  TQuestionRec q;
  struct Op {
    const char* name;
    std::function<void()> run;
  };
  std::shared_ptr<IFinderContext> ctx;
  // Lowercase "question" is refused by each call with EDBUnknownTable, so table names are matched
  // with case.
  for (const Op& op : {Op{"Insert", [&] { db->Insert("question", q); }},
                       Op{"Find", [&] { db->Find("question", MakeKey({int64_t(1)}), q); }},
                       Op{"RecordCount", [&] { db->RecordCount("question"); }},
                       Op{"Delete", [&] { db->Delete("question", EmptyKey()); }},
                       Op{"FindNext", [&] { db->FindNext("question", q, ctx); }}}) {
    SCOPED_TRACE(op.name);
    try {
      op.run();
      ADD_FAILURE();
    } catch (const EDBUnknownTable& e) {
      EXPECT_STREQ(e.what(), "Table \"question\" does not exists");
    }
  }
}

TEST_P(Engine, MisuseIsRefused) {
  auto db = CreateBrain();
  TEntryRec e;
  std::shared_ptr<IFinderContext> none;
  try {
    // FindNext with a null context throws instead of starting a walk.
    db->FindNext("Entry", e, none);
    ADD_FAILURE();
  } catch (const EDBException& ex) {
    EXPECT_STREQ(ex.what(), "Finder context is not assigned. Use FindFirs before FindNext");
  }
  TQuestionRec q;
  EXPECT_THROW(db->Insert("Entry", q), EDBException);  // record does not follow the table
  EXPECT_THROW(db->Open(name_), EDBException);         // one Create or Open per object
  EXPECT_THROW(files_.NewDb()->RecordCount("Entry"), EDBException);
  try {
    // Opening a missing file surfaces as an EDBException whose message begins with the wrapper
    // text; rfind at position 0 checks that prefix.
    files_.NewDb()->Open(files_.Name("missing.db"));
    ADD_FAILURE();
  } catch (const EDBException& ex) {
    EXPECT_EQ(std::string(ex.what()).rfind("Exception in method TDataBase.Open message: ", 0), 0u)
        << ex.what();
  }
}

// Random inserts, updates and deletes against a map, then once more after reopening.
TEST_P(Engine, AgreesWithAMap) {
  auto db = CreateBrain();
  std::map<int64_t, std::string> model;
  // Each file kind gets its own seed, so the two runs cover different sequences.
  std::mt19937 rng(GetParam() ? 3 : 11);
  for (int step = 0; step < 4000; ++step) {
    // Ids range from 0 to 1499 over 4000 steps, so inserts, updates and deletes often hit existing
    // rows.
    int64_t id = rng() % 1500;
    switch (rng() % 4) {
      case 0:
      case 1: {
        TEntryRec e{id, std::string(rng() % 20, char('a' + id % 26))};
        // Inserting an existing id must throw and leave the model unchanged.
        if (model.count(id)) {
          EXPECT_THROW(db->Insert("Entry", e), EDBIndexError);
        } else {
          db->Insert("Entry", e);
          model[id] = e.Text;
        }
        break;
      }
      case 2: {
        TEntryRec e{id, std::string(rng() % 30, 'u')};
        // Update inserts a missing row, so the model takes the new text either way.
        db->Update("Entry", e);
        model[id] = e.Text;
        break;
      }
      default:
        // Delete returns the number of rows removed, here 0 or 1, which must match what erase
        // removed.
        EXPECT_EQ(db->Delete("Entry", MakeKey({id})), int(model.erase(id)));
    }
  }
  // Pass 0 checks the live object and pass 1 the reopened file.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(db->RecordCount("Entry"), int(model.size()));
    std::vector<int64_t> keys;
    for (auto& [k, v] : model) {
      keys.push_back(k);
      TEntryRec e;
      ASSERT_TRUE(db->Find("Entry", MakeKey({k}), e)) << k;
      EXPECT_EQ(e.Text, v);
    }
    EXPECT_EQ(Walk(*db, "Entry"), keys);
    db.reset();
    db = Reopen();
  }
}

}  // namespace

namespace {

// Opening some tables reads and writes nothing of the others (a plain Open would give the
// empty Question and Reference tables their first blocks), and refuses them.
TEST_P(Engine, OpenTablesServesOnlyTheTablesNamed) {
  {
    auto db = CreateBrain();
    AddEntries(*db, {1, 2, 3});
    TConfigRec c;
    c.Id = 5, c.Name = "Name", c.Value = "Quill";
    db->Insert("Config", c);
  }
  // Snapshot taken after the writer is destroyed; the partial open must leave these bytes
  // unchanged.
  const TBytes before = Bytes();
  auto db = files_.NewDb();
  // Only Entry and Config are opened, so Question and Reference are refused below.
  db->OpenTables(name_, {"Entry", "Config"});
  EXPECT_EQ(Walk(*db, "Entry"), (std::vector<int64_t>{1, 2, 3}));
  TConfigRec c;
  ASSERT_TRUE(db->Find("Config", MakeKey({int64_t(5)}), c));
  EXPECT_EQ(c.Value, "Quill");
  TQuestionRec q;
  EXPECT_THROW(db->Find("Question", MakeKey({int64_t(1)}), q), EDBException);
  EXPECT_THROW(db->RecordCount("Reference"), EDBException);
  EXPECT_EQ(Bytes(), before);
  // Question is still in the schema but was given no block.
  EXPECT_TRUE(TableOf(*db, "Question").Blocks.empty());
}

}  // namespace

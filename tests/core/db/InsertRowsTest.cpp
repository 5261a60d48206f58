// Rows inserted together: the file gets the bytes of one insert after another (blocks
// split on the way, a table's first block made), a refused row refuses the batch before
// anything is written, and a write failing part way leaves what the rows before the
// failing one leave.
#include <gtest/gtest.h>

#include <random>

#include "DbTestUtil.h"
#include "core/db/DBExceptions.h"
#include "core/db/KeyValue.h"

namespace {

// Batches of Entry and Reference rows with ids spread like CRC-32s, so that their keys
// land all over the blocks and some batches split one.
struct TBatches {
  std::vector<TEntryRec> entries;
  std::vector<TReferenceRec> refs;
  std::vector<std::vector<TTableRow>> batches;

  TBatches(int count, int size, uint64_t seed) {
    std::mt19937_64 rng(seed);
    entries.reserve(size_t(count * size));
    refs.reserve(size_t(count * size));
    for (int b = 0; b < count; ++b) {
      std::vector<TTableRow> rows;
      const int64_t question = int64_t(rng() >> 32);
      for (int i = 0; i < size; ++i) {
        if (i % 2 == 0) {
          entries.push_back({int64_t(rng() >> 32), std::string(size_t(rng() % 20), 'e')});
          rows.push_back({"Entry", entries.back().Fields()});
        }
        refs.push_back({int64_t(rng() % 300), question, i});
        rows.push_back({"Reference", refs.back().Fields()});
      }
      batches.push_back(std::move(rows));
    }
  }
};

// The file of the rows inserted one by one, up to rowsOfLast of the last batch; opened
// once first (which gives every table its first block) when reopened.
TBytes OneByOne(TTestFiles& files, const std::vector<std::vector<TTableRow>>& batches,
                size_t rowsOfLast, bool reopened = false) {
  auto db = files.NewDb();
  db->Create(files.Name("one.db"), BrainSchema());
  if (reopened) {
    db = files.NewDb();
    db->Open(files.Name("one.db"));
  }
  for (size_t b = 0; b < batches.size(); ++b)
    for (size_t i = 0; i < (b + 1 == batches.size() ? rowsOfLast : batches[b].size()); ++i)
      db->Insert(batches[b][i].Table, batches[b][i].Record);
  db.reset();
  return files.Bytes(files.Name("one.db"));
}

TEST(InsertRows, LeavesTheBytesOfOneInsertAfterAnother) {
  for (bool onDisk : {false, true}) {
    SCOPED_TRACE(onDisk ? "on disk" : "in memory");
    TTestFiles files(onDisk);
    TBatches data(120, 12, 3);
    {
      auto db = files.NewDb();
      db->Create(files.Name("rows.db"), BrainSchema());  // no blocks yet: the first go in between
      for (const auto& rows : data.batches) db->InsertRows(rows);
      EXPECT_GT(db->Info()->FindTable("Reference")->Blocks.size(), 3u);
    }
    EXPECT_EQ(files.Bytes(files.Name("rows.db")),
              OneByOne(files, data.batches, data.batches.back().size()));
    auto db = files.NewDb();
    db->Open(files.Name("rows.db"));
    EXPECT_EQ(db->RecordCount("Reference"), 120 * 12);
    TReferenceRec r = data.refs[777];
    EXPECT_TRUE(db->Read("Reference", r.Fields()));
  }
}

TEST(InsertRows, RefusesTheBatchBeforeWriting) {
  TTestFiles files(false);
  auto db = files.NewDb();
  db->Create("r.db", BrainSchema());
  TEntryRec stored{5, "stored"};
  db->Insert("Entry", stored);
  const TBytes before = files.Bytes("r.db");
  TEntryRec a{1, "a"}, again{5, "again"}, twin{1, "twin"};
  TReferenceRec ref{1, 2, 0};
  TQuestionRec wrongShape{9, "q", "", "", ""};
  const std::vector<std::vector<TTableRow>> refused = {
      {{"Entry", a.Fields()},
       {"Reference", ref.Fields()},
       {"Entry", again.Fields()}},  // already there
      {{"Entry", a.Fields()},
       {"Reference", ref.Fields()},
       {"Entry", twin.Fields()}},                               // twice in the batch
      {{"Entry", a.Fields()}, {"Entry", wrongShape.Fields()}},  // not the table's fields
      {{"Entry", a.Fields()}, {"Nowhere", ref.Fields()}},
  };
  for (const auto& rows : refused) {
    EXPECT_THROW(db->InsertRows(rows), EDBException);
    EXPECT_EQ(files.Bytes("r.db"), before);
    EXPECT_EQ(db->RecordCount("Entry"), 1);
    EXPECT_EQ(db->RecordCount("Reference"), 0);
  }
  // The same key in two tables is no duplicate.
  TReferenceRec sameKey{5, 0, 0};
  TEntryRec other{1, "x"};
  db->InsertRows({{"Entry", other.Fields()}, {"Reference", sameKey.Fields()}});
  EXPECT_EQ(db->RecordCount("Reference"), 1);
}

// A row IfMissing whose key is in the table, or among the rows before it, is left out:
// the file is that of the other rows inserted one by one.
TEST(InsertRows, LeavesOutARowIfMissingWhoseKeyIsThere) {
  for (bool onDisk : {false, true}) {
    SCOPED_TRACE(onDisk ? "on disk" : "in memory");
    TTestFiles files(onDisk);
    TEntryRec stored{5, "stored"}, again{5, "again"}, a{1, "a"}, twin{1, "twin"}, b{2, "b"};
    TReferenceRec ref{1, 2, 0};
    auto one = files.NewDb();
    one->Create(files.Name("one.db"), BrainSchema());
    for (TEntryRec* e : {&stored, &a}) one->Insert("Entry", *e);
    one->Insert("Reference", ref);
    one->Insert("Entry", b);
    one.reset();

    auto db = files.NewDb();
    db->Create(files.Name("rows.db"), BrainSchema());
    db->Insert("Entry", stored);
    db->InsertRows({{.Table = "Entry", .Record = again.Fields(), .IfMissing = true},
                    {.Table = "Entry", .Record = a.Fields(), .IfMissing = true},
                    {"Reference", ref.Fields()},
                    {.Table = "Entry", .Record = twin.Fields(), .IfMissing = true},
                    {.Table = "Entry", .Record = b.Fields(), .IfMissing = true}});
    db.reset();
    EXPECT_EQ(files.Bytes(files.Name("rows.db")), files.Bytes(files.Name("one.db")));
  }
}

// Each write of a batch that splits a block fails in turn, whole or torn: the file is
// then that of the rows before some row inserted one by one, and the object goes on
// as over that file.
TEST(InsertRows, AFailurePartWayLeavesWhatTheRowsBeforeLeave) {
  TBatches data(40, 12, 11);
  TTestFiles plain(false);
  auto mem = std::make_shared<TMemoryFileSystem>();
  auto faults = std::make_shared<TFaultFileSystem>(mem);
  // The batch whose rows split a block.
  size_t split = 0;
  {
    auto db = std::make_shared<TDataBase>(mem);
    db->Create("probe.db", BrainSchema());
    for (size_t b = 0; b < data.batches.size() && !split; ++b) {
      const size_t blocks = db->Info()->FindTable("Reference")->Blocks.size();
      db->InsertRows(data.batches[b]);
      if (b > 0 && db->Info()->FindTable("Reference")->Blocks.size() > blocks) split = b;
    }
  }
  ASSERT_GT(split, 0u);
  std::vector<std::vector<TTableRow>> upTo(data.batches.begin(),
                                           data.batches.begin() + ptrdiff_t(split) + 1);
  const size_t rows = upTo.back().size();
  std::vector<TBytes> prefix;  // the file after the first k rows of the last batch
  for (size_t k = 0; k <= rows; ++k) prefix.push_back(OneByOne(plain, upTo, k, true));
  bool partWay = false;
  for (size_t torn : {size_t(0), size_t(7)}) {
    for (int fail = 0;; ++fail) {
      SCOPED_TRACE(std::to_string(fail) + " torn " + std::to_string(torn));
      auto db = std::make_shared<TDataBase>(faults);
      mem->PutFile("f.db", prefix[0]);
      db->Open("f.db");
      faults->TornBytes(torn);
      faults->FailWriteAfter(fail);
      bool failed = false;
      try {
        db->InsertRows(upTo.back());
      } catch (const EDBException&) {
        failed = true;
      }
      faults->FailWriteAfter(-1);
      const TBytes now = mem->FileBytes("f.db");
      const auto k = std::find(prefix.begin(), prefix.end(), now) - prefix.begin();
      ASSERT_LT(size_t(k), prefix.size()) << "the file is no prefix of the rows";
      EXPECT_EQ(size_t(k) == rows, !failed);
      partWay = partWay || (k > 0 && failed);
      // The object holds what its file holds: the rest of the rows go in after them.
      for (size_t i = size_t(k); i < rows; ++i)
        db->Insert(upTo.back()[i].Table, upTo.back()[i].Record);
      db.reset();
      EXPECT_EQ(mem->FileBytes("f.db"), prefix[rows]);
      if (!failed) break;
    }
  }
  faults->TornBytes(0);
  EXPECT_TRUE(partWay);
}

}  // namespace

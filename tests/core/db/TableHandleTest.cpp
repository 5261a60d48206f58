#include <gtest/gtest.h>

#include "DbTestUtil.h"
#include "core/db/DBExceptions.h"
#include "core/db/KeyIndex.h"
#include "core/db/KeyValue.h"

namespace {

// A handle is taken once and asked on every row: it must follow its table through every
// change of the table's blocks, and serve nothing it cannot serve.

bool Has(keyindex::TTableHandle& table, int64_t id) {
  bool found = false;
  EXPECT_TRUE(keyindex::Contains(table, id, found));
  return found;
}

void AddEntries(IDataBase& db, int64_t from, int64_t to, int64_t step) {
  for (int64_t id = from; id < to; id += step) {
    TEntryRec e{id, "w" + std::to_string(id)};
    db.Insert(brain::kEntry, e);
  }
}

TEST(TableHandle, FollowsItsTableFromOpenThroughSplitsAndEmptying) {
  TTestFiles files(false);
  auto db = files.NewDb();
  // Taken before the file is open, as an owner that opens in its constructor does.
  keyindex::TTableHandle entries(*db, brain::kEntry);
  bool found = true;
  EXPECT_EQ(entries.Get(), nullptr);
  EXPECT_FALSE(keyindex::Contains(entries, 1, found));

  db->Create("brain.db", brain::BrainSchema());
  EXPECT_EQ(entries.Get(), db->Info()->FindTable(brain::kEntry));
  EXPECT_FALSE(Has(entries, 2));

  AddEntries(*db, 0, 2000, 2);  // several blocks
  ASSERT_GT(db->Info()->FindTable(brain::kEntry)->Blocks.size(), 2u);
  EXPECT_TRUE(Has(entries, 0));
  EXPECT_TRUE(Has(entries, 1998));
  EXPECT_FALSE(Has(entries, 1001));

  // An import that overwrites empties every table first and then fills it again.
  EXPECT_EQ(db->Delete(brain::kEntry, EmptyKey()), 1000);
  EXPECT_FALSE(Has(entries, 0));
  EXPECT_FALSE(Has(entries, 1998));
  AddEntries(*db, 1001, 1002, 1);
  EXPECT_TRUE(Has(entries, 1001));

  // The file opened again: a new object with tables of its own.
  db.reset();
  auto again = files.NewDb();
  again->Open("brain.db");
  keyindex::TTableHandle reopened(*again, brain::kEntry);
  EXPECT_EQ(reopened.Get(), again->Info()->FindTable(brain::kEntry));
  EXPECT_TRUE(Has(reopened, 1001));
  EXPECT_FALSE(Has(reopened, 0));
}

TEST(TableHandle, UnknownTableAndFailedOpenServeNothing) {
  TTestFiles files(false);
  auto db = files.NewDb();
  db->Create("brain.db", brain::BrainSchema());
  keyindex::TTableHandle wrongCase(*db, "entry");
  for (int i = 0; i < 2; ++i) EXPECT_THROW(wrongCase.Get(), EDBUnknownTable);

  auto missing = files.NewDb();
  keyindex::TTableHandle entries(*missing, brain::kEntry);
  EXPECT_THROW(missing->Open("no such file.db"), EDBException);
  bool found = false;
  EXPECT_FALSE(keyindex::Contains(entries, 1, found));
  // The store then asks the database itself, which refuses as for any call.
  EXPECT_THROW(brain::EntryExists(*missing, entries, 1), EDBException);
}

// Any other IDataBase: the handle serves nothing and the existence tests read the row.
class TForwardingDb : public IDataBase {
public:
  explicit TForwardingDb(std::shared_ptr<IDataBase> db) : db_(std::move(db)) {}
  void Create(const std::string& f, std::unique_ptr<TDataBaseInfo> info) override {
    db_->Create(f, std::move(info));
  }
  void Open(const std::string& f) override { db_->Open(f); }
  void Insert(const std::string& t, const TRecordRef& r) override { db_->Insert(t, r); }
  void Update(const std::string& t, const TRecordRef& r) override { db_->Update(t, r); }
  std::shared_ptr<IDataBase> Clone() override { return db_->Clone(); }
  int Delete(const std::string& t, const std::shared_ptr<IKeyValue>& k) override {
    return db_->Delete(t, k);
  }
  bool Read(const std::string& t, const TRecordRef& r) override {
    ++Reads;
    return db_->Read(t, r);
  }
  bool Find(const std::string& t, const std::shared_ptr<IKeyValue>& k,
            const TRecordRef& r) override {
    return db_->Find(t, k, r);
  }
  bool FindFirst(const std::string& t, const std::shared_ptr<IKeyValue>& k, const TRecordRef& r,
                 std::shared_ptr<IFinderContext>& c) override {
    return db_->FindFirst(t, k, r, c);
  }
  bool FindNext(const std::string& t, const TRecordRef& r,
                std::shared_ptr<IFinderContext>& c) override {
    return db_->FindNext(t, r, c);
  }
  std::string GetFileName() const override { return db_->GetFileName(); }
  int RecordCount(const std::string& t) override { return db_->RecordCount(t); }
  int Reads = 0;

private:
  std::shared_ptr<IDataBase> db_;
};

TEST(TableHandle, AnotherDatabaseIsAskedThroughItsCalls) {
  TTestFiles files(false);
  TForwardingDb db(files.NewDb());
  db.Create("brain.db", brain::BrainSchema());
  AddEntries(db, 10, 12, 1);
  TQuestionRec q{7, "seven?", "", "", ""};
  db.Insert(brain::kQuestion, q);

  keyindex::TTableHandle entries(db, brain::kEntry), questions(db, brain::kQuestion);
  EXPECT_EQ(entries.Get(), nullptr);
  EXPECT_TRUE(brain::EntryExists(db, entries, 11));
  EXPECT_FALSE(brain::EntryExists(db, entries, 12));
  EXPECT_TRUE(brain::QuestionExists(db, questions, 7));
  EXPECT_FALSE(brain::QuestionExists(db, questions, 8));
  EXPECT_EQ(db.Reads, 4);

  // The rows of a pair: the Entry row of a word stored already is left out.
  TEntryRec known{11, "again"}, fresh{13, "w13"};
  brain::InsertRows(db, {{.Table = brain::kEntry, .Record = known.Fields(), .IfMissing = true},
                         {.Table = brain::kEntry, .Record = fresh.Fields(), .IfMissing = true}});
  EXPECT_EQ(db.RecordCount(brain::kEntry), 3);
  EXPECT_THROW(brain::InsertRows(db, {{brain::kEntry, known.Fields()}}), EDBIndexError);
}

}  // namespace

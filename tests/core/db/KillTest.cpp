// The engine after a kill at any write of each kind of change: the file opens (without
// being written), every key that the change does not touch is there with its row, a
// touched key is as before or as after, and the next change puts the mended blocks into
// the file so that the open after it finds nothing to mend.
#include <gtest/gtest.h>

#include <map>

#include "DbTestUtil.h"
#include "common/CrashSweep.h"
#include "core/db/KeyValue.h"

namespace {

using TRows = std::map<int64_t, std::string>;

// Collects every Entry row in key order into an id-to-text map, starting from the empty key; an id
// seen twice fails the test instead of overwriting its text.
TRows Walk(IDataBase& db) {
  TRows rows;
  TEntryRec e;
  std::shared_ptr<IFinderContext> cursor;
  for (bool more = db.FindFirst("Entry", EmptyKey(), e, cursor); more;
       more = db.FindNext("Entry", e, cursor))
    EXPECT_TRUE(rows.emplace(e.Id, e.Text).second) << e.Id << " twice";
  return rows;
}

// True as soon as any table of the open file reports that it was mended on open.
bool AnyMended(const TDataBase& db) {
  for (const auto& t : db.Info()->Tables)
    if (t->Mended()) return true;
  return false;
}

// setUp builds the file with writes that are not recorded; only the writes of change are logged
// and later cut short.
struct TChange {
  const char* what;
  std::function<void(IDataBase&)> setUp;
  std::function<void(IDataBase&)> change;
};

TEST(Kill, EveryChangeOfAnIndexSurvivesAKillAtAnyWrite) {
  // Inserts n rows with ids 0, step, 2*step, and so on up to (n-1)*step, each with text naming its
  // id.
  auto fill = [](int n, int step) {
    return [n, step](IDataBase& db) {
      for (int64_t i = 0; i < n; ++i) {
        TEntryRec e{i * step, "row " + std::to_string(i * step)};
        db.Insert("Entry", e);
      }
    };
  };
  auto insert = [](int64_t id) {
    return [id](IDataBase& db) {
      TEntryRec e{id, "new"};
      db.Insert("Entry", e);
    };
  };
  // With step 2 only even ids exist, so -1, 41, 101 and 1000 are all new keys.
  const TChange changes[] = {
      {"insert at the front", fill(40, 2), insert(-1)},
      {"insert in the middle", fill(40, 2), insert(41)},
      {"insert at the end", fill(40, 2), insert(1000)},
      {"split", fill(200, 2), insert(101)},
      {"delete in the middle", fill(40, 1),
       [](IDataBase& db) { db.Delete("Entry", MakeKey({int64_t(17)})); }},
      {"delete the last", fill(40, 1),
       [](IDataBase& db) { db.Delete("Entry", MakeKey({int64_t(39)})); }},
      {"delete a block's last row",
       [fill](IDataBase& db) {
         // Of ids 0 to 200 only id 100 is left before the change deletes it.
         fill(201, 1)(db);
         for (int64_t i = 0; i < 100; ++i) db.Delete("Entry", MakeKey({i}));
         for (int64_t i = 101; i < 201; ++i) db.Delete("Entry", MakeKey({i}));
       },
       [](IDataBase& db) { db.Delete("Entry", MakeKey({int64_t(100)})); }},
      {"empty the first block",
       [fill](IDataBase& db) {
         // Ids 0 and 100 to 200 are left; the change then deletes 0.
         fill(201, 1)(db);
         for (int64_t i = 1; i < 100; ++i) db.Delete("Entry", MakeKey({i}));
       },
       [](IDataBase& db) { db.Delete("Entry", MakeKey({int64_t(0)})); }},
      {"update in place", fill(40, 1),
       [](IDataBase& db) {
         TEntryRec e{20, "r"};
         db.Update("Entry", e);
       }},
      {"grown update", fill(40, 1),
       [](IDataBase& db) {
         TEntryRec e{20, "a row much longer than it was"};
         db.Update("Entry", e);
       }},
  };
  for (const TChange& c : changes) {
    SCOPED_TRACE(c.what);
    auto mem = std::make_shared<TMemoryFileSystem>();
    // Writes to k.db go through the log, which keeps them in Changes while Recording is set.
    auto log = std::make_shared<TWriteLog>(mem, "k.db");
    {
      TDataBase db(mem);
      db.Create("k.db", BrainSchema());
      c.setUp(db);
    }
    TRows before, after;
    TBytes start;
    {
      TDataBase db(log);
      db.Open("k.db");
      before = Walk(db);
      // Taken after the open, so the kills start from the file exactly as the change found it.
      start = mem->FileBytes("k.db");
      log->Recording = true;
      c.change(db);
      log->Recording = false;
      after = Walk(db);
    }
    ForEachKill(start, log->Changes, [&](const TBytes& file, size_t change, size_t kept) {
      SCOPED_TRACE("kill at change " + std::to_string(change) + "+" + std::to_string(kept));
      auto fs = std::make_shared<TMemoryFileSystem>();
      fs->PutFile("k.db", file);
      TRows rows;
      {
        TDataBase db(fs);
        db.Open("k.db");
        rows = Walk(db);
        EXPECT_EQ(db.RecordCount("Entry"), int(rows.size()));
      }
      EXPECT_EQ(fs->FileBytes("k.db"), file);  // mended in memory only
      // Only rows that the change left with the same text must still be present after any kill.
      for (const auto& [id, text] : before)
        if (after.count(id) && after.at(id) == text) {
          EXPECT_EQ(rows.count(id), 1u) << id;
        }
      // A row that is present must match its text either before or after the change, never some
      // third text.
      for (const auto& [id, text] : rows) {
        const bool was = before.count(id) && before.at(id) == text,
                   is = after.count(id) && after.at(id) == text;
        EXPECT_TRUE(was || is) << id << " " << text;
      }
      // The next change writes the mended blocks; then nothing is left to mend.
      {
        // Insert id 5000 so that the mended blocks get written into the file, and add it to the
        // expected rows.
        TDataBase db(fs);
        db.Open("k.db");
        TEntryRec e{5000, "after"};
        db.Insert("Entry", e);
        rows[5000] = "after";
      }
      TDataBase db(fs);
      db.Open("k.db");
      // A fresh open of the written file must find nothing to mend and the same rows.
      EXPECT_FALSE(AnyMended(db));
      EXPECT_EQ(Walk(db), rows);
    });
  }
}

}  // namespace

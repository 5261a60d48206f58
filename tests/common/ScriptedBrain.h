#ifndef BRIVOLAN_TESTS_COMMON_SCRIPTEDBRAIN_H_
#define BRIVOLAN_TESTS_COMMON_SCRIPTEDBRAIN_H_

#include <memory>
#include <random>
#include <string>

#include "core/db/DBExceptions.h"
#include "core/db/DataBase.h"
#include "core/db/DataBaseInfo.h"
#include "core/db/KeyValue.h"
#include "core/files/IFileSystem.h"
#include "core/store/BrainTables.h"

// A brain file's bytes after a fixed script of changes: inserts into every part of
// the Reference chain (splits), prefix deletes that empty and unlink blocks, grown and
// shrunk Entry updates, deletes, and a reopen half way (after which blocks are first
// changed while their slots are still in the file). Streams that write differently
// (calls, a mapping, encoding into the mapping) must all give the same bytes.
inline std::string ScriptedBrainBytes(const std::shared_ptr<IFileSystem>& fs,
                                      const std::string& name) {
  std::mt19937_64 rng(11);
  auto work = [&](IDataBase& db, int from, int to) {
    for (int i = from; i < to; ++i) {
      TReferenceRec r{int64_t(rng() % 31), int64_t(rng() % 5000), int32_t(i % 4)};
      try {
        db.Insert("Reference", r.Fields());
      } catch (const EDBIndexError&) {
        // A repeated key, refused before anything is written: part of the script.
      }
      TEntryRec e{int64_t(i * 7919 % 3001), "entry " + std::to_string(i)};
      db.Update("Entry", e.Fields());
      if (i % 3 == 0) {
        e.Text = i % 2 ? "x" : "a much longer text than the entry had before " + std::to_string(i);
        db.Update("Entry", e.Fields());
      }
      if (i % 11 == 0) db.Delete("Entry", MakeKey({e.Id}));
      if (i % 400 == 399) db.Delete("Reference", MakeKey({int64_t(rng() % 31)}));
      if (i % 250 == 0)
        db.Delete("Reference", MakeKey({int64_t(rng() % 31), int64_t(rng() % 5000)}));
    }
  };
  {
    TDataBase db(fs);
    db.Create(name, brain::BrainSchema());
    work(db, 0, 2500);
  }
  {
    TDataBase db(fs);
    db.Open(name);
    work(db, 2500, 4000);
  }
  return ReadWholeFile(*fs, name);
}

#endif  // BRIVOLAN_TESTS_COMMON_SCRIPTEDBRAIN_H_

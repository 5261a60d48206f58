/*
 * Maps the brain's four tables onto IDataBase: a schema for creating a brain, plus typed inserts,
 * finds, deletes and walks by key. On the TDataBase engine, batch reads and inserts use the
 * engine's own calls. Existence and reference lookups try keyindex first. Any other IDataBase
 * falls back to plain Read, Find and Insert calls. ForEachRow and FindQuestions pass over rows
 * reported as damaged rather than stopping.
 */
#include "core/store/BrainTables.h"

#include "core/db/DBExceptions.h"
#include "core/db/DataBase.h"
#include "core/db/KeyIndex.h"
#include "core/db/KeyValue.h"

#include <string_view>
#include <utility>

namespace brain {

const char* const kQuestion = "Question";
const char* const kEntry = "Entry";
const char* const kReference = "Reference";
const char* const kConfig = "Config";

std::shared_ptr<IDataBase> NewDataBase(std::shared_ptr<IFileSystem> files) {
  return std::make_shared<TDataBase>(std::move(files));
}

std::shared_ptr<IDataBase> OpenDataBase(std::shared_ptr<IFileSystem> files,
                                        const std::string& fileName) {
  auto db = NewDataBase(std::move(files));
  db->Open(fileName);
  return db;
}

// The third AddField argument is true for each Id field and for all three Reference fields, the
// three parts ReferenceExists looks a row up by.
std::unique_ptr<TDataBaseInfo> BrainSchema() {
  auto info = std::make_unique<TDataBaseInfo>();
  info->AddTable(TTableInfo(kQuestion)
                     .AddField("Id", ftInt64, true)
                     .AddField("Question", ftString, false)
                     .AddField("Answer", ftString, false)
                     .AddField("URL", ftString, false)
                     .AddField("Links", ftString, false))
      .AddTable(TTableInfo(kEntry).AddField("Id", ftInt64, true).AddField("Text", ftString, false))
      .AddTable(TTableInfo(kReference)
                    .AddField("EntryId", ftInt64, true)
                    .AddField("QuestionId", ftInt64, true)
                    .AddField("Position", ftInt32, true))
      .AddTable(TTableInfo(kConfig)
                    .AddField("Id", ftInt64, true)
                    .AddField("Name", ftString, false)
                    .AddField("Value", ftString, false));
  return info;
}

// By the row's own key: no key object per lookup, which a search makes once per hit.
bool FindQuestion(IDataBase& db, int64_t id, TQuestionRec& rec) {
  rec.Id = id;
  return db.Read(kQuestion, rec);
}

bool FindQuestions(IDataBase& db, const std::vector<int64_t>& ids,
                   const std::function<void(size_t, TQuestionRec&)>& got) {
  TQuestionRec rec;
  // The engine reads the rows in file order and reuses the one rec for every callback.
  if (auto* engine = dynamic_cast<TDataBase*>(&db))
    return engine->ReadInFileOrder(kQuestion, ids, rec.Fields(), [&](size_t i) { got(i, rec); });
  // Every row is read before got is first called, so a missing id returns false with nothing
  // handed on; a damaged row is only marked and later skipped.
  std::vector<TQuestionRec> rows(ids.size());
  std::vector<bool> damaged(ids.size());
  for (size_t i = 0; i < ids.size(); ++i) {
    try {
      if (!FindQuestion(db, ids[i], rows[i])) return false;
    } catch (const EDBDamagedRecord&) {
      damaged[i] = true;
    }
  }
  for (size_t i = 0; i < ids.size(); ++i)
    if (!damaged[i]) got(i, rows[i]);
  return true;
}

void InsertQuestion(IDataBase& db, TQuestionRec& rec) { db.Insert(kQuestion, rec); }
void UpdateQuestion(IDataBase& db, TQuestionRec& rec) { db.Update(kQuestion, rec); }

void ForEachQuestion(IDataBase& db, const std::function<bool(TQuestionRec&)>& fn) {
  TQuestionRec rec;
  ForEachRow(db, kQuestion, rec, [&] { return fn(rec); });
}

void ForEachRow(IDataBase& db, const char* table, const TRecordRef& rec,
                const std::function<bool()>& fn) {
  std::shared_ptr<IFinderContext> cursor;
  // The engine moves its cursor onto a row before reading it, so a walk goes on past a
  // row it cannot read.
  auto step = [&](bool first) {
    for (;;) {
      try {
        return first ? db.FindFirst(table, EmptyKey(), rec, cursor)
                     : db.FindNext(table, rec, cursor);
      } catch (const EDBDamagedRecord&) {
        // A damage error before any cursor exists leaves nothing to step past, so it passes on.
        // Otherwise the next attempt is a FindNext from the damaged row, repeated until a readable
        // row or the end.
        if (!cursor) throw;
        first = false;
      }
    }
  };
  for (bool more = step(true); more; more = step(false)) {
    if (!fn()) break;
  }
}

namespace {
// Another IDataBase than the engine answers by reading the row.
template <typename Rec>
bool Exists(IDataBase& db, keyindex::TTableHandle& table, const char* name, int64_t id) {
  bool found = false;
  // When Contains returns true, the index has answered through found; otherwise the row is read by
  // its key.
  if (keyindex::Contains(table, id, found)) return found;
  Rec rec;
  rec.Id = id;
  return db.Read(name, rec);
}
}  // namespace

bool QuestionExists(IDataBase& db, keyindex::TTableHandle& questions, int64_t id) {
  return Exists<TQuestionRec>(db, questions, kQuestion, id);
}

bool EntryExists(IDataBase& db, keyindex::TTableHandle& entries, int64_t id) {
  return Exists<TEntryRec>(db, entries, kEntry, id);
}

void InsertEntry(IDataBase& db, TEntryRec& rec) { db.Insert(kEntry, rec); }
void InsertReference(IDataBase& db, TReferenceRec& rec) { db.Insert(kReference, rec); }

void InsertRows(IDataBase& db, const std::vector<TTableRow>& rows) {
  if (auto* engine = dynamic_cast<TDataBase*>(&db)) {
    engine->InsertRows(rows);
    return;
  }
  for (const TTableRow& row : rows) {
    try {
      db.Insert(row.Table, row.Record);
    } catch (const EDBIndexError& e) {
      // Only a duplicate-key refusal, recognised by its message text, is swallowed, and only for a
      // row marked IfMissing. Rows inserted before another failure stay in.
      if (!row.IfMissing || std::string_view(e.what()) != db_text::kDuplicateKey) throw;
    }
  }
}

bool ReferenceExists(IDataBase& db, keyindex::TTableHandle& references, const TReferenceRec& rec) {
  bool found = false;
  if (keyindex::Contains(references, {rec.EntryId, rec.QuestionId, int64_t(rec.Position)}, found))
    return found;
  // Read fills the record it is given, so it gets a copy of the const rec.
  TReferenceRec copy = rec;
  return db.Read(kReference, copy);
}

void ForEachReference(IDataBase& db, int64_t entryId, const std::function<void(int64_t)>& fn) {
  // ForEachSecond returning false means the index could not answer; the walk then finds every
  // Reference row under the one-part key entryId.
  if (keyindex::ForEachSecond(db, kReference, entryId, fn)) return;
  TReferenceRec rec;
  std::shared_ptr<IFinderContext> cursor;
  for (bool more = db.FindFirst(kReference, MakeKey({entryId}), rec, cursor); more;
       more = db.FindNext(kReference, rec, cursor))
    fn(rec.QuestionId);
}

bool QuestionsWithAll(IDataBase& db, const std::vector<int64_t>& entryIds,
                      std::vector<int64_t>& out) {
  return keyindex::IntersectSeconds(db, kReference, entryIds, out);
}

void DeleteReferences(IDataBase& db, int64_t entryId, int64_t questionId) {
  db.Delete(kReference, MakeKey({entryId, questionId}));
}

void DeleteQuestion(IDataBase& db, int64_t id) { db.Delete(kQuestion, MakeKey({id})); }

// An empty key matches every row, as in ForEachRow's first find.
void DeleteAll(IDataBase& db, const char* table) { db.Delete(table, EmptyKey()); }

void InsertConfig(IDataBase& db, TConfigRec& rec) { db.Insert(kConfig, rec); }

bool FindConfig(IDataBase& db, int64_t id, TConfigRec& rec) {
  // Unlike FindQuestion, this lookup goes through a key object built from id.
  return db.Find(kConfig, MakeKey({id}), rec);
}

}  // namespace brain

#ifndef BRIVOLAN_CORE_STORE_BRAINTABLES_H_
#define BRIVOLAN_CORE_STORE_BRAINTABLES_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/db/KeyIndex.h"
#include "core/db/Record.h"

class IDataBase;
class IFileSystem;
class TDataBaseInfo;

// The rows of a brain's four tables and the table-engine calls the store makes on
// them. Ids are CalcCRC32 of the texts they stand for.
struct TQuestionRec {
  int64_t Id = 0;
  std::string Question;
  std::string Answer;
  std::string URL;
  std::string Links;
  TRecordRef Fields() { return RecordFields(Id, Question, Answer, URL, Links); }
};

struct TEntryRec {
  int64_t Id = 0;
  std::string Text;
  TRecordRef Fields() { return RecordFields(Id, Text); }
};

struct TReferenceRec {
  int64_t EntryId = 0;
  int64_t QuestionId = 0;
  int32_t Position = 0;
  TRecordRef Fields() { return RecordFields(EntryId, QuestionId, Position); }
};

struct TConfigRec {
  int64_t Id = 0;
  std::string Name;
  std::string Value;
  TRecordRef Fields() { return RecordFields(Id, Name, Value); }
};

namespace brain {

// A new database object over files, opened on fileName (IDataBase::Open); its failures
// pass on.
std::shared_ptr<IDataBase> OpenDataBase(std::shared_ptr<IFileSystem> files,
                                        const std::string& fileName);
// A new database object over files, before its Create or Open.
std::shared_ptr<IDataBase> NewDataBase(std::shared_ptr<IFileSystem> files);

extern const char* const kQuestion;
extern const char* const kEntry;
extern const char* const kReference;
extern const char* const kConfig;

// Question, Entry, Reference, Config, in that directory order.
std::unique_ptr<TDataBaseInfo> BrainSchema();

// Raises EDBDamagedRecord for a row whose rewrite was cut short.
bool FindQuestion(IDataBase& db, int64_t id, TQuestionRec& rec);
// The Question rows of ids: got(i, row) for ids[i], in the order the rows lie in the file
// where the engine can say (ids ascending are found fastest). False, with nothing handed
// on, when one is missing. A row whose rewrite was cut short is passed over.
bool FindQuestions(IDataBase& db, const std::vector<int64_t>& ids,
                   const std::function<void(size_t, TQuestionRec&)>& got);
// Whether a Question row has this id: the index alone answers, through a handle on
// db's Question table (keyindex::TTableHandle(db, kQuestion)) that the caller keeps.
bool QuestionExists(IDataBase& db, keyindex::TTableHandle& questions, int64_t id);
void InsertQuestion(IDataBase& db, TQuestionRec& rec);
void UpdateQuestion(IDataBase& db, TQuestionRec& rec);
// Every Question row in key order; stops early when fn returns false. A row whose
// rewrite was cut short is passed over.
void ForEachQuestion(IDataBase& db, const std::function<bool(TQuestionRec&)>& fn);
// The same walk over any table: each row read into rec, then fn; stops when fn returns
// false.
void ForEachRow(IDataBase& db, const char* table, const TRecordRef& rec,
                const std::function<bool()>& fn);

// The same for an Entry row, through a handle on db's Entry table.
bool EntryExists(IDataBase& db, keyindex::TTableHandle& entries, int64_t id);
void InsertEntry(IDataBase& db, TEntryRec& rec);

void InsertReference(IDataBase& db, TReferenceRec& rec);
// Inserts the rows in order, leaving what one insert after another leaves; a row
// IfMissing whose key is there already is left out. The engine puts their records down
// with one write and refuses them all, before anything is written, when one would be
// refused (TDataBase::InsertRows); another IDataBase gets one Insert per row.
void InsertRows(IDataBase& db, const std::vector<TTableRow>& rows);
// Whether the Reference row (entryId, questionId, position) exists, through a handle on
// db's Reference table.
bool ReferenceExists(IDataBase& db, keyindex::TTableHandle& references, const TReferenceRec& rec);
// The question ids of every Reference row of one word, in key order.
void ForEachReference(IDataBase& db, int64_t entryId, const std::function<void(int64_t)>& fn);
// The question ids that have a Reference row for every one of entryIds, ascending;
// false when only counting every row gives the exact answer (see keyindex).
bool QuestionsWithAll(IDataBase& db, const std::vector<int64_t>& entryIds,
                      std::vector<int64_t>& out);
// Removes the word's references of one question (every position).
void DeleteReferences(IDataBase& db, int64_t entryId, int64_t questionId);

void DeleteQuestion(IDataBase& db, int64_t id);
// Empties a table.
void DeleteAll(IDataBase& db, const char* table);

void InsertConfig(IDataBase& db, TConfigRec& rec);
bool FindConfig(IDataBase& db, int64_t id, TConfigRec& rec);

}  // namespace brain

#endif  // BRIVOLAN_CORE_STORE_BRAINTABLES_H_

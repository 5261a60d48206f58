#ifndef BRIVOLAN_CORE_NLP_DICTIONARYTABLES_H_
#define BRIVOLAN_CORE_NLP_DICTIONARYTABLES_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/db/KeyIndex.h"
#include "core/db/Record.h"
#include "core/files/IFileSystem.h"
#include "core/nlp/VerbList.h"

class IDataBase;
class TDataBaseInfo;

// "agent.dic": NormalVerb (base forms), then Verb (inflected forms naming their base).
struct TNormalVerbRec {
  int64_t Id = 0;  // CalcCRC32(Text)
  std::string Text;
  TRecordRef Fields() { return RecordFields(Id, Text); }
};

struct TVerbRec {
  int64_t Id = 0;  // CalcCRC32(Text)
  int64_t NormalVerbId = 0;
  std::string Text;
  TRecordRef Fields() { return RecordFields(Id, NormalVerbId, Text); }
};

namespace dic {

extern const char* const kNormalVerb;
extern const char* const kVerb;

std::unique_ptr<TDataBaseInfo> DictionarySchema();
// The row with this id; the table is db's, through a handle the caller keeps
// (keyindex::TTableHandle(db, kVerb), and kNormalVerb).
bool FindVerb(IDataBase& db, keyindex::TTableHandle& verbs, int64_t id, TVerbRec& rec);
bool FindNormalVerb(IDataBase& db, keyindex::TTableHandle& normalVerbs, int64_t id,
                    TNormalVerbRec& rec);

// Writes a dictionary file holding the entries: one NormalVerb row per
// base form, one Verb row per inflected form. Raises Exception for two forms or two
// bases with the same row id, and the engine's failures.
void WriteDictionary(std::shared_ptr<IFileSystem> files, const std::string& fileName,
                     const std::vector<TVerbEntry>& entries);

}  // namespace dic

#endif  // BRIVOLAN_CORE_NLP_DICTIONARYTABLES_H_

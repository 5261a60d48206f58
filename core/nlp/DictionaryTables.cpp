/*
 * Defines the dictionary file's two tables and reads and writes their rows. Rows are keyed by the
 * CRC-32 of their text, so a lookup needs only the word's checksum, and each Verb row points at
 * its base through NormalVerbId. WriteDictionary checks the whole list for clashing ids before it
 * creates the file, then inserts every base form before any inflected form.
 */
#include "core/nlp/DictionaryTables.h"

#include <unordered_set>
#include <utility>

#include "core/base/CRC32.h"
#include "core/base/Exception.h"
#include "core/db/DataBase.h"
#include "core/db/KeyIndex.h"
#include "core/db/KeyValue.h"

namespace dic {

const char* const kNormalVerb = "NormalVerb";
const char* const kVerb = "Verb";

std::unique_ptr<TDataBaseInfo> DictionarySchema() {
  auto info = std::make_unique<TDataBaseInfo>();
  info->AddTable(
          TTableInfo(kNormalVerb).AddField("Id", ftInt64, true).AddField("Text", ftString, false))
      .AddTable(TTableInfo(kVerb)
                    .AddField("Id", ftInt64, true)
                    .AddField("NormalVerbId", ftInt64, false)
                    .AddField("Text", ftString, false));
  return info;
}

// Most words are no verb: the in-memory index answers those without a record read.
bool FindVerb(IDataBase& db, keyindex::TTableHandle& verbs, int64_t id, TVerbRec& rec) {
  bool found = false;
  // When Contains returns false the index could not answer, and the record read decides; only a
  // definite miss from the index skips the read.
  if (keyindex::Contains(verbs, id, found) && !found) return false;
  return db.Find(kVerb, MakeKey({id}), rec);
}

bool FindNormalVerb(IDataBase& db, keyindex::TTableHandle& normalVerbs, int64_t id,
                    TNormalVerbRec& rec) {
  bool found = false;
  if (keyindex::Contains(normalVerbs, id, found) && !found) return false;
  return db.Find(kNormalVerb, MakeKey({id}), rec);
}

void WriteDictionary(std::shared_ptr<IFileSystem> files, const std::string& fileName,
                     const std::vector<TVerbEntry>& entries) {
  // Two words with one CRC-32 would map alike; refuse to ship such a list.
  std::unordered_set<int64_t> bases, forms;
  for (const auto& e : entries) {
    // The insert's second is false when the checksum is already present, as with a base whose
    // CRC-32 equals an earlier base's. Bases and forms are checked in separate sets, so a form may
    // share a base's id.
    if (!bases.insert(CalcCRC32(e.Base)).second)
      throw Exception("Base form \"" + e.Base + "\" has the id of an earlier one");
    for (const auto& f : e.Forms)
      if (!forms.insert(CalcCRC32(f)).second)
        throw Exception("Inflected form \"" + f + "\" has the id of an earlier one");
  }
  auto db = std::make_shared<TDataBase>(std::move(files));
  db->Create(fileName, DictionarySchema());
  for (const auto& e : entries) {
    TNormalVerbRec base{CalcCRC32(e.Base), e.Base};
    db->Insert(kNormalVerb, base);
  }
  for (const auto& e : entries) {
    for (const auto& f : e.Forms) {
      TVerbRec verb{CalcCRC32(f), CalcCRC32(e.Base), f};
      db->Insert(kVerb, verb);
    }
  }
}

}  // namespace dic

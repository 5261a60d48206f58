/*
 * Opens the verb dictionary and maps an inflected verb to its base form in two lookups: the word's
 * CRC-32 finds its Verb row, and that row's NormalVerbId finds the NormalVerb row holding the base
 * text.
 */
#include "core/nlp/Dictionary.h"

#include <utility>

#include "core/base/CRC32.h"
#include "core/db/DataBase.h"
#include "core/db/IDataBase.h"
#include "core/nlp/DictionaryTables.h"

TDictionary::TDictionary(std::shared_ptr<IFileSystem> files, const std::string& fileName)
    : db_(std::make_shared<TDataBase>(std::move(files))),
      verbs_(*db_, dic::kVerb),
      normalVerbs_(*db_, dic::kNormalVerb) {
  db_->Open(fileName);
}

bool TDictionary::NormalizeVerb(const std::string& word, std::string& normal) {
  TVerbRec verb;
  if (!dic::FindVerb(*db_, verbs_, CalcCRC32(word), verb)) return false;
  TNormalVerbRec base;
  if (!dic::FindNormalVerb(*db_, normalVerbs_, verb.NormalVerbId, base)) return false;
  normal = std::move(base.Text);
  return true;
}

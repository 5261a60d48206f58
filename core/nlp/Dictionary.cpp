#include "core/nlp/Dictionary.h"

#include "core/base/CRC32.h"
#include "core/base/Utils.h"
#include "core/db/DataBase.h"
#include "core/db/IDataBase.h"
#include "core/nlp/DictionaryTables.h"

TDictionary::TDictionary() : TDictionary(DataDir + "agent.dic") {}

TDictionary::TDictionary(const std::string& fileName)
    : db_(std::make_shared<TDataBase>()),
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

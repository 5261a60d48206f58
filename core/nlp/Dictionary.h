#ifndef BRIVOLAN_CORE_NLP_DICTIONARY_H_
#define BRIVOLAN_CORE_NLP_DICTIONARY_H_

#include <memory>
#include <string>

#include "core/base/Guid.h"
#include "core/db/KeyIndex.h"
#include "core/nlp/IDictionary.h"

class IDataBase;
class IFileSystem;

// The verb dictionary file ("agent.dic" in the data folder for the programs), opened with
// IDataBase::Open through the given file system (shared; never written). Reached only
// through IDataStoreFactory::GetDictionary. Open failures pass to the caller.
class TDictionary : public IDictionary {
public:
  TDictionary(std::shared_ptr<IFileSystem> files, const std::string& fileName);
  TDictionary(const TDictionary&) = delete;
  TDictionary& operator=(const TDictionary&) = delete;

  bool NormalizeVerb(const std::string& word, std::string& normal) override;

private:
  std::shared_ptr<IDataBase> db_;
  // Every word of every question is looked up: the tables are found once.
  keyindex::TTableHandle verbs_;
  keyindex::TTableHandle normalVerbs_;
};

#endif  // BRIVOLAN_CORE_NLP_DICTIONARY_H_

#ifndef BRIVOLAN_CORE_NLP_DICTIONARY_H_
#define BRIVOLAN_CORE_NLP_DICTIONARY_H_

#include <memory>
#include <string>

#include "core/base/Guid.h"

class IDataBase;

// The verb dictionary: irregular forms and their base forms.
class IDictionary {
public:
  static constexpr TGUID IID = MakeGUID("{11A58A10-FF20-43EA-AC85-EAACBD0A829F}");
  virtual ~IDictionary() = default;
  // True, with normal set to the base form, when word is a known inflected form whose
  // base form row exists; otherwise false and normal untouched. Only row ids (CRC-32 of
  // the texts) are compared.
  virtual bool NormalizeVerb(const std::string& word, std::string& normal) = 0;
};

// "agent.dic" in the data folder, opened with IDataBase::Open (shared; never written).
// Reached only through IDataStoreFactory::GetDictionary. Open failures pass to the caller.
class TDictionary : public IDictionary {
public:
  TDictionary();
  // The dictionary in another file, for the build tool and tests.
  explicit TDictionary(const std::string& fileName);
  TDictionary(const TDictionary&) = delete;
  TDictionary& operator=(const TDictionary&) = delete;

  bool NormalizeVerb(const std::string& word, std::string& normal) override;

private:
  std::shared_ptr<IDataBase> db_;
};

#endif  // BRIVOLAN_CORE_NLP_DICTIONARY_H_

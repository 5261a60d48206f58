#ifndef BRIVOLAN_CORE_NLP_IDICTIONARY_H_
#define BRIVOLAN_CORE_NLP_IDICTIONARY_H_

#include <string>

#include "core/base/Guid.h"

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

#endif  // BRIVOLAN_CORE_NLP_IDICTIONARY_H_

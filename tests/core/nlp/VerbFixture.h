#ifndef BRIVOLAN_TESTS_CORE_NLP_VERBFIXTURE_H_
#define BRIVOLAN_TESTS_CORE_NLP_VERBFIXTURE_H_

#include <map>
#include <memory>
#include <string>

#include "core/nlp/Dictionary.h"

// The delivered verb list source (data/verbs.txt of the source tree) as text.
std::string ReadVerbListSource();

// A dictionary held in memory, filled from the verb list source, so the stages can be
// tested without the table engine.
class TMapDictionary : public IDictionary {
public:
  TMapDictionary();
  bool NormalizeVerb(const std::string& word, std::string& normal) override;
  int Lookups = 0;

private:
  std::map<std::string, std::string> forms_;
};

#endif  // BRIVOLAN_TESTS_CORE_NLP_VERBFIXTURE_H_

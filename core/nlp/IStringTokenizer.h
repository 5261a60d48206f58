#ifndef BRIVOLAN_CORE_NLP_ISTRINGTOKENIZER_H_
#define BRIVOLAN_CORE_NLP_ISTRINGTOKENIZER_H_

#include <string>

#include "core/base/Guid.h"

// The tokens of one text, split when the object is made, and a read position.
class IStringTokenizer {
public:
  static constexpr TGUID IID = MakeGUID("{6426F396-A8B7-4BCD-A1B6-534CAB1745CB}");
  virtual ~IStringTokenizer() = default;

  // The token at the read position, which then advances; empty when none is left.
  virtual std::string NextToken() = 0;
  virtual bool HasMoreTokens() const = 0;
  // The token at index (from 0); empty when index is not below Count().
  virtual std::string GetToken(int index) const = 0;
  virtual int Count() const = 0;
  virtual void Reset() = 0;
};

#endif  // BRIVOLAN_CORE_NLP_ISTRINGTOKENIZER_H_

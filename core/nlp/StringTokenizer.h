#ifndef BRIVOLAN_CORE_NLP_STRINGTOKENIZER_H_
#define BRIVOLAN_CORE_NLP_STRINGTOKENIZER_H_

#include <string>
#include <string_view>
#include <vector>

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

// Separators are the bytes below 32, the blank and " ' ( ) , . ? `; a zero byte ends
// the text. Runs of separators give no empty tokens. A token "-" is dropped unless it
// is the text's last token. Tokens keep their case.
class TStringTokenizer : public IStringTokenizer {
public:
  explicit TStringTokenizer(std::string_view text);
  TStringTokenizer(const TStringTokenizer&) = delete;
  TStringTokenizer& operator=(const TStringTokenizer&) = delete;

  std::string NextToken() override;
  bool HasMoreTokens() const override { return pos_ < tokens_.size(); }
  std::string GetToken(int index) const override;
  int Count() const override { return static_cast<int>(tokens_.size()); }
  void Reset() override { pos_ = 0; }

  // The tokens, for callers that take them all at once.
  const std::vector<std::string>& Tokens() const { return tokens_; }

private:
  std::vector<std::string> tokens_;
  size_t pos_ = 0;
};

// Appends the tokens of text to out, as TStringTokenizer splits them.
void SplitTokens(std::string_view text, std::vector<std::string>& out);

#endif  // BRIVOLAN_CORE_NLP_STRINGTOKENIZER_H_

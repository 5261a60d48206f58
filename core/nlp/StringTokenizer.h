#ifndef BRIVOLAN_CORE_NLP_STRINGTOKENIZER_H_
#define BRIVOLAN_CORE_NLP_STRINGTOKENIZER_H_

#include <string>
#include <string_view>
#include <vector>

#include "core/base/Guid.h"
#include "core/nlp/IStringTokenizer.h"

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

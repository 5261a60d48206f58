#ifndef BRIVOLAN_CORE_STORE_SEARCHRESULT_H_
#define BRIVOLAN_CORE_STORE_SEARCHRESULT_H_

#include <string>
#include <string_view>
#include <vector>

#include "core/store/ISearchResult.h"

// One row of a search result.
struct TQARec {
  std::string Question;
  std::string Answer;
  std::string URL;
  std::string Links;
};

// The order of ISearchResult::Sort: both texts lower-cased in ASCII, then compared
// byte by byte with letters taken as capitals; a prefix sorts first. <0, 0, >0.
int CompareQuestionText(std::string_view a, std::string_view b);

class TSearchResult : public ISearchResult {
public:
  TSearchResult() = default;
  TSearchResult(const TSearchResult&) = delete;
  TSearchResult& operator=(const TSearchResult&) = delete;

  int Count() const override { return static_cast<int>(rows_.size()); }
  std::string Answer(int index) const override { return Row(index).Answer; }
  std::string Question(int index) const override { return Row(index).Question; }
  std::string URL(int index) const override { return Row(index).URL; }
  std::string Links(int index) const override { return Row(index).Links; }
  void Delete(int index) override;
  void SetAnswer(int index, const std::string& value) override { Row(index).Answer = value; }
  void SetQuestion(int index, const std::string& value) override { Row(index).Question = value; }
  void SetURL(int index, const std::string& value) override { Row(index).URL = value; }
  void SetLinks(int index, const std::string& value) override { Row(index).Links = value; }
  void Add(const std::string& question, const std::string& answer, const std::string& url,
           const std::string& links) override;
  void Sort() override;

  // For the store, which fills results without copying each text twice.
  void Add(TQARec&& row) { rows_.push_back(std::move(row)); }
  void Reserve(size_t n) { rows_.reserve(n); }

private:
  TQARec& Row(int index);
  const TQARec& Row(int index) const;
  static void QuickSort(const std::vector<std::string>& keys, std::vector<int>& order, int lo, int hi);

  std::vector<TQARec> rows_;
};

#endif  // BRIVOLAN_CORE_STORE_SEARCHRESULT_H_

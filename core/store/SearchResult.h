#ifndef BRIVOLAN_CORE_STORE_SEARCHRESULT_H_
#define BRIVOLAN_CORE_STORE_SEARCHRESULT_H_

#include <cstdint>
#include <memory>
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

// The rows' texts live back to back in chunks the result owns, each row a pointer, four
// lengths and its question's first folded bytes: a search of millions of hits then makes
// no allocation per text, sorts its small rows in place and gives back a few chunks.
class TSearchResult : public ISearchResult {
public:
  TSearchResult() = default;
  TSearchResult(const TSearchResult&) = delete;
  TSearchResult& operator=(const TSearchResult&) = delete;

  int Count() const override { return static_cast<int>(rows_.size()); }
  std::string Answer(int index) const override { return std::string(Text(Row(index), kAnswer)); }
  std::string Question(int index) const override {
    return std::string(Text(Row(index), kQuestion));
  }
  std::string URL(int index) const override { return std::string(Text(Row(index), kURL)); }
  std::string Links(int index) const override { return std::string(Text(Row(index), kLinks)); }
  void Delete(int index) override;
  void SetAnswer(int index, const std::string& value) override { Set(index, kAnswer, value); }
  void SetQuestion(int index, const std::string& value) override { Set(index, kQuestion, value); }
  void SetURL(int index, const std::string& value) override { Set(index, kURL, value); }
  void SetLinks(int index, const std::string& value) override { Set(index, kLinks, value); }
  void Add(const std::string& question, const std::string& answer, const std::string& url,
           const std::string& links) override;
  void Sort() override;

  // For the store: the texts are copied once, into the result's chunks.
  void AddRow(std::string_view question, std::string_view answer, std::string_view url,
              std::string_view links) {
    const std::string_view texts[kFields] = {question, answer, url, links};
    rows_.push_back(Keep(texts));
  }
  void Reserve(size_t n) { rows_.reserve(n); }
  // Row i becomes the row that was at from[i] (a permutation of 0 .. Count() - 1), for
  // a store that reads rows in another order than it hands them on.
  void Reorder(std::vector<uint32_t> from);
  ~TSearchResult() override;

private:
  enum TField { kQuestion, kAnswer, kURL, kLinks, kFields };
  // The four texts one after the other, then the question folded for the sort, whose
  // first sixteen bytes are also kept as two numbers, the first byte highest: made while
  // the texts are at hand, so a sort reads none of them but where two rows tie there.
  struct TRow {
    const char* At;
    uint32_t Length[kFields];
    uint64_t Head, Next;
    const unsigned char* Folded() const {
      return reinterpret_cast<const unsigned char*>(At) + Length[0] + Length[1] + Length[2] +
             Length[3];
    }
  };
  static std::string_view Text(const TRow& row, int field) {
    const char* p = row.At;
    for (int i = 0; i < field; ++i) p += row.Length[i];
    return {p, row.Length[field]};
  }
  const TRow& Row(int index) const;
  TRow Keep(const std::string_view (&texts)[kFields]);
  void Set(int index, TField field, const std::string& value);

  static void QuickSort(std::vector<TRow>& rows, int lo, int hi);
  struct TChunk {
    std::unique_ptr<char[]> data;
    size_t size;
  };
  static constexpr size_t kChunkBytes = size_t(1) << 20;
  static TChunk TakeChunk(size_t bytes);
  static void KeepChunks(std::vector<TChunk>& chunks);

  std::vector<TRow> rows_;
  std::vector<TChunk> chunks_;
  char* free_ = nullptr;
  size_t left_ = 0;
  size_t nextChunk_ = 4096;
};

#endif  // BRIVOLAN_CORE_STORE_SEARCHRESULT_H_

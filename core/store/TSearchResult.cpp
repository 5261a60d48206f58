#include "core/store/TSearchResult.h"

#include <utility>

#include "core/base/Exception.h"

namespace {
// ASCII lower-casing then letters compared as capitals: a-z sort as A-Z, so they come
// before '[' .. '`' as the comparison of upper-cased text does.
inline unsigned char Fold(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c & ~0x20)
                                                         : c;
}
}  // namespace

int CompareQuestionText(std::string_view a, std::string_view b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = Fold(static_cast<unsigned char>(a[i]));
    unsigned char y = Fold(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

TQARec& TSearchResult::Row(int index) {
  if (index < 0 || index >= Count())
    throw Exception("List index out of bounds (" + std::to_string(index) + ")");
  return rows_[static_cast<size_t>(index)];
}

const TQARec& TSearchResult::Row(int index) const {
  return const_cast<TSearchResult*>(this)->Row(index);
}

void TSearchResult::Delete(int index) {
  Row(index);
  rows_.erase(rows_.begin() + index);
}

void TSearchResult::Add(const std::string& question, const std::string& answer,
                        const std::string& url, const std::string& links) {
  rows_.push_back(TQARec{question, answer, url, links});
}

void TSearchResult::Sort() {
  if (rows_.size() > 1) QuickSort(0, Count() - 1);
}

// Middle element as pivot (copied out, as the rows move around it). Recurses into the
// smaller part and loops over the larger, so depth stays logarithmic.
void TSearchResult::QuickSort(int lo, int hi) {
  while (lo < hi) {
    int i = lo, j = hi;
    const std::string pivot = rows_[static_cast<size_t>(lo + (hi - lo) / 2)].Question;
    do {
      while (CompareQuestionText(rows_[static_cast<size_t>(i)].Question, pivot) < 0) ++i;
      while (CompareQuestionText(rows_[static_cast<size_t>(j)].Question, pivot) > 0) --j;
      if (i <= j) {
        if (i != j) std::swap(rows_[static_cast<size_t>(i)], rows_[static_cast<size_t>(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - lo < hi - i) {
      if (lo < j) QuickSort(lo, j);
      lo = i;
    } else {
      if (i < hi) QuickSort(i, hi);
      hi = j;
    }
  }
}

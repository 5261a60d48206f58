#include "core/store/SearchResult.h"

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

// The quicksort runs over indexes and pre-folded keys: each comparison is then one
// memcmp and a swap moves an int, not four texts. Same comparisons and swaps as on the
// rows themselves, so rows that compare equal keep the order they always had.
void TSearchResult::Sort() {
  if (rows_.size() < 2) return;
  std::vector<std::string> keys(rows_.size());
  for (size_t i = 0; i < rows_.size(); ++i) {
    const std::string& q = rows_[i].Question;
    keys[i].resize(q.size());
    for (size_t j = 0; j < q.size(); ++j)
      keys[i][j] = static_cast<char>(Fold(static_cast<unsigned char>(q[j])));
  }
  std::vector<int> order(rows_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  QuickSort(keys, order, 0, Count() - 1);
  std::vector<TQARec> sorted;
  sorted.reserve(rows_.size());
  for (int i : order) sorted.push_back(std::move(rows_[static_cast<size_t>(i)]));
  rows_.swap(sorted);
}

// Middle element as pivot. Recurses into the smaller part and loops over the larger, so
// depth stays logarithmic.
void TSearchResult::QuickSort(const std::vector<std::string>& keys, std::vector<int>& order, int lo,
                              int hi) {
  // Folded keys compare as unsigned bytes with a prefix first, as CompareQuestionText does.
  auto key = [&](int at) -> std::string_view { return keys[static_cast<size_t>(order[static_cast<size_t>(at)])]; };
  while (lo < hi) {
    int i = lo, j = hi;
    const std::string_view pivot = key(lo + (hi - lo) / 2);
    do {
      while (key(i) < pivot) ++i;
      while (key(j) > pivot) --j;
      if (i <= j) {
        if (i != j) std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - lo < hi - i) {
      if (lo < j) QuickSort(keys, order, lo, j);
      lo = i;
    } else {
      if (i < hi) QuickSort(keys, order, i, hi);
      hi = j;
    }
  }
}

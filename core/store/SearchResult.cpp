#include "core/store/SearchResult.h"

#include <algorithm>
#include <cstring>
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

const TSearchResult::TRow& TSearchResult::Row(int index) const {
  if (index < 0 || index >= Count())
    throw Exception("List index out of bounds (" + std::to_string(index) + ")");
  return rows_[static_cast<size_t>(index)];
}

namespace {
// Chunks of results gone, for the next ones on the thread, of every size: a search of
// thousands of hits fills its chunks while they still double. Fresh from the system,
// each page costs a fault on first touch, which came dearer than reading the rows.
constexpr size_t kKeptChunkBytes = size_t(128) << 20;
struct TKeptChunks {
  std::vector<std::unique_ptr<char[]>> data;
  std::vector<size_t> sizes;
  size_t bytes = 0;
};
TKeptChunks& KeptChunks() {
  thread_local TKeptChunks kept;
  return kept;
}
}  // namespace

TSearchResult::TChunk TSearchResult::TakeChunk(size_t bytes) {
  auto& kept = KeptChunks();
  for (size_t i = kept.data.size(); i-- > 0;) {
    if (kept.sizes[i] < bytes) continue;
    TChunk c{std::move(kept.data[i]), kept.sizes[i]};
    kept.data.erase(kept.data.begin() + ptrdiff_t(i));
    kept.sizes.erase(kept.sizes.begin() + ptrdiff_t(i));
    kept.bytes -= c.size;
    return c;
  }
  return TChunk{std::make_unique_for_overwrite<char[]>(bytes), bytes};
}

void TSearchResult::KeepChunks(std::vector<TChunk>& chunks) {
  auto& kept = KeptChunks();
  for (auto& c : chunks) {
    if (kept.bytes + c.size > kKeptChunkBytes) break;
    kept.bytes += c.size;
    kept.sizes.push_back(c.size);
    kept.data.push_back(std::move(c.data));
  }
  chunks.clear();
}

TSearchResult::TRow TSearchResult::Keep(const std::string_view (&texts)[kFields]) {
  size_t size = texts[kQuestion].size();  // its folded copy
  for (const auto& t : texts) {
    if (t.size() > UINT32_MAX) throw Exception("Text too long for a search result");
    size += t.size();
  }
  if (size > left_) {
    // Chunks double up to kChunkBytes: a few rows take little, millions take few chunks.
    const size_t bytes = std::max(size, nextChunk_);
    nextChunk_ = std::min(nextChunk_ * 2, kChunkBytes);
    chunks_.push_back(TakeChunk(bytes));
    free_ = chunks_.back().data.get();
    left_ = chunks_.back().size;
  }
  TRow row{free_, {}, 0, 0};
  for (int i = 0; i < kFields; ++i) {
    row.Length[i] = static_cast<uint32_t>(texts[i].size());
    if (!texts[i].empty()) std::memcpy(free_, texts[i].data(), texts[i].size());
    free_ += texts[i].size();
  }
  // Bytes past a short question count as zeros in the head: a question and its prefix
  // then tie there and the whole folded texts decide.
  const std::string_view q = texts[kQuestion];
  uint64_t head[2] = {0, 0};
  for (size_t j = 0; j < q.size(); ++j) {
    const unsigned char c = Fold(static_cast<unsigned char>(q[j]));
    free_[j] = static_cast<char>(c);
    if (j < 16) head[j / 8] |= uint64_t{c} << (56 - 8 * (j % 8));
  }
  free_ += q.size();
  row.Head = head[0];
  row.Next = head[1];
  left_ -= size;
  return row;
}

void TSearchResult::Set(int index, TField field, const std::string& value) {
  const TRow& row = Row(index);
  std::string_view texts[kFields];
  for (int i = 0; i < kFields; ++i) texts[i] = Text(row, i);
  texts[field] = value;
  // The old texts stay where they are until the result goes: a few edits, not many.
  rows_[static_cast<size_t>(index)] = Keep(texts);
}

void TSearchResult::Delete(int index) {
  Row(index);
  rows_.erase(rows_.begin() + index);
}

void TSearchResult::Add(const std::string& question, const std::string& answer,
                        const std::string& url, const std::string& links) {
  AddRow(question, answer, url, links);
}

void TSearchResult::Reorder(std::vector<uint32_t> from) {
  std::vector<bool> seen(rows_.size());
  bool whole = from.size() == rows_.size();
  for (size_t i = 0; whole && i < from.size(); ++i) {
    whole = from[i] < rows_.size() && !seen[from[i]];
    if (whole) seen[from[i]] = true;
  }
  if (!whole) throw Exception("Search result order is not a permutation of its rows");
  // Cycle by cycle, from[i] set to i on the way: no second list of rows.
  for (size_t i = 0; i < from.size(); ++i) {
    if (from[i] == i) continue;
    const TRow held = rows_[i];
    for (size_t at = i;;) {
      const size_t next = from[at];
      from[at] = static_cast<uint32_t>(at);
      if (next == i) {
        rows_[at] = held;
        break;
      }
      rows_[at] = rows_[next];
      at = next;
    }
  }
}

// The texts go back to the chunks kept for the next result on this thread.
TSearchResult::~TSearchResult() { KeepChunks(chunks_); }

// The quicksort runs over the rows themselves, 40 bytes each: their head numbers mostly
// decide, and only rows that tie there read their folded questions. It needs no memory
// of its own, which for a result of millions of rows would be fresh pages.
void TSearchResult::Sort() {
  if (rows_.size() >= 2) QuickSort(rows_, 0, Count() - 1);
}

// Middle element as pivot. Recurses into the smaller part and loops over the larger, so
// depth stays logarithmic.
void TSearchResult::QuickSort(std::vector<TRow>& rows, int lo, int hi) {
  // Folded keys compare as unsigned bytes with a prefix first, as CompareQuestionText does.
  auto compare = [](const TRow& a, const TRow& b) {
    if (a.Head != b.Head) return a.Head < b.Head ? -1 : 1;
    if (a.Next != b.Next) return a.Next < b.Next ? -1 : 1;
    const std::string_view x(reinterpret_cast<const char*>(a.Folded()), a.Length[kQuestion]);
    const std::string_view y(reinterpret_cast<const char*>(b.Folded()), b.Length[kQuestion]);
    return x.compare(y);
  };
  while (lo < hi) {
    int i = lo, j = hi;
    const TRow pivot = rows[static_cast<size_t>(lo + (hi - lo) / 2)];
    do {
      while (compare(rows[static_cast<size_t>(i)], pivot) < 0) ++i;
      while (compare(rows[static_cast<size_t>(j)], pivot) > 0) --j;
      if (i <= j) {
        if (i != j) std::swap(rows[static_cast<size_t>(i)], rows[static_cast<size_t>(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - lo < hi - i) {
      if (lo < j) QuickSort(rows, lo, j);
      lo = i;
    } else {
      if (i < hi) QuickSort(rows, i, hi);
      hi = j;
    }
  }
}

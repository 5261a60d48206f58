#ifndef BRIVOLAN_CORE_DB_PAGEDROWS_H_
#define BRIVOLAN_CORE_DB_PAGEDROWS_H_

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// Rows of Width() values each, in order and found by position in constant time: a
// table's index chain in memory (its blocks, and their counts and first and last
// keys). The rows lie in pages of kRows, each page a ring, so a row put in or taken
// out in the middle moves the rows after it in its page and one row of each later
// page. A big brain's chain has tens of thousands of blocks, and every split puts one
// in the middle: in one flat array each split moved all the blocks after it.
template <typename T>
class TPagedRows {
public:
  explicit TPagedRows(size_t width = 1) : width_(width) {}
  TPagedRows(TPagedRows&&) noexcept = default;
  TPagedRows& operator=(TPagedRows&&) noexcept = default;

  size_t size() const { return rows_; }
  bool empty() const { return rows_ == 0; }
  size_t Width() const { return width_; }

  T* Row(size_t i) { return At(i >> kShift, i & kMask); }
  const T* Row(size_t i) const { return const_cast<TPagedRows*>(this)->Row(i); }
  // The one value of row i (width 1).
  T& operator[](size_t i) { return *Row(i); }
  const T& operator[](size_t i) const { return *Row(i); }
  T& front() { return *Row(0); }
  const T& front() const { return *Row(0); }
  T& back() { return *Row(rows_ - 1); }
  const T& back() const { return *Row(rows_ - 1); }

  // A new row at i (values as T()), the rows from i on one further; returns it.
  T* InsertRow(size_t i) {
    if (rows_ == pages_.size() * kRows) pages_.push_back({NewPage(), 0});
    const size_t page = i >> kShift, slot = i & kMask, last = rows_ >> kShift;
    // From the last page down, each takes the last row of the one before at its front.
    for (size_t q = last; q > page; --q) {
      pages_[q].Head = (pages_[q].Head - 1) & kMask;
      MoveRow(At(q, 0), At(q - 1, kMask));
    }
    const size_t top = page < last ? kMask : rows_ & kMask;
    for (size_t s = top; s > slot; --s) MoveRow(At(page, s), At(page, s - 1));
    ++rows_;
    T* row = At(page, slot);
    for (size_t v = 0; v < width_; ++v) row[v] = T();
    return row;
  }
  // Row i gone (its values destroyed), the rows after it one nearer.
  void EraseRow(size_t i) {
    const size_t page = i >> kShift, slot = i & kMask, last = (rows_ - 1) >> kShift;
    const size_t top = page < last ? kMask : (rows_ - 1) & kMask;
    for (size_t s = slot; s < top; ++s) MoveRow(At(page, s), At(page, s + 1));
    T* vacated = At(page, top);
    // Each later page gives its first row to the end of the one before.
    for (size_t q = page + 1; q <= last; ++q) {
      MoveRow(At(q - 1, kMask), At(q, 0));
      vacated = At(q, 0);
      pages_[q].Head = (pages_[q].Head + 1) & kMask;
    }
    for (size_t v = 0; v < width_; ++v) vacated[v] = T();
    --rows_;
  }
  T* AppendRow() { return InsertRow(rows_); }

  // Width 1: the value in its row.
  void insert(size_t i, T value) { *InsertRow(i) = std::move(value); }
  void push_back(T value) { *AppendRow() = std::move(value); }
  void erase(size_t i) { EraseRow(i); }
  void clear() {
    pages_.clear();
    rows_ = 0;
  }

  // Walks the values of width 1 in order.
  template <typename Rows, typename V>
  class TIterator {
  public:
    TIterator(Rows* rows, size_t i) : rows_(rows), i_(i) {}
    V& operator*() const { return (*rows_)[i_]; }
    TIterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator!=(const TIterator& other) const { return i_ != other.i_; }

  private:
    Rows* rows_;
    size_t i_;
  };
  TIterator<TPagedRows, T> begin() { return {this, 0}; }
  TIterator<TPagedRows, T> end() { return {this, rows_}; }
  TIterator<const TPagedRows, const T> begin() const { return {this, 0}; }
  TIterator<const TPagedRows, const T> end() const { return {this, rows_}; }

private:
  static constexpr size_t kShift = 8, kRows = size_t(1) << kShift, kMask = kRows - 1;

  // Plain values are left unset until their row is made: a page's memory is then
  // touched row by row, and a small table's chain touches a few rows of it, not all.
  std::unique_ptr<T[]> NewPage() const {
    if constexpr (std::is_trivially_default_constructible_v<T>)
      return std::make_unique_for_overwrite<T[]>(kRows * width_);
    else
      return std::make_unique<T[]>(kRows * width_);
  }
  T* At(size_t page, size_t slot) {
    const TPage& p = pages_[page];
    return p.Rows.get() + ((p.Head + slot) & kMask) * width_;
  }
  void MoveRow(T* to, T* from) {
    for (size_t v = 0; v < width_; ++v) to[v] = std::move(from[v]);
  }

  size_t width_;
  size_t rows_ = 0;
  struct TPage {
    std::unique_ptr<T[]> Rows;
    size_t Head;  // where the ring starts
  };
  std::vector<TPage> pages_;
};

#endif  // BRIVOLAN_CORE_DB_PAGEDROWS_H_

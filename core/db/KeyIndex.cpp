/*
 * Answers membership, prefix-scan and intersection questions from a table's in-memory index blocks
 * alone. TTableHandle caches the engine's table for a name and looks it up again when the engine's
 * Info pointer changes. The free functions get their table through a handle and return false when
 * none comes back or its key shape does not fit. IntersectSeconds makes one TRun per first field,
 * a (block, slot) range over keys sharing that field, walks the shortest and moves the others
 * forward with Seek.
 */
#include "core/db/KeyIndex.h"

#include <algorithm>
#include <limits>

#include "core/db/DBExceptions.h"
#include "core/db/DataBase.h"

namespace keyindex {
namespace {
// A temporary handle looks the table up afresh on every call; callers asking on every row keep a
// TTableHandle instead.
const TTableInfo* Table(IDataBase& db, const char* table) { return TTableHandle(db, table).Get(); }

bool ContainsIn(const TTableInfo* t, int64_t id, bool& found) {
  // Only a table keyed by one field answers, and the id is used as given, without widening.
  if (!t || t->KeyTypes().size() != 1) return false;
  int b = 0, p = 0;
  found = t->Locate(TKeyRef{&id, 1}, b, p);
  return true;
}

// The keys of a table that start with one first field: from (b, p) up to (endB, endP).
class TRun {
public:
  TRun(const TTableInfo& t, int64_t first) : t_(&t), first_(first) {
    bool found = false;
    int b = t.FindBlock(TKeyRef{&first, 1}, found);
    // A negative block leaves start and end at (0, 0), so Length is 0 and AtEnd is true.
    if (b < 0) return;
    b_ = b;
    p_ = t.Blocks[size_t(b)]->Find(TKeyRef{&first, 1}, found);
    if (!found) {
      endB_ = b_, endP_ = p_;
      return;
    }
    const int64_t after = first + 1;  // ids are CRC-32s: no overflow
    int e = t.FindBlock(TKeyRef{&after, 1}, found);
    // The end is the lower bound of first + 1, never in a block before the start; the clamp below
    // keeps it from falling before the start slot.
    endB_ = std::max(e, b_);
    bool dummy;
    endP_ = t.Blocks[size_t(endB_)]->Find(TKeyRef{&after, 1}, dummy);
    if (endB_ == b_) endP_ = std::max(endP_, p_);
    // The subtraction may wrap in size_t and the block counts bring it back: from slot 150 of a
    // 200-slot block to slot 20 of the next gives 20 - 150 + 200 = 70.
    length_ = size_t(endP_) - size_t(p_);
    for (int i = b_; i < endB_; ++i) length_ += size_t(t.Blocks[size_t(i)]->Count);
  }

  size_t Length() const { return length_; }
  bool AtEnd() const { return b_ > endB_ || (b_ == endB_ && p_ >= endP_); }
  int64_t Second() const { return t_->Blocks[size_t(b_)]->Key(p_).values[1]; }
  void Next() {
    ++p_;
    Settle();
  }
  // Moves to the first key whose second field is not below second; true when equal.
  bool Seek(int64_t second) {
    // Seek moves only forward from the current slot, so targets must come in ascending order, as
    // the lead run gives them.
    if (AtEnd()) return false;
    const int64_t target[2] = {first_, second};
    const TKeyRef k{target, 2};
    // Gallop over whole blocks by their last key, then halve inside one.
    if (b_ < endB_ && CompareKeys(t_->BlockLastKey(b_), k) < 0) {
      int lo = b_, step = 1;  // block lo ends below the target
      int hi = std::min(b_ + step, endB_);
      while (hi < endB_ && CompareKeys(t_->BlockLastKey(hi), k) < 0) {
        lo = hi;
        step *= 2;
        hi = std::min(hi + step, endB_);
      }
      while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (CompareKeys(t_->BlockLastKey(mid), k) < 0)
          lo = mid;
        else
          hi = mid;
      }
      b_ = hi;
      p_ = 0;
    }
    // Inside the block, from where the second fields (question ids, spread evenly) put it.
    const TIndexBlock& block = *t_->Blocks[size_t(b_)];
    // Only the slots still ahead in this block and inside the run are searched, guessed from the
    // second fields at both ends of that span.
    const int lo = p_, n = (b_ == endB_ ? endP_ : block.Count) - lo;
    if (n > 0) {
      const int guess =
          GuessPosition(n, block.Key(lo).values[1], block.Key(lo + n - 1).values[1], second);
      p_ = lo +
           LowerBoundNear(n, guess, [&](int i) { return CompareKeys(block.Key(lo + i), k) < 0; });
    }
    Settle();
    return !AtEnd() && Second() == second;
  }

private:
  // Past a block's last slot (or an empty block) to the next one that has a key.
  void Settle() {
    while (b_ < endB_ && p_ >= t_->Blocks[size_t(b_)]->Count) ++b_, p_ = 0;
  }

  const TTableInfo* t_;
  int64_t first_;
  int b_ = 0, p_ = 0, endB_ = 0, endP_ = 0;
  size_t length_ = 0;
};

}  // namespace

TTableHandle::TTableHandle(IDataBase& db, const char* name)
    : engine_(dynamic_cast<TDataBase*>(&db)), name_(name) {}

const TTableInfo* TTableHandle::Get() {
  if (!engine_) return nullptr;
  const TDataBaseInfo* info = engine_->Info();
  // A different Info pointer drops the cached table before it is looked up again.
  if (info != info_ || !table_) {
    info_ = nullptr;
    table_ = nullptr;
    if (!info) return nullptr;
    const TTableInfo* t = info->FindTable(name_);
    if (!t) throw EDBUnknownTable(db_text::UnknownTable(name_));
    info_ = info;
    table_ = t;
  }
  return table_;
}

bool Contains(IDataBase& db, const char* table, int64_t id, bool& found) {
  return ContainsIn(Table(db, table), id, found);
}

bool Contains(TTableHandle& table, int64_t id, bool& found) {
  return ContainsIn(table.Get(), id, found);
}

bool Contains(TTableHandle& table, const std::vector<int64_t>& key, bool& found) {
  const TTableInfo* t = table.Get();
  if (!t || t->KeyTypes().size() != key.size()) return false;
  std::vector<int64_t> widened(key.size());
  // Fields are widened as the index holds them: a 32-bit field given as -1 is sought as
  // 4294967295.
  for (size_t i = 0; i < key.size(); ++i) widened[i] = WidenKeyField(t->KeyTypes()[i], key[i]);
  int b = 0, p = 0;
  found = t->Locate(TKeyRef{widened.data(), static_cast<int>(widened.size())}, b, p);
  return true;
}

bool ForEachSecond(IDataBase& db, const char* table, int64_t first,
                   const std::function<void(int64_t)>& fn) {
  const TTableInfo* t = Table(db, table);
  if (!t || t->KeyTypes().size() < 2) return false;
  int b = 0, p = 0;
  // A one-field key compares equal to any key starting with it, so Locate finds the run's first
  // key; no match still answers true without calling fn.
  if (!t->Locate(TKeyRef{&first, 1}, b, p)) return true;
  // Locate gives the first equal key; matches run on across block borders.
  for (size_t block = size_t(b); block < t->Blocks.size(); ++block, p = 0) {
    const TIndexBlock& blk = *t->Blocks[block];
    for (; p < blk.Count; ++p) {
      TKeyRef k = blk.Key(p);
      if (k.values[0] != first) return true;
      fn(k.values[1]);
    }
  }
  return true;
}

bool IntersectSeconds(IDataBase& db, const char* table, const std::vector<int64_t>& firsts,
                      std::vector<int64_t>& out) {
  out.clear();
  const TTableInfo* t = Table(db, table);
  // With a possibly repeated second field or repeated firsts the result could differ from
  // counting, so the caller counts instead.
  if (!t || t->KeyTypes().size() < 2 || t->PairRepeats || firsts.empty()) return false;
  for (size_t i = 0; i < firsts.size(); ++i)
    for (size_t j = i + 1; j < firsts.size(); ++j)
      if (firsts[i] == firsts[j]) return false;
  std::vector<TRun> runs;
  runs.reserve(firsts.size());
  for (int64_t f : firsts) {
    runs.emplace_back(*t, f);
    if (runs.back().Length() == 0) return true;
  }
  // Walking the shortest run bounds the probes by its length times the other runs.
  std::sort(runs.begin(), runs.end(),
            [](const TRun& a, const TRun& b) { return a.Length() < b.Length(); });
  TRun& lead = runs[0];
  out.reserve(lead.Length());
  for (; !lead.AtEnd(); lead.Next()) {
    const int64_t id = lead.Second();
    if (!out.empty() && out.back() == id) continue;  // a damaged chain may repeat it
    bool all = true;
    for (size_t i = 1; i < runs.size() && all; ++i) all = runs[i].Seek(id);
    if (all) out.push_back(id);
    bool ended = false;
    // Once any other run is exhausted, no later id can be in all of them.
    for (size_t i = 1; i < runs.size(); ++i) ended = ended || runs[i].AtEnd();
    if (ended) break;
  }
  return true;
}

}  // namespace keyindex

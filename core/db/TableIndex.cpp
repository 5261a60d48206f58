// The index operations of one table: finding, adding, splitting and removing.
#include <algorithm>

#include "core/db/BlockWrites.h"
#include "core/db/ByteIO.h"
#include "core/db/DBExceptions.h"
#include "core/db/TableInfo.h"

namespace {

void CutBack(IFileStream& stream, int64_t size) {
  try {
    stream.SetSize(size);
  } catch (const std::exception&) {
    // The first failure is the one worth reporting.
  }
}

std::vector<uint8_t> WithSizeWord(const std::vector<uint8_t>& fields) {
  TByteWriter w;
  w.U32(static_cast<uint32_t>(fields.size()));
  w.Bytes(fields.data(), fields.size());
  return w.Data();
}

uint32_t AppendBytes(IFileStream& stream, const std::vector<uint8_t>& bytes, const char* method) {
  uint32_t offset = AppendPosition(stream, int64_t(bytes.size()), method);
  try {
    stream.WriteAt(offset, bytes.data(), bytes.size());
  } catch (const std::exception& e) {
    CutBack(stream, offset);
    throw EDBException(db_text::InMethod(method, e.what()));
  }
  return offset;
}

// A block's file writes, failures raised as the block's save.
template <typename F>
void Saving(F&& write) {
  try {
    write();
  } catch (const EStreamError& e) {
    throw EDBException(db_text::InMethod("TIndexBlock.Save", e.what()));
  }
}

// The undo of a failed change: the first failure is the one worth reporting.
template <typename F>
void Quietly(F&& write) {
  try {
    write();
  } catch (const std::exception&) {
  }
}

}  // namespace

void TTableInfo::RebuildBounds() const {
  bounds_.clear();
  while (bounds_.size() < Blocks.size()) bounds_.AppendRow();
  for (size_t b = 0; b < Blocks.size(); ++b)
    const_cast<TTableInfo*>(this)->SetBound(static_cast<int>(b));
}

void TTableInfo::SetBound(int b) {
  if (!BoundsInStep()) return;  // rebuilt at the next search
  const TIndexBlock& block = *Blocks[size_t(b)];
  int64_t* e = bounds_.Row(size_t(b));
  const size_t n = keyTypes_.size();
  e[0] = block.Count;
  std::fill(e + 1, e + BoundStride(), 0);
  if (block.Count == 0) return;
  const TKeyRef first = block.FirstKey(), last = block.LastKey();
  std::copy(first.values, first.values + std::min<size_t>(n, size_t(first.count)), e + 1);
  std::copy(last.values, last.values + std::min<size_t>(n, size_t(last.count)), e + 1 + n);
}

void TTableInfo::InsertBound(int b) {
  if (bounds_.size() + 1 != Blocks.size()) {
    bounds_.clear();
    return;
  }
  bounds_.InsertRow(size_t(b));
  SetBound(b);
}

void TTableInfo::EraseBound(int b) {
  if (bounds_.size() != Blocks.size() + 1) {
    bounds_.clear();
    return;
  }
  bounds_.EraseRow(size_t(b));
}

int TTableInfo::GuessBlock(TKeyRef key) const {
  const int h = static_cast<int>(Blocks.size()) - 1;
  return GuessKeyPosition(h + 1, LastBound(0), LastBound(size_t(h)), key);
}

void TTableInfo::PrefetchBounds(TKeyRef key) const {
  if (Blocks.empty() || !BoundsInStep()) return;
  const size_t guess = size_t(GuessBlock(key));
  __builtin_prefetch(bounds_.Row(guess));
  if (guess + 1 < Blocks.size()) __builtin_prefetch(bounds_.Row(guess + 1));
}

void TTableInfo::PrefetchSlots(TKeyRef key, int b) const {
  if (b < 0) return;
  const TIndexBlock& block = *Blocks[size_t(b)];
  if (!block.Fetched() || block.Count == 0) return;
  // The same guess as TIndexBlock::Find, from the side array.
  const int guess = GuessKeyPosition(block.Count, FirstBound(size_t(b)), LastBound(size_t(b)), key);
  __builtin_prefetch(block.Key(guess).values);
}

int TTableInfo::FindBlock(TKeyRef key, bool& found) const {
  found = false;
  if (!BoundsInStep()) RebuildBounds();
  // The first block whose last key is not below key: a block's first key is never
  // above its last, so only the last keys need comparing on the way. It holds key
  // when its first key is not above it either. The search starts where the last keys'
  // first fields put the key.
  const int h = static_cast<int>(Blocks.size()) - 1;
  if (h < 0) return h;
  const int lo = LowerBoundNear(h + 1, GuessBlock(key),
                                [&](int b) { return CompareKeys(LastBound(size_t(b)), key) < 0; });
  if (lo > h) return h;
  found = CompareKeys(FirstBound(size_t(lo)), key) <= 0;
  return lo;
}

bool TTableInfo::Locate(TKeyRef key, int& block, int& slot) const {
  bool bracketed, found = false;
  block = FindBlock(key, bracketed);
  if (block < 0 || !bracketed) return false;
  slot = FindSlot(block, key, found);
  return found;
}

int TTableInfo::FindSlot(int b, TKeyRef key, bool& found) const {
  const TIndexBlock& block = *Blocks[size_t(b)];
  if (!BoundsInStep()) RebuildBounds();
  return block.FindFrom(
      key, GuessKeyPosition(block.Count, FirstBound(size_t(b)), LastBound(size_t(b)), key), found);
}

int TTableInfo::RecordCount() const {
  int n = 0;
  for (const auto& b : Blocks) n += b->Count;
  return n;
}

namespace {
bool SamePair(TKeyRef a, TKeyRef b) {
  return a.values[0] == b.values[0] && a.values[1] == b.values[1];
}
}  // namespace

uint32_t TTableInfo::LoadBlock(IFileStream& stream, uint32_t offset, int64_t fileSize,
                               std::vector<uint8_t>& scratch, uint32_t minRecord) {
  Source();
  auto block = TIndexBlock::Make(static_cast<int>(keyTypes_.size()), source_, true);
  const uint8_t* bytes = block->Load(stream, offset, keyTypes_, fileSize, &scratch);
  // The side array gets the block's count and first and last keys from the bytes at
  // hand, so finding a block never needs its slots.
  if (!BoundsInStep()) RebuildBounds();
  int64_t* e = bounds_.AppendRow();
  const int n = static_cast<int>(keyTypes_.size());
  e[0] = block->Count;
  if (block->Count) {
    TIndexBlock::KeyAt(bytes, 0, keyTypes_, e + 1);
    TIndexBlock::KeyAt(bytes, block->Count - 1, keyTypes_, e + 1 + n);
  }
  minRecord_ = minRecord;
  suspect_.resize(Blocks.size() + 1, 0);
  const TBlockCheck check = CheckBlock(bytes, keyTypes_, minRecord);
  if (!check.Whole) suspect_.back() = 1;
  if (n >= 3) PairRepeats = PairRepeats || check.RepeatsPair;
  // Across the border: the last key before this block against its first.
  for (size_t b = Blocks.size(); block->Count && b-- > 0;) {
    if (!Blocks[b]->Count) continue;
    const TKeyRef last = LastBound(b), first = FirstBound(Blocks.size());
    if (CompareKeys(last, first) >= 0) suspect_[b] = suspect_.back() = 1;
    if (!PairRepeats && n >= 3) PairRepeats = SamePair(last, first);
    break;
  }
  Blocks.push_back(std::move(block));
  return Blocks.back()->Next;
}

TKeyRef TTableInfo::BlockLastKey(int b) const {
  if (!BoundsInStep()) RebuildBounds();
  return LastBound(size_t(b));
}

void TTableInfo::NotePairRepeat(int b, int slot) {
  if (keyTypes_.size() < 3 || PairRepeats) return;
  if (!BoundsInStep()) RebuildBounds();
  const TIndexBlock& block = *Blocks[size_t(b)];
  const TKeyRef k = block.Key(slot);
  // The neighbours on both sides, across block borders (from the side array, so no
  // other block's slots are read).
  if (slot > 0) {
    if (SamePair(block.Key(slot - 1), k)) PairRepeats = true;
  } else {
    for (int pb = b; pb-- > 0;)
      if (Blocks[size_t(pb)]->Count) {
        if (SamePair(LastBound(size_t(pb)), k)) PairRepeats = true;
        break;
      }
  }
  if (slot + 1 < block.Count) {
    if (SamePair(block.Key(slot + 1), k)) PairRepeats = true;
  } else {
    for (size_t nb = size_t(b) + 1; nb < Blocks.size(); ++nb)
      if (Blocks[nb]->Count) {
        if (SamePair(FirstBound(nb), k)) PairRepeats = true;
        break;
      }
  }
}

void TTableInfo::EnsureChain(IFileStream& stream) {
  if (!Blocks.empty()) return;
  EmptyKey();  // refuses a key that cannot exist before anything is written
  auto block = NewBlock();
  block->Offset = AppendPosition(stream, BlockSize(), "TTableInfo.EnsureChain");
  const uint32_t oldFirst = FirstBlock;
  try {
    Saving([&] { block_writes::Append(stream, *block, keyTypes_); });
    try {
      block_writes::Field(stream, EntryPos, block->Offset);
    } catch (const std::exception& e) {
      throw EDBException(db_text::InMethod("TTableInfo.EnsureChain", e.what()));
    }
  } catch (...) {
    CutBack(stream, block->Offset);
    Quietly([&] { block_writes::Field(stream, EntryPos, oldFirst); });
    throw;
  }
  FirstBlock = block->Offset;
  Blocks.push_back(std::move(block));
  InsertBound(static_cast<int>(Blocks.size()) - 1);
}

int TTableInfo::PrepareInsert(const TRecordRef& rec, std::vector<int64_t>& key,
                              std::vector<uint8_t>& bytes, int& slot) {
  KeyOf(rec, key);
  const TKeyRef k{key.data(), static_cast<int>(key.size())};
  // One search serves the duplicate test and the insert; it reads the block's slots,
  // so a failed read comes before the append.
  bool bracketed = false, found = false;
  const int b = FindBlock(k, bracketed);
  slot = b >= 0 ? FindSlot(b, k, found) : -1;
  if (found) throw EDBIndexError(db_text::kDuplicateKey);
  EncodeRecord(rec, bytes, true);
  return b;
}

void TTableInfo::Insert(IFileStream& stream, const TRecordRef& rec) {
  // Everything that can refuse the row does so before the file changes.
  thread_local std::vector<int64_t> key;    // one per thread: nothing below inserts again
  thread_local std::vector<uint8_t> bytes;  // a record is appended on every insert
  bytes.clear();
  int at = -1;
  int b = PrepareInsert(rec, key, bytes, at);
  const TKeyRef k{key.data(), static_cast<int>(key.size())};
  Heal(stream);
  EnsureChain(stream);
  if (b < 0) b = 0;
  uint32_t offset = AppendBytes(stream, bytes, "TTableInfo.Insert");
  if (bytes.capacity() > (size_t(1) << 20)) std::vector<uint8_t>().swap(bytes);  // a rare big one
  AddKey(stream, k, offset, b, at);
}

void TTableInfo::AddKey(IFileStream& stream, TKeyRef key, uint32_t recordOffset, int b, int at) {
  TIndexBlock& block = *Blocks[size_t(b)];
  if (block.Count < IndexBlockCapacity) {
    // The common case needs no copy of the block: the new slot alone is undone.
    const int slot = block.Insert(key, recordOffset, at);
    SetBound(b);
    try {
      Saving([&] { block_writes::Insert(stream, block, keyTypes_, slot); });
    } catch (...) {
      block.Remove(slot);
      SetBound(b);
      Quietly([&] { block_writes::UndoInsert(stream, block, keyTypes_, slot); });
      CutBack(stream, recordOffset);
      throw;
    }
    NotePairRepeat(b, slot);
    return;
  }
  const TIndexBlock saved = block;
  const size_t chainLength = Blocks.size();
  int changedFrom = IndexBlockCapacity;  // the old block's slots that may differ in the file
  try {
    int target = b;
    changedFrom = block.Count - block.Count / 2;
    SplitBlock(stream, b);
    if (CompareKeys(Blocks[size_t(b) + 1]->FirstKey(), key) < 0) target = b + 1;
    TIndexBlock& into = *Blocks[size_t(target)];
    const int slot = into.Insert(key, recordOffset);
    if (target == b) changedFrom = std::min(changedFrom, slot);
    SetBound(target);
    Saving([&] { block_writes::Insert(stream, into, keyTypes_, slot); });
    NotePairRepeat(target, slot);
  } catch (...) {
    // Back to the state before the record: memory, the old block in the file (which
    // also drops the new block from the chain), then the file's length.
    if (Blocks.size() > chainLength) {
      Blocks.erase(size_t(b) + 1);
      EraseBound(b + 1);
    }
    *Blocks[size_t(b)] = saved;
    SetBound(b);
    Quietly([&] { block_writes::UndoSplit(stream, *Blocks[size_t(b)], keyTypes_, changedFrom); });
    CutBack(stream, recordOffset);
    throw;
  }
}

void TTableInfo::PrefetchInsert(IFileStream& stream, TKeyRef key, int b, int slot) const {
  const TIndexBlock& block = *Blocks[size_t(b)];
  if (!block.Fetched() || block.Count >= IndexBlockCapacity) return;
  const int count = block.Count;
  if (slot < 0 || slot > count) slot = count && CompareKeys(key, block.FirstKey()) < 0 ? 0 : count;
  constexpr size_t kLine = 64;
  auto ask = [](const void* from, size_t bytes) {
    const auto* p = static_cast<const uint8_t*>(from);
    for (size_t at = 0; at < bytes + kLine; at += kLine) __builtin_prefetch(p + at, 1);
  };
  const size_t n = keyTypes_.size(), moved = size_t(count - slot) + 1;
  ask(block.Key(slot).values, moved * n * sizeof(int64_t));
  ask(&block.OffsetsAt(slot), moved * sizeof(uint32_t));
  const size_t stride = size_t(keyLength_) + 4;
  if (uint8_t* view = stream.WriteView(block.Offset, size_t(BlockSize()))) {
    __builtin_prefetch(view, 1);
    ask(view + 8 + size_t(slot) * stride, moved * stride);
  }
}

void TTableInfo::SplitBlock(IFileStream& stream, int b) {
  TIndexBlock& old = *Blocks[size_t(b)];
  auto fresh = NewBlock();
  fresh->Offset = AppendPosition(stream, BlockSize(), "TTableInfo.SplitBlock");
  fresh->Next = old.Next;
  old.Next = fresh->Offset;
  const int c = old.Count;
  old.MoveTail(c - c / 2, *fresh);
  Saving([&] { block_writes::Split(stream, old, *fresh, keyTypes_, c); });
  Blocks.insert(size_t(b) + 1, std::move(fresh));
  InsertBound(b + 1);
  SetBound(b);
}

void TTableInfo::Update(IFileStream& stream, const TRecordRef& rec) {
  std::vector<int64_t> key = KeyOf(rec);
  const TKeyRef k{key.data(), static_cast<int>(key.size())};
  int b, p;
  if (!Locate(k, b, p)) {
    Insert(stream, rec);
    return;
  }
  std::vector<uint8_t> fields = EncodeFields(rec);
  Heal(stream);
  TIndexBlock& block = *Blocks[size_t(b)];
  const uint32_t oldOffset = block.RecordOffset(p);
  uint8_t word[4];
  try {
    if (stream.ReadAt(oldOffset, word, 4) != 4)
      throw EReadError("Stream read error: the record at offset " + std::to_string(oldOffset) +
                       " runs past the end of the file");
    if (fields.size() <= GetU32(word)) {
      stream.WriteAt(int64_t(oldOffset) + 4, fields.data(), fields.size());
      return;
    }
  } catch (const EStreamError& e) {
    throw EDBException(db_text::InMethod("TTableInfo.Update", e.what()));
  }
  // A grown row: the new record goes in first and only then does the slot move to it,
  // so a failure leaves the old row in place.
  uint32_t offset = AppendBytes(stream, WithSizeWord(fields), "TTableInfo.Update");
  block.SetRecordOffset(p, offset);
  try {
    Saving([&] { block_writes::TBlockWriter(stream, block, keyTypes_).RecordOffset(p); });
  } catch (...) {
    block.SetRecordOffset(p, oldOffset);
    Quietly([&] { block_writes::TBlockWriter(stream, block, keyTypes_).RecordOffset(p); });
    CutBack(stream, offset);
    throw;
  }
}

int TTableInfo::Delete(IFileStream& stream, TKeyRef key) {
  int n = 0;
  std::vector<int64_t> removed;
  for (;;) {
    bool bracketed, found = false;
    int b = FindBlock(key, bracketed);
    int p = 0;
    if (b >= 0 && bracketed) p = Blocks[size_t(b)]->Find(key, found);
    if (!found) return n;
    if (n == 0) Heal(stream);
    while (found) {
      TIndexBlock& block = *Blocks[size_t(b)];
      // A block left empty is unlinked by rewriting the one before it: read that now.
      if (block.Count == 1 && b > 0) Blocks[size_t(b) - 1]->FetchSlots();
      const TKeyRef k = block.Key(p);
      removed.assign(k.values, k.values + k.count);
      const uint32_t offset = block.RecordOffset(p);
      block.Remove(p);
      SetBound(b);
      try {
        Saving([&] { block_writes::Remove(stream, block, keyTypes_, p); });
      } catch (...) {
        block.Insert({removed.data(), static_cast<int>(removed.size())}, offset, p);
        SetBound(b);
        Quietly([&] { block_writes::UndoRemove(stream, block, keyTypes_, p); });
        throw;
      }
      ++n;
      if (block.Count == 0) {
        RemoveBlock(stream, b);
        break;
      }
      p = block.Find(key, found);
    }
  }
}

void TTableInfo::RemoveBlock(IFileStream& stream, int b) {
  if (Blocks.size() <= 1) return;
  const uint32_t next = Blocks[size_t(b)]->Next;
  if (b == 0) {
    try {
      block_writes::Field(stream, EntryPos, next);
    } catch (const std::exception& e) {
      throw EDBException(db_text::InMethod("TTableInfo.RemoveBlock", e.what()));
    }
    FirstBlock = next;
  } else {
    TIndexBlock& prev = *Blocks[size_t(b) - 1];
    const uint32_t oldNext = prev.Next;
    prev.Next = next;
    try {
      Saving([&] { block_writes::TBlockWriter(stream, prev, keyTypes_).Next(); });
    } catch (...) {
      prev.Next = oldNext;
      throw;
    }
  }
  Blocks.erase(size_t(b));
  EraseBound(b);
  ++RemovedBlocks;
  try {
    block_writes::Field(stream, EntryPos + 4, RemovedBlocks);
  } catch (const std::exception& e) {
    throw EDBException(db_text::InMethod("TTableInfo.RemoveBlock", e.what()));
  }
}

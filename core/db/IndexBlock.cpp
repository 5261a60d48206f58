/*
 * Keeps one index block: up to IndexBlockCapacity sorted keys of n_ int64 fields each, and a
 * record offset per slot, in one buffer with the keys first and the offsets after. The buffer is
 * either owned or taken from a shared TBlockSource arena, and blocks built by Make also live in
 * that source's object pool. An in-file block with a source starts unbound, and Fetch decodes it
 * from the file when it is first needed. On disk a block is a count and Next (4 bytes each), then
 * slots of little-endian key fields of 4 or 8 bytes plus a 4-byte offset.
 */
#include "core/db/IndexBlock.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

#include "core/db/ByteIO.h"
#include "core/db/DBExceptions.h"

// With a source the storage comes from its arena; without one it is a zero-filled buffer of its
// own.
TIndexBlock::TIndexBlock(int keyFields, std::shared_ptr<TBlockSource> source)
    : n_(keyFields), source_(std::move(source)) {
  if (source_) {
    Bind(source_->Arena.Take());
  } else {
    own_.reset(new uint8_t[StorageBytes(n_)]());
    Bind(own_.get());
  }
}

// With a source, nothing is bound here, so a later Fetch reads the slots from the file. Without a
// source there is no file to read, so it owns a zeroed buffer.
TIndexBlock::TIndexBlock(int keyFields, std::shared_ptr<TBlockSource> source, TInFile)
    : n_(keyFields), source_(std::move(source)) {
  if (!source_) {
    own_.reset(new uint8_t[StorageBytes(n_)]());
    Bind(own_.get());
  }
}

// The objects reference is taken before source is moved into the constructor, which leaves source
// empty. If construction throws, the memory goes back to the pool. pooled_ tells operator delete
// to return the block there.
std::unique_ptr<TIndexBlock> TIndexBlock::Make(int keyFields, std::shared_ptr<TBlockSource> source,
                                               bool inFile) {
  TKeyArena& objects = source->Objects;
  void* at = objects.Take();
  TIndexBlock* block;
  try {
    block = inFile ? new (at) TIndexBlock(keyFields, std::move(source), TInFile{})
                   : new (at) TIndexBlock(keyFields, std::move(source));
  } catch (...) {
    objects.Give(at);
    throw;
  }
  block->pooled_ = true;
  return std::unique_ptr<TIndexBlock>(block);
}

// A pooled block holds the last reference to its source, so source_ is copied first. That keeps
// Objects alive across the destructor and the Give.
void TIndexBlock::operator delete(TIndexBlock* block, std::destroying_delete_t) {
  if (!block->pooled_) {
    block->~TIndexBlock();
    ::operator delete(block);
    return;
  }
  // The source outlives the object it takes back.
  std::shared_ptr<TBlockSource> source = block->source_;
  block->~TIndexBlock();
  source->Objects.Give(block);
}

TIndexBlock::TIndexBlock(const TIndexBlock& other) : TIndexBlock(other.n_) { *this = other; }

// The other block's Keys() is called before this one's so both have bound storage. The key area
// copied is sized by the smaller field count.
TIndexBlock& TIndexBlock::operator=(const TIndexBlock& other) {
  if (this == &other) return *this;
  const int64_t* keys = other.Keys();
  Keys();
  Offset = other.Offset;
  Count = other.Count;
  Next = other.Next;
  std::memcpy(keys_, keys,
              sizeof(int64_t) * size_t(IndexBlockCapacity) * size_t(std::min(n_, other.n_)));
  std::memcpy(offsets_, other.offsets_, sizeof(uint32_t) * IndexBlockCapacity);
  return *this;
}

TIndexBlock::~TIndexBlock() {
  // Only arena storage is given back; an owned buffer is freed with own_.
  if (source_ && keys_) source_->Arena.Give(keys_);
}

// With n_ = 2 the keys fill 16 × IndexBlockCapacity bytes, and the offsets start right after them.
// It is const so that Fetch can bind storage on a const block.
void TIndexBlock::Bind(void* storage) const {
  keys_ = static_cast<int64_t*>(storage);
  offsets_ = reinterpret_cast<uint32_t*>(keys_ + size_t(IndexBlockCapacity) * size_t(n_));
}

int TIndexBlock::Find(TKeyRef key, bool& found) const {
  // The keys' fields are spread evenly for most tables: a guess from them reads a cache
  // line or two of the slots where halving would read eight.
  return FindFrom(key, Count ? GuessKeyPosition(Count, Key(0), Key(Count - 1), key) : 0, found);
}

int TIndexBlock::FindFrom(TKeyRef key, int guess, bool& found) const {
  found = false;
  // For keys 10, 20, 30 a search for 20 gives slot 1 found, 25 gives 2, and 40 gives 3, which
  // equals Count.
  if (!Count) return 0;
  Keys();
  const int at = LowerBoundNear(Count, guess, [&](int i) { return CompareKeys(Key(i), key) < 0; });
  found = at < Count && CompareKeys(Key(at), key) == 0;
  return at;
}

// A null key zeroes the slot, keeping free slots zero.
void TIndexBlock::SetSlot(int slot, const int64_t* key, uint32_t offset) {
  int64_t* dst = Keys() + size_t(slot) * n_;
  if (key)
    std::copy(key, key + n_, dst);
  else
    std::fill(dst, dst + n_, 0);
  offsets_[size_t(slot)] = offset;
}

// An at within 0..Count is used as the place as given. Otherwise a key below the first or above
// the last skips the search. The caller keeps Count below IndexBlockCapacity. A key equal to
// existing ones lands before them.
int TIndexBlock::Insert(TKeyRef key, uint32_t recordOffset, int at) {
  Keys();
  int pos;
  if (at >= 0 && at <= Count) {
    pos = at;
  } else if (Count == 0 || CompareKeys(key, FirstKey()) < 0) {
    pos = 0;
  } else if (CompareKeys(key, LastKey()) > 0) {
    pos = Count;
  } else {
    bool found;
    pos = Find(key, found);
  }
  // Copying backward moves the tail one slot right without overwriting slots not yet moved.
  std::copy_backward(keys_ + ptrdiff_t(pos) * n_, keys_ + ptrdiff_t(Count) * n_,
                     keys_ + ptrdiff_t(Count + 1) * n_);
  std::copy_backward(offsets_ + pos, offsets_ + Count, offsets_ + Count + 1);
  // A key shorter than the table's (never from the engine) is padded with zeros.
  int64_t* dst = keys_ + size_t(pos) * n_;
  for (int i = 0; i < n_; ++i) dst[i] = i < key.count ? key.values[i] : 0;
  offsets_[size_t(pos)] = recordOffset;
  ++Count;
  return pos;
}

// The slot must be below Count. The freed last slot is zeroed, so every slot past Count stays
// zero.
void TIndexBlock::Remove(int slot) {
  Keys();
  std::copy(keys_ + ptrdiff_t(slot + 1) * n_, keys_ + ptrdiff_t(Count) * n_,
            keys_ + ptrdiff_t(slot) * n_);
  std::copy(offsets_ + slot + 1, offsets_ + Count, offsets_ + slot);
  --Count;
  SetSlot(Count, nullptr, 0);
}

// With Count 10 and from 6, to gets slots 6 to 9 as its slots 0 to 3 and Count 4, and this block
// keeps 6.
void TIndexBlock::MoveTail(int from, TIndexBlock& to) {
  Keys();
  to.Keys();
  const ptrdiff_t n = n_;
  std::copy(keys_ + from * n, keys_ + Count * n, to.keys_);
  std::copy(offsets_ + from, offsets_ + Count, to.offsets_);
  std::fill(keys_ + from * n, keys_ + Count * n, 0);
  std::fill(offsets_ + from, offsets_ + Count, 0u);
  to.Count = Count - from;
  Count = from;
}

// Each key vector needs at least n_ values, and slots must fit in IndexBlockCapacity. Unused slots
// are zeroed.
void TIndexBlock::Assign(const std::vector<std::pair<std::vector<int64_t>, uint32_t>>& slots) {
  Keys();
  for (int i = 0; i < IndexBlockCapacity; ++i) {
    if (size_t(i) < slots.size())
      SetSlot(i, slots[size_t(i)].first.data(), slots[size_t(i)].second);
    else
      SetSlot(i, nullptr, 0);
  }
  Count = static_cast<int>(slots.size());
}

namespace {

// Int64 plus Int32 gives 12. A string or unknown type in the key raises.
int KeyLengthOf(const std::vector<TFieldType>& keyTypes) {
  int n = 0;
  for (TFieldType t : keyTypes) {
    if (KeyFieldSize(t) == 0) throw EDBUnknownFielType(db_text::kUnknownFieldType);
    n += KeyFieldSize(t);
  }
  return n;
}

}  // namespace

// With Int64 and Int32 key fields each slot takes 16 bytes, so slot i starts at 8 + 16i. An Int32
// field keeps only the low 4 bytes of its value.
std::vector<uint8_t> TIndexBlock::Encode(const std::vector<TFieldType>& keyTypes) const {
  const int keyLength = KeyLengthOf(keyTypes);
  std::vector<uint8_t> bytes(size_t(IndexBlockSize(keyLength)));  // free slots are zeros
  uint8_t* p = bytes.data();
  PutLE(p, static_cast<uint32_t>(Count), 4);
  PutLE(p + 4, Next, 4);
  p += 8;
  const int64_t* k = Count ? Keys() : nullptr;
  for (int slot = 0; slot < Count; ++slot) {
    for (int i = 0; i < n_; ++i) {
      const int size = KeyFieldSize(keyTypes[size_t(i)]);
      PutLE(p, static_cast<uint64_t>(*k++), size);
      p += size;
    }
    PutLE(p, offsets_[size_t(slot)], 4);
    p += 4;
  }
  return bytes;
}

// Offset 0 is where the file header lies, so no block can be there.
const uint8_t* TIndexBlock::Load(IFileStream& stream, uint32_t offset,
                                 const std::vector<TFieldType>& keyTypes, int64_t fileSize,
                                 std::vector<uint8_t>* scratch) {
  if (offset == 0) throw EDBIndexError(db_text::kInvalidBlockOffset);
  try {
    const int keyLength = KeyLengthOf(keyTypes);
    const size_t size = static_cast<size_t>(IndexBlockSize(keyLength));
    // A negative fileSize asks the stream for its size.
    if (fileSize < 0) fileSize = stream.Size();
    if (int64_t(offset) + int64_t(size) > fileSize)
      throw EReadError("Stream read error: the block at offset " + std::to_string(offset) +
                       " runs past the end of the file");
    // A read call, not the mapping: a block's first touch through a view costs the
    // page tables of every page around it, a read copies only the block.
    thread_local std::vector<uint8_t> own;
    // The returned bytes live in scratch, or else in this thread's buffer until the next Load on
    // the thread without a scratch.
    std::vector<uint8_t>& buffer = scratch ? *scratch : own;
    buffer.resize(size);
    if (stream.ReadAt(offset, buffer.data(), size) != size)
      throw EReadError("Stream read error: the block at offset " + std::to_string(offset) +
                       " runs past the end of the file");
    const uint8_t* bytes = buffer.data();
    const uint32_t count = GetU32(bytes);
    // A count above capacity can only come from a damaged block.
    if (count > uint32_t(IndexBlockCapacity))
      throw EReadError("the block at offset " + std::to_string(offset) + " claims " +
                       std::to_string(count) + " entries");
    const int before = keys_ ? Count : 0;
    Offset = offset;
    Count = static_cast<int>(count);
    Next = GetU32(bytes + 4);
    // An unbound block takes only the header fields. Its slots wait for Fetch.
    if (keys_) {
      Decode(bytes, Count, keyTypes);
      // Free slots are zero in memory whatever the file holds there; those past the
      // old count already are.
      if (before > Count) {
        std::fill(keys_ + ptrdiff_t(Count) * n_, keys_ + ptrdiff_t(before) * n_, 0);
        std::fill(offsets_ + Count, offsets_ + before, 0u);
      }
    }
    return bytes;
  } catch (const std::exception& e) {
    // Every failure, an unknown key type included, leaves as EDBException naming this method.
    throw EDBException(db_text::InMethod("TIndexBlock.Load", e.what()));
  }
}

// Fetch binds arena storage and decodes the block at Offset. It reads through the stream's view
// when there is one, or else through ReadAt into a thread-local buffer.
void TIndexBlock::Fetch() const {
  void* storage = nullptr;
  try {
    if (!source_ || !source_->Stream)
      throw EReadError("the block at offset " + std::to_string(Offset) + " has no file");
    const std::vector<TFieldType>& keyTypes = source_->KeyTypes;
    const size_t size = static_cast<size_t>(IndexBlockSize(KeyLengthOf(keyTypes)));
    IFileStream& stream = *source_->Stream;
    const uint8_t* bytes = stream.View(Offset, size);
    thread_local std::vector<uint8_t> buffer;
    if (!bytes) {
      buffer.resize(size);
      if (stream.ReadAt(Offset, buffer.data(), size) != size)
        throw EReadError("Stream read error: the block at offset " + std::to_string(Offset) +
                         " runs past the end of the file");
      bytes = buffer.data();
    }
    // This object wrote every change of the block since open, so the file holds the
    // count it has; only another opener's change (which no object follows) could
    // make them differ, and then no slot past the file's count is taken.
    const int count =
        std::min(Count, static_cast<int>(std::min<uint32_t>(GetU32(bytes), IndexBlockCapacity)));
    storage = source_->Arena.Take();
    Bind(storage);
    Decode(bytes, count, keyTypes);
    const_cast<TIndexBlock*>(this)->Count = count;
  } catch (const std::exception& e) {
    // The storage is given back and the pointers cleared, so the block stays unbound and a later
    // access fetches again.
    if (storage) source_->Arena.Give(storage);
    keys_ = nullptr;
    offsets_ = nullptr;
    throw EDBException(db_text::InMethod("TIndexBlock.Load", e.what()));
  }
}

// Reads one slot's key straight from encoded bytes, with no block object. A 4-byte field is
// widened with zero bits. With a 12-byte key, slot 3 starts at 8 + 3 × 16 = 56.
void TIndexBlock::KeyAt(const uint8_t* bytes, int slot, const std::vector<TFieldType>& keyTypes,
                        int64_t* out) {
  int keyLength = 0;
  for (TFieldType t : keyTypes) keyLength += KeyFieldSize(t);
  const uint8_t* p = bytes + 8 + size_t(slot) * size_t(keyLength + 4);
  for (TFieldType t : keyTypes) {
    if (KeyFieldSize(t) == 8) {
      *out++ = static_cast<int64_t>(GetU64(p));
      p += 8;
    } else {
      *out++ = static_cast<int64_t>(GetU32(p));
      p += 4;
    }
  }
}

// True when two neighbouring slots share their first two key fields. Keys of fewer than three
// fields never count. The loop compares slot-1 at p with slot at p + stride.
bool TIndexBlock::RepeatsPair(const uint8_t* bytes, const std::vector<TFieldType>& keyTypes) {
  if (keyTypes.size() < 3) return false;
  int keyLength = 0;
  for (TFieldType t : keyTypes) keyLength += KeyFieldSize(t);
  // Widening is one to one, so equal fields are equal bytes.
  const size_t pair = size_t(KeyFieldSize(keyTypes[0]) + KeyFieldSize(keyTypes[1]));
  const size_t stride = size_t(keyLength + 4);
  const int count = static_cast<int>(std::min<uint32_t>(GetU32(bytes), IndexBlockCapacity));
  const uint8_t* p = bytes + 8;
  if (pair == 16) {  // two 64-bit ids, the brain's Reference table
    for (int slot = 1; slot < count; ++slot, p += stride)
      if (GetU64(p) == GetU64(p + stride) && GetU64(p + 8) == GetU64(p + stride + 8)) return true;
    return false;
  }
  for (int slot = 1; slot < count; ++slot, p += stride)
    if (std::memcmp(p, p + stride, pair) == 0) return true;
  return false;
}

// Needs bound storage. Only the first count slots are written, and Load zeroes any old slots past
// them.
void TIndexBlock::Decode(const uint8_t* bytes, int count,
                         const std::vector<TFieldType>& keyTypes) const {
  const uint8_t* p = bytes + 8;
  std::array<uint8_t, 256> isWide{};  // a table has at most 255 fields
  // Widths are looked up once per field rather than once per slot.
  for (int i = 0; i < n_; ++i) isWide[size_t(i)] = KeyFieldSize(keyTypes[size_t(i)]) == 8;
  int64_t* k = keys_;
  for (int slot = 0; slot < count; ++slot) {
    for (int i = 0; i < n_; ++i) {
      if (isWide[size_t(i)]) {
        *k++ = static_cast<int64_t>(GetU64(p));
        p += 8;
      } else {
        *k++ = static_cast<int64_t>(GetU32(p));
        p += 4;
      }
    }
    offsets_[size_t(slot)] = GetU32(p);
    p += 4;
  }
}

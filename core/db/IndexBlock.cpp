#include "core/db/IndexBlock.h"

#include <algorithm>
#include <string>

#include "core/db/ByteIO.h"
#include "core/db/DBExceptions.h"

TIndexBlock::TIndexBlock(int keyFields)
    : n_(keyFields), keys_(size_t(IndexBlockCapacity) * size_t(keyFields), 0) {}

int TIndexBlock::Find(TKeyRef key, bool& found) const {
  found = false;
  int lo = 0, hi = Count - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    int c = CompareKeys(Key(mid), key);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) found = true;
    }
  }
  return lo;
}

void TIndexBlock::SetSlot(int slot, const int64_t* key, uint32_t offset) {
  int64_t* dst = keys_.data() + size_t(slot) * n_;
  if (key)
    std::copy(key, key + n_, dst);
  else
    std::fill(dst, dst + n_, 0);
  offsets_[size_t(slot)] = offset;
}

void TIndexBlock::Insert(TKeyRef key, uint32_t recordOffset) {
  int pos;
  if (Count == 0 || CompareKeys(key, FirstKey()) < 0) {
    pos = 0;
  } else if (CompareKeys(key, LastKey()) > 0) {
    pos = Count;
  } else {
    bool found;
    pos = Find(key, found);
  }
  std::copy_backward(keys_.begin() + ptrdiff_t(pos) * n_, keys_.begin() + ptrdiff_t(Count) * n_,
                     keys_.begin() + ptrdiff_t(Count + 1) * n_);
  std::copy_backward(offsets_.begin() + pos, offsets_.begin() + Count, offsets_.begin() + Count + 1);
  // A key shorter than the table's (never from the engine) is padded with zeros.
  int64_t* dst = keys_.data() + size_t(pos) * n_;
  for (int i = 0; i < n_; ++i) dst[i] = i < key.count ? key.values[i] : 0;
  offsets_[size_t(pos)] = recordOffset;
  ++Count;
}

void TIndexBlock::Remove(int slot) {
  std::copy(keys_.begin() + ptrdiff_t(slot + 1) * n_, keys_.begin() + ptrdiff_t(Count) * n_,
            keys_.begin() + ptrdiff_t(slot) * n_);
  std::copy(offsets_.begin() + slot + 1, offsets_.begin() + Count, offsets_.begin() + slot);
  --Count;
  SetSlot(Count, nullptr, 0);
}

void TIndexBlock::MoveTail(int from, TIndexBlock& to) {
  for (int i = from; i < Count; ++i) {
    to.SetSlot(i - from, Key(i).values, offsets_[size_t(i)]);
    SetSlot(i, nullptr, 0);
  }
  to.Count = Count - from;
  Count = from;
}

std::vector<uint8_t> TIndexBlock::Encode(const std::vector<TFieldType>& keyTypes) const {
  TByteWriter w;
  w.U32(static_cast<uint32_t>(Count));
  w.U32(Next);
  for (int slot = 0; slot < IndexBlockCapacity; ++slot) {
    const int64_t* k = keys_.data() + size_t(slot) * n_;
    for (int i = 0; i < n_; ++i) w.Int(static_cast<uint64_t>(k[i]), KeyFieldSize(keyTypes[size_t(i)]));
    w.U32(offsets_[size_t(slot)]);
  }
  return w.Data();
}

void TIndexBlock::Load(IFileStream& stream, uint32_t offset, const std::vector<TFieldType>& keyTypes) {
  if (offset == 0) throw EDBIndexError(db_text::kInvalidBlockOffset);
  try {
    int keyLength = 0;
    for (TFieldType t : keyTypes) {
      if (KeyFieldSize(t) == 0) throw EDBUnknownFielType(db_text::kUnknownFieldType);
      keyLength += KeyFieldSize(t);
    }
    const size_t size = static_cast<size_t>(IndexBlockSize(keyLength));
    std::vector<uint8_t> bytes(size);
    if (int64_t(offset) + int64_t(size) > stream.Size() || stream.ReadAt(offset, bytes.data(), size) != size)
      throw EReadError("Stream read error: the block at offset " + std::to_string(offset) +
                       " runs past the end of the file");
    uint32_t count = GetU32(bytes.data());
    if (count > uint32_t(IndexBlockCapacity))
      throw EReadError("the block at offset " + std::to_string(offset) + " claims " +
                       std::to_string(count) + " entries");
    Offset = offset;
    Count = static_cast<int>(count);
    Next = GetU32(bytes.data() + 4);
    const uint8_t* p = bytes.data() + 8;
    for (int slot = 0; slot < IndexBlockCapacity; ++slot) {
      int64_t* k = keys_.data() + size_t(slot) * n_;
      for (int i = 0; i < n_; ++i) {
        int fs = KeyFieldSize(keyTypes[size_t(i)]);
        k[i] = slot < Count ? static_cast<int64_t>(fs == 4 ? GetU32(p) : GetU64(p)) : 0;
        p += fs;
      }
      offsets_[size_t(slot)] = slot < Count ? GetU32(p) : 0;
      p += 4;
    }
  } catch (const std::exception& e) {
    throw EDBException(db_text::InMethod("TIndexBlock.Load", e.what()));
  }
}

void TIndexBlock::Save(IFileStream& stream, const std::vector<TFieldType>& keyTypes) const {
  try {
    std::vector<uint8_t> bytes = Encode(keyTypes);
    stream.WriteAt(Offset, bytes.data(), bytes.size());
  } catch (const std::exception& e) {
    throw EDBException(db_text::InMethod("TIndexBlock.Save", e.what()));
  }
}

#include "core/db/IndexBlock.h"

#include <algorithm>
#include <bit>
#include <cstring>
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

int TIndexBlock::Insert(TKeyRef key, uint32_t recordOffset) {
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
  return pos;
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

namespace {

// Little-endian stores of whole fields; a byte loop here dominated every insert.
void PutLE(uint8_t* p, uint64_t v, int size) {
  if constexpr (std::endian::native == std::endian::little) {
    if (size == 4) {
      const uint32_t v32 = static_cast<uint32_t>(v);
      std::memcpy(p, &v32, 4);
    } else {
      std::memcpy(p, &v, 8);
    }
  } else {
    for (int i = 0; i < size; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
  }
}

int KeyLengthOf(const std::vector<TFieldType>& keyTypes) {
  int n = 0;
  for (TFieldType t : keyTypes) {
    if (KeyFieldSize(t) == 0) throw EDBUnknownFielType(db_text::kUnknownFieldType);
    n += KeyFieldSize(t);
  }
  return n;
}

}  // namespace

void TIndexBlock::EncodeInto(uint8_t* out, const std::vector<TFieldType>& keyTypes) const {
  PutLE(out, static_cast<uint32_t>(Count), 4);
  PutLE(out + 4, Next, 4);
  std::array<int, 32> small{};
  std::vector<int> large;
  int* sizes = small.data();
  if (n_ > int(small.size())) {
    large.resize(size_t(n_));
    sizes = large.data();
  }
  int keyLength = 0;
  for (int i = 0; i < n_; ++i) keyLength += sizes[i] = KeyFieldSize(keyTypes[size_t(i)]);
  uint8_t* p = out + 8;
  const int64_t* k = keys_.data();
  for (int slot = 0; slot < Count; ++slot) {
    for (int i = 0; i < n_; ++i) {
      PutLE(p, static_cast<uint64_t>(*k++), sizes[i]);
      p += sizes[i];
    }
    PutLE(p, offsets_[size_t(slot)], 4);
    p += 4;
  }
  // Free slots are all zeros on disk.
  std::fill(p, out + IndexBlockSize(keyLength), uint8_t{0});
}

std::vector<uint8_t> TIndexBlock::Encode(const std::vector<TFieldType>& keyTypes) const {
  int keyLength = 0;
  for (int i = 0; i < n_; ++i) keyLength += KeyFieldSize(keyTypes[size_t(i)]);
  std::vector<uint8_t> bytes(size_t(IndexBlockSize(keyLength)));
  EncodeInto(bytes.data(), keyTypes);
  return bytes;
}

void TIndexBlock::Load(IFileStream& stream, uint32_t offset, const std::vector<TFieldType>& keyTypes,
                       int64_t fileSize, std::vector<uint8_t>* scratch) {
  if (offset == 0) throw EDBIndexError(db_text::kInvalidBlockOffset);
  try {
    const int keyLength = KeyLengthOf(keyTypes);
    const size_t size = static_cast<size_t>(IndexBlockSize(keyLength));
    std::vector<uint8_t> own;
    std::vector<uint8_t>& bytes = scratch ? *scratch : own;
    bytes.resize(size);
    if (fileSize < 0) fileSize = stream.Size();
    if (int64_t(offset) + int64_t(size) > fileSize || stream.ReadAt(offset, bytes.data(), size) != size)
      throw EReadError("Stream read error: the block at offset " + std::to_string(offset) +
                       " runs past the end of the file");
    uint32_t count = GetU32(bytes.data());
    if (count > uint32_t(IndexBlockCapacity))
      throw EReadError("the block at offset " + std::to_string(offset) + " claims " +
                       std::to_string(count) + " entries");
    Offset = offset;
    Count = static_cast<int>(count);
    Next = GetU32(bytes.data() + 4);
    // Slots past Count are free: zero in memory whatever the file holds there.
    const uint8_t* p = bytes.data() + 8;
    for (int slot = 0; slot < Count; ++slot) {
      int64_t* k = keys_.data() + size_t(slot) * n_;
      for (int i = 0; i < n_; ++i) {
        int fs = KeyFieldSize(keyTypes[size_t(i)]);
        k[i] = static_cast<int64_t>(fs == 4 ? GetU32(p) : GetU64(p));
        p += fs;
      }
      offsets_[size_t(slot)] = GetU32(p);
      p += 4;
    }
    std::fill(keys_.begin() + ptrdiff_t(Count) * n_, keys_.end(), 0);
    std::fill(offsets_.begin() + Count, offsets_.end(), 0u);
  } catch (const std::exception& e) {
    throw EDBException(db_text::InMethod("TIndexBlock.Load", e.what()));
  }
}

void TIndexBlock::Save(IFileStream& stream, const std::vector<TFieldType>& keyTypes) const {
  try {
    // One buffer per thread: a block is written on every insert.
    thread_local std::vector<uint8_t> bytes;
    bytes.resize(size_t(IndexBlockSize(KeyLengthOf(keyTypes))));
    EncodeInto(bytes.data(), keyTypes);
    stream.WriteAt(Offset, bytes.data(), bytes.size());
  } catch (const std::exception& e) {
    throw EDBException(db_text::InMethod("TIndexBlock.Save", e.what()));
  }
}

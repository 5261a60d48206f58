// Blocks a killed process left in the middle of a change (BlockWrites.h): found as the
// chain is read, mended in memory at open and written back by the table's next change.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/db/BlockWrites.h"
#include "core/db/ByteIO.h"
#include "core/db/DBExceptions.h"
#include "core/db/TableInfo.h"

namespace {

// The widened value of a key field's bytes.
int64_t FieldAt(const uint8_t* p, int size) {
  return size == 8 ? static_cast<int64_t>(GetU64(p)) : static_cast<int64_t>(GetU32(p));
}

struct TShape {
  explicit TShape(const std::vector<TFieldType>& keyTypes) {
    for (TFieldType t : keyTypes) {
      sizes.push_back(KeyFieldSize(t));
      keyLength += sizes.back();
    }
    stride = size_t(keyLength) + 4;
  }
  std::vector<int> sizes;
  int keyLength = 0;
  size_t stride = 0;
};

// -1, 0 or 1 as the key bytes at a compare with those at b.
int CompareAt(const uint8_t* a, const uint8_t* b, const TShape& shape) {
  for (int size : shape.sizes) {
    const int64_t x = FieldAt(a, size), y = FieldAt(b, size);
    if (x != y) return x < y ? -1 : 1;
    a += size;
    b += size;
  }
  return 0;
}

bool AllZero(const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (p[i]) return false;
  return true;
}

struct TFound {
  std::vector<int64_t> key;
  uint32_t offset;
};

bool KeyLess(const TFound& a, const TFound& b) {
  return CompareKeys({a.key.data(), int(a.key.size())}, {b.key.data(), int(b.key.size())}) < 0;
}

}  // namespace

TBlockCheck CheckBlock(const uint8_t* bytes, const std::vector<TFieldType>& keyTypes,
                       uint32_t minRecord) {
  size_t keyLength = 0;
  for (TFieldType t : keyTypes) keyLength += size_t(KeyFieldSize(t));
  const size_t stride = keyLength + 4;
  const int count = static_cast<int>(std::min<uint32_t>(GetU32(bytes), IndexBlockCapacity));
  const uint8_t* p = bytes + 8;
  TBlockCheck c{count == IndexBlockCapacity || AllZero(p + size_t(count) * stride, stride), false};
  if constexpr (std::endian::native == std::endian::little) {
    // Whole-field loads, and branches a sound block never takes: this runs over every
    // slot of every block of the file.
    auto i64 = [](const uint8_t* at) {
      int64_t v;
      std::memcpy(&v, at, 8);
      return v;
    };
    auto u32 = [](const uint8_t* at) {
      uint32_t v;
      std::memcpy(&v, at, 4);
      return v;
    };
    const uint8_t* const end = p + size_t(count) * stride;
    // The lowest record offset, without a branch.
    uint32_t lowest = UINT32_MAX;
    for (const uint8_t* q = p + keyLength; q < end; q += stride) lowest = std::min(lowest, u32(q));
    if (lowest < minRecord) c.Whole = false;
    if (keyTypes.size() == 1 && keyLength == 8) {  // an id: Question, Entry, Config
      for (const uint8_t* q = p + stride; c.Whole && q < end; q += stride)
        if (i64(q - stride) >= i64(q)) c.Whole = false;
      return c;
    }
    if (keyTypes.size() == 3 && keyLength == 20) {  // two ids and a position: Reference
      // The two ids as one 128-bit number keep their order (the second's sign bit
      // flipped, as it is the number's unsigned low half); equal ones, a question
      // holding a word twice, are rare.
      using i128 = __int128;
      constexpr uint64_t kSign = uint64_t(1) << 63;
      auto pair = [&](const uint8_t* at) {
        return i128(i64(at)) << 64 | i128(uint64_t(i64(at + 8)) ^ kSign);
      };
      if (!count) return c;
      i128 prev = pair(p);
      for (const uint8_t* q = p + stride; q < end; q += stride) {
        const i128 k = pair(q);
        if (k <= prev) {
          if (k < prev || u32(q + 16) <= u32(q - stride + 16)) c.Whole = false;
          c.RepeatsPair = true;
        }
        prev = k;
      }
      return c;
    }
  }
  const TShape shape(keyTypes);
  for (int s = 0; c.Whole && s < count; ++s, p += stride) {
    if (GetU32(p + keyLength) < minRecord) c.Whole = false;
    if (s && CompareAt(p - stride, p, shape) >= 0) c.Whole = false;
  }
  if (keyTypes.size() >= 3) c.RepeatsPair = TIndexBlock::RepeatsPair(bytes, keyTypes);
  return c;
}

void TTableInfo::Mend(IFileStream& stream, int64_t fileSize) {
  const size_t n = Blocks.size();
  suspect_.resize(n, 0);
  if (keyTypes_.empty()) suspect_.assign(n, 0);  // no key, no order to keep
  if (n > 1)
    for (size_t b = 0; b < n; ++b)
      if (Blocks[b]->Count == 0) suspect_[b] = 1;  // only a table's only block may be empty
  if (std::find(suspect_.begin(), suspect_.end(), 1) == suspect_.end()) {
    suspect_.clear();
    return;
  }
  // A change touches one block and, in a split, the next: the neighbours of a block
  // noted are mended with it.
  std::vector<uint8_t> mark(n, 0);
  for (size_t b = 0; b < n; ++b)
    if (suspect_[b])
      for (size_t m = b ? b - 1 : 0; m <= std::min(n - 1, b + 1); ++m) mark[m] = 1;
  suspect_.clear();

  const TShape shape(keyTypes_);
  const size_t blockSize = size_t(BlockSize());
  std::vector<uint8_t> bytes(blockSize), record(4 + size_t(shape.keyLength));
  // The keys of one block's slots whose records bear them: the slots in use, and
  // those past the count up to the first zero one (a change under way puts a key
  // there before the count takes it in).
  auto found = [&](const TIndexBlock& block, std::vector<TFound>& out) {
    try {
      if (stream.ReadAt(block.Offset, bytes.data(), blockSize) != blockSize)
        throw EReadError("the block at offset " + std::to_string(block.Offset) +
                         " runs past the end of the file");
    } catch (const EStreamError& e) {
      throw EDBException(db_text::InMethod("TIndexBlock.Load", e.what()));
    }
    const int count =
        static_cast<int>(std::min<uint32_t>(GetU32(bytes.data()), IndexBlockCapacity));
    for (int s = 0; s < IndexBlockCapacity; ++s) {
      const uint8_t* p = bytes.data() + 8 + size_t(s) * shape.stride;
      if (s >= count && AllZero(p, shape.stride)) break;
      const uint32_t offset = GetU32(p + shape.keyLength);
      if (offset < minRecord_ || int64_t(offset) + int64_t(record.size()) > fileSize) continue;
      const uint8_t* r = stream.View(offset, record.size());
      if (!r) {
        try {
          if (stream.ReadAt(offset, record.data(), record.size()) != record.size()) continue;
        } catch (const EStreamError&) {
          continue;
        }
        r = record.data();
      }
      if (GetU32(r) < uint32_t(shape.keyLength) ||
          std::memcmp(r + 4, p, size_t(shape.keyLength)) != 0)
        continue;
      TFound f{std::vector<int64_t>(shape.sizes.size()), offset};
      const uint8_t* k = p;
      for (size_t i = 0; i < shape.sizes.size(); ++i) {
        f.key[i] = FieldAt(k, shape.sizes[i]);
        k += shape.sizes[i];
      }
      out.push_back(std::move(f));
    }
  };

  for (size_t r0 = 0; r0 < n;) {
    if (!mark[r0]) {
      ++r0;
      continue;
    }
    size_t r1 = r0;
    while (r1 + 1 < n && mark[r1 + 1]) ++r1;
    // Keys of the run, each once: the newer record of a key met twice (records are
    // only ever appended), between the blocks around the run.
    std::vector<TFound> all;
    std::vector<std::vector<int64_t>> low(r1 - r0 + 1);  // each block's lowest key found
    std::vector<uint8_t> any(r1 - r0 + 1, 0);
    for (size_t b = r0; b <= r1; ++b) {
      const size_t before = all.size();
      found(*Blocks[b], all);
      for (size_t i = before; i < all.size(); ++i)
        if (!any[b - r0] || KeyLess(all[i], TFound{low[b - r0], 0}))
          low[b - r0] = all[i].key, any[b - r0] = 1;
    }
    std::stable_sort(all.begin(), all.end(), KeyLess);
    std::vector<TFound> keys;
    const TKeyRef below = r0 > 0 ? LastBound(r0 - 1) : TKeyRef{};
    const TKeyRef above = r1 + 1 < n ? FirstBound(r1 + 1) : TKeyRef{};
    for (TFound& f : all) {
      const TKeyRef k{f.key.data(), int(f.key.size())};
      if (below.count && CompareKeys(k, below) <= 0) continue;
      if (above.count && CompareKeys(k, above) >= 0) continue;
      if (!keys.empty() && !KeyLess(keys.back(), f)) {
        keys.back().offset = std::max(keys.back().offset, f.offset);
        continue;
      }
      keys.push_back(std::move(f));
    }
    // Each key goes to the last block of the run whose lowest key is not above it, so
    // a split cut short ends as if it had finished.
    std::vector<std::vector<std::pair<std::vector<int64_t>, uint32_t>>> into(r1 - r0 + 1);
    for (TFound& f : keys) {
      size_t to = SIZE_MAX;
      for (size_t i = 0; i < low.size(); ++i) {
        if (!any[i]) continue;
        if (to == SIZE_MAX || CompareKeys({low[i].data(), int(low[i].size())},
                                          {f.key.data(), int(f.key.size())}) <= 0)
          to = i;
      }
      into[to].emplace_back(std::move(f.key), f.offset);
    }
    for (size_t b = r0; b <= r1; ++b) {
      if (into[b - r0].size() > size_t(IndexBlockCapacity))
        throw EDBException(db_text::InMethod(
            "TIndexBlock.Load", "the index of table \"" + Name + "\" cannot be put back in order"));
      Blocks[b]->Assign(into[b - r0]);
      mended_.push_back(Blocks[b]->Offset);
    }
    r0 = r1 + 1;
  }

  // Empty blocks leave the chain (one stays when all are empty); the links close up.
  std::vector<std::unique_ptr<TIndexBlock>> kept;
  const uint32_t end = Blocks.back()->Next;
  for (auto& block : Blocks)
    if (block->Count > 0) kept.push_back(std::move(block));
  if (kept.empty()) kept.push_back(std::move(Blocks.front()));
  droppedBlocks_ += static_cast<uint32_t>(n - kept.size());
  Blocks.clear();
  for (auto& block : kept) Blocks.push_back(std::move(block));
  for (size_t b = 0; b < Blocks.size(); ++b) {
    const uint32_t next = b + 1 < Blocks.size() ? Blocks[b + 1]->Offset : end;
    if (Blocks[b]->Next != next) {
      Blocks[b]->Next = next;
      mended_.push_back(Blocks[b]->Offset);
    }
  }
  if (FirstBlock != Blocks.front()->Offset) {
    FirstBlock = Blocks.front()->Offset;
    firstMoved_ = true;
  }
  RebuildBounds();
  for (size_t b = 0; b < Blocks.size(); ++b)
    if (std::find(mended_.begin(), mended_.end(), Blocks[b]->Offset) != mended_.end())
      for (int s = 0; s < Blocks[b]->Count; ++s) NotePairRepeat(int(b), s);
}

void TTableInfo::WriteMended(IFileStream& stream) {
  const TShape shape(keyTypes_);
  const size_t blockSize = size_t(BlockSize());
  std::vector<uint8_t> disk(blockSize);
  try {
    for (const auto& owned : Blocks) {
      const TIndexBlock& block = *owned;
      if (std::find(mended_.begin(), mended_.end(), block.Offset) == mended_.end()) continue;
      if (stream.ReadAt(block.Offset, disk.data(), blockSize) != blockSize)
        throw EReadError("the block at offset " + std::to_string(block.Offset) +
                         " runs past the end of the file");
      const std::vector<uint8_t> want = block.Encode(keyTypes_);
      // Every key the block keeps lies in the file at its slot or above (what Mend
      // dropped were copies and torn slots), so lowest first loses none; then the count,
      // the link, and the slots past the count cleared, the first of them last.
      block_writes::TBlockWriter w(stream, block, keyTypes_);
      auto slotDiffers = [&](int s) {
        const size_t at = 8 + size_t(s) * shape.stride;
        return std::memcmp(disk.data() + at, want.data() + at, shape.stride) != 0;
      };
      for (int s = 0; s < block.Count; ++s)
        if (slotDiffers(s)) w.Slot(s);
      if (std::memcmp(disk.data(), want.data(), 4) != 0) w.Count();
      if (std::memcmp(disk.data() + 4, want.data() + 4, 4) != 0) w.Next();
      int top = IndexBlockCapacity - 1;
      while (top >= block.Count && !slotDiffers(top)) --top;
      if (top > block.Count) w.ZeroRange(block.Count + 1, top + 1);
      if (top >= block.Count) w.Zero(block.Count);
    }
    if (firstMoved_) block_writes::Field(stream, EntryPos, FirstBlock);
    if (droppedBlocks_) block_writes::Field(stream, EntryPos + 4, RemovedBlocks + droppedBlocks_);
  } catch (const EStreamError& e) {
    throw EDBException(db_text::InMethod("TIndexBlock.Save", e.what()));
  }
  RemovedBlocks += droppedBlocks_;
  droppedBlocks_ = 0;
  firstMoved_ = false;
  mended_.clear();
}

#include "core/db/BlockWrites.h"

#include <atomic>
#include <bit>
#include <cstring>

#include "core/db/ByteIO.h"
#include "core/db/DBExceptions.h"

namespace block_writes {
namespace {

// Stores into a shared mapping reach the file in program order once they are made
// (a killed process keeps every store it made); this keeps the compiler from moving
// one step's stores past the next's.
void StepDone() { std::atomic_signal_fence(std::memory_order_seq_cst); }

}  // namespace

TBlockWriter::TBlockWriter(IFileStream& stream, const TIndexBlock& block,
                           const std::vector<TFieldType>& keyTypes)
    : stream_(stream), block_(block), keyTypes_(keyTypes) {
  block.FetchSlots();  // a failed read is the load's, before anything is written
  int keyLength = 0;
  for (TFieldType t : keyTypes) {
    sizes_[fields_++] = static_cast<uint8_t>(KeyFieldSize(t));
    keyLength += KeyFieldSize(t);
  }
  stride_ = size_t(keyLength) + 4;
  keys_ = block.Key(0).values;
  offsets_ = &block.OffsetsAt(0);
  view_ = stream.WriteView(block.Offset, size_t(IndexBlockSize(keyLength)));
  // Every insert makes a writer: it allocates only where there is no view.
  if (!view_) buffer_.resize(stride_);
}

void TBlockWriter::Put(size_t at, const void* bytes, size_t n) {
  if (view_) {
    std::memcpy(view_ + at, bytes, n);
    StepDone();
    return;
  }
  stream_.WriteAt(int64_t(block_.Offset) + int64_t(at), bytes, n);
}

void TBlockWriter::EncodeSlot(int i, uint8_t* p) const {
  // In locals: stores through p may alias the members, which would be read again.
  const int fields = fields_;
  const uint8_t* sizes = sizes_;
  const int64_t* k = keys_ + size_t(i) * size_t(fields);
  const uint32_t offset = offsets_[i];
  if constexpr (std::endian::native == std::endian::little) {
    // Every field stored as 8 bytes and the pointer moved on by its size: a 4-byte
    // field's upper half is overwritten by what follows, the slot's offset last.
    for (int f = 0; f < fields; ++f) {
      std::memcpy(p, k + f, 8);
      p += sizes[f];
    }
    std::memcpy(p, &offset, 4);
  } else {
    for (int f = 0; f < fields; ++f) {
      PutLE(p, static_cast<uint64_t>(k[f]), sizes[f]);
      p += sizes[f];
    }
    PutLE(p, offset, 4);
  }
}

void TBlockWriter::Slot(int i) {
  // Straight into the mapping where there is one: a block is written on every insert.
  if (view_) {
    EncodeSlot(i, view_ + SlotAt(i));
    StepDone();
    return;
  }
  EncodeSlot(i, buffer_.data());
  stream_.WriteAt(int64_t(block_.Offset) + int64_t(SlotAt(i)), buffer_.data(), stride_);
}

void TBlockWriter::SlotsDown(int from, int to) {
  for (int i = to - 1; i >= from; --i) Slot(i);
}

void TBlockWriter::Zero(int i) { ZeroRange(i, i + 1); }

void TBlockWriter::ZeroRange(int from, int to) {
  if (from >= to) return;
  const size_t n = size_t(to - from) * stride_;
  if (view_) {
    std::memset(view_ + SlotAt(from), 0, n);
    StepDone();
    return;
  }
  std::vector<uint8_t> zeros(n);
  stream_.WriteAt(int64_t(block_.Offset) + int64_t(SlotAt(from)), zeros.data(), n);
}

void TBlockWriter::Count() {
  uint8_t b[4];
  PutLE(b, static_cast<uint32_t>(block_.Count), 4);
  Put(0, b, 4);
}

void TBlockWriter::Next() {
  uint8_t b[4];
  PutLE(b, block_.Next, 4);
  Put(4, b, 4);
}

void TBlockWriter::RecordOffset(int i) {
  uint8_t b[4];
  PutLE(b, block_.RecordOffset(i), 4);
  Put(SlotAt(i) + stride_ - 4, b, 4);
}

void Insert(IFileStream& stream, const TIndexBlock& block, const std::vector<TFieldType>& keyTypes,
            int slot) {
  TBlockWriter w(stream, block, keyTypes);
  w.SlotsDown(slot, block.Count);
  w.Count();
}

void Remove(IFileStream& stream, const TIndexBlock& block, const std::vector<TFieldType>& keyTypes,
            int slot) {
  TBlockWriter w(stream, block, keyTypes);
  w.Count();
  for (int i = slot; i < block.Count; ++i) w.Slot(i);
  w.Zero(block.Count);
}

void UndoInsert(IFileStream& stream, const TIndexBlock& block,
                const std::vector<TFieldType>& keyTypes, int slot) {
  TBlockWriter w(stream, block, keyTypes);
  for (int i = slot; i < block.Count; ++i) w.Slot(i);
  w.Count();
  if (block.Count < IndexBlockCapacity) w.Zero(block.Count);
}

void UndoRemove(IFileStream& stream, const TIndexBlock& block,
                const std::vector<TFieldType>& keyTypes, int slot) {
  TBlockWriter w(stream, block, keyTypes);
  w.SlotsDown(slot, block.Count);
  w.Count();
}

void Append(IFileStream& stream, const TIndexBlock& block,
            const std::vector<TFieldType>& keyTypes) {
  std::vector<uint8_t> bytes = block.Encode(keyTypes);
  stream.WriteAt(block.Offset, bytes.data(), bytes.size());
}

void Split(IFileStream& stream, const TIndexBlock& old, const TIndexBlock& fresh,
           const std::vector<TFieldType>& keyTypes, int oldCount) {
  // Until the old block's next names it, the new block is bytes nobody reads.
  Append(stream, fresh, keyTypes);
  TBlockWriter w(stream, old, keyTypes);
  w.Next();
  w.Count();
  w.ZeroRange(old.Count + 1, oldCount);
  w.Zero(old.Count);
}

void UndoSplit(IFileStream& stream, const TIndexBlock& old, const std::vector<TFieldType>& keyTypes,
               int from) {
  TBlockWriter w(stream, old, keyTypes);
  for (int i = from; i < old.Count; ++i) w.Slot(i);
  w.Count();
  w.Next();
}

void Field(IFileStream& stream, int64_t pos, uint32_t value) {
  uint8_t b[4];
  PutLE(b, value, 4);
  if (uint8_t* at = stream.WriteView(pos, 4)) {
    std::memcpy(at, b, 4);
    StepDone();
    return;
  }
  stream.WriteAt(pos, b, 4);
}

}  // namespace block_writes

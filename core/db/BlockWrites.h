#ifndef BRIVOLAN_CORE_DB_BLOCKWRITES_H_
#define BRIVOLAN_CORE_DB_BLOCKWRITES_H_

#include <cstdint>
#include <vector>

#include "core/db/FieldType.h"
#include "core/db/IndexBlock.h"
#include "core/files/IFileSystem.h"

// How every change of an index reaches the file, in the one order that survives a
// process killed at any moment. The model: steps reach the file in the order they are
// made; a killed process leaves the steps before the kill, and of the step under way
// any part (a step of up to 8 bytes all or nothing: counts, links and record offsets
// are 4-byte steps, and a count, never above 200, changes one byte). A step is one
// slot, one 4-byte field or a run of cleared slots.
//
// The invariant: whatever a kill leaves, every key a block held before the change and
// every key it holds after it is still in the block's slots or its neighbour's
// (duplicates and at most one torn slot besides), and a block in such a state says so,
// because its first slot past the count is not zero or it overlaps its neighbour (an
// empty block left in the chain says so too). Open checks that and mends the table
// (TableRepair.cpp). So:
//   insert at p:    slots count-1..p, highest first (the first past the old count
//                   first); then the count
//   remove at p:    the count; slots p..count-1, lowest first; then the slot freed
//   split:          the new block appended whole; the old block's next; its count;
//                   its cut slots cleared, the one past its count last
//   unlink:         the link to the block (the previous block's next, or the
//                   directory's first-block field); then the removed-block counter
//   record moved:   the slot's record offset
// The undo of a failed change puts the old image back in the opposite direction.
namespace block_writes {

// The steps of one block, through the stream's write view where there is one (each
// step then a store, kept in order for the compiler) and as one write call per step
// where there is none.
class TBlockWriter {
public:
  TBlockWriter(IFileStream& stream, const TIndexBlock& block,
               const std::vector<TFieldType>& keyTypes);
  TBlockWriter(const TBlockWriter&) = delete;
  TBlockWriter& operator=(const TBlockWriter&) = delete;

  // Slot i as the block holds it now.
  void Slot(int i);
  // Slots from..to-1 so, the highest first, each its own step.
  void SlotsDown(int from, int to);
  void Zero(int i);
  // Slots from..to-1 cleared, in any order.
  void ZeroRange(int from, int to);
  void Count();
  void Next();
  // The record offset of slot i alone.
  void RecordOffset(int i);

private:
  void Put(size_t at, const void* bytes, size_t n);
  size_t SlotAt(int i) const { return 8 + size_t(i) * stride_; }
  // Slot i's bytes as the file holds them, into out (stride_ bytes).
  void EncodeSlot(int i, uint8_t* out) const;

  IFileStream& stream_;
  const TIndexBlock& block_;
  const std::vector<TFieldType>& keyTypes_;
  size_t stride_ = 0;
  uint8_t* view_ = nullptr;
  std::vector<uint8_t> buffer_;
  // The block's slots in memory and each key field's size on disk: a shift writes up
  // to 200 slots per insert.
  const int64_t* keys_ = nullptr;
  const uint32_t* offsets_ = nullptr;
  int fields_ = 0;
  uint8_t sizes_[255];  // a table has at most 255 fields; the first fields_ are set
};

// The block holds the new key at slot.
void Insert(IFileStream& stream, const TIndexBlock& block, const std::vector<TFieldType>& keyTypes,
            int slot);
// The key at slot is gone from the block.
void Remove(IFileStream& stream, const TIndexBlock& block, const std::vector<TFieldType>& keyTypes,
            int slot);
// The block is as before an insert at slot that failed part way.
void UndoInsert(IFileStream& stream, const TIndexBlock& block,
                const std::vector<TFieldType>& keyTypes, int slot);
// The block is as before a removal at slot that failed part way.
void UndoRemove(IFileStream& stream, const TIndexBlock& block,
                const std::vector<TFieldType>& keyTypes, int slot);
// old gave its slots from old.Count on (of oldCount) to fresh, which is not yet in
// the file and goes at its end.
void Split(IFileStream& stream, const TIndexBlock& old, const TIndexBlock& fresh,
           const std::vector<TFieldType>& keyTypes, int oldCount);
// old is as before a split that failed part way (or a failed insert after it); slots
// from `from` on may differ in the file.
void UndoSplit(IFileStream& stream, const TIndexBlock& old, const std::vector<TFieldType>& keyTypes,
               int from);
// A whole new block at the end of the file (its offset is the current end).
void Append(IFileStream& stream, const TIndexBlock& block, const std::vector<TFieldType>& keyTypes);
// One 4-byte field (a directory entry's first-block field or removed-block counter).
void Field(IFileStream& stream, int64_t pos, uint32_t value);

}  // namespace block_writes

#endif  // BRIVOLAN_CORE_DB_BLOCKWRITES_H_

#ifndef BRIVOLAN_CORE_DB_INDEXBLOCK_H_
#define BRIVOLAN_CORE_DB_INDEXBLOCK_H_

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "core/db/BlockSource.h"
#include "core/db/FieldType.h"
#include "core/db/KeyValue.h"
#include "core/files/IFileSystem.h"

constexpr int IndexBlockCapacity = 200;

// Bytes of one index block on disk for a key of keyLength bytes.
constexpr int64_t IndexBlockSize(int keyLength) {
  return 8 + int64_t(IndexBlockCapacity) * (keyLength + 4);
}

// One index block in memory: up to 200 (key, record offset) slots in key order. Keys
// are held widened, so a lookup compares integers. Free slots hold the all-zero key
// and offset 0, as on disk. A block of a table's chain loaded at open holds only its
// count and links until a slot is first used: then its slots are read from the file
// (through the stream's view where there is one) into the table's arena. Every change
// of a block goes through this object, so what it holds stays what the file holds.
class TIndexBlock {
public:
  // An empty block with storage of its own, or (for the blocks of a table's chain)
  // from the table's arena.
  explicit TIndexBlock(int keyFields, std::shared_ptr<TBlockSource> source = nullptr);
  // A block whose slots Load leaves in the file until they are first used.
  struct TInFile {};
  TIndexBlock(int keyFields, std::shared_ptr<TBlockSource> source, TInFile);
  // A block of a table's chain, its object from the source (above) too.
  static std::unique_ptr<TIndexBlock> Make(int keyFields, std::shared_ptr<TBlockSource> source,
                                           bool inFile);
  // Gives an object from the source back to it.
  static void operator delete(TIndexBlock* block, std::destroying_delete_t);
  // A copy has storage of its own (an undo copy); assignment copies the slots into this
  // block's storage, which must be for as many key fields.
  TIndexBlock(const TIndexBlock& other);
  TIndexBlock& operator=(const TIndexBlock& other);
  ~TIndexBlock();

  // Bytes of slot storage for a key of keyFields fields.
  static size_t StorageBytes(int keyFields) {
    return size_t(IndexBlockCapacity) * (size_t(keyFields) * sizeof(int64_t) + sizeof(uint32_t));
  }

  uint32_t Offset = 0;  // file position; 0 until placed
  int Count = 0;
  uint32_t Next = 0;  // offset of the next block of the chain; 0 for the last

  int KeyFields() const { return n_; }
  TKeyRef Key(int slot) const { return {Keys() + size_t(slot) * n_, n_}; }
  uint32_t RecordOffset(int slot) const { return Offsets()[size_t(slot)]; }
  void SetRecordOffset(int slot, uint32_t offset) { Offsets()[size_t(slot)] = offset; }
  // Where slot's record offset is held (for a prefetch).
  const uint32_t& OffsetsAt(int slot) const { return Offsets()[size_t(slot)]; }
  // The slots are in memory (not waiting in the file).
  bool Fetched() const { return keys_ != nullptr; }
  // Reads the slots now if they wait in the file, so a change can fail on that read
  // before it writes anything. Raises EDBException "... TIndexBlock.Load ...".
  void FetchSlots() const {
    if (!keys_) Fetch();
  }
  // The empty key (no fields, equal to every key) for an empty block.
  TKeyRef FirstKey() const { return Count ? Key(0) : TKeyRef{}; }
  TKeyRef LastKey() const { return Count ? Key(Count - 1) : TKeyRef{}; }

  // Lower bound: the first slot whose key is not below key; found when it is equal.
  int Find(TKeyRef key, bool& found) const;
  // The same, searched from guess (where the block's first and last keys put key; a
  // caller that has them at hand saves reading both ends of the slots).
  int FindFrom(TKeyRef key, int guess, bool& found) const;
  // Puts the key in order (the block must have a free slot); returns its slot. at is
  // its slot when the caller has just found it (Find's answer for a key not there).
  int Insert(TKeyRef key, uint32_t recordOffset, int at = -1);
  // Removes a slot; later ones move down and the freed slot is cleared.
  void Remove(int slot);
  // Moves slots from..Count-1 to the start of the empty block to.
  void MoveTail(int from, TIndexBlock& to);
  // Puts the given (key, offset) pairs, in key order, in place of every slot.
  void Assign(const std::vector<std::pair<std::vector<int64_t>, uint32_t>>& slots);

  // Reads the block at offset with one read call; returns its bytes (in scratch, else
  // a buffer of this thread, until the next load). Raises EDBIndexError for offset 0
  // and EDBException "Exception in method TIndexBlock.Load message: ..." for anything
  // that fails. A caller loading many blocks passes the file's size (else it is asked)
  // and a buffer to reuse. A block made TInFile takes only its count and next offset
  // now.
  const uint8_t* Load(IFileStream& stream, uint32_t offset, const std::vector<TFieldType>& keyTypes,
                      int64_t fileSize = -1, std::vector<uint8_t>* scratch = nullptr);
  // The widened key of one slot of a block's bytes.
  static void KeyAt(const uint8_t* bytes, int slot, const std::vector<TFieldType>& keyTypes,
                    int64_t* out);
  // Two neighbouring slots in use of a block's bytes share their first two key fields.
  static bool RepeatsPair(const uint8_t* bytes, const std::vector<TFieldType>& keyTypes);
  // The whole disk layout (a block written at the end of the file; changes in place
  // go step by step, see BlockWrites.h).
  std::vector<uint8_t> Encode(const std::vector<TFieldType>& keyTypes) const;

private:
  int64_t* Keys() const {
    if (!keys_) Fetch();
    return keys_;
  }
  uint32_t* Offsets() const {
    if (!keys_) Fetch();
    return offsets_;
  }
  // Reads the slots from the file into storage from the arena.
  void Fetch() const;
  void SetSlot(int slot, const int64_t* key, uint32_t offset);
  void Decode(const uint8_t* bytes, int count, const std::vector<TFieldType>& keyTypes) const;
  void Bind(void* storage) const;

  int n_;
  std::shared_ptr<TBlockSource> source_;  // null: own_ holds the storage
  bool pooled_ = false;                   // the object is from source_->Objects
  std::unique_ptr<uint8_t[]> own_;
  // Null while the slots wait in the file (set on first use, hence mutable).
  mutable int64_t* keys_ = nullptr;      // IndexBlockCapacity * n_, then:
  mutable uint32_t* offsets_ = nullptr;  // IndexBlockCapacity
};

#endif  // BRIVOLAN_CORE_DB_INDEXBLOCK_H_

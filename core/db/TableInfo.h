#ifndef BRIVOLAN_CORE_DB_TABLEINFO_H_
#define BRIVOLAN_CORE_DB_TABLEINFO_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/db/FieldType.h"
#include "core/db/IKeyValue.h"
#include "core/db/IndexBlock.h"
#include "core/db/PagedRows.h"
#include "core/db/Record.h"
#include "core/files/IFileSystem.h"

// Longest table or field name a directory can hold; longer ones are cut.
constexpr size_t MaxSchemaName = 255;

struct TFieldInfo {
  std::string Name;
  TFieldType FieldType = ftInt32;
  bool IsKey = false;
};

// One table: its schema, its directory entry's place and counters, and, once the file
// is open, its whole index chain in memory. The table engine's operations on one
// table live here; TDataBase looks the table up and hands them its file.
class TTableInfo {
public:
  explicit TTableInfo(std::string name);
  TTableInfo(TTableInfo&&) = default;
  TTableInfo& operator=(TTableInfo&&) = default;
  TTableInfo(const TTableInfo&) = delete;
  TTableInfo& operator=(const TTableInfo&) = delete;

  // Appends a field; a key field adds its size to KeyLength. Chains:
  //   TTableInfo("Entry").AddField("Id", ftInt64, true).AddField("Text", ftString, false)
  TTableInfo& AddField(std::string name, TFieldType type, bool isKey) &;
  TTableInfo&& AddField(std::string name, TFieldType type, bool isKey) &&;

  std::string Name;
  uint32_t FirstBlock = 0;     // offset of the first index block; 0 while there is none
  uint32_t RemovedBlocks = 0;  // index blocks ever unlinked from the chain
  int64_t EntryPos = 0;        // file position of the entry's first-block field
  TPagedRows<std::unique_ptr<TIndexBlock>> Blocks;  // the chain, in chain order
  // Two neighbouring keys share their first two fields (only keys of three or more
  // fields can): then one prefix's run of keys may name a second field twice. Found at
  // open, set by inserts, never cleared.
  bool PairRepeats = false;

  const std::vector<std::unique_ptr<TFieldInfo>>& Fields() const { return fields_; }
  int KeyLength() const { return keyLength_; }
  // Types of the key fields, in field order.
  const std::vector<TFieldType>& KeyTypes() const { return keyTypes_; }
  // The all-zero key of full length; raises EDBUnknownFielType for a key field that
  // is not an integer.
  std::shared_ptr<IKeyValue> EmptyKey();
  int64_t BlockSize() const { return IndexBlockSize(keyLength_); }
  // An empty block whose slots live in this table's arena.
  std::unique_ptr<TIndexBlock> NewBlock();
  // Blocks loaded from now on leave their slots in stream until first used.
  void ReadSlotsFrom(IFileStream& stream);
  // Loads the block at offset onto the end of the chain (its slots wait in the file);
  // returns its next offset. Raises as TIndexBlock::Load. A block that a change cut
  // short may have left as it is (see BlockWrites.h) is noted for Mend; records start
  // at minRecord or later.
  uint32_t LoadBlock(IFileStream& stream, uint32_t offset, int64_t fileSize,
                     std::vector<uint8_t>& scratch, uint32_t minRecord);
  // After the chain is loaded: the blocks noted, and their neighbours, get the keys
  // their slots hold whose records bear them, each once (the newer record of a key
  // met twice); a block left empty leaves the chain. Only memory changes: the file
  // gets the mended blocks before this table's next change (Heal). Raises
  // EDBException when the keys found cannot be put back in order.
  void Mend(IFileStream& stream, int64_t fileSize);
  // Whether Mend changed anything the file has not got yet.
  bool Mended() const { return !mended_.empty() || firstMoved_ || droppedBlocks_ != 0; }

  // The directory entry from the first-block field on.
  std::vector<uint8_t> EncodeEntry() const;

  // --- records ---
  // The record's key, widened. Raises EDBUnknownFielType for a key field that is not
  // an integer, EDBException when the record's members do not follow the fields.
  std::vector<int64_t> KeyOf(const TRecordRef& rec) const;
  // The same into a caller's buffer, so an insert allocates no key.
  void KeyOf(const TRecordRef& rec, std::vector<int64_t>& key) const;
  // The fields' bytes as stored (no size word).
  std::vector<uint8_t> EncodeFields(const TRecordRef& rec) const;
  // The same appended to out, after the record's size word when sizeWord.
  void EncodeRecord(const TRecordRef& rec, std::vector<uint8_t>& out, bool sizeWord) const;
  // Reads the record at offset into rec; rec is untouched when it fails.
  void ReadRecord(IFileStream& stream, uint32_t offset, const TRecordRef& rec) const;

  // --- index ---
  // The first block whose last key is not below key (the last block when none, -1
  // without blocks); found when a block visited brackets the key.
  int FindBlock(TKeyRef key, bool& found) const;
  // Block and slot of the first entry equal to key; false when there is none.
  bool Locate(TKeyRef key, int& block, int& slot) const;
  // TIndexBlock::Find in block b, from where the side array's first and last keys put
  // key: a search reads no slot at the block's ends unless it leads there.
  int FindSlot(int b, TKeyRef key, bool& found) const;
  // Puts every block's count and first and last keys side by side again (after loading).
  void RebuildBounds() const;
  // Makes the chain's first block when the table has none in memory.
  void EnsureChain(IFileStream& stream);
  // Appends the record and indexes it; the file is cut back when indexing fails.
  void Insert(IFileStream& stream, const TRecordRef& rec);
  // Indexes a record already appended at offset, into block b at slot (-1: looked for
  // here), as FindBlock and the block's Find gave them while the block has not changed
  // since (TDataBase::InsertRows). On a failure the file is cut back to offset and the
  // block is as before.
  void IndexRecord(IFileStream& stream, TKeyRef key, uint32_t offset, int b, int slot) {
    AddKey(stream, key, offset, b, slot);
  }
  // Finding key's place in two halves that only ask the memory for what the search
  // will read, so that the lookups of many keys wait for it together: first the side
  // array where the search for its block starts, then (with that at hand and the block
  // found) the slots of block b where the search inside it starts. Read nothing else,
  // write nothing.
  void PrefetchBounds(TKeyRef key) const;
  void PrefetchSlots(TKeyRef key, int b) const;
  // Asks the memory for what inserting key at slot (-1: not looked for) of block b
  // changes, its slots from there on and its count, in memory and in the file; reads
  // and writes nothing. A block whose slots still wait in the file is left alone.
  void PrefetchInsert(IFileStream& stream, TKeyRef key, int b, int slot) const;
  // Whether a key added to block b splits it (pending: keys already bound for b).
  bool SplitsAt(int b, int pending) const {
    return Blocks[size_t(b)]->Count + pending >= IndexBlockCapacity;
  }
  // Puts what Mend changed into the file, in an order a kill cannot make worse; the
  // first change of a table does this first.
  void Heal(IFileStream& stream) {
    if (Mended()) WriteMended(stream);
  }
  // Rewrites the row with rec's key, or inserts it.
  void Update(IFileStream& stream, const TRecordRef& rec);
  // Removes every entry equal to key; returns how many.
  int Delete(IFileStream& stream, TKeyRef key);
  int RecordCount() const;
  // The last key of block b, from the side array (the block's slots are not read).
  TKeyRef BlockLastKey(int b) const;

private:
  // Insert's checks: refuses what Insert refuses (a key already there) before anything
  // is written and reads the slots of the row's block; key gets its key, bytes the
  // record with its size word appended. Returns the block the key goes to (-1: the
  // table has none yet) and in slot its slot there. Writes nothing.
  int PrepareInsert(const TRecordRef& rec, std::vector<int64_t>& key, std::vector<uint8_t>& bytes,
                    int& slot);
  void CheckRecord(const TRecordRef& rec) const;
  uint32_t AppendRecord(IFileStream& stream, const TRecordRef& rec);
  // at: the key's slot in block b when already found, else -1.
  void AddKey(IFileStream& stream, TKeyRef key, uint32_t recordOffset, int b, int at = -1);
  void NotePairRepeat(int b, int slot);
  void SplitBlock(IFileStream& stream, int b);
  void RemoveBlock(IFileStream& stream, int b);
  void WriteMended(IFileStream& stream);

  std::vector<std::unique_ptr<TFieldInfo>> fields_;
  // The fields' types side by side, and whether one is of no known type: every row
  // inserted or read is checked against them.
  std::vector<TFieldType> fieldTypes_;
  bool unknownType_ = false;
  int keyLength_ = 0;
  std::vector<TFieldType> keyTypes_;
  std::vector<size_t> keyFieldIndex_;
  std::shared_ptr<IKeyValue> emptyKey_;
  std::shared_ptr<TBlockSource> source_;
  TBlockSource& Source();

  // Per block, in chain order: its count, first key and last key. Finding a block
  // reads these rows alone instead of two blocks' slots per step. Rebuilt when their
  // number does not fit the chain; kept by every change of a block's keys.
  size_t BoundStride() const { return 2 * keyTypes_.size() + 1; }
  bool BoundsInStep() const { return bounds_.size() == Blocks.size(); }
  // A search reads these on every step.
  TKeyRef FirstBound(size_t b) const {
    const int64_t* e = bounds_.Row(b);
    return e[0] ? TKeyRef{e + 1, static_cast<int>(keyTypes_.size())} : TKeyRef{};
  }
  TKeyRef LastBound(size_t b) const {
    const int64_t* e = bounds_.Row(b);
    const int n = static_cast<int>(keyTypes_.size());
    return e[0] ? TKeyRef{e + 1 + n, n} : TKeyRef{};
  }
  void SetBound(int b);
  // Where FindBlock starts looking for key (the table has blocks).
  int GuessBlock(TKeyRef key) const;
  void InsertBound(int b);
  void EraseBound(int b);
  mutable TPagedRows<int64_t> bounds_{BoundStride()};

  // What LoadBlock noted, one flag per block; emptied by Mend.
  std::vector<uint8_t> suspect_;
  uint32_t minRecord_ = 0;
  // What Mend changed in memory until Heal writes it: the blocks, whether the first
  // block is another, how many blocks left the chain.
  std::vector<uint32_t> mended_;
  bool firstMoved_ = false;
  uint32_t droppedBlocks_ = 0;
};

// What open sees of a block's bytes in one pass (TableRepair.cpp): whether they look as a
// finished change leaves them (the slot past the count zero, keys rising, record
// offsets from minRecord on), and whether two neighbouring slots share their first two
// key fields (TIndexBlock::RepeatsPair).
struct TBlockCheck {
  bool Whole;
  bool RepeatsPair;
};
TBlockCheck CheckBlock(const uint8_t* bytes, const std::vector<TFieldType>& keyTypes,
                       uint32_t minRecord);

// The position for bytes appended now; refuses to grow past what a 32-bit offset holds.
uint32_t AppendPosition(IFileStream& stream, int64_t bytes, const char* method);

#endif  // BRIVOLAN_CORE_DB_TABLEINFO_H_

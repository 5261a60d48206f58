#include "core/db/DataBase.h"

#include <algorithm>
#include <cstring>

#include "core/db/DBExceptions.h"
#include "core/db/FinderContext.h"
#include "core/db/KeyValue.h"
#include "core/db/SizedStream.h"
#include "core/db/TableInfo.h"

namespace {
constexpr size_t kCloneChunk = 65536;
}

TDataBase::TDataBase(std::shared_ptr<IFileSystem> fileSystem) : fs_(std::move(fileSystem)) {}

void TDataBase::CheckOpen(const char* method) const {
  if (!stream_ || !info_) throw EDBException(db_text::InMethod(method, "the database is not open"));
}

TTableInfo& TDataBase::Table(const std::string& name) {
  TTableInfo* t = info_->FindTable(name);
  if (!t) throw EDBUnknownTable(db_text::UnknownTable(name));
  if (!Opened(*t))
    throw EDBException(db_text::InMethod("TDataBase", "the table \"" + name + "\" was not opened"));
  return *t;
}

void TDataBase::Create(const std::string& fileName, std::unique_ptr<TDataBaseInfo> info) {
  const char* method = "TDataBase.Create";
  if (used_) throw EDBException(db_text::InMethod(method, "the database has already been opened"));
  used_ = true;
  if (!info) throw EDBException(db_text::InMethod(method, "no table directory given"));
  if (info->Tables.size() > 255)
    throw EDBException(db_text::InMethod(method, "more than 255 tables"));
  for (const auto& t : info->Tables)
    if (t->Fields().size() > 255)
      throw EDBException(
          db_text::InMethod(method, "table \"" + t->Name + "\" has more than 255 fields"));
  try {
    stream_ = std::make_unique<TSizedStream>(fs_->OpenFile(fileName, TFileMode::Create));
    std::vector<uint8_t> bytes(DataBaseHeader.begin(), DataBaseHeader.end());
    std::vector<uint8_t> dir = info->EncodeDirectory(DataBaseHeaderSize);
    bytes.insert(bytes.end(), dir.begin(), dir.end());
    stream_->WriteAt(0, bytes.data(), bytes.size());
  } catch (const EStreamError& e) {
    stream_.reset();
    throw EDBException(db_text::InMethod(method, e.what()));
  }
  info_ = std::move(info);
  fileName_ = fileName;
}

bool TDataBase::Opened(const TTableInfo& table) const {
  return only_.empty() || std::find(only_.begin(), only_.end(), table.Name) != only_.end();
}

void TDataBase::OpenTables(const std::string& fileName, std::vector<std::string> tables) {
  only_ = std::move(tables);
  if (only_.empty()) only_.push_back(std::string());  // none at all, not every one
  Open(fileName);
}

void TDataBase::Open(const std::string& fileName) {
  if (used_)
    throw EDBException(db_text::InMethod("TDataBase.Open", "the database has already been opened"));
  used_ = true;
  fileName_ = fileName;
  try {
    stream_ = std::make_unique<TSizedStream>(fs_->OpenFile(fileName, TFileMode::Open));
  } catch (const std::exception& e) {
    throw EDBException(db_text::InMethod("TDataBase.Open", e.what()));
  }
  try {
    uint8_t header[DataBaseHeaderSize] = {};
    size_t got;
    try {
      got = stream_->ReadAt(0, header, sizeof header);
    } catch (const std::exception& e) {
      throw EDBException(db_text::InMethod("TDataBase.Open", e.what()));
    }
    if (got < 22 || std::memcmp(header, DataBaseHeader.data(), 22) != 0)
      throw EDBInvalidSignature(db_text::kInvalidSignature);
    if (got < 24 || header[22] != 1 || header[23] != 4)
      throw EDBInvalidVersion(db_text::kInvalidSignature);
    info_ = std::make_unique<TDataBaseInfo>();
    info_->ReadDirectory(*stream_);
    LoadChains();
  } catch (...) {
    info_.reset();
    stream_.reset();
    throw;
  }
}

void TDataBase::LoadChains() {
  // Blocks never overlap in a sound file, so all chains together fit in the file: a
  // chain that claims more (or comes back to a block) is damage, refused before a
  // chain can hold more blocks than the file.
  int64_t budget;
  try {
    budget = stream_->Size();
  } catch (const EStreamError& e) {
    throw EDBException(db_text::InMethod("TDataBase.Open", e.what()));
  }
  const int64_t fileSize = budget;
  // Records and blocks lie behind the directory.
  const uint32_t minRecord =
      static_cast<uint32_t>(std::min<int64_t>(info_->DirectoryEnd, UINT32_MAX));
  std::vector<uint8_t> scratch;
  // Every block read, as (offset, table); a block met twice is damage. Checked once
  // at the end (or when the budget runs out, which a chain in a circle makes it do).
  // Sorted in place (tables are read in directory order, so of two equal offsets the
  // later one read sorts second); room for every block the file can hold is reserved
  // but only touched as it is used.
  std::vector<std::pair<uint32_t, uint32_t>> seen;
  seen.reserve(size_t(budget / IndexBlockSize(4)));
  auto checkSeen = [&] {
    std::sort(seen.begin(), seen.end());
    for (size_t i = 1; i < seen.size(); ++i)
      if (seen[i].first == seen[i - 1].first)
        throw EDBException(db_text::InMethod(
            "TIndexBlock.Load",
            "the index chain of table \"" + info_->Tables[seen[i].second]->Name +
                "\" comes back to the block at offset " + std::to_string(seen[i].first)));
  };
  for (size_t ti = 0; ti < info_->Tables.size(); ++ti) {
    const auto& t = info_->Tables[ti];
    if (!Opened(*t)) continue;
    t->ReadSlotsFrom(*stream_);
    uint32_t offset = t->FirstBlock;
    while (offset != 0) {
      seen.emplace_back(offset, static_cast<uint32_t>(ti));
      budget -= t->BlockSize();
      if (budget < 0) {
        checkSeen();
        throw EDBException(db_text::InMethod(
            "TIndexBlock.Load",
            "the index chain of table \"" + t->Name + "\" holds more blocks than the file"));
      }
      offset = t->LoadBlock(*stream_, offset, fileSize, scratch, minRecord);
    }
  }
  checkSeen();
  // Blocks a killed process left part way through a change are mended in memory.
  for (const auto& t : info_->Tables)
    if (Opened(*t)) t->Mend(*stream_, fileSize);
  // Every new block's key must be possible before the first one is appended.
  for (const auto& t : info_->Tables)
    if (t->FirstBlock == 0 && Opened(*t)) t->EmptyKey();
  for (const auto& t : info_->Tables)
    if (t->FirstBlock == 0 && Opened(*t)) t->EnsureChain(*stream_);
}

void TDataBase::Insert(const std::string& table, const TRecordRef& rec) {
  CheckOpen("TDataBase.Insert");
  Table(table).Insert(*stream_, rec);
}

void TDataBase::InsertRows(const std::vector<TTableRow>& rows) {
  CheckOpen("TDataBase.InsertRows");
  planned_.clear();
  keys_.clear();
  bytes_.clear();
  // Every row's table and key (either can refuse the batch). The rows' keys lie in
  // blocks far apart in a big file: the memory each search reads is asked for, all rows
  // at a time, before any waits for it.
  // Rows name their tables by a few texts: each is looked up once.
  named_.clear();
  auto tableOf = [&](const char* name) {
    for (const auto& [n, t] : named_)
      if (n == name) return t;
    named_.emplace_back(name, &Table(name));
    return named_.back().second;
  };
  for (const TTableRow& row : rows) {
    TTableInfo* table = tableOf(row.Table);
    table->KeyOf(row.Record, key_);
    table->PrefetchBounds({key_.data(), static_cast<int>(key_.size())});
    planned_.push_back({table, &row.Record, row.IfMissing, keys_.size(), 0, -1, -1, 0});
    keys_.insert(keys_.end(), key_.begin(), key_.end());
  }
  auto keyOf = [&](const TPlannedRow& p) {
    return TKeyRef{keys_.data() + p.Key, static_cast<int>(p.Table->KeyTypes().size())};
  };
  // Then each row's block, and the block object itself (its slots are found through it).
  for (TPlannedRow& p : planned_) {
    bool bracketed;
    p.Block = p.Table->FindBlock(keyOf(p), bracketed);
    p.Chain = p.Table->Blocks.size();
    if (p.Block >= 0) __builtin_prefetch(p.Table->Blocks[size_t(p.Block)].get());
  }
  for (const TPlannedRow& p : planned_) p.Table->PrefetchSlots(keyOf(p), p.Block);
  // Then each key's place in its block, which is the duplicate test too (reading the
  // block's slots, so a failed read comes before anything is written), and the records.
  size_t kept = 0;
  for (size_t i = 0; i < planned_.size(); ++i) {
    TPlannedRow p = planned_[i];
    const TKeyRef k = keyOf(p);
    bool found = false;
    if (p.Block >= 0) p.Slot = p.Table->FindSlot(p.Block, k, found);
    for (size_t j = 0; j < kept && !found; ++j) {
      const TPlannedRow& q = planned_[j];
      if (q.Table != p.Table) continue;
      found = CompareKeys(keyOf(q), k) == 0;
      // A key put in the same block before this one may move its place.
      if (q.Block == p.Block) p.Slot = -1;
    }
    if (found) {
      if (p.IfMissing) continue;
      throw EDBIndexError(db_text::kDuplicateKey);
    }
    p.Bytes = bytes_.size();
    p.Table->EncodeRecord(*p.Record, bytes_, true);
    planned_[kept++] = p;
  }
  planned_.resize(kept);
  for (const TPlannedRow& p : planned_) p.Table->Heal(*stream_);

  // The rows from `from` to `to` (exclusive) have their records appended in one write,
  // then their keys indexed in order.
  auto putDown = [&](size_t from, size_t to) {
    if (from == to) return;
    const size_t begin = planned_[from].Bytes;
    const size_t end = to < planned_.size() ? planned_[to].Bytes : bytes_.size();
    const uint32_t offset = AppendPosition(*stream_, int64_t(end - begin), "TTableInfo.Insert");
    try {
      stream_->WriteAt(offset, bytes_.data() + begin, end - begin);
    } catch (const std::exception& e) {
      try {
        stream_->SetSize(offset);
      } catch (const std::exception&) {
        // The first failure is the one worth reporting.
      }
      throw EDBException(db_text::InMethod("TTableInfo.Insert", e.what()));
    }
    // The rows' blocks lie far apart in a big file: the next row's memory is asked for
    // while this one is indexed, so their waits overlap.
    auto prefetch = [&](size_t i) {
      const TPlannedRow& p = planned_[i];
      if (p.Block >= 0 && p.Chain == p.Table->Blocks.size())
        p.Table->PrefetchInsert(*stream_, keyOf(p), p.Block, p.Slot);
    };
    prefetch(from);
    for (size_t i = from; i < to; ++i) {
      if (i + 1 < to) prefetch(i + 1);
      const TPlannedRow& p = planned_[i];
      p.Table->IndexRecord(*stream_, keyOf(p), offset + static_cast<uint32_t>(p.Bytes - begin),
                           p.Block, p.Slot);
    }
  };
  size_t from = 0;
  for (size_t i = 0; i < planned_.size(); ++i) {
    TPlannedRow& p = planned_[i];
    TTableInfo& t = *p.Table;
    if (t.Blocks.empty()) {
      // A table's first block goes before its first record.
      putDown(from, i);
      from = i;
      t.EnsureChain(*stream_);
    }
    if (p.Block < 0 || t.Blocks.size() != p.Chain) {
      // The chain changed since the block was found (a split, a first block).
      bool bracketed;
      p.Block = std::max(0, t.FindBlock(keyOf(p), bracketed));
      p.Slot = -1;
      t.Blocks[size_t(p.Block)]->FetchSlots();
    }
    int pending = 0;
    for (size_t j = from; j < i; ++j)
      pending += planned_[j].Table == &t && planned_[j].Block == p.Block;
    // The new block of a split follows this row's record: the rows up to it go down.
    if (t.SplitsAt(p.Block, pending)) {
      putDown(from, i + 1);
      from = i + 1;
    }
  }
  putDown(from, planned_.size());
  if (bytes_.capacity() > (size_t(1) << 20)) std::vector<uint8_t>().swap(bytes_);  // a rare big one
}

void TDataBase::Update(const std::string& table, const TRecordRef& rec) {
  CheckOpen("TDataBase.Update");
  Table(table).Update(*stream_, rec);
}

std::shared_ptr<IDataBase> TDataBase::Clone() {
  CheckOpen("TDataBase.Clone");
  const std::string name = fileName_ + ".clone";
  try {
    auto dst = fs_->OpenFile(name, TFileMode::Create);
    std::vector<uint8_t> chunk(kCloneChunk);
    int64_t pos = 0;
    for (;;) {
      size_t n = stream_->ReadAt(pos, chunk.data(), chunk.size());
      if (n == 0) break;
      dst->WriteAt(pos, chunk.data(), n);
      pos += static_cast<int64_t>(n);
    }
  } catch (const EStreamError& e) {
    throw EDBException(db_text::InMethod("TDataBase.Clone", e.what()));
  }
  auto db = std::make_shared<TDataBase>(fs_);
  db->Open(name);
  return db;
}

int TDataBase::Delete(const std::string& table, const std::shared_ptr<IKeyValue>& key) {
  CheckOpen("TDataBase.Delete");
  TTableInfo& t = Table(table);
  if (!key) throw EDBException(db_text::InMethod("TDataBase.Delete", "no key given"));
  std::vector<int64_t> scratch;
  return t.Delete(*stream_, KeyRefOf(*key, scratch));
}

bool TDataBase::Read(const std::string& table, const TRecordRef& rec) {
  CheckOpen("TDataBase.Read");
  TTableInfo& t = Table(table);
  std::vector<int64_t> key = t.KeyOf(rec);
  int b, p;
  if (!t.Locate({key.data(), static_cast<int>(key.size())}, b, p)) return false;
  t.ReadRecord(*stream_, t.Blocks[size_t(b)]->RecordOffset(p), rec);
  return true;
}

bool TDataBase::Find(const std::string& table, const std::shared_ptr<IKeyValue>& key,
                     const TRecordRef& rec) {
  CheckOpen("TDataBase.Find");
  TTableInfo& t = Table(table);
  if (!key || key->Size() != t.KeyLength()) throw EDBException(db_text::kKeyLengthMismatch);
  std::vector<int64_t> scratch;
  int b, p;
  if (!t.Locate(KeyRefOf(*key, scratch), b, p)) return false;
  t.ReadRecord(*stream_, t.Blocks[size_t(b)]->RecordOffset(p), rec);
  return true;
}

bool TDataBase::FindFirst(const std::string& table, const std::shared_ptr<IKeyValue>& key,
                          const TRecordRef& rec, std::shared_ptr<IFinderContext>& context) {
  CheckOpen("TDataBase.FindFirst");
  TTableInfo& t = Table(table);
  if (!key) throw EDBException(db_text::InMethod("TDataBase.FindFirst", "no key given"));
  int b = 0, p = 0;
  if (key->FieldCount() == 0) {
    if (t.Blocks.empty() || t.Blocks[0]->Count == 0) return false;
  } else {
    std::vector<int64_t> scratch;
    const TKeyRef k = KeyRefOf(*key, scratch);
    if (!t.Locate(k, b, p)) return false;
    // The lower bound is the first match unless a damaged chain says otherwise.
    for (;;) {
      int pb = b, pp = p - 1;
      while (pp < 0 && pb > 0) pp = t.Blocks[size_t(--pb)]->Count - 1;
      if (pp < 0 || CompareKeys(t.Blocks[size_t(pb)]->Key(pp), k) != 0) break;
      b = pb;
      p = pp;
    }
  }
  // The cursor first: a walk can step past a row it cannot read.
  context = std::make_shared<TFinderContext>(key, b, p);
  t.ReadRecord(*stream_, t.Blocks[size_t(b)]->RecordOffset(p), rec);
  return true;
}

bool TDataBase::FindNext(const std::string& table, const TRecordRef& rec,
                         std::shared_ptr<IFinderContext>& context) {
  CheckOpen("TDataBase.FindNext");
  TTableInfo& t = Table(table);
  if (!context) throw EDBException(db_text::kNoFinderContext);
  int b = context->BlockIndex(), p = context->Position();
  const int blocks = static_cast<int>(t.Blocks.size());
  if (b < 0 || b >= blocks || p < 0) return false;
  if (p + 1 < t.Blocks[size_t(b)]->Count) {
    ++p;
  } else {
    // Slot 0 of the next block that has one; rows deleted meanwhile are skipped.
    do {
      if (++b >= blocks) return false;
    } while (t.Blocks[size_t(b)]->Count == 0);
    p = 0;
  }
  std::shared_ptr<IKeyValue> key = context->GetKey();
  std::vector<int64_t> scratch;
  const TKeyRef k = key ? KeyRefOf(*key, scratch) : TKeyRef{};
  if (CompareKeys(t.Blocks[size_t(b)]->Key(p), k) != 0) return false;
  context->SetBlockIndex(b);
  context->SetPosition(p);
  t.ReadRecord(*stream_, t.Blocks[size_t(b)]->RecordOffset(p), rec);
  return true;
}

int TDataBase::RecordCount(const std::string& table) {
  CheckOpen("TDataBase.RecordCount");
  return Table(table).RecordCount();
}

bool TDataBase::ReadInFileOrder(const std::string& table, const std::vector<int64_t>& keys,
                                const TRecordRef& rec, const std::function<void(size_t)>& got) {
  CheckOpen("TDataBase.ReadInFileOrder");
  TTableInfo& t = Table(table);
  if (t.KeyTypes().size() != 1) throw EDBException(db_text::kKeyLengthMismatch);
  const int last = static_cast<int>(t.Blocks.size()) - 1;
  std::vector<std::pair<uint32_t, uint32_t>> at;  // (record offset, key's index)
  at.reserve(keys.size());
  if (last < 0 && !keys.empty()) return false;
  int b = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    const TKeyRef k{&keys[i], 1};
    bool found = false;
    // From the block of the key before, by the blocks' last keys: ascending keys are a
    // step or two apart, others are galloped to.
    b = std::min(last, LowerBoundNear(last + 1, b, [&](int x) {
                   return CompareKeys(t.BlockLastKey(x), k) < 0;
                 }));
    const TIndexBlock& block = *t.Blocks[size_t(b)];
    const int p = block.Find(k, found);
    if (!found) return false;
    at.emplace_back(block.RecordOffset(p), static_cast<uint32_t>(i));
  }
  // Front to back through the file: each page of records is met once, in order. The
  // records are far apart in a big file; asking for the ones a few ahead while reading
  // this one hides most of the wait for memory.
  std::sort(at.begin(), at.end());
  constexpr size_t kAhead = 8;
  for (size_t k = 0; k < at.size(); ++k) {
    if (k + kAhead < at.size())
      if (const uint8_t* v = stream_->View(at[k + kAhead].first, 64)) {
        __builtin_prefetch(v);
        __builtin_prefetch(v + 64);
      }
    try {
      t.ReadRecord(*stream_, at[k].first, rec);
    } catch (const EDBDamagedRecord&) {
      continue;
    }
    got(at[k].second);
  }
  return true;
}

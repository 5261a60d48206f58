/*
 * Builds one table's field list and turns its records into the stored byte layout and back. Each
 * added field records its type, and a key field also extends the key types, the key length and the
 * width of the per-block bound rows. Every record is checked against the field types before it is
 * encoded, keyed or read, so a record read into the wrong shape fails before anything is decoded.
 * The block source and the empty key are built from the key types on first use and kept, so they
 * reflect only the key fields added before that.
 */
#include "core/db/TableInfo.h"

#include <array>
#include <cstring>

#include "core/db/ByteIO.h"
#include "core/db/DBExceptions.h"
#include "core/db/KeyValue.h"

namespace {

std::string CutName(std::string name) {
  // The cap keeps each name's length within the single byte EncodeEntry writes before it.
  if (name.size() > MaxSchemaName) name.resize(MaxSchemaName);
  return name;
}

// Records and blocks are addressed by 32-bit offsets that older readers take as signed.
constexpr int64_t kMaxFileSize = 0x7FFFFFFF;

}  // namespace

uint32_t AppendPosition(IFileStream& stream, int64_t bytes, const char* method) {
  int64_t size;
  try {
    size = stream.Size();
  } catch (const std::exception& e) {
    throw EDBException(db_text::InMethod(method, e.what()));
  }
  // The whole append must fit: a size of 0x7FFFFFF0 with 0x20 bytes to add is refused, while an
  // empty file allows up to 0x7FFFFFFF bytes.
  if (size < 0 || size + bytes > kMaxFileSize)
    throw EDBException(db_text::InMethod(method, "the file would grow beyond 2 GB"));
  return static_cast<uint32_t>(size);
}

TTableInfo::TTableInfo(std::string name) : Name(CutName(std::move(name))) {}

TTableInfo& TTableInfo::AddField(std::string name, TFieldType type, bool isKey) & {
  auto f = std::make_unique<TFieldInfo>();
  f->Name = CutName(std::move(name));
  f->FieldType = type;
  f->IsKey = isKey;
  fieldTypes_.push_back(type);
  // Once a field of unknown type is added, the flag stays set and CheckRecord refuses every
  // record.
  unknownType_ = unknownType_ || !IsKnownFieldType(type);
  if (isKey) {
    keyLength_ += KeyFieldSize(type);
    keyTypes_.push_back(type);
    keyFieldIndex_.push_back(fields_.size());
    // A key field widens every bound row (two keys plus a count), so the paged rows are rebuilt at
    // the new stride and any rows they held are dropped.
    bounds_ = TPagedRows<int64_t>(BoundStride());
  }
  fields_.push_back(std::move(f));
  return *this;
}

TTableInfo&& TTableInfo::AddField(std::string name, TFieldType type, bool isKey) && {
  AddField(std::move(name), type, isKey);
  return std::move(*this);
}

std::shared_ptr<IKeyValue> TTableInfo::EmptyKey() {
  // Made once and then shared by every caller.
  if (!emptyKey_) emptyKey_ = std::make_shared<TKeyValue>(keyTypes_, std::vector<int64_t>{});
  return emptyKey_;
}

TBlockSource& TTableInfo::Source() {
  if (!source_)
    source_ = std::make_shared<TBlockSource>(
        keyTypes_, TIndexBlock::StorageBytes(int(keyTypes_.size())), sizeof(TIndexBlock));
  return *source_;
}

std::unique_ptr<TIndexBlock> TTableInfo::NewBlock() {
  // Called only so that source_ exists before it is handed to the new block.
  Source();
  return TIndexBlock::Make(static_cast<int>(keyTypes_.size()), source_, false);
}

void TTableInfo::ReadSlotsFrom(IFileStream& stream) { Source().Stream = &stream; }

std::vector<uint8_t> TTableInfo::EncodeEntry() const {
  TByteWriter w;
  w.U32(FirstBlock);
  w.U32(RemovedBlocks);
  // Sixty-four zero bytes follow the two counters in every entry.
  w.Zeros(64);
  w.U8(static_cast<uint8_t>(fields_.size()));
  for (const auto& f : fields_) {
    w.U8(static_cast<uint8_t>(f->Name.size()));
    w.Bytes(f->Name.data(), f->Name.size());
    // The high bit marks a key field, so a key field of type ftInt64 is stored as its type with
    // 0x80 added.
    w.U8(static_cast<uint8_t>(f->FieldType | (f->IsKey ? 0x80 : 0)));
  }
  return w.Data();
}

void TTableInfo::CheckRecord(const TRecordRef& rec) const {
  if (unknownType_) throw EDBUnknownFielType(db_text::kUnknownFieldType);
  bool match = rec.Count() == fieldTypes_.size();
  // The loop stops at the first mismatch, and a record with a different field count never enters
  // it.
  for (size_t i = 0; match && i < fieldTypes_.size(); ++i) match = rec[i].Type == fieldTypes_[i];
  if (!match)
    throw EDBException(
        db_text::InMethod("TTableInfo.CheckRecord",
                          "the record does not follow the fields of table \"" + Name + "\""));
}

std::vector<int64_t> TTableInfo::KeyOf(const TRecordRef& rec) const {
  std::vector<int64_t> key;
  KeyOf(rec, key);
  return key;
}

void TTableInfo::KeyOf(const TRecordRef& rec, std::vector<int64_t>& key) const {
  for (TFieldType t : keyTypes_)
    if (KeyFieldSize(t) == 0) throw EDBUnknownFielType(db_text::kUnknownFieldType);
  CheckRecord(rec);
  key.resize(keyFieldIndex_.size());
  for (size_t k = 0; k < keyFieldIndex_.size(); ++k) {
    const TFieldRef& f = rec[keyFieldIndex_[k]];
    // Only ftInt32 and ftInt64 key fields are read here; an int32 field is widened, so every key
    // value comes out as int64.
    key[k] = f.Type == ftInt32 ? WidenKeyField(ftInt32, *static_cast<int32_t*>(f.Ptr))
                               : *static_cast<int64_t*>(f.Ptr);
  }
}

std::vector<uint8_t> TTableInfo::EncodeFields(const TRecordRef& rec) const {
  std::vector<uint8_t> out;
  EncodeRecord(rec, out, false);
  return out;
}

void TTableInfo::EncodeRecord(const TRecordRef& rec, std::vector<uint8_t>& out,
                              bool sizeWord) const {
  CheckRecord(rec);
  // The length first, so the bytes go into place in one allocation.
  size_t n = 0;
  // Example: fields of ftInt32, ftInt64 and a text "abc" give n = 4 + 8 + (4 + 3) = 19, or 23
  // bytes with the size word.
  for (size_t i = 0; i < fields_.size(); ++i) {
    switch (rec[i].Type) {
      case ftInt32:
        n += 4;
        break;
      case ftInt64:
        n += 8;
        break;
      default: {
        const auto& s = *static_cast<std::string*>(rec[i].Ptr);
        // Text lengths are stored in four bytes, so longer text is refused before anything is
        // written into out.
        if (s.size() > size_t(kMaxFileSize))
          throw EDBException(db_text::InMethod("TTableInfo.EncodeFields", "text too long"));
        n += 4 + s.size();
        break;
      }
    }
  }
  const size_t head = sizeWord ? 4 : 0;
  const size_t from = out.size();
  // Bytes already in out are kept; the record is written after them in the single grown block.
  out.resize(from + head + n);
  uint8_t* p = out.data() + from;
  auto put = [&p](uint64_t v, int size) {
    PutLE(p, v, size);
    p += size;
  };
  // The size word counts the field bytes only, not itself.
  if (sizeWord) put(n, 4);
  for (size_t i = 0; i < fields_.size(); ++i) {
    switch (rec[i].Type) {
      case ftInt32:
        // The field's bits are stored as-is in four little-endian bytes; ReadRecord casts them
        // back to int32 to restore the sign.
        put(static_cast<uint32_t>(*static_cast<int32_t*>(rec[i].Ptr)), 4);
        break;
      case ftInt64:
        put(static_cast<uint64_t>(*static_cast<int64_t*>(rec[i].Ptr)), 8);
        break;
      default: {
        const auto& s = *static_cast<std::string*>(rec[i].Ptr);
        put(s.size(), 4);
        if (!s.empty()) std::memcpy(p, s.data(), s.size());
        p += s.size();
        break;
      }
    }
  }
}

void TTableInfo::ReadRecord(IFileStream& stream, uint32_t offset, const TRecordRef& rec) const {
  CheckRecord(rec);
  // Fields land in rec only when the whole record was read; the usual few need no heap.
  constexpr size_t kInline = 8;
  const size_t n = fields_.size();
  std::array<int64_t, kInline> intsInline{};
  std::array<std::string, kInline> textsInline;
  std::vector<int64_t> intsHeap;
  std::vector<std::string> textsHeap;
  int64_t* ints = intsInline.data();
  std::string* texts = textsInline.data();
  // More than eight fields moves the staging buffers to the heap.
  if (n > kInline) {
    intsHeap.resize(n);
    textsHeap.resize(n);
    ints = intsHeap.data();
    texts = textsHeap.data();
  }
  // Fields always end within the size word (a rewrite in place never needs more); a
  // row whose fields do not is one whose rewrite was cut short.
  auto damaged = [&](const char* what) {
    throw EDBDamagedRecord(db_text::InMethod(
        "TTableInfo.ReadRecord", std::string("Stream read error: ") + what +
                                     " runs past the end of its record (record at offset " +
                                     std::to_string(offset) + ")"));
  };
  try {
    TStreamReader r(stream, offset);
    // Example: a record at offset 100 whose size word holds 19 ends at 123; no field may read
    // beyond it.
    const int64_t end = int64_t(offset) + 4 + int64_t(r.U32());
    for (size_t i = 0; i < n; ++i) {
      switch (fields_[i]->FieldType) {
        case ftInt32:
          if (r.Position() + 4 > end) damaged("an integer");
          ints[i] = static_cast<int32_t>(r.U32());
          break;
        case ftInt64:
          if (r.Position() + 8 > end) damaged("an integer");
          ints[i] = r.I64();
          break;
        default: {
          if (r.Position() + 4 > end) damaged("a text field");
          const uint32_t length = r.U32();
          // The length is checked against the record's end before any text byte is read.
          if (r.Position() + int64_t(length) > end) damaged("a text field");
          texts[i] = r.Text(length, "a text field");
          break;
        }
      }
    }
  } catch (const EStreamError& e) {
    // Stream errors come back with the record's offset so the failing record can be found.
    throw EDBException(db_text::InMethod(
        "TTableInfo.ReadRecord",
        std::string(e.what()) + " (record at offset " + std::to_string(offset) + ")"));
  }
  // Nothing is copied into rec until every field has been read, so a failed read leaves rec as it
  // was.
  for (size_t i = 0; i < n; ++i) {
    switch (rec[i].Type) {
      case ftInt32:
        *static_cast<int32_t*>(rec[i].Ptr) = static_cast<int32_t>(ints[i]);
        break;
      case ftInt64:
        *static_cast<int64_t*>(rec[i].Ptr) = ints[i];
        break;
      default:
        // Swapping hands the text over without copying it again.
        static_cast<std::string*>(rec[i].Ptr)->swap(texts[i]);
        break;
    }
  }
}

uint32_t TTableInfo::AppendRecord(IFileStream& stream, const TRecordRef& rec) {
  std::vector<uint8_t> fields = EncodeFields(rec);
  TByteWriter w;
  w.U32(static_cast<uint32_t>(fields.size()));
  w.Bytes(fields.data(), fields.size());
  // The check covers the size word and the fields together.
  uint32_t offset = AppendPosition(stream, int64_t(w.Size()), "TTableInfo.AppendRecord");
  try {
    stream.WriteAt(offset, w.Data().data(), w.Size());
  } catch (const std::exception& e) {
    try {
      // The file is cut back to where it was; an error while cutting is ignored so that the
      // write's error is the one raised.
      stream.SetSize(offset);
    } catch (const std::exception&) {
    }
    throw EDBException(db_text::InMethod("TTableInfo.AppendRecord", e.what()));
  }
  return offset;
}

/*
 * Builds the fixed file header and moves the table directory between memory and the file.
 * EncodeDirectory writes the table count, then each table's name and entry, and records where each
 * entry and the whole directory end. ReadDirectory parses the same layout from just past the
 * header and appends the tables to Tables.
 */
#include "core/db/DataBaseInfo.h"

#include "core/db/ByteIO.h"
#include "core/db/DBExceptions.h"

namespace {
// Bytes 0 to 16 hold the 17 signature characters without their terminating zero. Every byte not
// set here stays zero.
constexpr std::array<uint8_t, DataBaseHeaderSize> MakeHeader() {
  std::array<uint8_t, DataBaseHeaderSize> h{};
  const char sig[] = "Brivolan DataBase";
  for (size_t i = 0; i < 17; ++i) h[i] = static_cast<uint8_t>(sig[i]);
  h[17] = 0x1A;
  h[22] = 1;
  h[23] = 4;
  return h;
}
}  // namespace

const std::array<uint8_t, DataBaseHeaderSize> DataBaseHeader = MakeHeader();

TDataBaseInfo& TDataBaseInfo::AddTable(std::unique_ptr<TTableInfo> table) {
  Tables.push_back(std::move(table));
  return *this;
}

TDataBaseInfo& TDataBaseInfo::AddTable(TTableInfo&& table) {
  return AddTable(std::make_unique<TTableInfo>(std::move(table)));
}

TTableInfo* TDataBaseInfo::FindTable(const std::string& name) const {
  for (const auto& t : Tables)
    if (t->Name == name) return t.get();
  return nullptr;
}

std::vector<uint8_t> TDataBaseInfo::EncodeDirectory(int64_t pos) {
  TByteWriter w;
  w.U8(static_cast<uint8_t>(Tables.size()));
  for (const auto& t : Tables) {
    w.U8(static_cast<uint8_t>(t->Name.size()));
    w.Bytes(t->Name.data(), t->Name.size());
    // EntryPos is where the entry begins, after the name. At pos 88 with the single table "Entry",
    // 1 count byte, 1 length byte and 5 name bytes put it at 95.
    t->EntryPos = pos + int64_t(w.Size());
    std::vector<uint8_t> entry = t->EncodeEntry();
    w.Bytes(entry.data(), entry.size());
  }
  DirectoryEnd = pos + int64_t(w.Size());
  return w.Data();
}

void TDataBaseInfo::ReadDirectory(IFileStream& stream) {
  try {
    TStreamReader r(stream, DataBaseHeaderSize, false);
    const int tables = r.U8();
    for (int i = 0; i < tables; ++i) {
      std::string name = r.Text(r.U8(), "a table name");
      auto t = std::make_unique<TTableInfo>(std::move(name));
      t->EntryPos = r.Position();
      t->FirstBlock = r.U32();
      t->RemovedBlocks = r.U32();
      r.Skip(64, "a table entry");
      const int fields = r.U8();
      for (int f = 0; f < fields; ++f) {
        std::string fname = r.Text(r.U8(), "a field name");
        const uint8_t type = r.U8();
        // The high bit of a type byte marks a key field, whose type is then the low six bits. A
        // non-key type byte is kept whole.
        const bool isKey = (type & 0x80) != 0;
        t->AddField(std::move(fname), static_cast<TFieldType>(isKey ? type & 0x3F : type), isKey);
      }
      Tables.push_back(std::move(t));
    }
    DirectoryEnd = r.Position();
  } catch (const EStreamError& e) {
    throw EDBException(db_text::InMethod("TDataBaseInfo.ReadDirectory", e.what()));
  }
}

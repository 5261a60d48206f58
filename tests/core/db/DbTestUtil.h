/*
 * Shared helpers for the engine tests: the four-table brain schema, a one-table schema keyed by a
 * 32-bit field, a row type for that table, a little-endian reader for raw file bytes, and a file
 * area that hands out database objects. Tests pass a schema to Create on an object from NewDb,
 * then inspect the file through the area's bytes and U32At.
 */
#ifndef BRIVOLAN_TESTS_CORE_DB_DBTESTUTIL_H_
#define BRIVOLAN_TESTS_CORE_DB_DBTESTUTIL_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/FaultFileSystem.h"
#include "common/MemoryOrDiskFiles.h"
#include "core/db/DataBase.h"
#include "core/db/DataBaseInfo.h"
#include "core/files/IFileSystem.h"
#include "core/files/MemoryFileSystem.h"
#include "core/store/BrainTables.h"

using TBytes = std::vector<unsigned char>;

// The brain's row shapes are the store's own.
// A table keyed by a 32-bit field.
struct TSmallRec {
  int32_t Id = 0;
  std::string Text;
  // Lists Id then Text, the order of the Small table's fields in SmallSchema.
  TRecordRef Fields() { return RecordFields(Id, Text); }
};

// Fields flagged true form the key. Reference's key is EntryId, QuestionId and Position, so 8 + 8
// + 4 = 20 bytes; the other three tables have 8-byte keys.
inline std::unique_ptr<TDataBaseInfo> BrainSchema() {
  auto info = std::make_unique<TDataBaseInfo>();
  info->AddTable(TTableInfo("Question")
                     .AddField("Id", ftInt64, true)
                     .AddField("Question", ftString, false)
                     .AddField("Answer", ftString, false)
                     .AddField("URL", ftString, false)
                     .AddField("Links", ftString, false))
      .AddTable(TTableInfo("Entry").AddField("Id", ftInt64, true).AddField("Text", ftString, false))
      .AddTable(TTableInfo("Reference")
                    .AddField("EntryId", ftInt64, true)
                    .AddField("QuestionId", ftInt64, true)
                    .AddField("Position", ftInt32, true))
      .AddTable(TTableInfo("Config")
                    .AddField("Id", ftInt64, true)
                    .AddField("Name", ftString, false)
                    .AddField("Value", ftString, false));
  return info;
}

inline std::unique_ptr<TDataBaseInfo> SmallSchema() {
  auto info = std::make_unique<TDataBaseInfo>();
  info->AddTable(
      TTableInfo("Small").AddField("Id", ftInt32, true).AddField("Text", ftString, false));
  return info;
}

// Assembles four bytes, least significant first; b.at throws std::out_of_range if at + 3 lies past
// the end.
inline uint32_t U32At(const TBytes& b, size_t at) {
  return uint32_t(b.at(at)) | uint32_t(b.at(at + 1)) << 8 | uint32_t(b.at(at + 2)) << 16 |
         uint32_t(b.at(at + 3)) << 24;
}

// Where the engine's files live in one test: in memory or on disk.
class TTestFiles : public TMemoryOrDiskFiles {
public:
  using TMemoryOrDiskFiles::TMemoryOrDiskFiles;
  // Each call builds a new object over the same file system, so a later object reopens what an
  // earlier one wrote.
  std::shared_ptr<TDataBase> NewDb() const { return std::make_shared<TDataBase>(Fs()); }
};

#endif  // BRIVOLAN_TESTS_CORE_DB_DBTESTUTIL_H_

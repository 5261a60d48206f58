#ifndef BRIVOLAN_CORE_DB_DATABASEINFO_H_
#define BRIVOLAN_CORE_DB_DATABASEINFO_H_

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/db/TableInfo.h"
#include "core/files/IFileSystem.h"

// The 88 header bytes every file starts with: "Brivolan DataBase", 0x1A, four zero
// bytes, version 1.4, 64 zero bytes.
constexpr size_t DataBaseHeaderSize = 88;
extern const std::array<uint8_t, DataBaseHeaderSize> DataBaseHeader;

// The table directory in memory: the tables in directory order. A caller builds one
// to create a file,
//   TDataBaseInfo info;
//   info.AddTable(TTableInfo("Entry").AddField("Id", ftInt64, true).AddField("Text", ftString,
//   false))
//       .AddTable(...);
// and opening a file builds one from its directory.
class TDataBaseInfo {
public:
  TDataBaseInfo() = default;
  TDataBaseInfo(const TDataBaseInfo&) = delete;
  TDataBaseInfo& operator=(const TDataBaseInfo&) = delete;

  TDataBaseInfo& AddTable(std::unique_ptr<TTableInfo> table);
  TDataBaseInfo& AddTable(TTableInfo&& table);

  std::vector<std::unique_ptr<TTableInfo>> Tables;
  // The file position right after the directory, once written or read.
  int64_t DirectoryEnd = 0;

  // The first table of exactly that name (with case); null when there is none.
  TTableInfo* FindTable(const std::string& name) const;

  // The count byte and every entry; sets each table's EntryPos as if written at pos.
  std::vector<uint8_t> EncodeDirectory(int64_t pos);
  // Reads the directory at offset 88 (no index chains). Raises EDBException when it
  // runs past the end of the file.
  void ReadDirectory(IFileStream& stream);
};

#endif  // BRIVOLAN_CORE_DB_DATABASEINFO_H_

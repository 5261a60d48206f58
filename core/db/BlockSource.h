#ifndef BRIVOLAN_CORE_DB_BLOCKSOURCE_H_
#define BRIVOLAN_CORE_DB_BLOCKSOURCE_H_

#include <cstddef>
#include <utility>
#include <vector>

#include "core/db/FieldType.h"
#include "core/db/KeyArena.h"
#include "core/files/IFileSystem.h"

// What the index blocks of one table share: their key's field types, the arena their
// slots come from and the open file. A block read at open keeps only its count, next
// offset and place; its slots are read from the file when something first uses them.
class TBlockSource {
public:
  TBlockSource(std::vector<TFieldType> keyTypes, size_t bytesPerBlock, size_t objectBytes)
      : KeyTypes(std::move(keyTypes)), Arena(bytesPerBlock), Objects(objectBytes, kSmallObjects) {
    for (TFieldType t : KeyTypes) KeyLength += KeyFieldSize(t);
  }
  TBlockSource(const TBlockSource&) = delete;
  TBlockSource& operator=(const TBlockSource&) = delete;

  const std::vector<TFieldType> KeyTypes;
  int KeyLength = 0;
  TKeyArena Arena;
  // The blocks' objects: past the first thousand or so, a big file's thousands of them
  // in a few large pages instead of a fresh page (a fault) for every fifty.
  static constexpr size_t kSmallObjects = size_t(64) << 10;
  TKeyArena Objects;
  // The database's stream, set at open; the database outlives every use of its blocks.
  IFileStream* Stream = nullptr;
};

#endif  // BRIVOLAN_CORE_DB_BLOCKSOURCE_H_

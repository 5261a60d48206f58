#ifndef BRIVOLAN_CORE_DB_IDATABASE_H_
#define BRIVOLAN_CORE_DB_IDATABASE_H_

#include <memory>
#include <string>

#include "core/base/Guid.h"
#include "core/db/DataBaseInfo.h"
#include "core/db/IFinderContext.h"
#include "core/db/IKeyValue.h"
#include "core/db/Record.h"

// One open database file (the single-file table format). Every change goes to the
// file at once; there is no flush and no transaction. Index chains live in memory
// from open to close, so lookups touch the file only to read the record.
//
// Contract:
// - Exactly one Create or Open, once; every other call raises EDBException before it.
// - Every operation taking a table name looks it up with case and raises
//   EDBUnknownTable 'Table "%s" does not exists' when there is none.
// - A record (TRecordRef, or any struct with Fields()) has one member per field of the
//   table, in field order: int32_t for ftInt32, int64_t for ftInt64, std::string for
//   ftString. A record that does not follow the table raises EDBException.
// - Damaged files raise EDBException or a subclass; nothing reads past the file.
// - One thread only; several objects may be open on one file, each with its own copy
//   of the index (open a second one only to read).
class IDataBase {
public:
  static constexpr TGUID IID = MakeGUID("{E90B0E12-AA30-407B-9FF5-D9FAA6C781DF}");
  virtual ~IDataBase() = default;

  // Creates (or empties) the file, exclusively, and writes the header and Info's
  // directory; Info becomes the schema. No index block is written yet.
  virtual void Create(const std::string& fileName, std::unique_ptr<TDataBaseInfo> info) = 0;
  // Opens an existing file, shared for reading and writing, and loads every table's
  // index chain (a table without one gets an empty block appended).
  virtual void Open(const std::string& fileName) = 0;
  // Appends the row; an existing equal key raises EDBIndexError "DUPLICATE KEY VALUE"
  // and leaves the file as it was.
  virtual void Insert(const std::string& table, const TRecordRef& rec) = 0;
  // Rewrites the row with rec's key (in place when it fits), or inserts it.
  virtual void Update(const std::string& table, const TRecordRef& rec) = 0;
  // Copies the file byte for byte to FileName + ".clone" (replacing it) and opens the copy.
  virtual std::shared_ptr<IDataBase> Clone() = 0;
  // Removes every entry equal to key (complete, prefix or empty); returns how many.
  virtual int Delete(const std::string& table, const std::shared_ptr<IKeyValue>& key) = 0;
  // Reads the row with rec's key into rec; false (rec untouched) when there is none.
  virtual bool Read(const std::string& table, const TRecordRef& rec) = 0;
  // Reads the row whose key equals key, which must be complete ("Key length mismatch").
  virtual bool Find(const std::string& table, const std::shared_ptr<IKeyValue>& key,
                    const TRecordRef& rec) = 0;
  // Reads the first row equal to key (prefix or empty key for a walk) and makes a
  // cursor on it; false and no cursor when there is none.
  virtual bool FindFirst(const std::string& table, const std::shared_ptr<IKeyValue>& key,
                         const TRecordRef& rec, std::shared_ptr<IFinderContext>& context) = 0;
  // Reads the next row if it still equals the cursor's key and moves the cursor there.
  virtual bool FindNext(const std::string& table, const TRecordRef& rec,
                        std::shared_ptr<IFinderContext>& context) = 0;
  // The file name exactly as given to Create or Open.
  virtual std::string GetFileName() const = 0;
  virtual int RecordCount(const std::string& table) = 0;
};

#endif  // BRIVOLAN_CORE_DB_IDATABASE_H_

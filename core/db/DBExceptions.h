#ifndef BRIVOLAN_CORE_DB_DBEXCEPTIONS_H_
#define BRIVOLAN_CORE_DB_DBEXCEPTIONS_H_

#include <string>

#include "core/base/Exception.h"

// Failures of the table engine. Every failure of a database operation, a damaged
// file included, is an EDBException or one of these.
BRIVOLAN_EXCEPTION(EDBException, Exception);
BRIVOLAN_EXCEPTION(EDBInvalidSignature, EDBException);
BRIVOLAN_EXCEPTION(EDBInvalidVersion, EDBException);
BRIVOLAN_EXCEPTION(EDBUnknownTable, EDBException);
BRIVOLAN_EXCEPTION(EDBUnknownFielType, EDBException);
BRIVOLAN_EXCEPTION(EDBIndexError, EDBException);
// A record whose fields run past its size word: what an in-place rewrite cut short
// leaves (the rest of the file is sound; rewriting the row mends it).
BRIVOLAN_EXCEPTION(EDBDamagedRecord, EDBException);

namespace db_text {
inline const char kInvalidSignature[] = "Invalid Database file signature";
inline const char kKeyLengthMismatch[] = "Key length mismatch";
inline const char kNoFinderContext[] =
    "Finder context is not assigned. Use FindFirs before FindNext";
inline const char kUnknownFieldType[] = "Unknown field type";
inline const char kDuplicateKey[] = "DUPLICATE KEY VALUE";
inline const char kInvalidBlockOffset[] = "Invalid IndexBlock offset value";

// "Exception in method %s message: %s"
inline std::string InMethod(const std::string& method, const std::string& message) {
  return "Exception in method " + method + " message: " + message;
}
// 'Table "%s" does not exists'
inline std::string UnknownTable(const std::string& name) {
  return "Table \"" + name + "\" does not exists";
}
}  // namespace db_text

#endif  // BRIVOLAN_CORE_DB_DBEXCEPTIONS_H_

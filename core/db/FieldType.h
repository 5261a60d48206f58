#ifndef BRIVOLAN_CORE_DB_FIELDTYPE_H_
#define BRIVOLAN_CORE_DB_FIELDTYPE_H_

#include <cstdint>

// The type of a field. A file may hold other values; they stay as read and raise
// EDBUnknownFielType when a record or key of that field is made, read or written.
enum TFieldType : uint8_t {
  ftInt32 = 0,   // 4-byte signed integer, in records and keys
  ftInt64 = 1,   // 8-byte signed integer, in records and keys
  ftString = 2,  // 4-byte length, then the bytes; never in a key
};

inline bool IsKnownFieldType(TFieldType t) { return t == ftInt32 || t == ftInt64 || t == ftString; }

// Bytes of a key field: 4 or 8; 0 for a type that cannot be in a key.
inline int KeyFieldSize(TFieldType t) { return t == ftInt32 ? 4 : t == ftInt64 ? 8 : 0; }

#endif  // BRIVOLAN_CORE_DB_FIELDTYPE_H_

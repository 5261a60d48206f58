#ifndef BRIVOLAN_CORE_DB_IKEYVALUE_H_
#define BRIVOLAN_CORE_DB_IKEYVALUE_H_

#include <cstdint>

#include "core/base/Guid.h"

// A composite key: complete (the table's key fields), a prefix of them, or empty.
// Keys order field by field as signed 64-bit integers, a 32-bit field widened with
// zero bits, so a negative 32-bit value sorts above every non-negative one.
class IKeyValue {
public:
  static constexpr TGUID IID = MakeGUID("{DF3315EA-8F92-4F9C-9EF9-5094E91CD601}");
  virtual ~IKeyValue() = default;

  virtual int FieldCount() const = 0;
  // The fields packed in their key encoding (4 or 8 bytes each, little-endian).
  virtual const uint8_t* Data() const = 0;
  // Number of packed bytes.
  virtual int Size() const = 0;
  // The field's bytes in a zeroed 64-bit integer (0 <= index < FieldCount()).
  virtual int64_t GetField(int index) const = 0;
  // -1, 0 or 1 over the first min(FieldCount) fields of both keys; a prefix or the
  // empty key is equal to every key that starts with its values.
  virtual int Compare(const IKeyValue& other) const = 0;
};

#endif  // BRIVOLAN_CORE_DB_IKEYVALUE_H_

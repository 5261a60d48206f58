#ifndef BRIVOLAN_CORE_DB_KEYVALUE_H_
#define BRIVOLAN_CORE_DB_KEYVALUE_H_

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/db/FieldType.h"
#include "core/db/IKeyValue.h"

// A key as the engine compares it: each field already widened to 64 bits.
struct TKeyRef {
  const int64_t* values = nullptr;
  int count = 0;
};

// The key order over widened fields: -1, 0 or 1.
inline int CompareKeys(TKeyRef a, TKeyRef b) {
  const int n = a.count < b.count ? a.count : b.count;
  for (int i = 0; i < n; ++i) {
    if (a.values[i] != b.values[i]) return a.values[i] < b.values[i] ? -1 : 1;
  }
  return 0;
}

// The 64-bit form a field value takes in comparisons: a 32-bit value keeps its bits
// and gets zero bits above them.
inline int64_t WidenKeyField(TFieldType type, int64_t value) {
  return type == ftInt32 ? static_cast<int64_t>(static_cast<uint32_t>(value)) : value;
}

// One value of a key list. A 32-bit integer makes an ftInt32 field, a 64-bit one an
// ftInt64 field; any other kind of value is refused when the key is made.
template <typename T>
concept KeyInteger = std::integral<T> && !std::same_as<T, bool> && (sizeof(T) == 4 || sizeof(T) == 8);

class TKeyItem {
public:
  template <KeyInteger T>
  TKeyItem(T v) : type_(sizeof(T) == 4 ? ftInt32 : ftInt64), value_(static_cast<int64_t>(v)), known_(true) {}
  template <typename T>
    requires(!KeyInteger<T>)
  TKeyItem(const T&) {}

  bool Known() const { return known_; }
  TFieldType Type() const { return type_; }
  int64_t Value() const { return value_; }

private:
  TFieldType type_ = ftString;
  int64_t value_ = 0;
  bool known_ = false;
};

// The key value: field types, packed bytes and the widened values.
class TKeyValue : public IKeyValue {
public:
  // A key of the given field types (ftInt32/ftInt64) made from values widened or not;
  // raises EDBUnknownFielType for any other type.
  TKeyValue(const std::vector<TFieldType>& types, const std::vector<int64_t>& values);
  // From packed key bytes (size must be the sum of the fields' sizes).
  TKeyValue(const std::vector<TFieldType>& types, const uint8_t* data);

  int FieldCount() const override { return static_cast<int>(types_.size()); }
  const uint8_t* Data() const override { return data_.data(); }
  int Size() const override { return static_cast<int>(data_.size()); }
  int64_t GetField(int index) const override;
  int Compare(const IKeyValue& other) const override;

  TFieldType FieldType(int index) const { return types_.at(static_cast<size_t>(index)); }
  TKeyRef Ref() const { return {widened_.data(), static_cast<int>(widened_.size())}; }

private:
  std::vector<TFieldType> types_;
  std::vector<uint8_t> data_;
  std::vector<int64_t> widened_;
};

// A key from a list of values; MakeKey({}) is the empty key that matches every row.
// Raises EDBUnknownFielType for a value that is not a 32-bit or 64-bit integer.
std::shared_ptr<IKeyValue> MakeKey(std::initializer_list<TKeyItem> values);
std::shared_ptr<IKeyValue> EmptyKey();

// Widened values of any key, into scratch; the engine's fast form of a caller's key.
TKeyRef KeyRefOf(const IKeyValue& key, std::vector<int64_t>& scratch);

#endif  // BRIVOLAN_CORE_DB_KEYVALUE_H_

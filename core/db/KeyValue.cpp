/*
 * Builds keys as little-endian packed bytes alongside their widened values, and turns any
 * IKeyValue into the widened TKeyRef that CompareKeys orders; a field type whose KeyFieldSize is 0
 * is refused.
 */
#include "core/db/KeyValue.h"

#include <cstring>

#include "core/db/DBExceptions.h"

namespace {

// Writes the low size bytes of v, least significant first.
void PutLE(std::vector<uint8_t>& out, uint64_t v, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint64_t GetLE(const uint8_t* p, int size) {
  uint64_t v = 0;
  for (int i = 0; i < size; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return v;
}

int FieldSizeOrThrow(TFieldType t) {
  int size = KeyFieldSize(t);
  if (size == 0) throw EDBUnknownFielType(db_text::kUnknownFieldType);
  return size;
}

}  // namespace

TKeyValue::TKeyValue(const std::vector<TFieldType>& types, const std::vector<int64_t>& values)
    : types_(types) {
  widened_.reserve(types.size());
  for (size_t i = 0; i < types.size(); ++i) {
    int size = FieldSizeOrThrow(types[i]);
    // A missing value counts as 0; an ftInt32 value -1 is stored as four 0xFF bytes and widened to
    // 4294967295.
    int64_t v = i < values.size() ? values[i] : 0;
    PutLE(data_, static_cast<uint64_t>(v), size);
    widened_.push_back(WidenKeyField(types[i], v));
  }
}

TKeyValue::TKeyValue(const std::vector<TFieldType>& types, const uint8_t* data) : types_(types) {
  widened_.reserve(types.size());
  size_t pos = 0;
  for (TFieldType t : types) {
    int size = FieldSizeOrThrow(t);
    data_.insert(data_.end(), data + pos, data + pos + size);
    // Bytes are read zero-extended, which matches WidenKeyField for a 32-bit field.
    widened_.push_back(static_cast<int64_t>(GetLE(data + pos, size)));
    pos += static_cast<size_t>(size);
  }
}

int64_t TKeyValue::GetField(int index) const { return widened_.at(static_cast<size_t>(index)); }

int TKeyValue::Compare(const IKeyValue& other) const {
  std::vector<int64_t> scratch;
  return CompareKeys(Ref(), KeyRefOf(other, scratch));
}

std::shared_ptr<IKeyValue> MakeKey(std::initializer_list<TKeyItem> values) {
  std::vector<TFieldType> types;
  std::vector<int64_t> v;
  for (const TKeyItem& item : values) {
    if (!item.Known()) throw EDBUnknownFielType(db_text::kUnknownFieldType);
    types.push_back(item.Type());
    v.push_back(item.Value());
  }
  return std::make_shared<TKeyValue>(types, v);
}

std::shared_ptr<IKeyValue> EmptyKey() { return MakeKey({}); }

TKeyRef KeyRefOf(const IKeyValue& key, std::vector<int64_t>& scratch) {
  // A TKeyValue hands out its own widened values and leaves scratch alone; any other key is copied
  // into scratch, which must outlive the returned ref.
  if (auto* k = dynamic_cast<const TKeyValue*>(&key)) return k->Ref();
  scratch.clear();
  for (int i = 0; i < key.FieldCount(); ++i) scratch.push_back(key.GetField(i));
  return {scratch.data(), static_cast<int>(scratch.size())};
}

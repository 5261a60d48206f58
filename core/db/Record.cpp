/*
 * Shapes a record from field types known only at run time: one slot per field in each of three
 * parallel vectors, and the field's type picks which one is used.
 */
#include "core/db/Record.h"

TDynamicRecord::TDynamicRecord(const std::vector<TFieldType>& types)
    : types_(types), ints32_(types.size()), ints64_(types.size()), strings_(types.size()) {}

TRecordRef TDynamicRecord::Fields() {
  std::vector<TFieldRef> refs;
  refs.reserve(types_.size());
  for (size_t i = 0; i < types_.size(); ++i) {
    switch (types_[i]) {
      case ftInt32:
        refs.push_back(FieldRef(ints32_[i]));
        break;
      case ftInt64:
        refs.push_back(FieldRef(ints64_[i]));
        break;
      // Every type other than the two integer ones is viewed as a string.
      default:
        refs.push_back({types_[i], &strings_[i]});
        break;
    }
  }
  return TRecordRef(std::move(refs));
}

int64_t TDynamicRecord::Int(size_t i) const {
  // An int32 field is widened to int64. Through at(), an index past the fields throws
  // std::out_of_range.
  return types_.at(i) == ftInt32 ? ints32_[i] : ints64_.at(i);
}

void TDynamicRecord::SetInt(size_t i, int64_t v) {
  // The value is narrowed to 32 bits for an int32 field.
  if (types_.at(i) == ftInt32)
    ints32_[i] = static_cast<int32_t>(v);
  else
    ints64_[i] = v;
}

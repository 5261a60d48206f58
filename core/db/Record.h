#ifndef BRIVOLAN_CORE_DB_RECORD_H_
#define BRIVOLAN_CORE_DB_RECORD_H_

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/db/FieldType.h"

// One member of a caller's record, by type and address.
struct TFieldRef {
  TFieldType Type;
  void* Ptr;
};

inline TFieldRef FieldRef(int32_t& v) { return {ftInt32, &v}; }
inline TFieldRef FieldRef(int64_t& v) { return {ftInt64, &v}; }
inline TFieldRef FieldRef(std::string& v) { return {ftString, &v}; }

// The members of one row, in the table's field order, as the engine reads and writes
// them. It does not own the members: it lives no longer than the record it views.
//
// A typed record declares its members in field order and lists them once:
//
//   struct TEntryRec {
//     int64_t Id = 0;
//     std::string Text;
//     TRecordRef Fields() { return RecordFields(Id, Text); }
//   };
//
// and is then passed to IDataBase as it is: db->Insert("Entry", rec).
class TRecordRef {
public:
  TRecordRef(std::initializer_list<TFieldRef> fields) : count_(fields.size()) {
    if (count_ <= kInline)
      std::copy(fields.begin(), fields.end(), inline_);
    else
      more_.assign(fields.begin(), fields.end());
    Point();
  }
  explicit TRecordRef(std::vector<TFieldRef> fields)
      : count_(fields.size()), more_(std::move(fields)) {
    Point();
  }
  template <typename R>
  requires requires(R& r) {
    { r.Fields() } -> std::same_as<TRecordRef>;
  }
  TRecordRef(R& record) : TRecordRef(record.Fields()) {}
  TRecordRef(const TRecordRef& other) : count_(other.count_), more_(other.more_) {
    std::copy(other.inline_, other.inline_ + kInline, inline_);
    Point();
  }
  TRecordRef& operator=(const TRecordRef& other) {
    count_ = other.count_;
    more_ = other.more_;
    std::copy(other.inline_, other.inline_ + kInline, inline_);
    Point();
    return *this;
  }

  size_t Count() const { return count_; }
  const TFieldRef& operator[](size_t i) const { return fields_[i]; }

private:
  // A typed record's few members are held inside the object: a row is made for every
  // insert, and the engine reads its members many times.
  static constexpr size_t kInline = 6;
  void Point() { fields_ = more_.empty() ? inline_ : more_.data(); }

  size_t count_;
  TFieldRef inline_[kInline] = {};
  std::vector<TFieldRef> more_;
  const TFieldRef* fields_ = inline_;
};

template <typename... M>
TRecordRef RecordFields(M&... members) {
  return TRecordRef{FieldRef(members)...};
}

// A row and the table it goes to (rows inserted together, TDataBase::InsertRows). A
// row IfMissing is left out, not refused, when its key is there already (in the table
// or among the rows before it).
struct TTableRow {
  const char* Table;
  TRecordRef Record;
  bool IfMissing = false;
};

// A row of any table, one value per field, shaped from the field types at run time:
// for tools and walks over tables whose schema the code does not know.
class TDynamicRecord {
public:
  explicit TDynamicRecord(const std::vector<TFieldType>& types);

  TRecordRef Fields();
  int64_t Int(size_t i) const;
  const std::string& Str(size_t i) const { return strings_.at(i); }
  void SetInt(size_t i, int64_t v);
  void SetStr(size_t i, std::string v) { strings_.at(i) = std::move(v); }
  size_t Count() const { return types_.size(); }

private:
  std::vector<TFieldType> types_;
  std::vector<int32_t> ints32_;
  std::vector<int64_t> ints64_;
  std::vector<std::string> strings_;
};

#endif  // BRIVOLAN_CORE_DB_RECORD_H_

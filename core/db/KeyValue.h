#ifndef BRIVOLAN_CORE_DB_KEYVALUE_H_
#define BRIVOLAN_CORE_DB_KEYVALUE_H_

#include <algorithm>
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

// The first of count ordered positions that is not below what is sought (below(i) says
// position i is), searched from a guess: galloping out from it and then halving, so a
// close guess costs a few probes and a wild one about twice a plain halving.
template <typename Below>
int LowerBoundNear(int count, int guess, Below&& below) {
  if (count <= 0) return 0;
  guess = guess < 0 ? 0 : guess >= count ? count - 1 : guess;
  int lo, hi;  // the answer lies in lo .. hi, and hi may be count
  if (below(guess)) {
    lo = guess + 1;
    int step = 1, p = guess + 1;
    while (p < count && below(p)) {
      lo = p + 1;
      step *= 2;
      p = step < count - guess ? guess + step : count;
    }
    hi = p < count ? p : count;
  } else {
    hi = guess;
    int step = 1, p = guess - 1;
    while (p >= 0 && !below(p)) {
      hi = p;
      step *= 2;
      p = step <= guess ? guess - step : -1;
    }
    lo = p + 1;
  }
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (below(mid))
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// Where value would lie among count positions whose first fields run from first to last,
// taking them as spread evenly (the engine's ids are CRC-32s, and so are).
inline int GuessPosition(int count, int64_t first, int64_t last, int64_t value) {
  if (count <= 1 || value <= first || last <= first) return 0;
  if (value >= last) return count - 1;
  const double at =
      (double(value) - double(first)) / (double(last) - double(first)) * double(count - 1);
  return static_cast<int>(at);
}

// Where key would lie among count ordered keys running from first to last: by the
// first field in which first and last differ (one word's many Reference keys share
// their first field; their question ids are spread evenly again), at an end for a key
// outside them.
inline int GuessKeyPosition(int count, TKeyRef first, TKeyRef last, TKeyRef key) {
  const int n = std::min({first.count, last.count, key.count});
  for (int f = 0; f < n; ++f) {
    if (first.values[f] != last.values[f])
      return GuessPosition(count, first.values[f], last.values[f], key.values[f]);
    if (key.values[f] != first.values[f]) return key.values[f] < first.values[f] ? 0 : count - 1;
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
concept KeyInteger =
    std::integral<T> && !std::same_as<T, bool> && (sizeof(T) == 4 || sizeof(T) == 8);

class TKeyItem {
public:
  template <KeyInteger T>
  TKeyItem(T v)
      : type_(sizeof(T) == 4 ? ftInt32 : ftInt64), value_(static_cast<int64_t>(v)), known_(true) {}
  template <typename T>
  requires(!KeyInteger<T>) TKeyItem(const T&) {}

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

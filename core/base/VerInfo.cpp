/*
 * Walks the raw bytes of a version resource and supplies IVerInfo objects. ParseVersionResource
 * reads, through a bounds-checked TReader, the root header, the fixed information and the first
 * string table's key. VersionValuePath turns that key's language and code page into a query path.
 * CreateVerInfo hands out whatever SetVerInfoFactory installed.
 */
#include "core/base/VerInfo.h"

#include <utility>

#include <cstdio>
#include <cstring>

#include "core/base/Utils.h"

namespace {

class TReader {
public:
  TReader(const void* data, size_t size)
      : p_(static_cast<const uint8_t*>(data)), size_(data ? size : 0) {}

  size_t pos = 0;
  // ok is sticky. After one failed read, every later Word, Skip or Bytes fails too and Word
  // returns 0, so callers test ok once after a run of reads.
  bool ok = true;

  uint16_t Word() {
    if (!ok || pos + 2 > size_) {
      ok = false;
      return 0;
    }
    uint16_t v = static_cast<uint16_t>(p_[pos] | (p_[pos + 1] << 8));
    pos += 2;
    return v;
  }
  // This may move pos past the end; Skip and Bytes then fail rather than read.
  void Align4() { pos = (pos + 3) & ~size_t{3}; }
  void Skip(size_t n) {
    if (!ok || n > size_ - std::min(pos, size_)) {
      ok = false;
      return;
    }
    pos += n;
  }
  // Copies without moving pos; the caller steps over the value with Skip.
  bool Bytes(void* out, size_t n) {
    if (!ok || pos > size_ || n > size_ - pos) return ok = false;
    std::memcpy(out, p_ + pos, n);
    return true;
  }

  // A header: Length, then (when it is not 0) ValueLength, ValueType and the key.
  TVerInfoHeader Header() {
    TVerInfoHeader h;
    h.Length = Word();
    if (!ok || h.Length == 0) return h;
    h.ValueLength = Word();
    h.ValueType = Word();
    for (;;) {
      uint16_t ch = Word();
      if (!ok || ch == 0) break;
      // Keys are ASCII in practice; anything wider becomes '?'.
      h.Key += ch < 0x100 ? static_cast<char>(ch) : '?';
    }
    Align4();
    return h;
  }

private:
  const uint8_t* p_;
  size_t size_;
};

uint16_t HexWord(std::string_view s) {
  if (s.empty()) return 0;
  uint32_t v = 0;
  for (char c : s) {
    int d = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                   : -1;
    if (d < 0) return 0;
    v = v * 16 + static_cast<uint32_t>(d);
  }
  return static_cast<uint16_t>(v);
}

std::function<std::shared_ptr<IVerInfo>()>& Factory() {
  static std::function<std::shared_ptr<IVerInfo>()> f;
  return f;
}

class TNoVerInfo : public IVerInfo {
public:
  TFixedFileInfo FixedFileInfo() override { return {}; }
  std::string GetValue(const std::string&) override { return {}; }
};

}  // namespace

TVerResourceInfo ParseVersionResource(const void* data, size_t size) {
  TVerResourceInfo info;
  TReader r(data, size);
  TVerInfoHeader root = r.Header();
  if (!r.ok || root.Key != "VS_VERSION_INFO") return info;
  uint8_t fixed[52];
  if (!r.Bytes(fixed, sizeof fixed)) return info;
  for (size_t i = 0; i < 13; ++i)
    info.Fixed[i] = fixed[4 * i] | (fixed[4 * i + 1] << 8) | (fixed[4 * i + 2] << 16) |
                    (static_cast<uint32_t>(fixed[4 * i + 3]) << 24);
  // Bytes left pos at the start of the fixed information; skipping the root's ValueLength steps
  // over it to the first child.
  r.Skip(root.ValueLength);
  r.Align4();
  TVerInfoHeader child = r.Header();
  r.Skip(child.ValueLength);
  // Only the first child is examined. When it is not StringFileInfo, Fixed is filled but Language
  // and CodePage stay 0.
  if (!r.ok || child.Key != "StringFileInfo") return info;
  TVerInfoHeader table = r.Header();
  r.Align4();
  if (!r.ok) return info;
  std::string_view key = table.Key;
  // For a table key "040904B0", Language becomes 0x0409 and CodePage 0x04B0. A short or
  // non-hexadecimal part gives 0.
  info.Language = HexWord(key.substr(0, std::min<size_t>(4, key.size())));
  info.CodePage = HexWord(key.size() > 4 ? key.substr(4, 4) : std::string_view{});
  return info;
}

std::string VersionValuePath(const TVerResourceInfo& info, std::string_view key) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "\\StringFileInfo\\%04X%04X\\", info.Language, info.CodePage);
  return std::string(buf) + std::string(key);
}

std::string ReduceProductRevision(std::string_view value) {
  std::string s = StringReplaceAll(value, "$", "");
  size_t blank = s.find(' ');
  // Text without a blank is kept whole and only trimmed.
  if (blank != std::string::npos) s = s.substr(blank + 1);
  return Trim(s);
}

std::string IVerInfo::ProductRevision() {
  return ReduceProductRevision(GetValue("ProductRevision"));
}

std::shared_ptr<IVerInfo> CreateVerInfo() {
  // The factory runs at each call. With none set, a TNoVerInfo answers everything empty.
  if (Factory()) return Factory()();
  return std::make_shared<TNoVerInfo>();
}

TVerInfoFactory SetVerInfoFactory(TVerInfoFactory factory) {
  // Returning the previous factory lets TPortScope::Install put it back.
  return std::exchange(Factory(), std::move(factory));
}

/*
 * Builds version-resource bytes by hand and checks what ParseVersionResource takes from them. It
 * reads the 13 fixed words under a "VS_VERSION_INFO" root, plus the language and code page from
 * the key of the first string table under "StringFileInfo". It must leave zeros for other keys and
 * never read past cut-off or null input. Also checks revision-text reduction and a VerInfo built
 * without a system factory.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/VerInfo.h"

namespace {

// Builds version-resource bytes the way the resource compiler lays them out.
class TBlock {
public:
  // One block of the tree: its key, its value bytes, its type, and its child blocks.
  TBlock(std::string key, std::vector<uint8_t> value, uint16_t type,
         std::vector<TBlock> children = {})
      : key_(std::move(key)),
        value_(std::move(value)),
        type_(type),
        children_(std::move(children)) {}

  // The block is laid out as a 6-byte header, then the key as 16-bit characters ending in a zero
  // unit, then the value, then each child, with padding to a multiple of 4 after each part. The
  // header is filled in last, so its length covers the block together with all its children.
  std::vector<uint8_t> Bytes(uint16_t valueLength) const {
    std::vector<uint8_t> b(6);
    for (char c : key_) b.push_back(static_cast<uint8_t>(c)), b.push_back(0);
    b.push_back(0), b.push_back(0);
    Pad(b);
    b.insert(b.end(), value_.begin(), value_.end());
    Pad(b);
    for (const auto& c : children_) {
      // A child's value length counts 16-bit units when its type is nonzero and bytes otherwise.
      // The ProductName value {'B',0,0,0} is 4 bytes, so it gives 2.
      auto cb = c.Bytes(static_cast<uint16_t>(c.value_.size() / (c.type_ ? 2 : 1)));
      b.insert(b.end(), cb.begin(), cb.end());
      Pad(b);
    }
    Put(b, 0, static_cast<uint16_t>(b.size()));
    Put(b, 2, valueLength);
    Put(b, 4, type_);
    return b;
  }
  // The root uses the value's byte count, which matches the rule for its type 0.
  std::vector<uint8_t> Bytes() const { return Bytes(static_cast<uint16_t>(value_.size())); }

private:
  static void Pad(std::vector<uint8_t>& b) {
    while (b.size() % 4) b.push_back(0);
  }
  static void Put(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    // Writes v little-endian.
    b[at] = v & 0xFF, b[at + 1] = v >> 8;
  }
  std::string key_;
  std::vector<uint8_t> value_;
  uint16_t type_;
  std::vector<TBlock> children_;
};

// Builds 13 little-endian 32-bit words, where word i is 0xA0000000 + i + 1. Word 0 is the bytes 01
// 00 00 A0, which reads as 0xA0000001.
std::vector<uint8_t> Fixed() {
  std::vector<uint8_t> f(52);
  for (size_t i = 0; i < 13; ++i) f[4 * i] = static_cast<uint8_t>(i + 1), f[4 * i + 3] = 0xA0;
  return f;
}

// Builds the tree root, then one child, then one table holding ProductName "B". Each key can be
// swapped to test how the parser handles it.
std::vector<uint8_t> Sample(const char* rootKey, const char* childKey, const char* tableKey) {
  TBlock table(tableKey, {}, 1, {TBlock("ProductName", {'B', 0, 0, 0}, 1)});
  TBlock sfi(childKey, {}, 1, {table});
  TBlock root(rootKey, Fixed(), 0, {sfi});
  return root.Bytes();
}

TEST(ParseVersionResource, ReadsFixedInfoAndFirstTable) {
  auto bytes = Sample("VS_VERSION_INFO", "StringFileInfo", "040904E4");
  TVerResourceInfo info = ParseVersionResource(bytes.data(), bytes.size());
  for (uint32_t i = 0; i < 13; ++i) EXPECT_EQ(info.Fixed[i], 0xA0000000u + i + 1);
  // The table key's first four hex digits give the language and its last four give the code page.
  EXPECT_EQ(info.Language, 0x0409);
  EXPECT_EQ(info.CodePage, 0x04E4);
  EXPECT_EQ(VersionValuePath(info, "ProductName"), "\\StringFileInfo\\040904E4\\ProductName");
}

TEST(ParseVersionResource, OtherKeysLeaveZeros) {
  auto noRoot = Sample("VS_OTHER_INFO", "StringFileInfo", "040904E4");
  TVerResourceInfo a = ParseVersionResource(noRoot.data(), noRoot.size());
  EXPECT_EQ(a.Fixed, TFixedFileInfo{});
  EXPECT_EQ(a.Language, 0);

  // When the first child is not "StringFileInfo", the fixed words are still read, but no language
  // or code page is.
  auto varFirst = Sample("VS_VERSION_INFO", "VarFileInfo", "040904E4");
  TVerResourceInfo b = ParseVersionResource(varFirst.data(), varFirst.size());
  EXPECT_EQ(b.Fixed[0], 0xA0000001u);
  EXPECT_EQ(b.Language, 0);
  EXPECT_EQ(b.CodePage, 0);

  // The language and code page halves are parsed separately, so a bad digit in one leaves the
  // other intact.
  auto notHex = Sample("VS_VERSION_INFO", "StringFileInfo", "04G904E4");
  TVerResourceInfo c = ParseVersionResource(notHex.data(), notHex.size());
  EXPECT_EQ(c.Language, 0);
  EXPECT_EQ(c.CodePage, 0x04E4);
}

TEST(ParseVersionResource, TruncatedOrEmptyNeverReadsPast) {
  auto bytes = Sample("VS_VERSION_INFO", "StringFileInfo", "040904E4");
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + n);
    TVerResourceInfo info = ParseVersionResource(cut.data(), cut.size());
    // The root header plus the 16-character key fills 6 + 32 = 38 bytes, padded to 40, and the
    // fixed words take 52 more. Any cut before 92 bytes must therefore leave Fixed zeroed.
    if (n < 40 + 52) {
      EXPECT_EQ(info.Fixed, TFixedFileInfo{}) << n;
    }
  }
  TVerResourceInfo none = ParseVersionResource(nullptr, 100);
  EXPECT_EQ(none.Language, 0);
  std::vector<uint8_t> zeroLength(64, 0);
  EXPECT_EQ(ParseVersionResource(zeroLength.data(), zeroLength.size()).Fixed, TFixedFileInfo{});
}

TEST(ReduceProductRevision, Cases) {
  // The expected outputs set the reduction rules; note that spaces inside the remaining text
  // survive.
  EXPECT_EQ(ReduceProductRevision("$Revision: 46 $"), "46");
  EXPECT_EQ(ReduceProductRevision("$46$"), "46");
  EXPECT_EQ(ReduceProductRevision(""), "");
  EXPECT_EQ(ReduceProductRevision("Rev 1 2"), "1 2");
}

TEST(CreateVerInfo, WithoutSystemFactoryReadsNothing) {
  auto v = CreateVerInfo();
  EXPECT_EQ(v->ProductName(), "");
  EXPECT_EQ(v->ProductRevision(), "");
  EXPECT_EQ(v->FixedFileInfo(), TFixedFileInfo{});
}

}  // namespace

// The bytes on disk.
#include <gtest/gtest.h>

#include <cstring>

#include "DbTestUtil.h"
#include "core/db/KeyValue.h"

namespace {

// One in-memory file; each Reopen builds a fresh object over it.
class Format : public ::testing::Test {
protected:
  std::shared_ptr<TDataBase> CreateBrain() {
    auto db = files_.NewDb();
    db->Create("b.db", BrainSchema());
    return db;
  }
  std::shared_ptr<TDataBase> Reopen() {
    auto db = files_.NewDb();
    db->Open("b.db");
    return db;
  }
  TBytes Bytes() const { return files_.Bytes("b.db"); }
  TTestFiles files_{false};
};

// Create writes only the header and the directory, 505 bytes for the brain schema, and no blocks.
TEST_F(Format, HeaderAndBrainDirectoryEndAt505) {
  auto db = CreateBrain();
  const TBytes b = Bytes();
  ASSERT_EQ(b.size(), 505u);
  EXPECT_EQ(0, std::memcmp(b.data(), "Brivolan DataBase\x1A\0\0\0\0\x01\x04", 24));
  // Bytes 24 to 87 of the header are zero.
  for (size_t i = 24; i < 88; ++i) EXPECT_EQ(b[i], 0) << i;
  EXPECT_EQ(b[88], 4);  // tables
  // The Question entry: name, first block, counter, 64 reserved bytes, fields.
  EXPECT_EQ(b[89], 8);
  // The name follows its length byte, and the table's entry starts right after it, at 98.
  EXPECT_EQ(std::string(b.begin() + 90, b.begin() + 98), "Question");
  const TTableInfo& q = *db->Info()->FindTable("Question");
  EXPECT_EQ(q.EntryPos, 98);
  // First-block offset, counter and 64 reserved bytes (4 + 4 + 64 = 72) are all zero before any
  // block exists.
  for (size_t i = 98; i < 98 + 72; ++i) EXPECT_EQ(b[i], 0) << i;
  // Five fields follow, each stored as name length, name and a type byte.
  EXPECT_EQ(b[170], 5);
  EXPECT_EQ(b[171], 2);
  EXPECT_EQ(std::string(b.begin() + 172, b.begin() + 174), "Id");
  EXPECT_EQ(b[174], 0x81);  // key, ftInt64
  EXPECT_EQ(b[175], 8);
  EXPECT_EQ(b[184], 0x02);  // "Question", ftString
  const TTableInfo& r = *db->Info()->FindTable("Reference");
  // 8 + 8 + 4 bytes for EntryId, QuestionId and Position.
  EXPECT_EQ(r.KeyLength(), 20);
  EXPECT_EQ(b.back(), 0x02);  // Config's last field, "Value"
}

TEST_F(Format, FirstInsertsPlaceBlocksThenRecords) {
  auto db = CreateBrain();
  TConfigRec c{9, "Name", ""};
  db->Insert("Config", c);
  const TTableInfo& config = *db->Info()->FindTable("Config");
  TBytes b = Bytes();
  EXPECT_EQ(U32At(b, size_t(config.EntryPos)),
            505u);  // the Config block right behind the directory
  // The block's count is 1 and its link is 0.
  EXPECT_EQ(U32At(b, 505), 1u);
  EXPECT_EQ(U32At(b, 505 + 4), 0u);
  EXPECT_EQ(U32At(b, 505 + 8), 9u);                                        // key of slot 0
  // A slot is an 8-byte key followed by a 4-byte record offset; the record follows the 2408-byte
  // block.
  EXPECT_EQ(U32At(b, 505 + 16), 505u + 2408);                              // its record
  for (size_t i = 505 + 20; i < 505 + 2408; ++i) ASSERT_EQ(b[i], 0) << i;  // free slots
  // The record: size word, Id, "Name", empty text as its length alone.
  const size_t rec = 505 + 2408;
  // The size word counts the bytes after it: 8 for Id, 4-byte length plus 4 bytes for "Name", and
  // 4 for the empty value's length.
  EXPECT_EQ(U32At(b, rec), 8u + 8 + 4u);
  EXPECT_EQ(U32At(b, rec + 4), 9u);
  EXPECT_EQ(U32At(b, rec + 12), 4u);
  EXPECT_EQ(std::string(b.begin() + rec + 16, b.begin() + rec + 20), "Name");
  EXPECT_EQ(U32At(b, rec + 20), 0u);
  ASSERT_EQ(b.size(), rec + 24);

  TReferenceRec r{1, 2, -1};
  db->Insert("Reference", r);
  b = Bytes();
  const TTableInfo& ref = *db->Info()->FindTable("Reference");
  EXPECT_EQ(U32At(b, size_t(ref.EntryPos)), rec + 24);  // appended before its record
  // A 4808-byte block (8 + 200 × 24 for the 20-byte key), then a 24-byte record: size word plus 8
  // + 8 + 4.
  EXPECT_EQ(b.size(), rec + 24 + 4808 + 4 + 20);
  // Slot 0's key starts 8 bytes into the block. Position sits 16 bytes into the key, and -1 is
  // stored as 0xFFFFFFFF.
  EXPECT_EQ(U32At(b, rec + 24 + 8 + 16), 0xFFFFFFFFu);  // the 32-bit Position in the key
}

TEST_F(Format, OpenGivesEachEmptyTableABlockPatchingOnlyItsOffset) {
  { CreateBrain(); }
  const TBytes created = Bytes();
  auto db = Reopen();
  const TBytes opened = Bytes();
  // Question, Entry and Config get 2408-byte blocks and Reference a 4808-byte one, appended in
  // table order.
  ASSERT_EQ(opened.size(), 505u + 3 * 2408 + 4808);
  uint32_t expect = 505;
  std::vector<size_t> patched;
  for (const auto& t : db->Info()->Tables) {
    EXPECT_EQ(U32At(opened, size_t(t->EntryPos)), expect) << t->Name;
    EXPECT_EQ(U32At(opened, expect), 0u);
    patched.push_back(size_t(t->EntryPos));
    expect += uint32_t(t->BlockSize());
  }
  // Apart from the four-byte first-block offsets, Open changed no byte of what Create wrote.
  for (size_t i = 0; i < created.size(); ++i) {
    bool inPatch = false;
    for (size_t p : patched) inPatch |= i >= p && i < p + 4;
    if (!inPatch) {
      ASSERT_EQ(created[i], opened[i]) << i;
    }
  }
  db.reset();
  Reopen();
  EXPECT_EQ(Bytes(), opened);  // a second open finds every chain
}

TEST_F(Format, ShorterRewriteKeepsSizeWordAndOldTail) {
  auto db = CreateBrain();
  TEntryRec e{1, "abcdef"};
  db->Insert("Entry", e);
  const uint32_t at = db->Info()->FindTable("Entry")->Blocks[0]->RecordOffset(0);
  e.Text = "xy";
  db->Update("Entry", e);
  const TBytes b = Bytes();
  // The size word keeps the old 18 (8 + 4 + 6) after the text shrank to 2 bytes.
  EXPECT_EQ(U32At(b, at), 8u + 4 + 6);
  EXPECT_EQ(U32At(b, at + 12), 2u);
  EXPECT_EQ(std::string(b.begin() + at + 16, b.begin() + at + 22), "xycdef");  // leftovers stay
  db.reset();
  TEntryRec r;
  // The stored length of 2 bounds the read, so the leftover bytes are ignored.
  ASSERT_TRUE(Reopen()->Find("Entry", MakeKey({int64_t(1)}), r));
  EXPECT_EQ(r.Text, "xy");
}

TEST_F(Format, SchemaNamesAreCutTo255) {
  TTableInfo t(std::string(300, 't'));
  t.AddField(std::string(256, 'f'), ftInt32, true).AddField("g", ftString, false);
  EXPECT_EQ(t.Name.size(), 255u);
  EXPECT_EQ(t.Fields()[0]->Name.size(), 255u);
  EXPECT_EQ(t.KeyLength(), 4);
  // One int32 key field gives 4-byte keys: 8 header bytes plus 200 slots, each a key and a 4-byte
  // offset.
  EXPECT_EQ(t.BlockSize(), 8 + 200 * 8);
  auto info = std::make_unique<TDataBaseInfo>();
  info->AddTable(std::move(t));
  auto db = files_.NewDb();
  db->Create("long.db", std::move(info));
  db.reset();
  auto again = files_.NewDb();
  again->Open("long.db");
  // The cut name is what the file stores and gives back.
  EXPECT_EQ(again->Info()->Tables[0]->Name, std::string(255, 't'));
}

}  // namespace

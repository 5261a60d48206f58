// Damaged files: each refused with its exception, none crashing, hanging or reading past the end.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "DbTestUtil.h"
#include "core/db/DBExceptions.h"
#include "core/db/KeyValue.h"

namespace {

// Writes v low byte first at offset at. b.at throws std::out_of_range for an offset past the end,
// which is not an EDBException and so fails the test.
void PutU32(TBytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.at(at + i) = uint8_t(v >> (8 * i));
}

// Opens the bytes and reads every row of every table.
void OpenAndWalk(const TBytes& bytes) {
  // Each walk gets its own in-memory file system, so no state carries over between damaged copies.
  auto fs = std::make_shared<TMemoryFileSystem>();
  fs->PutFile("x.db", bytes);
  TDataBase db(fs);
  db.Open("x.db");
  for (const auto& t : db.Info()->Tables) {
    std::vector<TFieldType> types;
    for (const auto& f : t->Fields()) types.push_back(f->FieldType);
    TDynamicRecord rec(types);
    std::shared_ptr<IFinderContext> ctx;
    int n = 0;
    // Walks every row through FindFirst and FindNext with an empty key.
    for (bool ok = db.FindFirst(t->Name, EmptyKey(), rec, ctx); ok;
         ok = db.FindNext(t->Name, rec, ctx))
      ++n;
    // A walk never yields more rows than the table says it holds, even on damaged input.
    EXPECT_LE(n, db.RecordCount(t->Name));
  }
}

// A small brain: a row in every table, Entry with two blocks.
struct TSample {
  TBytes bytes;
  size_t entryPos = 0;       // Entry's first-block field
  size_t entryFields = 0;    // Entry's first field type byte
  uint32_t entryBlock = 0;   // Entry's first block
  uint32_t entryRecord = 0;  // record of Entry's lowest key
};

// Writes 250 Entry rows so that Entry spans two blocks, and records the offsets the damage cases
// write to.
TSample MakeSample() {
  auto fs = std::make_shared<TMemoryFileSystem>();
  TSample s;
  {
    TDataBase db(fs);
    db.Create("s.db", BrainSchema());
    TQuestionRec q{1, "question", "answer", "url", ""};
    db.Insert("Question", q);
    for (int64_t i = 0; i < 250; ++i) {
      TEntryRec e{i, "word"};
      db.Insert("Entry", e);
    }
    TReferenceRec r{1, 1, 0};
    db.Insert("Reference", r);
    TConfigRec c{1, "Name", "Scientist"};
    db.Insert("Config", c);
    const TTableInfo& t = *db.Info()->FindTable("Entry");
    s.entryPos = size_t(t.EntryPos);
    s.entryFields = s.entryPos + 72 + 1 + 1 + 2;
    // Offsets are read while db is still open; the bytes are taken only after its scope ends.
    s.entryBlock = t.Blocks[0]->Offset;
    s.entryRecord = t.Blocks[0]->RecordOffset(0);
  }
  // Taken after db is destroyed, so the bytes hold everything written.
  s.bytes = fs->FileBytes("s.db");
  return s;
}

// Returns a check that passes when the exception is an E or derives from one, so
// Is<EDBException>() accepts any database exception.
template <typename E>
std::function<bool(const EDBException&)> Is() {
  return [](const EDBException& e) {
    const std::exception* p = &e;
    return dynamic_cast<const E*>(p) != nullptr;
  };
}

TEST(Corrupt, EachDamageHasItsException) {
  const TSample s = MakeSample();
  // The undamaged sample must open and walk cleanly, so each case below fails only because of its
  // damage.
  ASSERT_NO_THROW(OpenAndWalk(s.bytes));
  struct Case {
    const char* name;
    std::function<void(TBytes&)> damage;
    std::function<bool(const EDBException&)> is;
    const char* text;  // a part of the message
  };
  const Case cases[] = {
      {"empty file", [](TBytes& b) { b.clear(); }, Is<EDBInvalidSignature>(),
       "Invalid Database file signature"},
      {"other signature", [](TBytes& b) { b[3] = 'X'; }, Is<EDBInvalidSignature>(),
       "Invalid Database file signature"},
      {"no 0x1A", [](TBytes& b) { b[17] = 0; }, Is<EDBInvalidSignature>(),
       "Invalid Database file signature"},
      {"zero bytes not zero", [](TBytes& b) { b[20] = 1; }, Is<EDBInvalidSignature>(), "signature"},
      {"version 1.3", [](TBytes& b) { b[23] = 3; }, Is<EDBInvalidVersion>(),
       "Invalid Database file signature"},
      {"version 2.4", [](TBytes& b) { b[22] = 2; }, Is<EDBInvalidVersion>(),
       "Invalid Database file signature"},
      {"cut in the header", [](TBytes& b) { b.resize(23); }, Is<EDBInvalidVersion>(), "signature"},
      {"cut in the directory", [](TBytes& b) { b.resize(200); }, Is<EDBException>(),
       "TDataBaseInfo.ReadDirectory"},
      {"more tables than written", [](TBytes& b) { b[88] = 255; }, Is<EDBException>(),
       "runs past the end"},
      {"block count 201", [&](TBytes& b) { PutU32(b, s.entryBlock, 201); }, Is<EDBException>(),
       "Exception in method TIndexBlock.Load message: "},
      {"block count huge", [&](TBytes& b) { PutU32(b, s.entryBlock, 0xFFFFFFFF); },
       Is<EDBException>(), "TIndexBlock.Load"},
      {"first block past the end",
       [&](TBytes& b) { PutU32(b, s.entryPos, uint32_t(b.size()) - 100); }, Is<EDBException>(),
       "TIndexBlock.Load"},
      {"first block far away", [&](TBytes& b) { PutU32(b, s.entryPos, 0x7FFFFFF0); },
       Is<EDBException>(), "TIndexBlock.Load"},
      {"chain back to itself", [&](TBytes& b) { PutU32(b, s.entryBlock + 4, s.entryBlock); },
       Is<EDBException>(), "comes back to the block"},
      {"next past the end", [&](TBytes& b) { PutU32(b, s.entryBlock + 4, uint32_t(b.size())); },
       Is<EDBException>(), "TIndexBlock.Load"},
      {"record past the end",
       [&](TBytes& b) { PutU32(b, s.entryBlock + 8 + 8, uint32_t(b.size()) + 10); },
       Is<EDBException>(), "TTableInfo.ReadRecord"},
      {"text length past the end", [&](TBytes& b) { PutU32(b, s.entryRecord + 12, 0x7FFFFFFF); },
       Is<EDBException>(), "runs past the end"},
      {"unknown type of a field", [&](TBytes& b) { b[s.entryFields + 1 + 4 + 1] = 7; },
       Is<EDBUnknownFielType>(), "Unknown field type"},
      {"text key field", [&](TBytes& b) { b[s.entryFields] = 0x82; }, Is<EDBException>(),
       "Unknown field type"},
      {"unknown key type", [&](TBytes& b) { b[s.entryFields] = 0xBF; }, Is<EDBException>(),
       "Unknown field type"},
  };
  // Each case damages its own copy of the sample. Opening must throw an EDBException of the
  // expected kind whose message contains the given text; if nothing is thrown, the case fails as
  // "accepted".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBytes b = s.bytes;
    c.damage(b);
    try {
      OpenAndWalk(b);
      ADD_FAILURE() << "accepted";
    } catch (const EDBException& e) {
      EXPECT_TRUE(c.is(e)) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
    }
  }
}

// A table without blocks whose key cannot exist gets no block appended.
TEST(Corrupt, RefusedOpenAppendsNothing) {
  auto fs = std::make_shared<TMemoryFileSystem>();
  {
    TDataBase db(fs);
    auto info = std::make_unique<TDataBaseInfo>();
    info->AddTable(TTableInfo("A").AddField("Id", ftInt64, true))
        .AddTable(TTableInfo("B").AddField("Name", ftString, true));
    db.Create("k.db", std::move(info));
  }
  // Snapshot of the file, to show that the refused Open wrote nothing.
  const TBytes before = fs->FileBytes("k.db");
  TDataBase db(fs);
  EXPECT_THROW(db.Open("k.db"), EDBUnknownFielType);
  EXPECT_EQ(fs->FileBytes("k.db"), before);
}

// Every cut and every flipped byte of a sample is either read or refused cleanly.
TEST(Corrupt, EveryTruncationAndByteFlip) {
  const TSample s = MakeSample();
  const size_t step = 7;
  // Tries every length up to 600 bytes, then every seventh. Only EDBException may escape; any
  // other exception, crash or hang fails the test.
  for (size_t n = 0; n < s.bytes.size(); n += (n < 600 ? 1 : step)) {
    TBytes b(s.bytes.begin(), s.bytes.begin() + ptrdiff_t(n));
    try {
      OpenAndWalk(b);
    } catch (const EDBException&) {
    }
  }
  for (size_t i = 0; i < s.bytes.size(); i += (i < 600 ? 1 : step)) {
    // Three masks per byte: all bits, the top bit and the low bit.
    for (uint8_t x : {uint8_t(0xFF), uint8_t(0x80), uint8_t(0x01)}) {
      TBytes b = s.bytes;
      b[i] ^= x;
      try {
        OpenAndWalk(b);
      } catch (const EDBException&) {
      }
    }
  }
}

TEST(Corrupt, RecordNotFollowingTheTableIsRefused) {
  const TSample s = MakeSample();
  auto fs = std::make_shared<TMemoryFileSystem>();
  fs->PutFile("x.db", s.bytes);
  TDataBase db(fs);
  db.Open("x.db");
  TEntryRec wrong;
  std::shared_ptr<IFinderContext> ctx;
  // A record whose field layout does not match the table is refused: an Entry record on Question,
  // and a narrow record on Entry.
  EXPECT_THROW(db.FindFirst("Question", EmptyKey(), wrong, ctx), EDBException);
  TSmallRec narrow;
  EXPECT_THROW(db.FindFirst("Entry", EmptyKey(), narrow, ctx), EDBException);
}

}  // namespace

namespace {

// Blocks as the old engine left them when it was killed while saving one (its count
// written before the slots): the file opens, the rows still indexed are all found once,
// and nothing points at a record that is not there.
TEST(Corrupt, BlocksAKillTornAreMended) {
  const TSample s = MakeSample();
  // Slot k of the first Entry block starts at entryBlock + 8 + k * 12.
  const size_t slot = 12;  // an Entry slot: 8-byte key, 4-byte offset
  struct Case {
    const char* name;
    std::function<void(TBytes&)> damage;
    size_t rows;  // Entry rows found afterwards
  };
  const Case cases[] = {
      {"count over a slot never written",
       [&](TBytes& b) {
         // The block's count goes up by one over a slot filled with zeros; all 250 rows must still
         // be found.
         const uint32_t count = U32At(b, s.entryBlock);
         std::fill(b.begin() + ptrdiff_t(s.entryBlock + 8 + count * 12),
                   b.begin() + ptrdiff_t(s.entryBlock + 8 + (count + 1) * 12), 0);
         PutU32(b, s.entryBlock, count + 1);
       },
       250},
      {"a slot written twice",
       [&](TBytes& b) {
         // Slot 4 is copied over slot 5, so slot 5's key is lost and 249 rows remain.
         std::copy(b.begin() + ptrdiff_t(s.entryBlock + 8 + 4 * slot),
                   b.begin() + ptrdiff_t(s.entryBlock + 8 + 5 * slot),
                   b.begin() + ptrdiff_t(s.entryBlock + 8 + 5 * slot));
       },
       249},  // the key it covered is lost, as it was
      {"a torn slot", [&](TBytes& b) { b[s.entryBlock + 8 + 7 * slot + 3] ^= 0x5A; }, 249},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBytes b = s.bytes;
    c.damage(b);
    auto fs = std::make_shared<TMemoryFileSystem>();
    fs->PutFile("x.db", b);
    TDataBase db(fs);
    ASSERT_NO_THROW(db.Open("x.db"));
    std::set<int64_t> ids;
    TEntryRec e;
    std::shared_ptr<IFinderContext> ctx;
    for (bool ok = db.FindFirst("Entry", EmptyKey(), e, ctx); ok;
         ok = db.FindNext("Entry", e, ctx)) {
      // A false insert result means the same row came back twice.
      EXPECT_TRUE(ids.insert(e.Id).second) << e.Id;
      EXPECT_EQ(e.Text, "word");
    }
    EXPECT_EQ(ids.size(), c.rows);
    // After mending, RecordCount agrees with the rows actually found.
    EXPECT_EQ(db.RecordCount("Entry"), int(c.rows));
    // The mended bytes also pass the general walk over every table.
    ASSERT_NO_THROW(OpenAndWalk(b));
  }
}

}  // namespace

/*
 * Runs TAgentConfig Load and Save against a real TDataBase kept in a memory file system. Its only
 * table, Config, keys each row by the CRC32 of the row's name. Put and Get reach rows directly the
 * same way. Tests can thus seed the rows a new brain holds, check what Save wrote and how it pads
 * values, and see how damaged bytes in the database file are treated.
 */
#include <gtest/gtest.h>

#include "core/base/CRC32.h"
#include "core/db/DataBase.h"
#include "core/files/MemoryFileSystem.h"
#include "core/profile/AgentConfig.h"
#include "core/profile/ConfigCodec.h"

namespace {
struct TConfigRow {
  int64_t Id = 0;
  std::string Name, Value;
  // Binds Id, Name and Value in table field order, so one row object serves both Insert and Read.
  TRecordRef Fields() { return RecordFields(Id, Name, Value); }
};

// A brain with only its Config table, in memory.
struct ConfigDb : testing::Test {
  std::shared_ptr<TMemoryFileSystem> fs = std::make_shared<TMemoryFileSystem>();
  TDataBase db{fs};
  void SetUp() override {
    auto info = std::make_unique<TDataBaseInfo>();
    info->AddTable(TTableInfo("Config")
                       .AddField("Id", ftInt64, true)
                       .AddField("Name", ftString, false)
                       .AddField("Value", ftString, false));
    db.Create("brain.db", std::move(info));
  }
  void Put(const std::string& name, const std::string& value) {
    TConfigRow row{CalcCRC32(name), name, value};
    db.Insert("Config", row);
  }
  std::string Get(const std::string& name) {
    TConfigRow row;
    // Get computes the same CRC32 key as Put, then checks the stored name so a key collision would
    // show up as a mismatch.
    row.Id = CalcCRC32(name);
    EXPECT_TRUE(db.Read("Config", row)) << name;
    EXPECT_EQ(row.Name, name);
    return row.Value;
  }
};
}  // namespace

TEST_F(ConfigDb, NewBrainRowsLoadAndLoadHandsBackTheProfile) {
  Put("WebSearchEngines", "");
  Put("CharacterFileName", "Scientist.acs");
  Put("Left", "0");
  Put("Top", "0");
  Put("Speciality", "Math");
  Put("Name", "Scientist");
  Put("Options", "65535");
  Put("CreationDate", EncodeCreationDate(46371.5));
  auto c = std::make_shared<TAgentConfig>();
  std::shared_ptr<IAgentConfig> loaded = c->Load(db);
  // Load hands back the very object it was called on.
  EXPECT_EQ(loaded.get(), c.get());
  EXPECT_EQ(c->Name(), "Scientist");
  EXPECT_EQ(c->Speciality(), "Math");
  EXPECT_EQ(c->CharacterFileName(), "Scientist.acs");
  EXPECT_EQ(c->Options(), 65535);
  EXPECT_EQ(c->CreationDate(), 46371.5);
  EXPECT_EQ(c->Comment(), "");
}

TEST_F(ConfigDb, SaveWritesTwentyRowsAndKeepsTheCreationDate) {
  Put("CreationDate", EncodeCreationDate(46000.0));
  Put("Options", "65535");
  auto c = std::make_shared<TAgentConfig>();
  c->SetLeft(120);
  c->SetTop(-5);
  c->SetWebSearchEngineNames({"Big Search"});
  c->SetWebSearchEngineURLs({"http://b/?q=%s"});
  c->Save(db);
  // Save writes twenty rows but not CreationDate, so the seeded date row survives and the count is
  // 21; a second Save replaces rows by key instead of adding them.
  EXPECT_EQ(db.RecordCount("Config"), 21);  // twenty profile rows and CreationDate
  EXPECT_EQ(Get("Left"), "     120");
  EXPECT_EQ(Get("Top"), "      -5");
  // Options comes from the object, which holds 0, not from the 65535 already stored, right-aligned
  // in eight characters.
  EXPECT_EQ(Get("Options"), "       0");
  EXPECT_EQ(Get("WebSearchEngines"), "\"Big Search=http://b/?q=%s\"");
  EXPECT_EQ(Get("CreationDate"), EncodeCreationDate(46000.0));

  c->SetName("Second");
  c->Save(db);  // rows are replaced, not added
  EXPECT_EQ(db.RecordCount("Config"), 21);
  auto back = std::make_shared<TAgentConfig>();
  back->Load(db);
  EXPECT_EQ(back->Name(), "Second");
  EXPECT_EQ(back->Left(), 120);
  EXPECT_EQ(back->Top(), -5);
  EXPECT_EQ(back->WebSearchEngineNames(), std::vector<std::string>{"Big Search"});
  EXPECT_EQ(back->CreationDate(), 46000.0);
}

TEST_F(ConfigDb, OptionsStoredAsSeventyThousandLoadsLowBits) {
  Put("Options", "70000");
  auto c = std::make_shared<TAgentConfig>();
  c->Load(db);
  // 70000 is 0x11170; only the low sixteen bits are kept, 0x1170 = 4464.
  EXPECT_EQ(c->Options(), 4464);
}

TEST(ConfigDbFailures, AClosedDatabaseFailsLoadAndSave) {
  TDataBase db(std::make_shared<TMemoryFileSystem>());
  auto c = std::make_shared<TAgentConfig>();
  EXPECT_ANY_THROW(c->Load(db));
  EXPECT_ANY_THROW(c->Save(db));
}

// A flipped byte or a save cut short: the values that do not read are as missing, so
// the profile keeps its defaults for them and loads.
TEST_F(ConfigDb, ValuesThatDoNotReadAreAsMissing) {
  Put("Options", "l0ts");
  Put("Name", "Scientist");
  Put("Speciality", "Math");
  const TTableInfo& t = *db.Info()->FindTable("Config");
  int b, p;
  const int64_t id = CalcCRC32("Name");
  ASSERT_TRUE(t.Locate({&id, 1}, b, p));
  auto bytes = fs->FileBytes("brain.db");
  const size_t valueLength =
      t.Blocks[size_t(b)]->RecordOffset(p) + 4 + 8 + 4 + 4;  // size, Id, "Name"
  bytes[valueLength + 1] = 0x10;                             // the value runs past its record
  fs->PutFile("brain.db", bytes);
  auto c = std::make_shared<TAgentConfig>();
  c->SetOptions(7);
  ASSERT_NO_THROW(c->Load(db));
  // "l0ts" is not a number, so the value set before Load stays; the damaged Name keeps the
  // constructor default while Speciality still loads.
  EXPECT_EQ(c->Options(), 7);
  EXPECT_EQ(c->Name(), "Default Name");
  EXPECT_EQ(c->Speciality(), "Math");
}

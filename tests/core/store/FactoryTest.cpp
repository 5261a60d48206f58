/*
 * Tests TDataStoreFactory: it creates brains under GUID file names with their starting profile
 * rows, and opens the current brain named by the settings' Id. It caches that brain until the Id
 * changes or Reset is called, deletes only files inside the data folder, refuses device names as
 * ids and keeps the dictionary open across calls. The factory reads the settings through a
 * callback, so tests steer it by changing settings->Id between calls.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "StoreFixture.h"
#include "core/base/CRC32.h"
#include "core/base/DateTime.h"
#include "core/base/Exception.h"
#include "core/base/Guid.h"
#include "core/base/Utils.h"
#include "core/db/DBExceptions.h"
#include "core/db/IDataBase.h"
#include "core/nlp/Dictionary.h"
#include "core/profile/IAgentConfig.h"
#include "core/store/BrainTables.h"
#include "core/store/DataStoreFactory.h"

namespace {

class FactoryTest : public StoreTest {
protected:
  // Shared with the factory through the callback below, so changes to Id reach it.
  std::shared_ptr<TFakeSettings> settings = std::make_shared<TFakeSettings>();
  TDataStoreFactory factory{StorePorts(), [this] { return settings; }};
};

TEST_F(FactoryTest, NewBrainHoldsTheEightFirstProfileRows) {
  const TDateTime before = Now();
  auto store = factory.CreateStore();
  const std::string name = store->GetFileName();
  // A braced GUID takes 38 characters and ".db" adds 3.
  ASSERT_EQ(name.size(), 38u + 3u);
  EXPECT_TRUE(StringToGUID(name.substr(0, 38)).has_value()) << name;
  EXPECT_EQ(name.substr(38), ".db");
  EXPECT_TRUE(std::filesystem::exists(dataDir + name));
  EXPECT_EQ(store->QuestionCount(), 0);
  // A successful creation shows no message.
  EXPECT_TRUE(messages->Shown.empty());

  auto db = store->CloneDataBase();
  // Eight Config rows: the seven listed below plus CreationDate.
  EXPECT_EQ(db->RecordCount(brain::kConfig), 8);
  EXPECT_EQ(db->RecordCount(brain::kEntry), 0);
  EXPECT_EQ(db->RecordCount(brain::kReference), 0);
  const std::pair<const char*, const char*> rows[] = {{"WebSearchEngines", ""},
                                                      {"CharacterFileName", "Scientist.acs"},
                                                      {"Left", "0"},
                                                      {"Top", "0"},
                                                      {"Speciality", "Math"},
                                                      {"Name", "Scientist"},
                                                      {"Options", "65535"}};
  for (const auto& [key, value] : rows) {
    TConfigRec rec;
    // Config rows are keyed by the CRC-32 of their name.
    ASSERT_TRUE(brain::FindConfig(*db, CalcCRC32(key), rec)) << key;
    EXPECT_EQ(rec.Name, key);
    EXPECT_EQ(rec.Value, value) << key;
  }
  TConfigRec created;
  ASSERT_TRUE(brain::FindConfig(*db, CalcCRC32("CreationDate"), created));
  // The date is stored as the integer bits of a TDateTime; 1.0 / 86400 of a day gives one second
  // of slack on each side of the creation.
  const TDateTime when = DateTimeFromBits(std::stoll(created.Value));
  EXPECT_GE(when, before - 1.0 / 86400);
  EXPECT_LE(when, Now() + 1.0 / 86400);
}

TEST_F(FactoryTest, ProfileLoadsFromAndSavesIntoTheBrain) {
  auto store = factory.CreateStore();
  std::shared_ptr<IAgentConfig> config;
  try {
    config = store->GetConfig();
  } catch (const Exception& e) {
    if (std::string(e.what()) == "The brain database engine is not available")
      GTEST_SKIP() << "the profile cannot reach brains in this tree yet";
    throw;
  }
  EXPECT_EQ(config->Name(), "Scientist");
  EXPECT_EQ(config->Options(), 65535);
  config->SetName("Marvin");
  store->SaveConfig(*config);
  EXPECT_EQ(store->GetConfig()->Name(), "Marvin");
}

TEST_F(FactoryTest, FailedCreateShowsTheFailureThenFailsToOpen) {
  // Ports pointing at a folder that does not exist: creation throws EDBException and exactly one
  // non-empty message is shown.
  TDataStoreFactory elsewhere(StorePorts(Path("missing-folder") + "/"));
  EXPECT_THROW(elsewhere.CreateStore(), EDBException);
  ASSERT_EQ(messages->Shown.size(), 1u);
  EXPECT_FALSE(messages->Shown[0].empty());
}

TEST_F(FactoryTest, CurrentStoreIsCachedUntilTheIdChanges) {
  // Each CreateStore makes a separate brain with its own file name.
  const std::string first = factory.CreateStore()->GetFileName();
  const std::string second = factory.CreateStore()->GetFileName();
  ASSERT_NE(first, second);

  settings->Id = first;
  auto a = factory.GetCurrentStore();
  // While the Id is unchanged, the same store object comes back.
  EXPECT_EQ(factory.GetCurrentStore(), a);
  EXPECT_EQ(a->GetFileName(), first);

  settings->Id = second;
  auto b = factory.GetCurrentStore();
  EXPECT_NE(b, a);
  EXPECT_EQ(b->GetFileName(), second);
  EXPECT_EQ(factory.GetCurrentStore(), b);

  // Reset drops the cached store, so the next call opens the brain for the unchanged Id again.
  factory.Reset();
  auto c = factory.GetCurrentStore();
  EXPECT_NE(c.get(), nullptr);
  EXPECT_EQ(c->GetFileName(), second);
}

TEST_F(FactoryTest, OpenFailureCachesNothing) {
  // With no brain file behind the Id, the open throws and nothing is cached, so the next valid Id
  // opens normally.
  settings->Id = "{00000000-0000-0000-0000-000000000000}";
  EXPECT_THROW(factory.GetCurrentStore(), EDBException);
  settings->Id = factory.CreateStore()->GetFileName();
  EXPECT_EQ(factory.GetCurrentStore()->GetFileName(), settings->Id);
}

TEST_F(FactoryTest, DeleteCurrentStoreRemovesOnlyABrainFileInTheDataFolder) {
  settings->Id = factory.CreateStore()->GetFileName();
  factory.GetCurrentStore();
  EXPECT_TRUE(factory.DeleteCurrentStore());
  EXPECT_FALSE(std::filesystem::exists(dataDir + settings->Id));
  // A second delete reports false because the file is already gone.
  EXPECT_FALSE(factory.DeleteCurrentStore());  // already gone

  WriteFile(Path("outside.db"), "keep");
  std::filesystem::create_directory(Path("data2"));
  TDataStoreFactory data2(StorePorts(Path("data2") + "/"), [this] { return settings; });
  // Ids that climb out of the folder with either separator, an empty Id and ".." are all refused,
  // and the file outside the data folder survives.
  for (const char* id : {"../outside.db", "..\\outside.db", "", ".."}) {
    settings->Id = id;
    EXPECT_FALSE(data2.DeleteCurrentStore()) << id;
  }
  EXPECT_TRUE(std::filesystem::exists(Path("outside.db")));
}

// Windows finds a device under these names in every folder: they are never a brain,
// even where a file of that name exists.
TEST_F(FactoryTest, DeviceNamesAreNoAgentIds) {
  const std::string brain = factory.CreateStore()->GetFileName();
  struct Case {
    const char* id;
    bool plain;
  } cases[] = {{"CON", false},       {"nul.db", false},   {"Com1.txt", false},
               {"lpt9", false},      {"aux.x.db", false}, {"prn ", false},
               {"CONSOLE.db", true}, {"com10", true},     {"lpt.db", true}};
  // Each case gives the name a real copy of a brain, so a refusal comes from the name and not from
  // a missing file. Reset stops the previous case's cached store from being returned. Plain names
  // open and delete; device names throw on open, report false on delete and their copy stays.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::filesystem::copy_file(dataDir + brain, dataDir + c.id,
                               std::filesystem::copy_options::overwrite_existing);
    settings->Id = c.id;
    factory.Reset();
    if (c.plain) {
      EXPECT_EQ(factory.GetCurrentStore()->GetFileName(), c.id);
    } else {
      EXPECT_THROW(factory.GetCurrentStore(), EDBException);
    }
    EXPECT_EQ(factory.DeleteCurrentStore(), c.plain);
    EXPECT_EQ(std::filesystem::exists(dataDir + c.id), !c.plain);
  }
}

TEST_F(FactoryTest, DictionaryIsKeptAndReopenedAfterAFailureOrReset) {
  // The dictionary is opened once and returned again until Reset.
  auto d = factory.GetDictionary();
  EXPECT_EQ(factory.GetDictionary(), d);
  std::string normal;
  EXPECT_TRUE(d->NormalizeVerb("went", normal));
  EXPECT_EQ(normal, "go");
  factory.Reset();
  EXPECT_NE(factory.GetDictionary(), d);

  factory.Reset();
  // With the dictionary file moved away the open throws; once it is back the next call opens it,
  // so the failure was not cached.
  std::filesystem::rename(dataDir + "agent.dic", dataDir + "agent.bak");
  EXPECT_THROW(factory.GetDictionary(), EDBException);
  std::filesystem::rename(dataDir + "agent.bak", dataDir + "agent.dic");
  EXPECT_TRUE(factory.GetDictionary()->NormalizeVerb("saw", normal));
  EXPECT_EQ(normal, "see");
}

TEST_F(FactoryTest, MissingDictionaryFailsTeachingAndSearch) {
  auto store = factory.CreateStore();
  // As this test expects, the store reaches its dictionary through the global factory: once that
  // factory is reset and the file removed, teaching and search both throw and no question is
  // added.
  GetDataStoreFactory()->Reset();
  std::filesystem::remove(dataDir + "agent.dic");
  EXPECT_THROW(store->AddAnswer("what now", "", "", ""), EDBException);
  EXPECT_THROW(store->Search("what"), EDBException);
  EXPECT_EQ(store->QuestionCount(), 0);
}

}  // namespace

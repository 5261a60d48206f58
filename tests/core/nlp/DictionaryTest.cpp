/*
 * Tests the verb list and the dictionary file built from it. ParseVerbList turns "base : form,
 * form" lines into entries. WriteDictionary stores them in a database with a NormalVerb table and
 * a Verb table. TDictionary opens that file and maps a verb form back to its base. The files are
 * real files in a temporary folder, and one test checks that the full filter queue gives the same
 * results over the file as over the in-memory TMapDictionary.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VerbFixture.h"
#include "common/TempDir.h"
#include "core/base/CRC32.h"
#include "core/base/Exception.h"
#include "core/db/DBExceptions.h"
#include "core/db/DataBase.h"
#include "core/db/KeyValue.h"
#include "core/files/PosixFileSystem.h"
#include "core/nlp/Dictionary.h"
#include "core/nlp/DictionaryTables.h"
#include "core/nlp/EntryFilterQueue.h"
#include "core/nlp/EntryFilters.h"
#include "core/nlp/VerbList.h"

namespace {
// The dictionary files are real files of a temporary folder.
const std::shared_ptr<IFileSystem> kFiles = std::make_shared<TPosixFileSystem>();

// Entries keep the exact spelling of the source, so find looks each one up by that text and
// compares its forms in source order.
TEST(VerbList, DeliveredListHasItsRowsWithSpellingsKept) {
  auto entries = ParseVerbList(ReadVerbListSource());
  size_t forms = 0;
  for (const auto& e : entries) forms += e.Forms.size();
  EXPECT_EQ(entries.size(), 155u);
  EXPECT_EQ(forms, 229u);
  auto find = [&](const std::string& base) {
    for (const auto& e : entries)
      if (e.Base == base) return e.Forms;
    return std::vector<std::string>{};
  };
  EXPECT_EQ(find("gild"), (std::vector<std::string>{"giltgilded"}));
  EXPECT_EQ(find("bessech"), (std::vector<std::string>{"besought"}));
  EXPECT_EQ(find("shak"), (std::vector<std::string>{"shaken", "shook"}));
  EXPECT_EQ(find("cleave"), (std::vector<std::string>{"cleft", "clove", "cloven"}));
}

TEST(VerbList, BadLinesAreRefusedWithTheirNumber) {
  EXPECT_EQ(ParseVerbList("# comment\n\n go : went , gone \r\n").at(0).Forms,
            (std::vector<std::string>{"went", "gone"}));
  for (const char* bad : {"go went", ": went", "go: went,", "go:"}) {
    try {
      ParseVerbList(std::string("# ok\n") + bad);
      ADD_FAILURE() << bad;
    } catch (const Exception& e) {
      EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
  }
}

class DictionaryFile : public ::testing::Test {
protected:
  TempDir dir;
  std::string file = dir.File("agent.dic");
};

TEST_F(DictionaryFile, WrittenDictionaryHoldsBothTablesAndNormalises) {
  dic::WriteDictionary(kFiles, file, ParseVerbList(ReadVerbListSource()));
  TDataBase db(kFiles);
  db.Open(file);
  // One NormalVerb row per entry and one Verb row per form, matching the 155 entries and 229 forms
  // counted above.
  EXPECT_EQ(db.RecordCount("NormalVerb"), 155);
  EXPECT_EQ(db.RecordCount("Verb"), 229);

  auto dictionary = std::make_shared<TDictionary>(kFiles, file);
  // A failed lookup returns false and leaves the output string as it was. Lookup is case-sensitive
  // ("WENT" fails), and a base such as "go" is not itself a form.
  struct Case {
    const char* word;
    const char* normal;  // null: not a known form
  } cases[] = {{"went", "go"},    {"lay", "lie"},         {"saw", "see"},
               {"were", "be"},    {"giltgilded", "gild"}, {"go", nullptr},
               {"gilt", nullptr}, {"", nullptr},          {"WENT", nullptr}};
  for (const auto& c : cases) {
    std::string normal = "untouched";
    EXPECT_EQ(dictionary->NormalizeVerb(c.word, normal), c.normal != nullptr) << c.word;
    EXPECT_EQ(normal, c.normal ? c.normal : "untouched") << c.word;
  }

  // The whole queue over the real file gives what the in-memory list gives.
  TEntryFilterQueue real, fake;
  // Each queue gets a factory lambda, so the same standard stages run over either dictionary.
  AddStandardFilters(real, [&] { return dictionary; });
  auto map = std::make_shared<TMapDictionary>();
  AddStandardFilters(fake, [&] { return map; });
  for (const char* q : {"Who went to the cities", "I saw him lay down", "they were running",
                        "Where did the children go?"})
    EXPECT_EQ(real.Process(q), fake.Process(q)) << q;
}

TEST_F(DictionaryFile, FormWithoutItsBaseRowStaysUnchanged) {
  dic::WriteDictionary(kFiles, file, {{"go", {"went"}}, {"see", {"saw"}}});
  {
    TDataBase db(kFiles);
    db.Open(file);
    // NormalVerb rows are keyed by the CRC32 of the base, so deleting that key leaves "went" with
    // no base row while "saw" still resolves.
    ASSERT_EQ(db.Delete("NormalVerb", MakeKey({CalcCRC32("go")})), 1);
  }
  TDictionary dictionary(kFiles, file);
  std::string normal;
  EXPECT_FALSE(dictionary.NormalizeVerb("went", normal));
  EXPECT_TRUE(dictionary.NormalizeVerb("saw", normal));
  EXPECT_EQ(normal, "see");
}

TEST_F(DictionaryFile, MissingOrDamagedFileRaisesTheOpenFailure) {
  // A missing file and a file that is not a database both surface as EDBException from the
  // constructor.
  EXPECT_THROW(TDictionary(kFiles, file), EDBException);
  {
    FILE* f = fopen(file.c_str(), "wb");
    fputs("not a database", f);
    fclose(f);
  }
  EXPECT_THROW(TDictionary(kFiles, file), EDBException);
}

TEST_F(DictionaryFile, ListsWithCollidingIdsAreRefused) {
  // A base listed twice, or one form listed under two bases, makes WriteDictionary throw before
  // any table is used.
  EXPECT_THROW(dic::WriteDictionary(kFiles, file, {{"go", {"went"}}, {"go", {"gone"}}}), Exception);
  EXPECT_THROW(dic::WriteDictionary(kFiles, file, {{"go", {"went"}}, {"wend", {"went"}}}),
               Exception);
}

}  // namespace

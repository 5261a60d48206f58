/*
 * Exercises TStore through the IDataStore interface on a fresh brain file: teaching answers, word
 * searches, reteaching, removal, and the record counts left in the database tables. The search
 * expectations show question words folded for case, plural and verb form. Stop words are ignored,
 * and every remaining search word must match. Other cases corrupt the file by opening it directly,
 * or teach enough questions that one word's references fill several index blocks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "StoreFixture.h"
#include "core/base/CRC32.h"
#include "core/base/Exception.h"
#include "core/base/Utils.h"
#include "core/db/IDataBase.h"
#include "core/db/KeyValue.h"
#include "core/nlp/EntryFilterQueue.h"
#include "core/store/BrainTables.h"
#include "core/store/Store.h"

namespace {

using Strings = std::vector<std::string>;

TEST_F(StoreTest, SearchFindsQuestionsHoldingEveryWord) {
  auto store = NewBrain();
  for (const char* q :
       {"Where did the children go?", "What is the capital of France?", "Who went to the cities",
        "What is the capital of Spain?", "apple", "Apple"})
    store->AddAnswer(q, std::string("A: ") + q, "http://x/", "\"f.txt\"");
  ASSERT_EQ(store->QuestionCount(), 6);

  struct Case {
    const char* search;
    Strings found;
  } cases[] = {
      {"the child went where?", {"Where did the children go?"}},
      {"where did the dog go", {}},
      {"capital", {"What is the capital of France?", "What is the capital of Spain?"}},
      {"CAPITALS of france", {"What is the capital of France?"}},
      {"city", {"Who went to the cities"}},
      {"is the", {}},
      {"?? ...", {}},
      {"zebra", {}},
  };
  // Every word must match: "child" and "went" meet "children" and "go", while "dog" has no match.
  // A search of stop words or punctuation alone finds nothing, unlike the empty search.
  for (const auto& c : cases) EXPECT_EQ(Questions(*store->Search(c.search)), c.found) << c.search;

  auto apples = store->Search("APPLE");  // two rows, order not defined
  Strings got = Questions(*apples);
  // Sorting by byte value puts "Apple" before "apple", so the check does not depend on the store's
  // order.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (Strings{"Apple", "apple"}));

  auto one = store->Search("France");
  ASSERT_EQ(one->Count(), 1);
  EXPECT_EQ(one->Answer(0), "A: What is the capital of France?");
  EXPECT_EQ(one->URL(0), "http://x/");
  EXPECT_EQ(one->Links(0), "\"f.txt\"");
}

TEST_F(StoreTest, EmptySearchGivesEveryQuestionSortedByText) {
  auto store = NewBrain();
  for (const char* q : {"zebra", "Banana", "apple", "cherry"}) store->AddAnswer(q, "", "", "");
  // The empty search lists every question, sorted with case ignored.
  EXPECT_EQ(Questions(*store->Search("")), (Strings{"apple", "Banana", "cherry", "zebra"}));
  // A brain made afterwards starts empty, even though it shares the data folder.
  EXPECT_EQ(NewBrain()->Search("")->Count(), 0);
}

TEST_F(StoreTest, QuestionOfStopWordsOnlyStoresNothing) {
  auto store = NewBrain();
  store->AddAnswer("is the", "nothing", "", "");
  store->AddAnswer("", "nothing", "", "");
  // Neither the empty question nor one made only of stop words adds a question.
  EXPECT_EQ(store->QuestionCount(), 0);
  EXPECT_FALSE(store->QuestionExists("is the"));
  EXPECT_EQ(store->Search("")->Count(), 0);
}

TEST_F(StoreTest, ReteachReplacesAnswerInPlaceOrAtTheEnd) {
  auto store = NewBrain();
  store->AddAnswer("How old are you?", "a long first answer", "http://a", "\"x\"");
  // The brain's file lives in the data folder under the name the store reports.
  const std::string file = dataDir + store->GetFileName();
  const auto sizeAfterTeach = std::filesystem::file_size(file);

  store->AddAnswer("How old are you?", "short", "", "");  // fits: rewritten in place
  // The shorter answer fits the old record, so the file keeps its size. The URL and links are
  // replaced by the empty ones.
  EXPECT_EQ(std::filesystem::file_size(file), sizeAfterTeach);
  auto r = store->Search("old");
  ASSERT_EQ(r->Count(), 1);
  EXPECT_EQ(r->Answer(0), "short");
  EXPECT_EQ(r->URL(0), "");
  EXPECT_EQ(r->Links(0), "");

  store->AddAnswer("How old are you?", std::string(500, 'y'), "http://b", "");  // moved
  // 500 bytes do not fit the old record, so it is written elsewhere and the file grows by more
  // than the answer's length.
  EXPECT_GT(std::filesystem::file_size(file), sizeAfterTeach + 500);
  r = store->Search("how old");
  ASSERT_EQ(r->Count(), 1);
  EXPECT_EQ(r->Answer(0), std::string(500, 'y'));
  EXPECT_EQ(store->QuestionCount(), 1);
}

TEST_F(StoreTest, RemoveDeletesQuestionAndReferencesButKeepsWords) {
  auto store = NewBrain();
  store->AddAnswer("red apples", "1", "", "");
  store->AddAnswer("green apples", "2", "", "");
  store->RemoveQuestion("red apples");
  store->RemoveQuestion("never taught");  // nothing happens
  EXPECT_FALSE(store->QuestionExists("red apples"));
  EXPECT_TRUE(store->QuestionExists("green apples"));
  EXPECT_EQ(Questions(*store->Search("apple")), (Strings{"green apples"}));
  EXPECT_EQ(store->Search("red")->Count(), 0);

  auto db = store->CloneDataBase();
  // Only the removed question's references go; "green apples" keeps its two. The entries for
  // "red", "apple" and "green" all stay.
  EXPECT_EQ(db->RecordCount(brain::kReference), 2);
  EXPECT_EQ(db->RecordCount(brain::kEntry), 3);  // red, apple, green
  EXPECT_EQ(db->RecordCount(brain::kQuestion), 1);
}

TEST_F(StoreTest, QuestionExistsComparesIdsOnly) {
  auto store = NewBrain();
  store->AddAnswer("Hello there", "hi", "", "");
  EXPECT_TRUE(store->QuestionExists("Hello there"));
  // Question ids are the CRC32 of the exact text, as the key built below shows, so a change of
  // case gives another id.
  EXPECT_FALSE(store->QuestionExists("hello there"));
}

TEST_F(StoreTest, ReferenceToMissingQuestionIsReportedAsCorruption) {
  std::string name;
  {
    auto store = NewBrain();
    name = store->GetFileName();
    store->AddAnswer("broken question", "", "", "");
  }
  {
    auto db = brain::OpenDataBase(files, dataDir + name);
    // Deletes only the question record, leaving the words' references pointing at an id with no
    // question.
    EXPECT_EQ(db->Delete(brain::kQuestion, MakeKey({CalcCRC32("broken question")})), 1);
  }
  // TStore is built directly on the same file name, so it reads the damaged brain.
  auto store = std::make_shared<TStore>(StorePorts(), name, GetEntryFilterQueue());
  try {
    store->Search("broken");
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "DataBase corrupted");
  }
}

}  // namespace

namespace {

// Enough questions that one word's references span several index blocks.
TEST_F(StoreTest, SearchWalksReferencesAcrossIndexBlocks) {
  auto store = NewBrain();
  for (int i = 0; i < 700; ++i)
    store->AddAnswer("common topic " + std::to_string(i % 7) + "x" + std::to_string(i), "", "", "");
  EXPECT_EQ(store->QuestionCount(), 700);
  EXPECT_EQ(store->Search("common")->Count(), 700);
  // Neither word order nor the plural changes the result.
  EXPECT_EQ(store->Search("topics common")->Count(), 700);
  auto one = store->Search("common 3x10");
  ASSERT_EQ(one->Count(), 1);
  EXPECT_EQ(one->Question(0), "common topic 3x10");
  // i = 11 gives "4x11", so "3x11" matches nothing.
  EXPECT_EQ(store->Search("common 3x11")->Count(), 0);

  // Removing half of them leaves the others findable.
  for (int i = 0; i < 700; i += 2)
    store->RemoveQuestion("common topic " + std::to_string(i % 7) + "x" + std::to_string(i));
  auto rest = store->Search("topic");
  ASSERT_EQ(rest->Count(), 350);
  for (int i = 0; i < rest->Count(); ++i)
    EXPECT_EQ(std::stoi(rest->Question(i).substr(rest->Question(i).find('x') + 1)) % 2, 1);
}

}  // namespace

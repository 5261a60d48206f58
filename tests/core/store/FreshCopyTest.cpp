// A brain written afresh from its live rows: it answers every search as the brain does,
// and holds nothing the brain no longer holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "StoreFixture.h"
#include "core/base/CRC32.h"
#include "core/db/IDataBase.h"
#include "core/nlp/IEntryFilterQueue.h"
#include "core/profile/IAgentConfig.h"
#include "core/store/BrainTables.h"
#include "core/store/Store.h"

namespace {

// One taught pair, in the argument order AddAnswer takes.
struct TPair {
  std::string Question, Answer, URL, Links;
};

// Every row a search gives, in its order.
std::vector<std::string> Rows(const ISearchResult& r) {
  std::vector<std::string> out;
  // Joining all four columns makes two searches compare equal only when every row matches in every
  // field and in the same order.
  for (int i = 0; i < r.Count(); ++i)
    out.push_back(r.Question(i) + "|" + r.Answer(i) + "|" + r.URL(i) + "|" + r.Links(i));
  return out;
}

// Searches a file's raw bytes, so text that survives anywhere in it, even in unused space, is
// found.
bool Holds(const std::string& bytes, const std::string& text) {
  return bytes.find(text) != std::string::npos;
}

class FreshCopyTest : public StoreTest {
protected:
  // The copy, closed, opened again as a store of its own.
  std::shared_ptr<IDataStore> CopyOf(IDataStore& store, const IAgentConfig& profile) {
    // The returned handle is released at once, so the copy is closed and complete before it is
    // opened as its own store under the brain's name plus ".clone".
    store.FreshCopy(profile).reset();
    return std::make_shared<TStore>(StorePorts(), store.GetFileName() + ".clone",
                                    GetEntryFilterQueue());
  }
};

TEST_F(FreshCopyTest, ItAnswersEverySearchAsTheBrainDoesAndHoldsNothingElse) {
  auto store = NewBrain();
  const TPair taught[] = {
      {"What is the capital of France?", "Paris", "http://fr.example/", "\"map.png\""},
      {"What is the capital of Spain?", "Madrid, on the plateau", "", ""},
      {"Where did the children go?", "To school", "", ""},
      {"Who went to the cities", "The farmers", "http://cities.example/", ""},
      {"What is my secret PIN?", "Zebra-4711 opens the vault", "http://vault.example/",
       "\"C:\\Private\\pin-letter.txt\""},
      {"Which river runs through Quimper?", "The Odet, past the cathedral steps", "", ""},
  };
  for (const TPair& p : taught) store->AddAnswer(p.Question, p.Answer, p.URL, p.Links);
  // Two pairs are removed, so their text is no longer live but may still sit in the file.
  store->RemoveQuestion("What is my secret PIN?");
  store->RemoveQuestion("Which river runs through Quimper?");
  // Taught again shorter: rewritten in place, the end of the old answer stays behind it.
  store->AddAnswer("What is the capital of Spain?", "Madrid", "", "");
  const std::string file = Path(store->GetFileName());
  const std::string before = ReadFile(file);
  // The removed and overwritten text is still in the brain's own bytes, so its absence from the
  // copy below shows that the copy was written afresh.
  for (const char* old :
       {"Zebra-4711", "vault.example", "pin-letter", "Quimper", "cathedral", "plateau"})
    ASSERT_TRUE(Holds(before, old)) << "the brain's own file still holds " << old;

  int references = 0, entries = 0;
  {
    // The counts are taken in an inner scope so the cloned database is released before the copy is
    // made.
    auto original = store->CloneDataBase();
    references = original->RecordCount(brain::kReference);
    entries = original->RecordCount(brain::kEntry);
  }
  auto copy = CopyOf(*store, *store->GetConfig());
  // FreshCopy leaves the brain's file byte for byte as it was.
  EXPECT_EQ(ReadFile(file), before) << "the brain itself is not changed";

  // Search terms: empty for all questions, words only of removed text, each taught question, and
  // each word the filter queue makes from it.
  std::set<std::string> searches = {"", "zebra", "pin", "river", "odet"};
  for (const TPair& p : taught) {
    searches.insert(p.Question);
    for (const std::string& w : GetEntryFilterQueue()->Process(p.Question)) searches.insert(w);
  }
  for (const std::string& s : searches)
    EXPECT_EQ(Rows(*copy->Search(s)), Rows(*store->Search(s))) << s;
  // Six pairs were taught and two removed.
  EXPECT_EQ(copy->QuestionCount(), 4);

  const std::string copied = ReadFile(file + ".clone");
  for (const char* old :
       {"Zebra-4711", "vault.example", "pin-letter", "Quimper", "cathedral", "plateau", "secret"})
    EXPECT_FALSE(Holds(copied, old)) << old;

  // Words only of removed questions have no Entry row in the copy.
  copy.reset();
  auto db = brain::OpenDataBase(files, file + ".clone");
  std::set<int64_t> named;
  TReferenceRec ref;
  // The lambda records each EntryId and returns true to go on; the comma operator discards the
  // result of insert.
  brain::ForEachRow(*db, brain::kReference, ref, [&] { return named.insert(ref.EntryId), true; });
  // Each Entry row left is named by some reference while every reference stays; the original had
  // more Entry rows, so words of removed questions were dropped.
  EXPECT_EQ(db->RecordCount(brain::kEntry), static_cast<int>(named.size()));
  EXPECT_EQ(db->RecordCount(brain::kReference), references);
  EXPECT_GT(entries, db->RecordCount(brain::kEntry));
}

TEST_F(FreshCopyTest, ItHoldsTheGivenProfileWithTheBrainsOtherProfileRows) {
  std::string name;
  {
    auto store = NewBrain();
    name = store->GetFileName();
    auto profile = store->GetConfig();
    profile->SetName("Quondam");
    store->SaveConfig(*profile);
  }
  {
    // A row this version's profile does not know, as a later one may write.
    auto db = brain::OpenDataBase(files, Path(name));
    // A Config row keyed by the CRC-32 of its name, inserted straight into the file.
    TConfigRec row{CalcCRC32("FutureSetting"), "FutureSetting", "kept"};
    brain::InsertConfig(*db, row);
  }
  TStore store(StorePorts(), name, GetEntryFilterQueue());
  int rows = 0;
  TConfigRec created;
  {
    auto original = store.CloneDataBase();
    rows = original->RecordCount(brain::kConfig);
    ASSERT_TRUE(brain::FindConfig(*original, CalcCRC32("CreationDate"), created));
  }
  auto shipped = store.GetConfig();
  shipped->SetName("Scientist Prime");
  shipped->SetOptions(0x00FB);
  // The copy is written from the profile passed in, not from the one stored in the brain.
  store.FreshCopy(*shipped).reset();

  auto db = brain::OpenDataBase(files, Path(name) + ".clone");
  // The row count matches the original, so rows from the given profile replace the stored ones
  // instead of being added twice.
  EXPECT_EQ(db->RecordCount(brain::kConfig), rows) << "every row once";
  auto expect = [&](const char* key, const std::string& value) {
    TConfigRec rec;
    ASSERT_TRUE(brain::FindConfig(*db, CalcCRC32(key), rec)) << key;
    EXPECT_EQ(rec.Value, value) << key;
  };
  expect("Name", "Scientist Prime");
  // 0x00FB is 251, written right-aligned in eight characters.
  expect("Options", "     251");  // the rights word as the profile writes it
  expect("FutureSetting", "kept");
  expect("CreationDate", created.Value);
  const std::string copied = ReadFile(Path(name) + ".clone");
  // Neither the stored name nor the stored options value is carried into the copy.
  EXPECT_FALSE(Holds(copied, "Quondam"));
  EXPECT_FALSE(Holds(copied, "65535"));
}

TEST_F(FreshCopyTest, AReferenceToAQuestionWithoutItsRowStaysBehind) {
  std::string name;
  {
    auto store = NewBrain();
    name = store->GetFileName();
    store->AddAnswer("zebra crossing", "Stripes", "", "");
  }
  {
    // A word's reference to a question whose row is not there (a file mended by hand).
    auto db = brain::OpenDataBase(files, Path(name));
    // Uses the first word the filter queue makes from "zebra", so the reference sits under the
    // same CRC-32 key as the taught word.
    const std::string word = GetEntryFilterQueue()->Process("zebra").at(0);
    TReferenceRec dangling{CalcCRC32(word), CalcCRC32("gone question"), 0};
    brain::InsertReference(*db, dangling);
  }
  TStore store(StorePorts(), name, GetEntryFilterQueue());
  // The brain's own search fails on the reference whose question row is missing.
  EXPECT_THROW(store.Search("zebra"), Exception) << "the brain cannot answer for the word";
  auto copy = CopyOf(store, *store.GetConfig());
  // The copy leaves that reference behind and answers with the one real question.
  auto found = copy->Search("zebra");
  ASSERT_EQ(found->Count(), 1);
  EXPECT_EQ(found->Answer(0), "Stripes");
}

}  // namespace

// The search walks the rarest word's references and gallops through the others. These
// tests hold it to counting every Reference row, over lists that span many blocks and
// over words whose CRC-32s collide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <random>

#include "StoreFixture.h"
#include "core/base/CRC32.h"
#include "core/base/Utils.h"
#include "core/db/IDataBase.h"
#include "core/db/KeyValue.h"
#include "core/nlp/EntryFilterQueue.h"
#include "core/store/BrainTables.h"
#include "core/store/SearchResult.h"
#include "core/store/Store.h"

namespace {

using Strings = std::vector<std::string>;

// Two words with one CRC-32, both kept as they are by the normalisation.
constexpr const char* kTwinA = "hjrevdw";
constexpr const char* kTwinB = "dvtiwjq";

// The search by counting: every Reference row of every word adds one to its question,
// questions met fewer times than there are words drop out, the rest in (count, id)
// order, then the result's own sort.
Strings CountedSearch(IDataBase& db, const std::string& question) {
  const TWordList words = GetEntryFilterQueue()->Process(question);
  std::map<int64_t, int> counts;
  for (const auto& w : words) {
    TReferenceRec ref;
    std::shared_ptr<IFinderContext> cursor;
    for (bool more = db.FindFirst(brain::kReference, MakeKey({CalcCRC32(w)}), ref, cursor); more;
         more = db.FindNext(brain::kReference, ref, cursor))
      ++counts[ref.QuestionId];
  }
  std::vector<std::pair<int, int64_t>> order;
  for (const auto& [id, n] : counts)
    if (n >= static_cast<int>(words.size())) order.push_back({n, id});
  std::sort(order.begin(), order.end());
  TSearchResult result;
  for (const auto& c : order) {
    TQuestionRec rec;
    EXPECT_TRUE(brain::FindQuestion(db, c.second, rec));
    result.Add(rec.Question, rec.Answer, rec.URL, rec.Links);
  }
  result.Sort();
  Strings q;
  for (int i = 0; i < result.Count(); ++i) q.push_back(result.Question(i));
  return q;
}

TEST(SearchPathTest, TwinWordsShareOneCrc) { EXPECT_EQ(CalcCRC32(kTwinA), CalcCRC32(kTwinB)); }

TEST_F(StoreTest, SearchAgreesWithCountingAcrossManyBlocks) {
  auto store = NewBrain();
  // Word i of 24 is in about one question in (i + 1): the frequent words' references
  // fill many index blocks, the rare ones a few slots.
  std::mt19937 rng(7);
  const Strings vocab = {"amber",  "birch", "cedar", "delta",  "ember", "fjord", "grove", "heron",
                         "inlet",  "jade",  "kelp",  "larch",  "maple", "north", "opal",  "pine",
                         "quartz", "reef",  "sage",  "tundra", "umber", "vale",  "wharf", "yew"};
  for (int n = 0; n < 3000; ++n) {
    std::string q = "q" + std::to_string(n);
    for (size_t i = 0; i < vocab.size(); ++i)
      if (std::uniform_int_distribution<size_t>(0, i)(rng) == 0) q += " " + vocab[i];
    store->AddAnswer(q, "a" + std::to_string(n), "", "");
  }
  auto db = brain::OpenDataBase(files, dataDir + store->GetFileName());
  const char* searches[] = {"amber",
                            "yew",
                            "amber birch",
                            "birch amber",
                            "amber yew",
                            "yew amber",
                            "cedar ember sage",
                            "tundra umber vale",
                            "amber birch cedar delta",
                            "grove zebra",
                            "zebra",
                            "wharf wharf yew",
                            "q17 amber",
                            "q2999",
                            "AMBER Birch?"};
  for (const char* s : searches) {
    const Strings want = CountedSearch(*db, s);
    EXPECT_EQ(Questions(*store->Search(s)), want) << s;
  }
  EXPECT_GT(CountedSearch(*db, "amber birch").size(), 400u);  // the lists do span blocks
}

TEST_F(StoreTest, SearchKeepsTheOrderOfCaseTwinsWhateverTheFileOrder) {
  // Questions that differ only in case tie in the sort, and the quicksort leaves ties in
  // an order that depends on the order it met them in: the order of their ids, however
  // their records lie in the file. Taught in shuffled order, the file order is another.
  auto store = NewBrain();
  std::vector<std::string> questions;
  for (int n = 0; n < 40; ++n) {
    std::string q = "where is kiwi number " + std::to_string(n % 8);
    for (size_t i = 0; i < q.size(); ++i)
      if ((n >> (i % 5)) & 1) q[i] = char(std::toupper(static_cast<unsigned char>(q[i])));
    questions.push_back(q);
  }
  std::mt19937 rng(11);
  std::shuffle(questions.begin(), questions.end(), rng);
  for (const auto& q : questions) store->AddAnswer(q, "", "", "");
  auto db = brain::OpenDataBase(files, dataDir + store->GetFileName());
  for (const char* s : {"kiwi", "kiwi number", "Kiwi WHERE"}) {
    const Strings want = CountedSearch(*db, s);
    ASSERT_GT(want.size(), 30u) << s;
    EXPECT_EQ(Questions(*store->Search(s)), want) << s;
  }
}

TEST_F(StoreTest, SearchCountsWordsThatShareACrc) {
  // "twins" is one question holding both words of one CRC-32: its id is twice in that
  // word's references, so it is met twice by one search word.
  auto store = NewBrain();
  const std::string twins = std::string(kTwinA) + " " + kTwinB;
  const std::string a = std::string(kTwinA) + " melon";
  const std::string b = std::string(kTwinB) + " melon grape";
  for (const auto& q : {twins, a, b}) store->AddAnswer(q, "", "", "");

  struct Case {
    std::string search;
    Strings found;
  } cases[] = {
      {std::string(kTwinA) + " grape", {b, twins}},  // twins is met twice though grape is missing
      {twins, {b, twins, a}},
      {kTwinB, {b, twins, a}},
      {"melon", {b, a}},
      {"melon grape", {b}},
  };
  auto db = brain::OpenDataBase(files, dataDir + store->GetFileName());
  for (const auto& c : cases) {
    EXPECT_EQ(CountedSearch(*db, c.search), c.found) << c.search;
    EXPECT_EQ(Questions(*store->Search(c.search)), c.found) << c.search;
  }
  // Opened afresh, the index finds the repeat again.
  TStore reopened(StorePorts(), store->GetFileName(), GetEntryFilterQueue());
  for (const auto& c : cases) EXPECT_EQ(Questions(*reopened.Search(c.search)), c.found) << c.search;
}

TEST_F(StoreTest, SearchWithTwoWordsOfOneCrcWithoutStoredTwins) {
  auto store = NewBrain();
  const std::string a = std::string(kTwinA) + " melon";
  const std::string b = std::string(kTwinB) + " grape";
  for (const auto& q : {a, b, std::string("melon grape")}) store->AddAnswer(q, "", "", "");
  auto db = brain::OpenDataBase(files, dataDir + store->GetFileName());
  for (const std::string& s :
       {std::string(kTwinA) + " " + kTwinB, std::string(kTwinA) + " melon " + kTwinB}) {
    const Strings want = CountedSearch(*db, s);
    EXPECT_EQ(Questions(*store->Search(s)), want) << s;
  }
  EXPECT_EQ(Questions(*store->Search(std::string(kTwinA) + " " + kTwinB)), (Strings{b, a}));
}

}  // namespace

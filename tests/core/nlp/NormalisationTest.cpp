/*
 * Tests the reduction of free text to a normalised word list, which both stored questions and
 * searches rely on. TStringTokenizer splits the text, and the stages of the standard queue then
 * lowercase, drop short function words, strip plurals and suffixes, map verb forms through a
 * dictionary and remove repeats. Each stage takes a word list and a continue flag and returns a
 * new list. TEntryFilterQueue runs the stages in order until one clears the flag.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VerbFixture.h"
#include "core/base/Exception.h"
#include "core/nlp/EntryFilterQueue.h"
#include "core/nlp/EntryFilters.h"
#include "core/nlp/StringTokenizer.h"

namespace {

struct NormCase {
  std::string text;
  TWordList words;
};

// The examples every brain depends on: stored questions and searches both go through
// this reduction, so a change here changes what old brains find.
const NormCase kNormCases[] = {
    {"", {}},
    {"?? ...", {}},
    {"-", {}},
    {"a - b", {"b"}},
    {"What is the capital of France?", {"what", "capital", "france"}},
    {"Where did the children go?", {"where", "did", "child", "go"}},
    {"Who went to the cities", {"who", "go", "city"}},
    {"the child went where?", {"child", "go", "where"}},
    {"Is he going?", {"he", "go"}},
    {"thing", {"th"}},
    {"was", {"wa"}},
    {"does", {"doe"}},
    {"gives", {"gif"}},
    {"John's book", {"john", "", "book"}},
    {"Box boxes BOXES", {"box"}},
    {"red red blue blue", {"red", "blue"}},
    {"b a b", {"b"}},
    {"lay", {"lie"}},
    {"saw", {"see"}},
    {"go", {"go"}},
    {"is the", {}},
    {"x -", {"x"}},
    {"one\ttwo\r\nthree(four)`five`", {"one", "two", "three", "four", "five"}},
    {std::string("alpha\0beta", 10), {"alpha"}},
    {"\xC9"
     "COLE \xC9L\xC8VES",
     {"\xE9"
      "cole",
      "\xE9"
      "l\xE8"
      "f"}},
    {"women mice teeth feet geese men", {"woman", "mouse", "tooth", "foot", "goose", "man"}},
    {"wolves churches wishes glass dresses quizzes",
     {"wolf", "church", "wish", "glass", "dress", "quizz"}},
    {"s ss", {"", "ss"}},
    {"mr. smith's", {"mr", "smith", ""}},
    {"a-b - c", {"a-b", "c"}},
    {"an at are do be as of on to ab ax oe th tha ares", {"ab", "ax", "oe", "th", "tha", "are"}},
};

class Normalisation : public ::testing::Test {
protected:
  void SetUp() override {
    // A fresh TMapDictionary per test keeps its Lookups counter at zero at the start of each test.
    dictionary = std::make_shared<TMapDictionary>();
    AddStandardFilters(queue, [this] { return dictionary; });
  }
  std::shared_ptr<TMapDictionary> dictionary;
  TEntryFilterQueue queue;
};

// Some results are cut words ("thing" gives "th", "was" gives "wa"), and a lone "s" after an
// apostrophe stays as an empty word; these are expected outputs too.
TEST_F(Normalisation, ExamplesGiveTheirWordLists) {
  for (const auto& c : kNormCases) EXPECT_EQ(queue.Process(c.text), c.words) << "text: " << c.text;
}

TEST_F(Normalisation, DictionaryIsAskedOncePerWordReachingTheVerbStage) {
  queue.Process("the cats went home");  // cat, went, home
  // "the" is dropped before the verb stage, so only "cat", "went" and "home" are looked up.
  EXPECT_EQ(dictionary->Lookups, 3);
}

TEST_F(Normalisation, LongTextsKeepFirstOccurrencesToo) {
  // Past a question's few words the repeats are found another way: the same words.
  std::string text;
  TWordList first;
  // Builds 60 words: w0s to w19s, then the same words in reverse, then each one after "The". After
  // plural stripping and dropping "The", only the first 20 remain in their first order.
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 20; ++i) {
      const std::string w = "w" + std::to_string(round == 1 ? 19 - i : i);
      text += (round == 2 ? "The " : "") + w + "s ";
      if (round == 0) first.push_back(w);
    }
  EXPECT_EQ(queue.Process(text), first);
  bool cont = true;
  TWordList words;
  // 40 strings cycling through "0" to "6"; the remover keeps each one's first occurrence.
  for (int i = 0; i < 40; ++i) words.push_back(std::to_string(i % 7));
  EXPECT_EQ(TDuplicateRemover().Process(words, cont),
            (TWordList{"0", "1", "2", "3", "4", "5", "6"}));
}

TEST(StringTokenizer, SplitsAndWalksTokens) {
  // A standalone "-" inside the text is dropped, and "it's" splits at the apostrophe into "it" and
  // "s", giving six tokens.
  TStringTokenizer t("  Hello, world - (it's) fine -");
  ASSERT_EQ(t.Count(), 6);
  EXPECT_EQ(t.GetToken(0), "Hello");
  EXPECT_EQ(t.GetToken(2), "it");
  EXPECT_EQ(t.GetToken(5), "-");  // the last token is kept even when it is "-"
  // An index outside 0 to Count()-1 yields an empty string rather than failing.
  EXPECT_EQ(t.GetToken(6), "");
  EXPECT_EQ(t.GetToken(-1), "");
  std::string joined;
  while (t.HasMoreTokens()) joined += t.NextToken() + "|";
  EXPECT_EQ(joined, "Hello|world|it|s|fine|-|");
  // Past the end NextToken returns an empty string; Reset rewinds to the first token.
  EXPECT_EQ(t.NextToken(), "");
  t.Reset();
  EXPECT_EQ(t.NextToken(), "Hello");
}

TEST(StringTokenizer, SeparatorsOnlyGiveNoTokens) {
  // Quotes, brackets, punctuation and control bytes below 32 are all separators, so these strings
  // hold no tokens.
  for (const char* s : {"", " ", "\"'(),.?`", "\x01\x1F\n\t"}) {
    TStringTokenizer t(s);
    EXPECT_EQ(t.Count(), 0) << s;
    EXPECT_FALSE(t.HasMoreTokens());
  }
  TStringTokenizer high("\x80\xFF");  // bytes above 127 are word characters
  EXPECT_EQ(high.Count(), 1);
}

TEST(EntryFilters, StagesLeaveInputUntouchedAndKeepContinue) {
  bool cont = true;
  TWordList in{"Boxes"};
  TTokenExtractor t;
  EXPECT_EQ(t.Process(in, cont), (TWordList{"boxes"}));
  EXPECT_EQ(in, (TWordList{"Boxes"}));
  TPrepositionCleaner p;
  // The cleaner matches exactly, so "The" survives, and "one" is kept because only whole words are
  // removed.
  EXPECT_EQ(p.Process({"The", "the", "on", "one"}, cont),
            (TWordList{"The", "one"}));  // case-sensitive
  TDeprular d;
  // Only lowercase plurals are reduced; "CITIES" and the empty word pass through.
  EXPECT_EQ(d.Process({"CITIES", "cities", ""}, cont), (TWordList{"CITIES", "city", ""}));
  EXPECT_TRUE(cont);
  cont = false;
  TSimlifier s;
  // TSimlifier strips "'s" and a trailing "ing", even when that leaves "" or "s", and it sets cont
  // back to true although it came in false.
  EXPECT_EQ(s.Process({"bob's", "ing", "sing", "king's"}, cont),
            (TWordList{"bob", "", "s", "king"}));
  EXPECT_TRUE(cont);
}

TEST(EntryFilters, TokenExtractorRefusesAnEmptyList) {
  bool cont = true;
  TTokenExtractor t;
  try {
    t.Process({}, cont);
    FAIL();
  } catch (const Exception& e) {
    // An empty list is refused with this exact message.
    EXPECT_STREQ(e.what(), "StringTokenizer -*- empty string");
  }
}

// A stage that stops the queue after it.
class TStopper : public IEntryFilter {
public:
  // Clears cont so the queue runs no later stage.
  TWordList Process(const TWordList& input, bool& cont) override {
    cont = false;
    return {"stopped"};
  }
};

TEST(EntryFilterQueue, StopsWhenAStageClearsContinue) {
  TEntryFilterQueue q;
  q.Add(std::make_shared<TTokenExtractor>())
      .Add(std::make_shared<TStopper>())
      .Add(std::make_shared<TDeprular>());
  // The TDeprular stage after the stopper never runs, and an empty queue returns the raw text as a
  // single word.
  EXPECT_EQ(q.Process("cats"), (TWordList{"stopped"}));
  TEntryFilterQueue empty;
  EXPECT_EQ(empty.Process("As Is"), (TWordList{"As Is"}));
}

}  // namespace

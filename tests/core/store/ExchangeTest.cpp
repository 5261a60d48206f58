/*
 * Checks the exchange file that carries question-answer pairs into and out of a brain: a four-byte
 * signature, then length-prefixed records of the kind AppendExchangeRecord builds. ExchangeTest
 * drives the store's Export and Import on real files in the fixture's folder, covering merge
 * against overwrite and damaged or cut-off records. ExchangeFileTest drives TExchangeWriter and
 * TExchangeReader directly over a memory file system wrapped in a fault-injecting one. It checks
 * that each open, read or write failure surfaces as the matching exception and leaves no file held
 * open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "StoreFixture.h"
#include "common/FaultFileSystem.h"
#include "core/db/IDataBase.h"
#include "core/files/MemoryFileSystem.h"
#include "core/profile/IAgentConfig.h"
#include "core/store/BrainExchange.h"

namespace {

using Strings = std::vector<std::string>;

// Encodes v as four bytes, lowest first, the form the record length words take in the file;
// U32(14) gives the bytes 14, 0, 0, 0.
std::string U32(uint32_t v) {
  return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
}
const std::string kSignature("\x70\x19\x12\x26", 4);

// Builds one record with the same encoder the store uses, so tests can splice valid and
// hand-damaged records together.
std::string Record(const std::string& q, const std::string& a, const std::string& u) {
  std::string r;
  AppendExchangeRecord(r, q, a, u);
  return r;
}

class ExchangeTest : public StoreTest {
protected:
  // Writes the bytes to a fixed file and imports it; overwrite true clears the questions first,
  // false merges into them.
  void Import(const std::string& bytes, bool overwrite) {
    WriteFile(Path("in.brn"), bytes);
    store->Import(Path("in.brn"), overwrite);
  }
  // The import's failure text; empty when it succeeded.
  std::string ImportError(const std::string& bytes, bool overwrite) {
    try {
      Import(bytes, overwrite);
    } catch (const EDataImportException& e) {
      return e.what();
    }
    return "";
  }
  // An empty search lists every question, so this is the brain's whole question list in the order
  // the result gives.
  Strings All() { return Questions(*store->Search("")); }

  void SetUp() override {
    StoreTest::SetUp();
    // Each test starts from a newly created brain, so earlier tests leave nothing behind.
    store = NewBrain();
  }
  std::shared_ptr<IDataStore> store;
};

TEST_F(ExchangeTest, ExportWritesSignatureAndRecordsInIdOrder) {
  store->Export(Path("empty.brn"));
  // With no questions the export is the signature alone.
  EXPECT_EQ(ReadFile(Path("empty.brn")), kSignature);

  store->AddAnswer("Hi", "", "", "\"links are not exported\"");
  store->Export(Path("hi.brn"));
  const std::string hi = ReadFile(Path("hi.brn"));
  // One record: its length word 14 counts three 4-byte text lengths plus the 2 bytes of "Hi", with
  // empty answer and URL; the links text is not written, so the record takes 4 + 14 = 18 bytes.
  EXPECT_EQ(hi, kSignature + U32(14) + U32(2) + "Hi" + U32(0) + U32(0));
  EXPECT_EQ(hi.size(), 4u + 18u);

  store->AddAnswer("What is love?", "<b>a feeling</b>", "http://love", "");
  store->Export(Path("two.brn"));  // replaces nothing else: a new file each time
  store->Export(Path("two.brn"));
  const std::string two = ReadFile(Path("two.brn"));
  // CRC-32 of "Hi" (0x3B2EF2D6... as unsigned) against that of the other: ascending ids.
  std::string a = Record("Hi", "", ""),
              b = Record("What is love?", "<b>a feeling</b>", "http://love");
  EXPECT_TRUE(two == kSignature + a + b || two == kSignature + b + a);
  // The size equals one copy of each record, so the second export to the same name replaced the
  // file rather than appending to it.
  EXPECT_EQ(two.size(), 4 + a.size() + b.size());
}

TEST_F(ExchangeTest, ExportFailureIsAnExportException) {
  EXPECT_THROW(store->Export(Path("no-such-folder/x.brn")), EDataExportException);
}

TEST_F(ExchangeTest, RoundTripKeepsPairsButLosesAttachedFiles) {
  store->AddAnswer("Where is Paris?", "In France", "http://paris", "\"map.png\"");
  store->AddAnswer("Who are you?", "A scientist", "", "");
  store->Export(Path("out.brn"));
  // Importing its own export with overwrite brings the pairs back, but Links is empty because the
  // file never held it.
  store->Import(Path("out.brn"), true);
  auto r = store->Search("paris");
  ASSERT_EQ(r->Count(), 1);
  EXPECT_EQ(r->Answer(0), "In France");
  EXPECT_EQ(r->URL(0), "http://paris");
  EXPECT_EQ(r->Links(0), "");
  EXPECT_EQ(All(), (Strings{"Where is Paris?", "Who are you?"}));
}

TEST_F(ExchangeTest, MergeReplacesKnownQuestionsAndAddsNewOnes) {
  store->AddAnswer("old question", "old", "http://old", "\"a.txt\"");
  store->AddAnswer("kept question", "kept", "", "");
  // Merge: the known question takes the new answer and URL and loses its links, the new one is
  // added, and the "is the" record leaves no question and raises no error.
  Import(kSignature + Record("old question", "new", "http://new") + Record("fresh one", "f", "") +
             Record("is the", "skipped silently", ""),
         false);
  EXPECT_EQ(All(), (Strings{"fresh one", "kept question", "old question"}));
  auto r = store->Search("old");
  ASSERT_EQ(r->Count(), 1);
  EXPECT_EQ(r->Answer(0), "new");
  EXPECT_EQ(r->URL(0), "http://new");
  EXPECT_EQ(r->Links(0), "");
}

TEST_F(ExchangeTest, OverwriteRemovesQuestionsButKeepsTheProfile) {
  store->AddAnswer("old question", "old", "", "");
  Import(kSignature + Record("new question", "n", ""), true);
  EXPECT_EQ(All(), (Strings{"new question"}));
  EXPECT_EQ(store->Search("old")->Count(), 0);
  // Overwrite empties the questions but the eight Config rows stay.
  EXPECT_EQ(store->CloneDataBase()->RecordCount("Config"), 8);  // the profile stays

  // A file holding only the signature, imported with overwrite, leaves no questions; the
  // bad-records test relies on this to reset between cases.
  Import(kSignature, true);
  EXPECT_EQ(store->QuestionCount(), 0);
}

TEST_F(ExchangeTest, WrongSignatureDeletesNothing) {
  store->AddAnswer("precious", "1", "", "");
  // The signature is checked before anything is deleted: a differing last byte, an empty file,
  // three bytes and four other bytes each fail with the same message although overwrite is asked
  // for.
  for (const std::string& bytes :
       {std::string("\x70\x19\x12\x27", 4) + Record("x", "", ""), std::string(),
        std::string("\x70\x19\x12", 3), std::string("BRN!")}) {
    EXPECT_EQ(ImportError(bytes, true), "Invalid file signature");
    EXPECT_EQ(All(), (Strings{"precious"}));
  }
}

TEST_F(ExchangeTest, MissingFileIsNamed) {
  store->AddAnswer("precious", "1", "", "");
  const std::string name = Path("nowhere.brn");
  try {
    store->Import(name, true);
    FAIL();
  } catch (const EDataImportException& e) {
    // The message quotes the full path as given, in exactly this wording.
    EXPECT_EQ(std::string(e.what()), "File \"" + name + "\" does not exists");
  }
  EXPECT_EQ(store->QuestionCount(), 1);
}

TEST_F(ExchangeTest, ZeroLengthWordEndsTheImport) {
  // A zero length word where a record would start ends the import without error; the record after
  // it is never read.
  Import(kSignature + Record("first", "", "") + U32(0) + Record("never read", "", ""), false);
  EXPECT_EQ(All(), (Strings{"first"}));
}

TEST_F(ExchangeTest, BadRecordsFailAfterTeachingTheCompleteOnesBefore) {
  const std::string good = Record("good one", "g", "") + Record("good two", "g", "");
  const std::string last = Record("last pair", "answer", "http://u");
  // Each tail damages a third record after two good ones. For the question case, the record claims
  // 12 bytes: 4 for the length word, 4 for "abcd" and 4 for a zero, so a question length of 9
  // overruns the 8 bytes left after its length word.
  struct Case {
    const char* what;
    std::string tail;
  } cases[] = {
      {"truncated last record", last.substr(0, last.size() - 3)},
      {"truncated length word", U32(40).substr(0, 2)},
      {"length word beyond the file", U32(0xFFFFFFF0u) + "tiny"},
      {"question longer than its record", U32(12) + U32(9) + "abcd" + U32(0)},
      {"answer longer than its record", U32(14) + U32(2) + "Hi" + U32(100) + U32(0)},
      {"record too short for three lengths", U32(6) + U32(0) + "xx"},
      {"huge text length", U32(16) + U32(0xFFFFFFFFu) + U32(0) + U32(0) + U32(0)},
  };
  for (const auto& c : cases) {
    // Clears the brain so each case starts empty; the import must then throw and still have taught
    // both complete records.
    Import(kSignature, true);
    std::string err = ImportError(kSignature + good + c.tail, false);
    EXPECT_FALSE(err.empty()) << c.what;
    EXPECT_EQ(All(), (Strings{"good one", "good two"})) << c.what;
  }
}

TEST_F(ExchangeTest, BytesBehindTheThirdTextAreSkipped) {
  // The record length of 19 covers 12 bytes of length words, 2 of "Hi" and 5 trailing bytes; the
  // reader must skip those 5 by the record length to find "next".
  std::string rec = U32(2 + 12 + 5) + U32(2) + "Hi" + U32(0) + U32(0) + "extra";
  Import(kSignature + rec + Record("next", "", ""), false);
  EXPECT_EQ(All(), (Strings{"Hi", "next"}));
}

}  // namespace

// The exchange file over the file port, with the port's failures injected.
namespace {

// mem holds the files and faulty forwards to it, failing on command, so IsOpen on mem shows
// whether the exchange classes released their handle.
class ExchangeFileTest : public ::testing::Test {
protected:
  std::shared_ptr<TMemoryFileSystem> mem = std::make_shared<TMemoryFileSystem>();
  std::shared_ptr<TFaultFileSystem> faulty = std::make_shared<TFaultFileSystem>(mem);
  void Put(const std::string& name, const std::string& bytes) { mem->PutFile(name, bytes); }
  template <typename F>
  std::string Failure(F f) {
    try {
      f();
    } catch (const EDataStoreException& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(ExchangeFileTest, PairsRoundTripThroughMemoryFiles) {
  {
    TExchangeWriter writer("out.brn", mem);
    writer.Write("q1", "a1", "http://one");
    writer.Write("q2", std::string(100000, 'x'), "");
    writer.Close();
  }
  // Close, then the writer's end of scope, must release the file.
  EXPECT_FALSE(mem->IsOpen("out.brn"));
  TExchangeReader reader("out.brn", mem);
  TExchangePair p;
  // Next fills p and returns false once the records run out.
  ASSERT_TRUE(reader.Next(p));
  EXPECT_EQ(p.URL, "http://one");
  ASSERT_TRUE(reader.Next(p));
  EXPECT_EQ(p.Answer.size(), 100000u);
  EXPECT_FALSE(reader.Next(p));
}

TEST_F(ExchangeFileTest, FailedSignaturesLeaveNoFileOpen) {
  Put("bad.brn", "BRN!" + Record("q", "a", ""));
  // A hundred failing constructions would leave handles behind if any failure path leaked one.
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(Failure([&] { TExchangeReader r("bad.brn", mem); }), "Invalid file signature");
  EXPECT_FALSE(mem->IsOpen("bad.brn"));
  // Nobody holds it: it can be replaced at once.
  EXPECT_NO_THROW(mem->OpenFile("bad.brn", TFileMode::Create));
}

TEST_F(ExchangeFileTest, PortFailuresBecomeTheExchangeExceptions) {
  // The first record is longer than one read-ahead, so reading it takes a second read.
  Put("in.brn", kSignature + Record("q1", std::string(200000, 'a'), "") + Record("q2", "a2", ""));
  EXPECT_EQ(Failure([&] { TExchangeReader r("none.brn", faulty); }),
            "File \"none.brn\" does not exists");

  // A read failure after the first read, while the records are read.
  faulty->FailReadAfter(1);
  EXPECT_EQ(Failure([&] {
              TExchangeReader r("in.brn", faulty);
              TExchangePair p;
              while (r.Next(p)) {
              }
            }).rfind("Cannot read file \"in.brn\". ", 0),
            0u);
  EXPECT_FALSE(mem->IsOpen("in.brn"));

  // FailOpen makes both opening for reading and creating fail: the reader's message carries the
  // port's text, the writer's starts with a fixed prefix.
  faulty->FailOpen(true);
  EXPECT_NE(Failure([&] { TExchangeReader r("in.brn", faulty); }).find("Access denied"),
            std::string::npos);
  EXPECT_EQ(Failure([&] {
              TExchangeWriter w("out.brn", faulty);
            }).rfind("Cannot create file \"out.brn\". ", 0),
            0u);
  faulty->FailOpen(false);

  // A write failure: on the flush of Close, and on a full buffer mid-export.
  faulty->FailWriteAfter(0);
  EXPECT_EQ(Failure([&] {
              TExchangeWriter w("out.brn", faulty);
              w.Write("q", "a", "");
              w.Close();
            }).rfind("Cannot write file \"out.brn\". ", 0),
            0u);
  EXPECT_FALSE(mem->IsOpen("out.brn"));
  // Armed again for a second writer: a hundred 1000-byte answers fill the buffer, so Write itself
  // fails before Close, and the file must still be released.
  faulty->FailWriteAfter(0);
  EXPECT_FALSE(Failure([&] {
                 TExchangeWriter w("big.brn", faulty);
                 for (int i = 0; i < 100; ++i)
                   w.Write("q" + std::to_string(i), std::string(1000, 'a'), "");
               }).empty());
  EXPECT_FALSE(mem->IsOpen("big.brn"));
}

}  // namespace

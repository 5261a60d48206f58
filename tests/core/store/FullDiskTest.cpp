// Teaching a new question fails at each of its writes in turn: the pair is then not
// there at all or found by its words, never listed without being found; once writing
// works again, teaching it again finds it; the pairs taught before stay as they were.
#include <gtest/gtest.h>

#include "common/FaultFileSystem.h"
#include "common/WordsQueue.h"
#include "core/db/DataBase.h"
#include "core/files/MemoryFileSystem.h"
#include "core/store/BrainTables.h"
#include "core/store/Store.h"

namespace {

class FullDisk : public ::testing::Test {
protected:
  std::shared_ptr<TStore> NewBrain() {
    {
      TDataBase db(mem_);
      db.Create("b.db", brain::BrainSchema());
    }
    auto store =
        std::make_shared<TStore>(TStorePorts{faults_}, "b.db", std::make_shared<TWordsQueue>());
    store->AddAnswer("red apple", "fruit", "", "");  // "apple" has its Entry row already
    return store;
  }
  static bool Listed(IDataStore& s, const std::string& q) {
    auto all = s.Search("");
    for (int i = 0; i < all->Count(); ++i)
      if (all->Question(i) == q) return true;
    return false;
  }
  static bool Found(IDataStore& s, const std::string& q, const std::string& answer) {
    auto r = s.Search(q);
    for (int i = 0; i < r->Count(); ++i)
      if (r->Question(i) == q && r->Answer(i) == answer) return true;
    return false;
  }

  std::shared_ptr<TMemoryFileSystem> mem_ = std::make_shared<TMemoryFileSystem>();
  std::shared_ptr<TFaultFileSystem> faults_ = std::make_shared<TFaultFileSystem>(mem_);
};

TEST_F(FullDisk, AFailedTeachLeavesNoQuestionThatCannotBeFound) {
  const std::string q = "green apple tree", answer = "a tree";
  struct Case {
    const char* what;
    std::function<void(TFaultFileSystem&, int)> fail;
    bool undone;  // the pair is taken back (else it may stay half there)
  };
  const Case cases[] = {
      {"one write fails", [](TFaultFileSystem& f, int n) { f.FailWriteAfter(n); }, true},
      {"one write fails torn",
       [](TFaultFileSystem& f, int n) { f.TornBytes(5), f.FailWriteAfter(n); }, true},
      {"the disk is full", [](TFaultFileSystem& f, int n) { f.FailAppendsAfter(n); }, true},
      {"every write fails", [](TFaultFileSystem& f, int n) { f.FailWritesAfter(n); }, false},
  };
  for (const Case& c : cases) {
    for (int n = 0;; ++n) {
      SCOPED_TRACE(std::string(c.what) + " after " + std::to_string(n));
      auto store = NewBrain();
      c.fail(*faults_, n);
      bool failed = false;
      try {
        store->AddAnswer(q, answer, "", "");
      } catch (const std::exception&) {
        failed = true;
      }
      faults_->FailWriteAfter(-1);
      faults_->FailAppendsAfter(-1);
      faults_->TornBytes(0);
      for (auto s : {store, std::make_shared<TStore>(TStorePorts{faults_}, "b.db",
                                                     std::make_shared<TWordsQueue>())}) {
        const bool listed = Listed(*s, q), found = Found(*s, q, answer);
        if (c.undone) {
          EXPECT_EQ(listed, found);
          EXPECT_EQ(s->QuestionExists(q), found);
        }
        EXPECT_TRUE(Found(*s, "red apple", "fruit"));
      }
      store->AddAnswer(q, answer, "", "");
      EXPECT_TRUE(Found(*store, q, answer));
      EXPECT_TRUE(Found(
          *std::make_shared<TStore>(TStorePorts{faults_}, "b.db", std::make_shared<TWordsQueue>()),
          q, answer));
      if (!failed) break;
    }
  }
}

}  // namespace

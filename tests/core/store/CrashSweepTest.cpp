// A brain after the program was killed at any moment of a session of teaching, answer
// edits, a rename, deletes, a profile save and an import (with index blocks split and
// one unlinked): it opens, every pair whose store call had returned is found by its
// words as it was, nothing deleted comes back, and the call cut short leaves its pairs
// as before, as after, or in a state that doing the call again makes whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "common/CrashSweep.h"
#include "common/WordsQueue.h"
#include "core/base/CRC32.h"
#include "core/db/DataBase.h"
#include "core/files/MemoryFileSystem.h"
#include "core/profile/IAgentConfig.h"
#include "core/store/BrainExchange.h"
#include "core/store/BrainTables.h"
#include "core/store/DataStoreFactory.h"
#include "core/store/Store.h"

namespace {

struct TPair {
  std::string Question, Answer, URL, Links;
  bool operator==(const TPair&) const = default;
};
using TPairs = std::map<std::string, TPair>;

// Words whose ids rise in the order they are made, so that most index changes land at
// the end of a block: a split is reached in few writes.
std::vector<std::string> RisingWords(int n) {
  std::vector<std::string> words;
  const int64_t step = (int64_t(1) << 32) / (n + 1);
  for (int j = 0, i = 0; j < n; ++i) {
    const std::string w = "w" + std::to_string(i);
    const int64_t id = CalcCRC32(w);
    if (id >= j * step && id < (j + 1) * step) {
      words.push_back(w);
      ++j;
      i = 0;
    }
  }
  return words;
}

// One store call of the session and what the pairs and profile name are after it.
struct TStep {
  std::string What;
  std::function<void(IDataStore&)> Run;
  TPairs After;
  std::string Name;
  std::vector<std::string> Order;  // an import's questions, in the order it takes them
  size_t From = 0, To = 0;         // its writes
};

class CrashSweep : public ::testing::Test {
protected:
  std::shared_ptr<IDataStore> Open(const std::string& name) {
    return std::make_shared<TStore>(TStorePorts{log_}, name, queue_);
  }

  // Builds the session's steps from the pairs and profile name before it.
  std::vector<TStep> Session() {
    const std::vector<std::string> w = RisingWords(260);
    // A word from the middle of the first block's range: four questions hold it,
    // so their references go in between others.
    const std::string shared = w[60];
    std::vector<TPair> taught;
    for (int q = 0; q < 22; ++q) {
      TPair p{"", "answer " + std::to_string(q), q % 3 ? "" : "http://x/", q % 4 ? "" : "\"f\""};
      for (int k = 0; k < 10; ++k)
        p.Question += (k ? " " : "") + w[size_t(q * 10 + k) + (q * 10 + k >= 60)];
      if (q % 6 == 1) p.Question += " " + shared;
      // Trailing blanks (no word) give the questions rising ids too.
      while (CalcCRC32(p.Question) < (int64_t(q) << 32) / 24 ||
             CalcCRC32(p.Question) >= (int64_t(q + 1) << 32) / 24)
        p.Question += ' ';
      taught.push_back(p);
    }
    std::vector<TStep> steps;
    TPairs now;
    std::string name = "Scientist";
    auto add = [&](std::string what, std::function<void(IDataStore&)> run,
                   std::function<void()> model) {
      model();
      steps.push_back({std::move(what), std::move(run), now, name});
    };
    auto teach = [&](const TPair& p) {
      add(
          "teach " + p.Question.substr(0, 8),
          [p](IDataStore& s) { s.AddAnswer(p.Question, p.Answer, p.URL, p.Links); },
          [&, p] { now[p.Question] = p; });
    };
    auto remove = [&](const std::string& q) {
      add(
          "remove " + q.substr(0, 8), [q](IDataStore& s) { s.RemoveQuestion(q); },
          [&, q] { now.erase(q); });
    };
    for (const TPair& p : taught) teach(p);
    // Found by its words together with the pair edited next, whose row an edit cut
    // short may leave unreadable (the changes below keep to the end of the blocks, so
    // that the session stays short).
    const TPair& last = taught.back();
    const TWordList lastWords = queue_->Process(last.Question);
    const std::string two = lastWords[lastWords.size() - 2] + " " + lastWords.back();
    teach({two, "two words", "", ""});
    teach({last.Question, "short", "", ""});                              // in place
    teach({taught[3].Question, std::string(300, 'L'), "http://y/", ""});  // moved to the end
    // A rename in the brain editor: the new text is stored, then the old one removed.
    TPair renamed = now[taught[20].Question];
    renamed.Question = taught[20].Question + " " + w[220];
    teach(renamed);
    remove(taught[20].Question);
    remove(taught[19].Question);
    add(
        "profile",
        [](IDataStore& s) {
          auto c = s.GetConfig();
          c->SetName("A much longer name than the one before");
          s.SaveConfig(*c);
        },
        [&] { name = "A much longer name than the one before"; });
    const std::vector<TPair> imported = {
        {taught[6].Question, "imported answer", "http://i/", taught[6].Links},
        {w[230] + " " + w[231] + " " + w[232], "first", "", ""},
        {w[233] + " " + w[234], "second", "http://j/", ""}};
    importFile_.assign(4, '\0');
    const uint32_t signature = BrainExportSignature;
    std::memcpy(importFile_.data(), &signature, 4);
    for (const TPair& p : imported) AppendExchangeRecord(importFile_, p.Question, p.Answer, p.URL);
    add(
        "import", [](IDataStore& s) { s.Import("pairs.brn", false); },
        [&] {
          for (const TPair& p : imported) now[p.Question] = p;
        });
    for (const TPair& p : imported) steps.back().Order.push_back(p.Question);
    // Deleted from the last down: the last Reference block empties and leaves the chain.
    remove(imported[2].Question);
    remove(imported[1].Question);
    remove(renamed.Question);
    remove(two);
    for (int q = 21; q >= 9; --q)
      if (now.count(taught[size_t(q)].Question)) remove(taught[size_t(q)].Question);
    return steps;
  }

  static bool Holds(const ISearchResult& r, const std::string& question) {
    for (int i = 0; i < r.Count(); ++i)
      if (r.Question(i) == question) return true;
    return false;
  }

  // The state of one pair in an open brain: as given, missing, or something else.
  enum class TSeen { As, Missing, Other };
  TSeen See(IDataStore& s, const TPair& p, const std::set<std::string>& listed) {
    auto r = s.Search(p.Question);
    bool found = false;
    for (int i = 0; i < r->Count(); ++i)
      if (r->Question(i) == p.Question)
        found = found || TPair{r->Question(i), r->Answer(i), r->URL(i), r->Links(i)} == p;
    if (found && listed.count(p.Question)) return TSeen::As;
    if (!listed.count(p.Question) && !s.QuestionExists(p.Question) && !Holds(*r, p.Question))
      return TSeen::Missing;
    return TSeen::Other;
  }

  // Every pair of want is found as it is, and no other question is listed.
  void ExpectExactly(IDataStore& s, const TPairs& want, const std::string& name,
                     const std::string& where) {
    std::set<std::string> listed;
    auto all = s.Search("");
    for (int i = 0; i < all->Count(); ++i) listed.insert(all->Question(i));
    std::set<std::string> expected;
    for (const auto& [q, p] : want) {
      expected.insert(q);
      EXPECT_EQ(See(s, p, listed), TSeen::As) << where << ": " << q;
    }
    EXPECT_EQ(listed, expected) << where;
    EXPECT_EQ(s.GetConfig()->Name(), name) << where;
  }

  std::shared_ptr<TMemoryFileSystem> mem_ = std::make_shared<TMemoryFileSystem>();
  std::shared_ptr<TWriteLog> log_ = std::make_shared<TWriteLog>(mem_, kBrain);
  std::shared_ptr<IEntryFilterQueue> queue_ = std::make_shared<TWordsQueue>();
  std::string importFile_;
  static constexpr const char* kBrain = "brain.db";
};

TEST_F(CrashSweep, AKillAtAnyWriteLosesNothingReportedDone) {
  // A new brain, opened once (which gives its tables their first blocks).
  {
    TDataBase db(mem_);
    db.Create(kBrain, brain::BrainSchema());
    TConfigRec name{CalcCRC32("Name"), "Name", "Scientist"};
    brain::InsertConfig(db, name);
  }
  Open(kBrain).reset();
  std::vector<TStep> steps = Session();
  mem_->PutFile("pairs.brn", TMemoryFileSystem::TBytes(importFile_.begin(), importFile_.end()));
  const TMemoryFileSystem::TBytes before = mem_->FileBytes(kBrain);
  {
    auto store = Open(kBrain);
    log_->Recording = true;
    for (TStep& step : steps) {
      step.From = log_->Changes.size();
      step.Run(*store);
      step.To = log_->Changes.size();
    }
    log_->Recording = false;
    ExpectExactly(*store, steps.back().After, steps.back().Name, "no kill");
    // Blocks were split (Entry holds more than 200 keys) and one unlinked.
    auto clone = store->CloneDataBase();
    const TDataBaseInfo& info = *static_cast<TDataBase&>(*clone).Info();
    EXPECT_GT(info.FindTable(brain::kEntry)->Blocks.size(), 1u);
    EXPECT_GT(info.FindTable(brain::kReference)->RemovedBlocks, 0u);
  }

  const TPairs start;
  const size_t kills = ForEachKill(
      before, log_->Changes, [&](const std::vector<uint8_t>& file, size_t change, size_t kept) {
        // The step under way, and what the steps before it left.
        size_t s = 0;
        while (s < steps.size() && steps[s].To <= change) ++s;
        const TPairs& done = s ? steps[s - 1].After : start;
        const std::string doneName = s ? steps[s - 1].Name : "Scientist";
        const std::string where =
            "kill at change " + std::to_string(change) + "+" + std::to_string(kept) +
            (s < steps.size() ? " in " + steps[s].What : " after the session");
        mem_->PutFile(kBrain, file);
        std::shared_ptr<IDataStore> store;
        try {
          store = Open(kBrain);
        } catch (const std::exception& e) {
          ADD_FAILURE() << where << ": the brain does not open: " << e.what();
          return;
        }
        if (s == steps.size()) {
          ExpectExactly(*store, done, doneName, where);
          return;
        }
        const TStep& step = steps[s];
        try {
          // Pairs the cut step does not touch are as the steps before left them.
          std::set<std::string> listed;
          auto all = store->Search("");
          for (int i = 0; i < all->Count(); ++i) listed.insert(all->Question(i));
          std::set<std::string> touched;
          for (const auto& [q, p] : done)
            if (!step.After.count(q) || !(step.After.at(q) == p)) touched.insert(q);
          for (const auto& [q, p] : step.After)
            if (!done.count(q)) touched.insert(q);
          for (const auto& [q, p] : done)
            if (!touched.count(q)) {
              EXPECT_EQ(See(*store, p, listed), TSeen::As) << where << ": " << q;
            }
          for (const std::string& q : listed)
            EXPECT_TRUE(done.count(q) || touched.count(q)) << where << ": " << q << " is listed";
          const std::string name = store->GetConfig()->Name();
          EXPECT_TRUE(name == doneName || name == step.Name) << where << ": " << name;
          // An import goes pair by pair: those before the one cut short are in.
          bool cut = false;
          for (const std::string& q : step.Order) {
            const TSeen seen = See(*store, step.After.at(q), listed);
            if (cut) {
              EXPECT_TRUE(done.count(q) ? See(*store, done.at(q), listed) == TSeen::As
                                        : seen == TSeen::Missing)
                  << where << ": " << q << " is in before the pair cut short";
            }
            if (seen != TSeen::As) cut = true;
          }
          // Doing the call again makes its pairs as they should be after it.
          step.Run(*store);
          listed.clear();
          all = store->Search("");
          for (int i = 0; i < all->Count(); ++i) listed.insert(all->Question(i));
          for (const std::string& q : touched) {
            if (step.After.count(q)) {
              EXPECT_EQ(See(*store, step.After.at(q), listed), TSeen::As)
                  << where << ", done again: " << q;
            } else {
              EXPECT_FALSE(listed.count(q) || store->QuestionExists(q) ||
                           Holds(*store->Search(q), q))
                  << where << ", done again: " << q;
            }
          }
          EXPECT_EQ(listed.size(), step.After.size()) << where << ", done again";
          EXPECT_EQ(store->GetConfig()->Name(), step.Name) << where << ", done again";
        } catch (const std::exception& e) {
          ADD_FAILURE() << where << ": " << e.what();
        }
      });
  EXPECT_GT(kills * kKillStride, log_->Changes.size());
}

}  // namespace

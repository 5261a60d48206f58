/*
 * Runs conversation scripts against a real dictionary-backed store in the fixture's temporary
 * folder instead of the in-memory brain. SetUp writes a dictionary from the source tree's verb
 * list and installs a store factory and an entry filter queue as ports. It then creates a store,
 * makes its file the current agent, and points store_ at the factory's current store, so the
 * conversation reaches that store the way the program does. Stored reads every row back for
 * comparison, and TearDown resets the factory before the base fixture restores the ports.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/Utils.h"
#include "core/nlp/DictionaryTables.h"
#include "core/nlp/EntryFilterQueue.h"
#include "core/nlp/VerbList.h"
#include "core/profile/ILauncherConfig.h"
#include "core/store/DataStoreFactory.h"
#include "core/store/IDataStoreFactory.h"
#include "core/store/StorePorts.h"
#include "tests/core/conversation/ConversationHarness.h"

namespace {

using Strings = std::vector<std::string>;

// A message sink that drops every message, so the store factory can report problems without
// showing anything.
class TSilentMessages : public IShowMessage {
public:
  void ShowMessage(const std::string&) override {}
};

// The same conversations over a real brain in the test's data folder.
class ConversationBrainTest : public ConversationTest {
protected:
  void SetUp() override {
    ConversationTest::SetUp();
    // Without the environment variable, the verb list is looked up under the working directory.
    const char* src = std::getenv("BRIVOLAN_SOURCE_DIR");
    std::ifstream in(std::string(src ? src : ".") + "/data/verbs.txt", std::ios::binary);
    std::ostringstream verbs;
    verbs << in.rdbuf();
    // agent.dic is written into the app folder from the parsed verb list before any store is
    // created.
    dic::WriteDictionary(files_, appDir_ + "agent.dic", ParseVerbList(verbs.str()));
    ports_.Install(&SetDataStoreFactory,
                   std::make_shared<TDataStoreFactory>(
                       TStorePorts{files_, appDir_, nullptr, std::make_shared<TSilentMessages>()}));
    ports_.Install(&SetEntryFilterQueue, NewStandardQueue(StoreDictionarySource()));
    auto brain = GetDataStoreFactory()->CreateStore();
    // The new store's file name becomes the current agent id, which is what the factory uses to
    // pick its current store.
    GetLauncherConfig()->SetCurrentAgentId(brain->GetFileName());
    // The conversation reaches the brain through the store factory, as in the program.
    store_ = [] { return GetDataStoreFactory()->GetCurrentStore(); };
  }
  void TearDown() override {
    // The factory is reset while the store ports are still installed; the base TearDown then
    // restores the previous ports.
    GetDataStoreFactory()->Reset();
    ConversationTest::TearDown();
  }
  Strings Stored() {
    // An empty search lists every row; each row is paired as "question=answer" for direct
    // comparison with expectations.
    auto all = GetDataStoreFactory()->GetCurrentStore()->Search("");
    Strings out;
    for (int i = 0; i < all->Count(); ++i) out.push_back(all->Question(i) + "=" + all->Answer(i));
    return out;
  }
};

TEST_F(ConversationBrainTest, TeachAskEditAndRemoveOverARealBrain) {
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:What is the capital of France?", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerNotFoundDlg", ""},
       {"click:&Teach", "TAnswerInputDlg", ""},
       {"type:Paris", "TAnswerInputDlg", ""},
       {"click:&OK", "TTeachDoneDlg", ""},
       {"click:&OK", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerDlg", "&OK,&Edit,&Remove,Rea&d"}});
  // The taught row is read from the real store, not from brain_.
  EXPECT_EQ(Stored(), Strings{"What is the capital of France?=Paris"});
  Run({{"click:&Edit", "TAnswerEditDlg", ""},
       {"type:<b>Paris</b>", "TAnswerEditDlg", ""},
       {"click:&OK", "TTeachDoneDlg", ""}});
  EXPECT_EQ(Stored(), Strings{"What is the capital of France?=<b>Paris</b>"});
  Run({{"click:&OK", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerDlg", ""},
       {"click:&Remove", "TRemoveConfirmationDlg", ""},
       {"click:&Yes", "TAskQuestionDlg", ""}});
  EXPECT_TRUE(Stored().empty());
}

// Each case is a question the store refuses, so the teach ends in TNotLearnedDlg instead of
// TTeachDoneDlg.
TEST_F(ConversationBrainTest, ATeachThatTheBrainCannotStoreSaysSoAndStoresNothing) {
  struct Case {
    const char* name;
    std::string question;
  } cases[] = {
      {"letters outside the code page", "??? ????? ????"},
      {"only stop words", "Is the"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run({{"start", "TAskQuestionDlg", ""}});
    // The question goes straight into the first edit of the ask balloon rather than through a
    // "type:" step.
    Balloon()->ControlsOf<TRecordedEdit>().at(0)->SetText(c.question);
    Run({{"click:&Ask", "TAnswerNotFoundDlg", ""},
         {"click:&Teach", "TAnswerInputDlg", ""},
         {"type:Water", "TAnswerInputDlg", ""},
         {"click:&OK", "TNotLearnedDlg", "&OK"},
         {"click:&OK", "TAskQuestionDlg", ""},
         {"click:&Cancel", "none", ""}});
    // The cancel step ends each conversation, so the next case starts fresh from "start".
    EXPECT_TRUE(Stored().empty());
  }
  // A question with a word to keep is thanked for as before.
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:Is the water wet", "TAskQuestionDlg", ""},
       {"click:&Ask", "TAnswerNotFoundDlg", ""},
       {"click:&Teach", "TAnswerInputDlg", ""},
       {"type:Yes", "TAnswerInputDlg", ""},
       {"click:&OK", "TTeachDoneDlg", ""}});
  // The stop words stay in the stored question; only a question made of nothing but stop words is
  // refused.
  EXPECT_EQ(Stored(), Strings{"Is the water wet=Yes"});
}

// Reset drops the open store, so the next lookup opens the file named by the new agent id; that
// file holds bytes that are not a brain, so the Ask ends in TErrorDlg and its OK ends the
// conversation.
TEST_F(ConversationBrainTest, ABrainThatCannotBeOpenedShowsTheErrorBalloon) {
  GetDataStoreFactory()->Reset();
  GetLauncherConfig()->SetCurrentAgentId("{0BAD0BAD-0000-0000-0000-000000000000}");
  std::ofstream(appDir_ + "{0BAD0BAD-0000-0000-0000-000000000000}", std::ios::binary)
      << "not a brain";
  Run({{"start", "TAskQuestionDlg", ""},
       {"type:anything", "TAskQuestionDlg", ""},
       {"click:&Ask", "TErrorDlg", "&OK"},
       {"click:&OK", "none", ""}});
}

}  // namespace

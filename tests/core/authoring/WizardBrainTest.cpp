/*
 * Runs the create-agent wizard against real brain stores in a temporary folder. SetUp writes a
 * dictionary built from the source tree's verb list into the data folder, then installs the store
 * factory and the entry filter queue through the port scope so that both the wizard and TStore use
 * them. Filled builds a wizard, sets the owner, agent and brain file texts, and calls Next twice,
 * so each test's next Next call is the one that creates or fails. Brains lists the .db files in
 * the folder, and the tests count them to see whether a store was left behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../speech/FakeSpeech.h"
#include "AuthoringFakes.h"
#include "common/TempDir.h"
#include "core/authoring/CreateAgentWizard.h"
#include "core/base/PortScope.h"
#include "core/base/Utils.h"
#include "core/files/PosixFileSystem.h"
#include "core/nlp/DictionaryTables.h"
#include "core/nlp/EntryFilterQueue.h"
#include "core/nlp/VerbList.h"
#include "core/profile/IAgentConfig.h"
#include "core/speech/SpeechWrapper.h"
#include "core/store/DataStoreFactory.h"
#include "core/store/IDataStoreFactory.h"
#include "core/store/Store.h"
#include "core/store/StorePorts.h"

namespace {

// The wizard on real brains in a temporary data folder.
class WizardBrainTest : public testing::Test {
protected:
  // Declared before the other members, so it is destroyed after them.
  TPortScope ports_;
  void SetUp() override {
    // When BRIVOLAN_SOURCE_DIR is unset, the verb list is read relative to the working directory.
    const char* src = std::getenv("BRIVOLAN_SOURCE_DIR");
    std::ifstream verbs(std::string(src ? src : ".") + "/data/verbs.txt");
    std::stringstream text;
    text << verbs.rdbuf();
    // The dictionary must exist in the data folder before the queue built below can use it.
    dic::WriteDictionary(files, brains.DataDir + "agent.dic", ParseVerbList(text.str()));
    ports_.Install(&SetDataStoreFactory, factory);
    ports_.Install(&SetEntryFilterQueue, NewStandardQueue(StoreDictionarySource()));
  }

  std::vector<std::string> Brains() const {
    std::vector<std::string> names;
    // Only the top level of the folder is scanned, and only .db files count, so the .brn exchange
    // files the tests write are not listed.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().extension() == ".db") names.push_back(e.path().filename().string());
    return names;
  }
  // Every wizard shares the test's factory, speech, dialogs and files; the path pair is the temp
  // folder with a trailing slash and the data folder.
  std::unique_ptr<TCreateAgentWizard> Filled(const std::string& brainFile) {
    auto w = std::make_unique<TCreateAgentWizard>(
        factory, speech,
        TAuthoringPorts{dialogs, files, {dir.path().string() + "/", brains.DataDir}});
    w->Texts.OwnerName = "Ann";
    w->Texts.AgentName = "Robo";
    w->Texts.BrainFile = brainFile;
    w->Next();
    w->Next();
    return w;
  }

  TempDir dir;
  TFakeSpeechWorld world;
  std::shared_ptr<ISpeechWrapper> speech =
      std::make_shared<TSpeechWrapper>(std::make_shared<TFakeSpeechPlatform>(world));
  std::shared_ptr<TPosixFileSystem> files = std::make_shared<TPosixFileSystem>();
  const TStorePorts brains{files, dir.path().string() + "/"};
  std::shared_ptr<TDataStoreFactory> factory = std::make_shared<TDataStoreFactory>(brains);
  std::shared_ptr<TScriptedDialogs> dialogs = std::make_shared<TScriptedDialogs>();
};

TEST_F(WizardBrainTest, CreateMergesTheExchangeFileIntoTheNewBrain) {
  const std::string exchange = dir.File("old.brn");
  std::string oldId;
  {
    // The old store is created and exported inside a block, so it is released before the wizard
    // imports its export.
    auto old = factory->CreateStore();
    oldId = old->GetFileName();
    old->AddAnswer("What is the capital of France", "Paris", "http://paris.example", "");
    old->Export(exchange);
  }
  auto w = Filled(exchange);
  ASSERT_EQ(w->Next(), TCreateAgentWizard::TNextResult::Created);
  const std::string id = w->GetNewAgentId();
  // A fresh store is made instead of reusing the exported one's id, which is why the folder then
  // holds two .db files.
  EXPECT_NE(id, oldId);
  EXPECT_EQ(Brains().size(), 2u);
  TStore brain(brains, id, GetEntryFilterQueue());
  EXPECT_EQ(brain.Search("capital of France")->Answer(0), "Paris");
  auto profile = brain.GetConfig();
  EXPECT_EQ(profile->Name(), "Robo");
  EXPECT_EQ(profile->CreatorName(), "Ann");
  EXPECT_EQ(profile->WebSearchEngineNames().size(), 8u);
}

TEST_F(WizardBrainTest, AFailingImportLeavesNoBrain) {
  const std::string bad = dir.File("bad.brn");
  // Eight bytes of text that are not an export make the import throw.
  std::ofstream(bad, std::ios::binary) << "JUNKJUNK";
  auto w = Filled(bad);
  EXPECT_THROW(w->Next(), EDataImportException);
  EXPECT_TRUE(Brains().empty());
  EXPECT_EQ(w->GetNewAgentId(), "");
  // The failure reaches the caller only as the exception, and nothing is shown through the
  // scripted dialogs.
  EXPECT_TRUE(dialogs->Log.empty());
}

}  // namespace

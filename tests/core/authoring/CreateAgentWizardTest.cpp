/*
 * Tests TCreateAgentWizard, a three-page flow of Owner, Agent and Web over the fixture's ports, a
 * speech wrapper and a store factory. Next checks the current page and returns Moved or Stayed. On
 * the Web page it asks the factory for a new store, reads its config, writes every field, saves,
 * imports the brain file and returns Created. TLoggingFactory records each store call, so the
 * tests see the order of these steps and that walking the pages makes nothing.
 */
#include "AuthoringFixture.h"
#include "FakeStore.h"
#include "core/authoring/CreateAgentWizard.h"

namespace {

using TResult = TCreateAgentWizard::TNextResult;

class WizardTest : public AuthoringTest {
protected:
  // Each call builds a fresh wizard over the same factory, dialogs and files.
  std::unique_ptr<TCreateAgentWizard> Open() {
    return std::make_unique<TCreateAgentWizard>(factory, speech, Ports());
  }
  std::shared_ptr<TLoggingFactory> factory = std::make_shared<TLoggingFactory>();
};

TEST_F(WizardTest, PagesAndButtons) {
  auto w = Open();
  w->Texts.AgentName = "Robo";
  struct Step {
    char action;  // 'N' Next, 'B' Back
    TWizardPage page;
    bool back;
    const char* next;
    TWizardFocus focus;
  };
  // Each row applies an action ('-' for none) and then checks page, Back, the Next caption and
  // focus; Back on the first page stays there, and the last page's Next reads Create.
  const Step steps[] = {
      {'-', TWizardPage::Owner, false, "&Next >", TWizardFocus::OwnerName},
      {'B', TWizardPage::Owner, false, "&Next >", TWizardFocus::OwnerName},
      {'N', TWizardPage::Agent, true, "&Next >", TWizardFocus::AgentName},
      {'N', TWizardPage::Web, true, "Create", TWizardFocus::Engines},
      {'B', TWizardPage::Agent, true, "&Next >", TWizardFocus::AgentName},
      {'B', TWizardPage::Owner, false, "&Next >", TWizardFocus::OwnerName},
      {'N', TWizardPage::Agent, true, "&Next >", TWizardFocus::AgentName},
  };
  for (const Step& s : steps) {
    if (s.action == 'N') {
      EXPECT_EQ(w->Next(), TResult::Moved);
    }
    if (s.action == 'B') w->Back();
    EXPECT_EQ(w->Page(), s.page) << s.action;
    EXPECT_EQ(w->BackEnabled(), s.back);
    EXPECT_EQ(w->NextCaption(), s.next);
    EXPECT_EQ(w->Focus(), s.focus);
  }
  EXPECT_TRUE(factory->Log.empty());  // nothing made by walking the pages
}

TEST_F(WizardTest, StartsWithTheFolderAndTheVoices) {
  auto w = Open();
  EXPECT_EQ(w->Characters(), (std::vector<std::string>{"Scientist", "Quillfern"}));
  // The first character and the first voice are selected at start.
  EXPECT_EQ(w->CharacterIndex(), 0);
  EXPECT_EQ(w->SpeechModes(), (std::vector<std::string>{"Anna", "Bob"}));
  EXPECT_EQ(w->SpeechModeIndex(), 0);
  // The engine list starts from the eight defaults.
  EXPECT_EQ(w->Engines().Names().size(), 8u);
}

TEST_F(WizardTest, AgentPageChecksNameAndBrainFile) {
  // The brain file has to exist when the Agent page is left.
  files->PutFile("D:\\old.brn", "ACS");
  struct Case {
    const char* name;
    const char* brain;
    const char* error;  // empty: the page is left
  };
  const Case cases[] = {
      {"", "", "error: Please enter Agent Name field"},
      {" \t ", "", "error: Please enter Agent Name field"},
      {"Robo", "   ", ""},            // blanks pass here; Create reports them
      {"Robo", " D:\\old.brn ", ""},  // tested trimmed
      {"Robo", "D:\\none.brn", "error: File \"D:\\none.brn\" does not exists"},
  };
  // Every row starts a fresh wizard and moves to the Agent page first; the name needs non-blank
  // text, while a brain field of blanks only is let through.
  for (const Case& c : cases) {
    auto w = Open();
    w->Next();
    dialogs->Log.clear();
    w->Texts.AgentName = c.name;
    w->Texts.BrainFile = c.brain;
    const bool leaves = *c.error == 0;
    EXPECT_EQ(w->Next(), leaves ? TResult::Moved : TResult::Stayed) << c.name << c.brain;
    EXPECT_EQ(w->Page(), leaves ? TWizardPage::Web : TWizardPage::Agent);
    if (!leaves) {
      EXPECT_EQ(dialogs->Log, std::vector<std::string>{c.error});
    }
  }
}

class WizardCreate : public WizardTest {
protected:
  // Fills the seven texts in order: owner name, URL, e-mail, notes, agent name, speciality and
  // brain file. It then picks the second character and voice and stops on the Web page with the
  // box log cleared. The leading spaces show which fields are stored untrimmed.
  std::unique_ptr<TCreateAgentWizard> Filled() {
    auto w = Open();
    w->Texts = {"Ann", "http://ann", "ann@x", "notes", " Robo", "Physics", " D:\\old.brn"};
    w->SelectCharacter(1);
    w->SelectSpeechMode(1);
    w->Next();
    w->Next();
    dialogs->Log.clear();
    return w;
  }
  // The brain file must exist for Filled to get past the Agent page.
  void SetUp() override {
    WizardTest::SetUp();
    files->PutFile("D:\\old.brn", "ACS");
  }
};

TEST_F(WizardCreate, WritesEveryFieldThenImports) {
  // Made puts the new brain's file into the data folder while CreateStore runs, so later checks
  // can find it.
  factory->Made = [this] { files->PutFile(DataDir + "{NEW}.db", "brain"); };
  auto w = Filled();
  // Deleting the first default engine leaves seven, headed by the second default.
  w->SelectEngine(0);
  dialogs->ConfirmAnswers = {true};
  w->DeleteEngine();
  dialogs->Log.clear();
  EXPECT_EQ(w->Next(), TResult::Created);
  // The name is saved untrimmed, hence the two spaces in "save  Robo", while the brain path is
  // trimmed before a merge import.
  EXPECT_EQ(factory->Log, (std::vector<std::string>{"create", "config", "save  Robo",
                                                    "import D:\\old.brn merge"}));
  const TAgentConfig& s = *factory->Next->Saved;
  EXPECT_EQ(s.CreatorName(), "Ann");
  EXPECT_EQ(s.CreatorWWW(), "http://ann");
  EXPECT_EQ(s.CreatorEMail(), "ann@x");
  EXPECT_EQ(s.Comment(), "notes");
  EXPECT_EQ(s.Name(), " Robo");
  EXPECT_EQ(s.Speciality(), "Physics");
  EXPECT_EQ(s.CharacterFileName(), "Quillfern.acs");
  EXPECT_EQ(s.SpeechModeId(), kBobId);
  EXPECT_EQ(s.SpeechPitch(), 10);  // Bob's pitch once selected
  EXPECT_EQ(s.SpeechSpeed(), 100);
  EXPECT_EQ(s.WebSearchEngineNames().size(), 7u);
  EXPECT_EQ(s.WebSearchEngineNames().front(), "Yahoo");
  EXPECT_EQ(s.WebSearchEngineURLs().front(), "https://search.yahoo.com/bin/search?p=%s");
  EXPECT_EQ(dialogs->Log, std::vector<std::string>{"info: New agent successfully created."});
  // The new agent's id is the store's file name.
  EXPECT_EQ(w->GetNewAgentId(), "{NEW}.db");
  EXPECT_TRUE(files->FileExists(DataDir + "{NEW}.db"));
}

TEST_F(WizardCreate, WithoutCharactersOrVoicesTheBrainKeepsItsDefaults) {
  // A fresh file system has no characters and the world no voices, so nothing is selected and the
  // config keeps what the store's GetConfig returned.
  files = std::make_shared<TMemoryFileSystem>();
  world.Modes.clear();
  auto w = Open();
  w->Texts.AgentName = "Robo";
  w->Next();
  w->Next();
  EXPECT_EQ(w->Next(), TResult::Created);
  const TAgentConfig& s = *factory->Next->Saved;
  // Scientist.acs comes from TLoggingStore::GetConfig, not from any folder.
  EXPECT_EQ(s.CharacterFileName(), "Scientist.acs");
  EXPECT_EQ(s.SpeechModeId(), "");
  EXPECT_EQ(s.SpeechPitch(), 0);
  EXPECT_EQ(factory->Log.back(), "save Robo");  // blank brain field: no import
}

TEST_F(WizardCreate, ABrainFileFieldThatNamesNoFileIsReportedAfterTheAgentIsMade) {
  struct Case {
    const char* name;
    const char* field;
    const char* error;
  } cases[] = {
      {"the file went after page 2", " D:\\moved.brn",
       "error: Couln't open brain file for import\" D:\\moved.brn\""},
      {"blanks only", "   ", "error: Couln't open brain file for import\"   \""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    factory->Log.clear();
    factory->Made = [this] { files->PutFile(DataDir + "{NEW}.db", "brain"); };
    auto w = Filled();
    w->Texts.BrainFile = c.field;
    EXPECT_EQ(w->Next(), TResult::Created);
    EXPECT_EQ(factory->Log, (std::vector<std::string>{"create", "config", "save  Robo"}))
        << "made and saved, nothing imported";
    // The import error is shown before the success box.
    EXPECT_EQ(dialogs->Log,
              (std::vector<std::string>{c.error, "info: New agent successfully created."}));
    EXPECT_EQ(w->GetNewAgentId(), "{NEW}.db");
    EXPECT_TRUE(files->FileExists(DataDir + "{NEW}.db"));
  }
}

TEST_F(WizardCreate, AFailureAfterCreatingDeletesTheNewBrain) {
  // A throw from SaveConfig or Import leaves Next. The file the store made is removed and the
  // other data files stay. The new id stays empty, and the wizard remains on the Web page.
  for (const char* step : {"save", "import"}) {
    factory->Log.clear();
    // FailOn is set on the one store the factory always returns, so each row picks the step it
    // fails.
    factory->Next->FailOn = step;
    factory->Made = [this] { files->PutFile("C:\\Agent\\data\\{NEW}.db", "brain"); };
    auto w = Filled();
    EXPECT_ANY_THROW(w->Next()) << step;
    EXPECT_FALSE(files->FileExists("C:\\Agent\\data\\{NEW}.db")) << step;
    EXPECT_TRUE(files->FileExists("C:\\Agent\\data\\Scientist.acs")) << step;
    EXPECT_EQ(w->GetNewAgentId(), "");
    EXPECT_TRUE(dialogs->Log.empty()) << step;  // never reported as created
    EXPECT_EQ(w->Page(), TWizardPage::Web);
  }
}

// The current field is offered as the starting file name; only a chosen path is written back, and
// an empty answer (Cancel) leaves the field.
TEST_F(WizardCreate, BrainFileBrowse) {
  auto w = Open();
  w->Texts.BrainFile = "start.brn";
  dialogs->OpenAnswers = {"D:\\picked.brn"};
  w->BrowseBrainFile();
  EXPECT_EQ(w->Texts.BrainFile, "D:\\picked.brn");
  const TOpenFileRequest& r = dialogs->OpenRequests.back();
  EXPECT_EQ(r.Title, "Import brain from file");
  EXPECT_EQ(r.Filter, "Agent brains files (*.brn)|*.brn");
  EXPECT_EQ(r.DefaultExt, "brn");
  EXPECT_EQ(r.FileName, "start.brn");
  EXPECT_TRUE(r.MustExist);
  dialogs->OpenAnswers = {""};
  w->BrowseBrainFile();
  EXPECT_EQ(w->Texts.BrainFile, "D:\\picked.brn");
}

// The chosen file is copied into the data folder, its name appended to the list and selected at
// index 2, and a box confirms the copy.
TEST_F(WizardCreate, AppearanceBrowseSelectsTheCopy) {
  files->PutFile("D:\\Robot.acs", "ACS");
  dialogs->OpenAnswers = {"D:\\Robot.acs"};
  auto w = Open();
  w->BrowseAppearance();
  EXPECT_EQ(w->Characters().back(), "Robot");
  EXPECT_EQ(w->CharacterIndex(), 2);
  EXPECT_EQ(dialogs->Log.back(), "info: File Robot.acs is successfully copied");
}

}  // namespace

/*
 * Tests TPropertyEditor, the tabbed editor over a live TAgentConfig, its store, the agent's speech
 * wrapper and a TFakeCharacter. Opening reads the profile into Texts, lists and indexes. Previews
 * play animations, load another character or speak a sample through a copy of the voice. Ok checks
 * the fields, writes them into the config, saves it through the store and sets the agent's voice.
 * Cancel loads the profile's own character again, and the Options bits decide which fields Ok may
 * write.
 */
#include "AuthoringFixture.h"
#include "FakeStore.h"
#include "core/authoring/PropertyEditor.h"
#include "core/profile/AgentConfig.h"

namespace {

// Listed already sorted as the editor shows names, so indexes into Animations() match this vector.
const std::vector<std::string> kScientistMoves = {"Greet", "Idle1", "Ask", "Sad", "Think", "Yes"};

class PropertyEditorTest : public AuthoringTest {
protected:
  // The profile names its character in upper case while the folder holds Scientist.acs, so that
  // matching without regard to case can be tested; the fake knows both spellings, so either load
  // succeeds. Each state gets a different animation by its ordinal, and the agent's voice starts
  // on Bob.
  void SetUp() override {
    AuthoringTest::SetUp();
    config->SetName("Sci");
    config->SetSpeciality("Math");
    config->SetCharacterFileName("SCIENTIST.acs");
    config->SetCreatorName("Ann");
    config->SetCreatorWWW("http://ann.example");
    config->SetCreatorEMail("ann@example.org");
    config->SetComment("line1\r\nline2");
    config->SetOptions(0xFFFF);
    config->SetSpeechModeId(kBobId);
    config->SetWebSearchEngineNames({"Google", "Local"});
    config->SetWebSearchEngineURLs({"https://www.google.com/search?q=%s", "http://l/%s"});
    const char* mapping[] = {"Greet", "Sad", "Yes", "Idle1", "Think", "Ask"};
    for (TAgentState m : kAllAgentStates) config->SetAnimation(m, mapping[Ord(m)]);
    character->Files[DataDir + "Scientist.acs"] = kScientistMoves;
    character->Files[DataDir + "SCIENTIST.acs"] = kScientistMoves;
    character->Files[DataDir + "Quillfern.acs"] = {"Wave", "Think", "Idle"};
    speech->SelectMode(kBobId);
  }
  // SetAgent comes before any preview, so the editor has a character to load and play on.
  std::unique_ptr<TPropertyEditor> Open() {
    auto e = std::make_unique<TPropertyEditor>(config, store, speech, Ports());
    e->SetAgent(character);
    return e;
  }
  std::string Selected(const TPropertyEditor& e, TAgentState m) {
    int i = e.AnimationIndex(m);
    return i < 0 ? "<none>" : e.Animations()[i];
  }

  std::shared_ptr<TAgentConfig> config = std::make_shared<TAgentConfig>();
  std::vector<std::string> storeLog;
  std::shared_ptr<TLoggingStore> store = std::make_shared<TLoggingStore>(storeLog);
  std::shared_ptr<TFakeCharacter> character = std::make_shared<TFakeCharacter>(kScientistMoves);
};

TEST_F(PropertyEditorTest, OpensOnTheProfile) {
  auto e = Open();
  EXPECT_EQ(e->Tab(), TPropertyTab::Owner);
  EXPECT_EQ(e->Texts.OwnerName, "Ann");
  EXPECT_EQ(e->Texts.OwnerInfo, "line1\r\nline2");
  EXPECT_EQ(e->Texts.AgentName, "Sci");
  EXPECT_EQ(e->Characters(), (std::vector<std::string>{"Scientist", "Quillfern"}));
  EXPECT_EQ(e->CharacterIndex(), 0);  // found without regard to case
  EXPECT_EQ(e->SpeechModes(), (std::vector<std::string>{"Anna", "Bob"}));
  EXPECT_EQ(e->SpeechModeIndex(), 1);
  // Bob: pitch 0..40 at 10 gives step 2, position 5; speed has no range: step 1, position 0.
  EXPECT_DOUBLE_EQ(e->PitchStep(), 2.0);
  EXPECT_EQ(e->PitchPosition(), 5);
  EXPECT_DOUBLE_EQ(e->SpeedStep(), 1.0);
  EXPECT_EQ(e->SpeedPosition(), 0);
  EXPECT_EQ(Selected(*e, TAgentState::asFail), "Sad");
  EXPECT_EQ(e->Engines().Names(), (std::vector<std::string>{"Google", "Local"}));
  EXPECT_EQ(e->Engines().Selected(), 0);
  EXPECT_TRUE(world.Log.empty());  // opening says nothing
  EXPECT_TRUE(character->Log.empty());
}

TEST_F(PropertyEditorTest, MissingCharacterAndUnknownVoiceSelectNothing) {
  config->SetCharacterFileName("Gone.acs");
  config->SetSpeechModeId("{11111111-2222-3333-4444-55555555555a}");  // case differs
  auto e = Open();
  EXPECT_EQ(e->CharacterIndex(), -1);
  EXPECT_EQ(e->SpeechModeIndex(), -1);
  // Ok with nothing selected writes back the profile's own character and voice ids.
  ASSERT_TRUE(e->Ok());
  // The profile keeps its character rather than an empty ".acs".
  EXPECT_EQ(store->Saved->CharacterFileName(), "Gone.acs");
  EXPECT_EQ(store->Saved->SpeechModeId(), "{11111111-2222-3333-4444-55555555555a}");
}

TEST_F(PropertyEditorTest, RightsDecideWhatMayChange) {
  struct Case {
    uint16_t options;
    bool owner, agent;
  };
  // Bit 0 of Options allows agent edits (name, character, engines) and bit 1 owner edits; the high
  // byte set in 0xFF00 grants neither.
  for (Case c : {Case{0, false, false},
                 {1, false, true},
                 {2, true, false},
                 {3, true, true},
                 {0xFF00, false, false},
                 {0xFFFF, true, true}}) {
    character = std::make_shared<TFakeCharacter>(kScientistMoves);
    SetUp();
    config->SetOptions(c.options);
    config->SetName("Sci");
    config->SetCreatorName("Ann");
    dialogs->EngineAnswers = {{true, "New", "http://n/%s"}};
    dialogs->EditorCalls.clear();
    auto e = Open();
    EXPECT_EQ(e->OwnerEnabled(), c.owner) << c.options;
    EXPECT_EQ(e->AgentEnabled(), c.agent) << c.options;
    EXPECT_EQ(e->EnginesEnabled(), c.agent) << c.options;
    // Without the agent bit AddEngine does not open the editor at all.
    e->AddEngine();
    EXPECT_EQ(dialogs->EditorCalls.size(), c.agent ? 1u : 0u) << c.options;
    // Without the agent bit no character is loaded for preview either.
    e->SelectCharacter(1);
    EXPECT_EQ(character->Log.empty(), !c.agent) << c.options;
    // Voice and animations stay free.
    e->SelectAnimation(TAgentState::asIdle, 0);
    e->Texts.OwnerName = "Bea";
    e->Texts.AgentName = "Robo";
    ASSERT_TRUE(e->Ok());
    EXPECT_EQ(config->CreatorName(), c.owner ? "Bea" : "Ann") << c.options;
    EXPECT_EQ(config->Name(), c.agent ? "Robo" : "Sci") << c.options;
    // With the agent bit, index 0 of Quillfern's sorted list is Idle; without it the profile keeps
    // its own asIdle animation.
    EXPECT_EQ(config->GetAnimation(TAgentState::asIdle), c.agent ? "Idle" : "Ask") << c.options;
  }
}

TEST_F(PropertyEditorTest, AppearancePreviewLeavesTheProfileMapping) {
  // The driver repairs the live profile's mapping when it loads a character.
  character->OnChange = [this](const std::string&) {
    config->ValidateAnimations(*character->GetAnimations());
  };
  auto e = Open();
  // Index 1 loads Quillfern from the data folder at once for preview, while the profile keeps its
  // file name until Ok.
  e->SelectCharacter(1);
  EXPECT_EQ(character->Log.back(), "change C:\\Agent\\data\\Quillfern.acs");
  EXPECT_EQ(e->Animations(), (std::vector<std::string>{"Idle", "Think", "Wave"}));
  // Kept where the new character has it, else the mood's own name, else any.
  EXPECT_EQ(Selected(*e, TAgentState::asThink), "Think");
  EXPECT_EQ(Selected(*e, TAgentState::asIdle), "Idle");
  for (TAgentState m : kAllAgentStates) EXPECT_NE(Selected(*e, m), "<none>");
  EXPECT_EQ(config->CharacterFileName(), "SCIENTIST.acs");

  // Cancel reloads the profile's file by its stored spelling. The mapping then reads as before the
  // preview, even though the OnChange repair ran against Quillfern's names, and nothing is saved.
  e->Cancel();
  EXPECT_EQ(character->Log.back(), "change C:\\Agent\\data\\SCIENTIST.acs");
  const char* mapping[] = {"Greet", "Sad", "Yes", "Idle1", "Think", "Ask"};
  for (TAgentState m : kAllAgentStates) EXPECT_EQ(config->GetAnimation(m), mapping[Ord(m)]);
  EXPECT_TRUE(storeLog.empty());
}

TEST_F(PropertyEditorTest, CancelWithoutPreviewLeavesTheCharacter) {
  config->SetCharacterFileName("Gone.acs");  // no appearance selected
  auto e = Open();
  dialogs->EngineAnswers = {{true, "Kept", "http://k/%s"}};
  e->AddEngine();
  e->Cancel();
  EXPECT_TRUE(character->Log.empty());
  // Engine changes are in the profile at once and survive Cancel.
  EXPECT_EQ(config->WebSearchEngineNames().back(), "Kept");
}

TEST_F(PropertyEditorTest, PreviewsSpeakOnTheCopyOnly) {
  auto e = Open();
  // Index 3 of Scientist's list is Sad, played with an empty text.
  e->SelectAnimation(TAgentState::asAsk, 3);
  EXPECT_EQ(character->Log.back(), "play Sad|");
  e->SetPitchPosition(3);  // 0 + 3 * 2
  // Moving the bar speaks at once on Bob's copy, resetting it before the fixed sample.
  EXPECT_EQ(world.Log,
            (std::vector<std::string>{"Bob:reset", "Bob:say:Speech engine sample text"}));
  EXPECT_EQ(speech->GetPitch(), 10);  // the agent's own voice is untouched
  // Changing voice speaks the sample in the new voice and recomputes both bars from its ranges and
  // current values.
  e->SelectSpeechMode(0);
  EXPECT_EQ(world.Log.back(), "Anna:say:Speech engine sample text");
  // Anna: pitch 50..300 at 100 (step 12.5, position 4); speed 80..400 at 150 (step 16).
  EXPECT_EQ(e->PitchPosition(), 4);
  EXPECT_EQ(e->SpeedPosition(), 4);  // 70 / 16 = 4.375
  // The speed bar ends at (400 - 80) / 16 = 20, so 21 is held at 20.
  e->SetSpeedPosition(21);           // off the bar: kept on it
  EXPECT_EQ(e->SpeedPosition(), 20);
}

TEST_F(PropertyEditorTest, OkChecksThenWritesEverythingAndSaves) {
  auto e = Open();
  // A name of blanks only fails Ok, which moves to the Agent tab and focuses the name from
  // whatever tab was showing, and saves nothing.
  e->Texts.AgentName = "  \t";
  e->ShowTab(TPropertyTab::Web);
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(dialogs->Log.back(), "error: Please enter Agent Name field");
  EXPECT_EQ(e->Tab(), TPropertyTab::Agent);
  EXPECT_EQ(e->Focus(), TPropertyFocus::AgentName);
  EXPECT_TRUE(storeLog.empty());

  // Six texts, since this editor has no brain field.
  e->Texts = {"Bea", "http://bea", "bea@x", "about", " Robo", "Physics"};
  e->SelectCharacter(1);
  dialogs->Log.clear();
  e->SelectSpeechMode(0);
  e->SetPitchPosition(3);   // 50 + round(37.5) = 88
  e->SetSpeedPosition(20);  // 80 + 320
  // Index 2 of Quillfern's sorted list (Idle, Think, Wave) is Wave.
  for (TAgentState m : kAllAgentStates) e->SelectAnimation(m, 2);
  ASSERT_TRUE(e->Ok());
  EXPECT_TRUE(dialogs->Log.empty());
  const TAgentConfig& s = *store->Saved;
  EXPECT_EQ(s.CreatorName(), "Bea");
  EXPECT_EQ(s.CreatorWWW(), "http://bea");
  EXPECT_EQ(s.CreatorEMail(), "bea@x");
  EXPECT_EQ(s.Comment(), "about");
  EXPECT_EQ(s.Name(), " Robo");  // as typed
  EXPECT_EQ(s.Speciality(), "Physics");
  EXPECT_EQ(s.CharacterFileName(), "Quillfern.acs");
  EXPECT_EQ(s.SpeechModeId(), kAnnaId);
  EXPECT_EQ(s.SpeechPitch(), 88);
  EXPECT_EQ(s.SpeechSpeed(), 400);
  for (TAgentState m : kAllAgentStates) EXPECT_EQ(s.GetAnimation(m), "Wave");
  // Exactly one save, with the name as typed.
  EXPECT_EQ(storeLog, std::vector<std::string>{"save  Robo"});
  // The agent's own voice takes the new one.
  EXPECT_EQ(speech->GetPitch(), 88);
  EXPECT_EQ(speech->GetSpeed(), 400u);
}

TEST_F(PropertyEditorTest, CharacterWithoutAnimationsCannotBeAccepted) {
  // A character with no animations leaves every state unassigned, which Ok reports by moving to
  // the Animations tab.
  character = std::make_shared<TFakeCharacter>(std::vector<std::string>{});
  auto e = Open();
  EXPECT_TRUE(e->Animations().empty());
  e->ShowTab(TPropertyTab::Owner);
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(dialogs->Log.back(), "error: Please assign all animation matching");
  EXPECT_EQ(e->Tab(), TPropertyTab::Animations);
  EXPECT_EQ(e->Focus(), TPropertyFocus::InitialAnimation);
  EXPECT_TRUE(storeLog.empty());
}

// Edit and Delete write both engine lists into the config at once, keeping names and URLs the same
// length.
TEST_F(PropertyEditorTest, EngineEditsReachTheProfileAtOnce) {
  auto e = Open();
  e->SelectEngine(1);
  dialogs->EngineAnswers = {{true, "Mine", "http://m/%s"}};
  e->EditEngine();
  EXPECT_EQ(config->WebSearchEngineNames(), (std::vector<std::string>{"Google", "Mine"}));
  EXPECT_EQ(config->WebSearchEngineURLs()[1], "http://m/%s");
  e->SelectEngine(0);
  dialogs->ConfirmAnswers = {true};
  e->DeleteEngine();
  EXPECT_EQ(config->WebSearchEngineNames(), std::vector<std::string>{"Mine"});
  EXPECT_EQ(config->WebSearchEngineURLs(), std::vector<std::string>{"http://m/%s"});
}

// LookupCharacter copies the file, appends and selects it, then loads the copy from the data
// folder; the initial state moves to its only animation.
TEST_F(PropertyEditorTest, LookupCopiesThenPreviewsTheCopy) {
  files->PutFile("D:\\chars\\Robot.acs", "ACS");
  character->Files[DataDir + "Robot.acs"] = {"Greet"};
  dialogs->OpenAnswers = {"D:\\chars\\Robot.acs"};
  auto e = Open();
  e->LookupCharacter();
  EXPECT_EQ(e->Characters().back(), "Robot");
  EXPECT_EQ(e->CharacterIndex(), 2);
  EXPECT_EQ(dialogs->Log.back(), "info: File Robot.acs is successfully copied");
  EXPECT_EQ(character->Log.back(), "change C:\\Agent\\data\\Robot.acs");
  EXPECT_EQ(Selected(*e, TAgentState::asInitial), "Greet");
}

TEST_F(PropertyEditorTest, ACharacterFromAFolderOfAnyLettersIsKeptInTheCodePage) {
  // Paths are UTF-8; the profile names its character in the code page ("Zo\xEB").
  files->PutFile("D:\\Жанна 日本\\Zoë.acs", "ACS");
  files->PutFile(DataDir + "日本.acs", "ACS");  // no profile could name it
  character->Files[DataDir + "Zoë.acs"] = {"Greet"};
  dialogs->OpenAnswers = {"D:\\Жанна 日本\\Zoë.acs"};
  auto e = Open();
  e->LookupCharacter();
  // The list and the box show the copy's name in the code page, while the file system keeps the
  // UTF-8 name.
  EXPECT_EQ(e->Characters(), (std::vector<std::string>{"Scientist", "Quillfern", "Zo\xEB"}));
  EXPECT_EQ(files->FileText(DataDir + "Zoë.acs"), "ACS");
  EXPECT_EQ(dialogs->Log.back(), "info: File Zo\xEB.acs is successfully copied");
  // The copy is loaded by its UTF-8 path.
  EXPECT_EQ(character->Log.back(), "change " + DataDir + "Zoë.acs");
  EXPECT_TRUE(e->Ok());
  EXPECT_EQ(config->CharacterFileName(), "Zo\xEB.acs");

  // Reopening with the code-page name finds the copy at index 2, and Cancel after picking another
  // reloads it by its UTF-8 path.
  config->SetCharacterFileName("Zo\xEB.acs");
  auto again = Open();
  EXPECT_EQ(again->CharacterIndex(), 2);
  again->SelectCharacter(0);
  again->Cancel();
  EXPECT_EQ(character->Log.back(), "change " + DataDir + "Zoë.acs") << "back to the profile's own";
}

TEST_F(PropertyEditorTest, ACharacterNameTheProfileCannotKeepIsRefusedBeforeTheCopy) {
  files->PutFile("D:\\Жанна\\日本.acs", "ACS");
  dialogs->OpenAnswers = {"D:\\Жанна\\日本.acs"};
  auto e = Open();
  e->LookupCharacter();
  ASSERT_FALSE(dialogs->Log.empty());
  // The box is in the code page, so it is converted back with TextToUtf8 before comparing; the
  // name is refused before any copy, and the list keeps two entries.
  EXPECT_EQ(
      TextToUtf8(dialogs->Log.back()),
      "error: The name of file \"D:\\Жанна\\日本.acs\" has letters an agent's profile cannot keep: "
      "rename it and try again");
  EXPECT_FALSE(files->FileExists(DataDir + "日本.acs"));
  EXPECT_EQ(e->Characters().size(), 2u);
}

// Moves to the same tab and focus that Ok uses for an unassigned mapping.
TEST_F(PropertyEditorTest, AnimationPageOnRequest) {
  auto e = Open();
  e->ShowTab(TPropertyTab::Web);
  e->ShowAnimationPage();
  EXPECT_EQ(e->Tab(), TPropertyTab::Animations);
  EXPECT_EQ(e->Focus(), TPropertyFocus::InitialAnimation);
}

}  // namespace

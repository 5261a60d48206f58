// The properties window and the new-agent wizard driven by messages, as another process
// would drive them, on real brains in the data folder beside the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "../../core/authoring/AuthoringFakes.h"
#include "../../core/speech/FakeSpeech.h"
#include "core/base/PortScope.h"
#include "core/base/Utils.h"
#include "core/nlp/DictionaryTables.h"
#include "core/nlp/EntryFilterQueue.h"
#include "core/nlp/VerbList.h"
#include "core/profile/IAgentConfig.h"
#include "core/speech/SpeechWrapper.h"
#include "core/store/IDataStoreFactory.h"
#include "core/store/Store.h"
#include "tests/winsupport/FormTestUtils.h"
#include "tests/winsupport/WinTestUtils.h"
#include "win/agent/Win32ToolWindowFactory.h"
#include "win/authoring/AuthoringWindows.h"
#include "win/authoring/CreateAgentForm.h"
#include "win/authoring/PropertyForm.h"
#include "win/authoring/SearchEngineEditForm.h"
#include "win/authoring/Win32AuthoringDialogs.h"
#include "win/base/WidePaths.h"
#include "win/base/WinUtils.h"
#include "win/files/Win32FileSystem.h"
#include "win/ui/Application.h"

namespace {

// The animations the fake character reports for Scientist.acs; kQuillfern holds those for
// Quillfern.acs, and SetUp maps both.
const std::vector<std::string> kScientist = {"Greet", "Idle1", "Ask", "Sad", "Think", "Yes"};
const std::vector<std::string> kQuillfern = {"Wave", "Think", "Idle", "Success", "Fail"};
// The profile's animation for each mood, indexed by Ord of the state. NewBrain writes it, and the
// tests compare against it.
const char* const kScientistMapping[] = {"Greet", "Sad", "Yes", "Idle1", "Think", "Ask"};

// Steps run one per timer tick, inside whatever modal loop is up; a step that returns
// false is tried again at the next tick.
class TScript {
public:
  // A step is popped from the front only when it returns true.
  std::deque<std::function<bool()>> Steps;
  TScript() {
    // Registers itself for the timer callback, which receives no instance. Only one script can be
    // current at a time.
    current_ = this;
    // A thread timer with no window. Tick runs from whichever message loop is pumping, modal ones
    // included, about every 300 ms.
    timer_ = ::SetTimer(nullptr, 0, 300, Tick);
  }
  ~TScript() {
    ::KillTimer(nullptr, timer_);
    current_ = nullptr;
  }

private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    TScript* s = current_;
    // running_ drops any tick that arrives while a step is still running, since a step can pump
    // messages itself.
    if (!s || s->Steps.empty() || s->running_) return;
    s->running_ = true;
    // Calls a copy, so the callable stays whole even if the step changes Steps.
    auto step = s->Steps.front();
    if (step()) s->Steps.pop_front();
    s->running_ = false;
  }
  static inline TScript* current_ = nullptr;
  UINT_PTR timer_ = 0;
  bool running_ = false;
};

// Returns the first visible dialog-class window of this thread, or null. Returning FALSE stops the
// enumeration at that window.
HWND FindBox() {
  HWND found = nullptr;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND w, LPARAM p) -> BOOL {
        // 16 bytes hold the class name being compared; a longer name is cut short and never
        // matches.
        char cls[16] = {};
        ::GetClassNameA(w, cls, sizeof cls);
        if (std::string(cls) == "#32770" && ::IsWindowVisible(w)) {
          *reinterpret_cast<HWND*>(p) = w;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// Every visible dialog of this thread.
std::vector<HWND> VisibleBoxes() {
  std::vector<HWND> found;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND w, LPARAM p) -> BOOL {
        char cls[16] = {};
        ::GetClassNameA(w, cls, sizeof cls);
        if (std::string(cls) == "#32770" && ::IsWindowVisible(w))
          reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// Returns at most 511 characters. It is empty when the box has no such control, because the buffer
// starts zeroed.
std::string BoxText(HWND box) {
  char text[512] = {};
  ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  return text;
}

void SetText(const TControl& c, const std::string& text) {
  ::SendMessageA(c.Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The click is posted rather than sent, so a click that opens a modal window does not block the
// step that made it.
void Click(const TControl& c) { ::PostMessageA(c.Handle(), BM_CLICK, 0, 0); }

// Chooses an entry of a combo or list box as the user would, with its notification.
void Choose(const TControl& c, int index, bool list = false) {
  ::SendMessageA(c.Handle(), list ? LB_SETCURSEL : CB_SETCURSEL, index, 0);
  ::SendMessageA(::GetParent(c.Handle()), WM_COMMAND,
                 MAKEWPARAM(::GetDlgCtrlID(c.Handle()), list ? LBN_SELCHANGE : CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(c.Handle()));
}

// The same by the entry's text.
void ChooseText(const TComboBox& c, const std::string& text) {
  // Passing -1 searches the whole list. A missing text gives CB_ERR (-1), which fails the
  // assertion and returns before choosing.
  const auto i = ::SendMessageA(c.Handle(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                reinterpret_cast<LPARAM>(text.c_str()));
  ASSERT_GE(i, 0) << text;
  Choose(c, static_cast<int>(i));
}

// TCM_SETCURSEL sends no notification, so the parent is told of the change with a hand-built
// TCN_SELCHANGE, as a user's click would tell it.
void ChooseTab(const TTabControl& tabs, int index) {
  ::SendMessageA(tabs.Handle(), TCM_SETCURSEL, index, 0);
  NMHDR h{tabs.Handle(), static_cast<UINT_PTR>(::GetDlgCtrlID(tabs.Handle())), TCN_SELCHANGE};
  ::SendMessageA(::GetParent(tabs.Handle()), WM_NOTIFY, h.idFrom, reinterpret_cast<LPARAM>(&h));
}

// GetClientRect always gives 0 for left and top, so right and bottom are the width and height.
SIZE ClientSize(HWND w) {
  RECT r{};
  ::GetClientRect(w, &r);
  return {r.right, r.bottom};
}

class AuthoringWinTest : public testing::Test {
protected:
  void SetUp() override {
    TApplication::Instance().Initialize();
    // Errors the application would show in a box are collected here instead, so tests can assert
    // that none came.
    TApplication::Instance().SetExceptionBox([this](const std::string& t) { errors.push_back(t); });
    ::CreateDirectoryA(DataDir.c_str(), nullptr);
    // The dictionary is written only when missing and is kept after the test.
    if (!files.FileExists(DataDir + "agent.dic")) WriteSourceDictionary(DataDir + "agent.dic");
    // Character files are written, holding three bytes, only when absent, and recorded in made so
    // TearDown deletes just those.
    for (const char* c : {"Scientist.acs", "Quillfern.acs"}) {
      if (files.FileExists(DataDir + c)) continue;
      std::ofstream(DataDir + c) << "ACS";
      made.push_back(DataDir + c);
    }
    // The brains present before the test. TearDown deletes any .db file not in this set.
    before = Brains();
    // The fake character answers these animations when asked for each of these paths.
    character->Files[DataDir + "Scientist.acs"] = kScientist;
    character->Files[DataDir + "Quillfern.acs"] = kQuillfern;
    artifacts = ArtifactsDir();
  }
  void TearDown() override {
    // The window, the brain and the config are let go before the factory resets.
    opened.reset();
    openedBrain.reset();
    openedConfig.reset();
    GetDataStoreFactory()->Reset();
    for (const std::string& b : Brains())
      if (!before.count(b)) ::DeleteFileA((DataDir + b).c_str());
    for (const std::string& f : made) ::DeleteFileA(f.c_str());
    TApplication::Instance().SetExceptionBox(nullptr);
  }
  // The brains as the test main's store factory opens them.
  TStorePorts StorePorts() const { return {std::make_shared<TWin32FileSystem>(), DataDir}; }
  // Holds file names, not paths, of the .db files in the data folder.
  std::set<std::string> Brains() {
    std::set<std::string> names;
    for (const TFoundFile& f : FindFiles(DataDir + "*.db")) names.insert(f.Name);
    return names;
  }
  // A new brain whose profile plays the Scientist's moods.
  std::shared_ptr<IDataStore> NewBrain(std::shared_ptr<IAgentConfig>& config) {
    // A fresh store from the shared factory. The config comes back through the reference so tests
    // can read what a form writes.
    auto store = GetDataStoreFactory()->CreateStore();
    config = store->GetConfig();
    for (TAgentState m : kAllAgentStates) config->SetAnimation(m, kScientistMapping[Ord(m)]);
    config->SetWebSearchEngineNames({"Google"});
    config->SetWebSearchEngineURLs({"https://www.google.com/search?q=%s"});
    return store;
  }
  // The ports the program's root gives the two windows.
  TAuthoringWindowPorts Ports() const {
    TAuthoringWindowPorts p;
    p.Folders = folders;
    p.Stores = GetDataStoreFactory();
    p.Speech = [] { return GetSpeechWrapper(); };
    p.Files = std::make_shared<TWin32FileSystem>();
    // Each window gets dialogs owned by whatever HWND the owner function returns at the time it is
    // called.
    p.Dialogs = [](std::function<HWND()> owner) -> std::shared_ptr<IAuthoringDialogs> {
      return std::make_shared<TWin32AuthoringDialogs>(std::move(owner));
    };
    return p;
  }
  // A properties window on a new brain; null when it did not open.
  TPropertyForm* OpenOnNewBrain();
  // Every window shot is also one whose controls keep clear of each other.
  void Capture(HWND w, const std::string& name) {
    // Screenshots are taken only when an artifacts folder is given; the crowding check runs either
    // way.
    if (!artifacts.empty()) {
      EXPECT_TRUE(CaptureWindowToBmp(w, artifacts + "\\" + name)) << name;
    }
    EXPECT_EQ(CrowdedControls(w), std::vector<std::string>{}) << name;
  }
  // Runs the loop until the window is gone (at most about five seconds).
  static void WaitClosed(HWND w) {
    for (int i = 0; i < 100 && ::IsWindow(w); ++i) PumpMessages(50);
  }
  // The editor up: fills it and presses OK.
  std::function<bool()> FillEngineEditor(std::string name, std::string url, std::string shot) {
    return [=, this] {
      // While the editor is not yet open or not yet shown, the step is tried again at the next
      // tick.
      HWND editor = ::FindWindowA(TSearchEngineEditForm::kClassName, nullptr);
      if (!editor || !::IsWindowVisible(editor)) return false;
      auto* form = static_cast<TSearchEngineEditForm*>(TWindow::FromHandle(editor));
      editorSize = ClientSize(editor);
      // The first visit fills both fields and returns false. The next visit finds the name in
      // place, captures and presses OK, so the shot shows the filled editor.
      if (form->NameEdit.GetText() != name) {
        SetText(form->NameEdit, name);
        SetText(form->URLEdit, url);
        return false;  // shown filled at the next tick
      }
      if (!shot.empty()) Capture(editor, shot);
      Click(form->OkButton);
      return true;
    };
  }
  std::function<bool()> AnswerBox(int button = IDOK) {
    return [=, this] {
      HWND box = FindBox();
      if (!box) return false;
      // The box text is recorded before its button is posted, so boxes keeps the order in which
      // the boxes came up.
      boxes.push_back(BoxText(box));
      ::PostMessageA(::GetDlgItem(box, button), BM_CLICK, 0, 0);
      return true;
    };
  }

  // The test program's folders, where the test main's store factory keeps its brains.
  const TFolders folders = GetProgramFolders();
  // These references point into folders, which is declared above them and so is built first.
  const std::string& AppDir = folders.AppDir;
  const std::string& DataDir = folders.DataDir;
  TWin32FileSystem files;
  std::set<std::string> before;
  std::vector<std::string> made;  // stand-in character files
  std::vector<std::string> errors, boxes;
  std::string artifacts;
  SIZE editorSize{};
  std::shared_ptr<IAgentConfig> openedConfig;
  std::shared_ptr<IDataStore> openedBrain;
  std::shared_ptr<IToolWindow> opened;
  // The fake the forms preview on. A test may replace it before it opens a window.
  std::shared_ptr<TFakeCharacter> character = std::make_shared<TFakeCharacter>(kScientist);
};

// Found by class and by the title "Properties"; null when no such window is up.
TPropertyForm* FormOf(const std::shared_ptr<IToolWindow>& tool) {
  return static_cast<TPropertyForm*>(
      TWindow::FromHandle(::FindWindowA(TPropertyForm::kClassName, "Properties")));
}

TPropertyForm* AuthoringWinTest::OpenOnNewBrain() {
  openedBrain = NewBrain(openedConfig);
  opened = OpenPropertyForm({character, openedBrain, openedConfig}, Ports());
  return FormOf(opened);
}

TEST_F(AuthoringWinTest, PropertiesPreviewQuillfernAndCancelRestoresScientist) {
  std::shared_ptr<IAgentConfig> config;
  auto brain = NewBrain(config);
  auto tool = OpenPropertyForm({character, brain, config}, Ports());
  TPropertyForm* form = FormOf(tool);
  ASSERT_NE(form, nullptr);
  HWND h = form->Handle();
  EXPECT_TRUE(tool->IsOpen());
  // The properties window opens at a fixed client size of 301 by 319.
  EXPECT_EQ(ClientSize(h).cx, 301);
  EXPECT_EQ(ClientSize(h).cy, 319);
  const char* shots[] = {"properties-owner.bmp", "properties-agent.bmp",
                         "properties-animations.bmp", "properties-web.bmp"};
  for (int tab = 0; tab < 4; ++tab) {
    ChooseTab(form->PageControl, tab);
    PumpMessages(400);
    // The animation combos show only on the third tab, index 2.
    EXPECT_EQ(form->AnimationCombos[0].GetVisible(), tab == 2);
    Capture(h, shots[tab]);
  }
  EXPECT_EQ(form->AgentAppearanceCombo.GetText(), "Scientist");
  EXPECT_EQ(form->AnimationCombos[1].GetText(), "Sad");

  ChooseTab(form->PageControl, 1);
  // Choosing an appearance previews it at once. The character is changed and the combos are
  // refilled from Quillfern's five animations, but the profile keeps Sad until OK.
  ChooseText(form->AgentAppearanceCombo, "Quillfern");
  PumpMessages(100);
  EXPECT_EQ(character->Log.back(), "change " + DataDir + "Quillfern.acs");
  EXPECT_EQ(form->AnimationCombos[0].Count(), 5);
  EXPECT_EQ(form->AnimationCombos[4].GetText(), "Think");  // kept where Quillfern has it
  EXPECT_EQ(config->GetAnimation(TAgentState::asFail), "Sad");

  // Cancel closes the window and swaps the Scientist back, leaving every mood as NewBrain wrote
  // it.
  Click(form->CancelButton);
  WaitClosed(h);
  EXPECT_FALSE(tool->IsOpen());
  EXPECT_EQ(character->Log.back(), "change " + DataDir + "Scientist.acs");
  for (TAgentState m : kAllAgentStates)
    EXPECT_EQ(config->GetAnimation(m), kScientistMapping[Ord(m)]);
  EXPECT_EQ(config->CharacterFileName(), "Scientist.acs");
  EXPECT_TRUE(errors.empty());
}

// The Agent tab over an engine with a real range and over one like Wine's, which lists
// its voice but cannot select it: the profile's voice is the one shown, and both bars run
// over 21 positions with their ticks, standing at the engine's current values.
TEST_F(AuthoringWinTest, TheVoiceListAndBarsShowTheProfilesVoiceOnTheEnginesRange) {
  const struct {
    const char* name;
    bool selects;
    int pitch, speed;  // positions
  } engines[] = {
      {"an engine with a range", true, 8, 10},  // (150 - 50) / 12.5, (240 - 80) / 16
      {"a voice that cannot be selected", false, 0, 0},
  };
  for (const auto& engine : engines) {
    SCOPED_TRACE(engine.name);
    TFakeSpeechWorld world;
    TFakeMode other, voice;
    other.Info = {*StringToGUID("{11111111-2222-3333-4444-555555555555}"), "Other voice"};
    voice.Info = {*StringToGUID("{22222222-3333-4444-5555-666666666666}"), "Profile voice"};
    world.Modes = {other, voice};
    // For the second engine the fake refuses to select the voice.
    world.FailSelect = !engine.selects;
    TPortScope ports;
    // Drops any speech wrapper made earlier, so the next GetSpeechWrapper is built on the fake
    // platform installed here. Defer releases it again when ports leaves scope.
    ReleaseSpeechWrapper();
    ports.Install(&SetSpeechPlatform, std::make_shared<TFakeSpeechPlatform>(world));
    ports.Defer(&ReleaseSpeechWrapper);
    std::shared_ptr<IAgentConfig> config;
    auto brain = NewBrain(config);
    config->SetSpeechModeId(GUIDToString(voice.Info.ModeId));
    // As the agent's load sets the voice.
    auto speech = GetSpeechWrapper();
    // Pitch 150 and speed 240 are the values the bars must stand at.
    speech->SelectMode(config->SpeechModeId());
    speech->SetPitch(150);
    speech->SetSpeed(240);

    auto tool = OpenPropertyForm({character, brain, config}, Ports());
    TPropertyForm* form = FormOf(tool);
    ASSERT_NE(form, nullptr);
    ChooseTab(form->PageControl, 1);
    PumpMessages(200);
    EXPECT_EQ(form->AgentSpeachCombo.Count(), 2);
    EXPECT_EQ(form->AgentSpeachCombo.GetText(), "Profile voice");
    // Both bars run from 0 to 20, with a tick at each of the 21 positions.
    for (const TTrackBar* bar : {&form->PitchTrackBar, &form->SpeedTrackBar}) {
      EXPECT_EQ(bar->Send(TBM_GETRANGEMIN), 0);
      EXPECT_EQ(bar->Send(TBM_GETRANGEMAX), 20);
      EXPECT_EQ(bar->Send(TBM_GETNUMTICS), 21);
    }
    EXPECT_EQ(form->PitchTrackBar.GetPosition(), engine.pitch);
    EXPECT_EQ(form->SpeedTrackBar.GetPosition(), engine.speed);
    Capture(form->Handle(),
            std::string("properties-voice-") + (engine.selects ? "range" : "mute") + ".bmp");
    HWND h = form->Handle();
    Click(form->CancelButton);
    WaitClosed(h);
  }
}

TEST_F(AuthoringWinTest, CharacterLackingMoodsBringsUpTheAnimationsTab) {
  // A character that has none of the profile's animations.
  character = std::make_shared<TFakeCharacter>(std::vector<std::string>{"Blink", "Wave"});
  std::shared_ptr<IAgentConfig> config;
  auto brain = NewBrain(config);
  // What the driver does after loading such a character.
  EXPECT_FALSE(config->ValidateAnimations(*character->GetAnimations()));
  auto tool = OpenPropertyForm({character, brain, config}, Ports());
  TPropertyForm* form = FormOf(tool);
  ASSERT_NE(form, nullptr);
  ChooseTab(form->PageControl, 3);  // even from another tab
  // ShowAnimationPage must switch to tab 2 and put the focus in the first combo, which lists the
  // character's two animations.
  tool->ShowAnimationPage();
  PumpMessages(400);
  EXPECT_EQ(form->PageControl.GetTabIndex(), 2);
  EXPECT_TRUE(form->AnimationCombos[0].GetVisible());
  EXPECT_EQ(::GetFocus(), form->AnimationCombos[0].Handle());
  EXPECT_EQ(form->AnimationCombos[0].Count(), 2);
  Capture(form->Handle(), "properties-animations-lacking-moods.bmp");
  tool->Close();
  WaitClosed(form->Handle());
  EXPECT_FALSE(tool->IsOpen());
}

TEST_F(AuthoringWinTest, TheAgentsToolWindowFactoryOpensTheProperties) {
  // The factory is registered with the same ports the program's root gives.
  TWin32ToolWindowFactory factory({});
  RegisterAuthoringWindows(factory, Ports());
  std::shared_ptr<IAgentConfig> config;
  auto brain = NewBrain(config);
  auto tool = factory.Open(TToolWindowKind::Properties, {character, brain, config});
  ASSERT_TRUE(tool);
  EXPECT_EQ(tool->Kind(), TToolWindowKind::Properties);
  EXPECT_TRUE(tool->IsOpen());
  HWND h = ::FindWindowA(TPropertyForm::kClassName, "Properties");
  ASSERT_TRUE(h);
  tool->Close();
  WaitClosed(h);
  EXPECT_FALSE(tool->IsOpen());
}

TEST_F(AuthoringWinTest, OkStoresNameAnimationsAndEnginesInTheBrain) {
  std::shared_ptr<IAgentConfig> config;
  auto brain = NewBrain(config);
  const std::string id = brain->GetFileName();
  auto tool = OpenPropertyForm({character, brain, config}, Ports());
  TPropertyForm* form = FormOf(tool);
  ASSERT_NE(form, nullptr);
  HWND h = form->Handle();
  SetText(form->AgentNameEdit, "Robo");
  SetText(form->OwnerNameEdit, "Ann Owner");
  // Sorted: Ask Greet Idle1 Sad Think Yes; every mood plays "Yes".
  for (auto& combo : form->AnimationCombos) Choose(combo, 5);
  // The steps run while WaitClosed pumps. Add opens the editor as a modal window, the editor is
  // filled and confirmed, and then OK closes the form.
  TScript script;
  script.Steps = {
      [&] {
        Click(form->AddEngineButton);
        return true;
      },
      FillEngineEditor("My engine", "https://search.example/?q=%s", "search-engine-editor.bmp"),
      [&] {
        Click(form->OkButton);
        return true;
      },
  };
  WaitClosed(h);
  EXPECT_TRUE(errors.empty());
  // The editor's client size is recorded by FillEngineEditor while the editor is open.
  EXPECT_EQ(editorSize.cx, 338);
  EXPECT_EQ(editorSize.cy, 95);
  // The handles are dropped and the factory is reset, so the reopened store sees what OK wrote to
  // the brain's file.
  brain.reset();
  config.reset();
  GetDataStoreFactory()->Reset();
  TStore reopened(StorePorts(), id, GetEntryFilterQueue());
  auto saved = reopened.GetConfig();
  EXPECT_EQ(saved->Name(), "Robo");
  EXPECT_EQ(saved->CreatorName(), "Ann Owner");
  for (TAgentState m : kAllAgentStates) EXPECT_EQ(saved->GetAnimation(m), "Yes");
  EXPECT_EQ(saved->WebSearchEngineNames(), (std::vector<std::string>{"Google", "My engine"}));
  EXPECT_EQ(saved->WebSearchEngineURLs().back(), "https://search.example/?q=%s");
}

// One character typed at the end of a box that holds 30,000 already: the control's own
// default limit would refuse it.
bool TakesTypingPastTheDefaultLimit(const TEdit& edit) {
  // 30,000 is the edit control's default limit. That limit binds typing but not WM_SETTEXT, so
  // only a raised limit lets the typed 'x' make 30,001.
  SetText(edit, std::string(30000, 'a'));
  ::SendMessageA(edit.Handle(), EM_SETSEL, 30000, 30000);
  ::SendMessageA(edit.Handle(), WM_CHAR, 'x', 1);
  return ::GetWindowTextLengthA(edit.Handle()) == 30001;
}

TEST_F(AuthoringWinTest, TheSpecialtyAndTheEngineFieldsHaveNoLimit) {
  TPropertyForm* form = OpenOnNewBrain();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(TakesTypingPastTheDefaultLimit(form->AgentSpecialityEdit));
  EXPECT_FALSE(TakesTypingPastTheDefaultLimit(form->AgentNameEdit)) << "the name keeps its 128";
  opened->Close();
  WaitClosed(form->Handle());
  // The wizard and the editor are built directly, without being shown modally.
  TCreateAgentForm wizard(TApplication::Instance().Handle(), Ports());
  EXPECT_TRUE(TakesTypingPastTheDefaultLimit(wizard.AgentSpecialtyEdit));
  TSearchEngineEditForm editor(TApplication::Instance().Handle(), "Add new search engine");
  EXPECT_TRUE(TakesTypingPastTheDefaultLimit(editor.NameEdit));
  EXPECT_TRUE(TakesTypingPastTheDefaultLimit(editor.URLEdit));
}

TEST_F(AuthoringWinTest, AnAppearanceNamedButMissingIsReportedAfterTheDialogAsksToCreateIt) {
  TPropertyForm* form = OpenOnNewBrain();
  ASSERT_NE(form, nullptr);
  // Deleted first, so the name surely does not exist.
  const std::string missing = AppDir + "missing.acs";
  ::DeleteFileA(missing.c_str());
  std::vector<std::string> prompts;
  bool done = false;
  TScript script;
  script.Steps = {
      [&] {
        Click(form->AgentAppearanceLookupButton);
        return true;
      },
      [&] {
        // Finds the open-file dialog by its title. The step returns false until that dialog is
        // shown.
        HWND dialog = ::FindWindowA("#32770", "Load agent appearance");
        if (!dialog || !::IsWindowVisible(dialog)) return false;
        HWND name = nullptr;
        for (int id : {0x480, 0x47c})  // the file name field of either dialog style
          if (HWND w = ::GetDlgItem(dialog, id)) name = w;
        if (!name) return false;
        ::SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(missing.c_str()));
        ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
        return true;
      },
      // The dialog asks before it takes a name that does not exist; then the window says
      // the file is missing.
      [&] {
        for (HWND box : VisibleBoxes()) {
          if (::GetDlgItem(box, 0x47c) || ::GetDlgItem(box, 0x480)) continue;  // the file dialog
          // A box with Yes is the dialog's confirmation. Its text is kept and Yes is posted, and
          // the step stays so that a later tick finds the window's report that follows.
          if (HWND yes = ::GetDlgItem(box, IDYES)) {
            prompts.push_back(BoxText(box));
            ::PostMessageA(yes, BM_CLICK, 0, 0);
            return false;
          }
          // Any other box is the window's report: its text is kept and OK is pressed.
          boxes.push_back(BoxText(box));
          ::PostMessageA(::GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
          return true;
        }
        return false;
      },
      // A dialog that refused the name itself would still be open.
      [&] {
        if (HWND dialog = ::FindWindowA("#32770", "Load agent appearance"))
          if (::GetDlgItem(dialog, 0x47c) || ::GetDlgItem(dialog, 0x480))
            ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        // Sets done, which ends the pumping loop below.
        return done = true;
      },
  };
  // Pumps for up to 200 rounds of 50 ms; done ends it sooner.
  for (int i = 0; i < 200 && !done; ++i) PumpMessages(50);
  EXPECT_EQ(prompts.size(), 1u) << "the dialog confirms a name that does not exist";
  // The window reports a missing file in exactly this wording.
  EXPECT_EQ(boxes, std::vector<std::string>{"File \"" + missing + "\" does not exists"});
  opened->Close();
  WaitClosed(form->Handle());
}

class WizardWinTest : public AuthoringWinTest {
protected:
  void Fill(TCreateAgentForm& f, const std::string& brainFile) {
    SetText(f.OwnerNameEdit, "Ann Owner");
    SetText(f.OwnerURLEdit, "http://ann.example");
    SetText(f.OwnersEMailEdit, "ann@example.org");
    SetText(f.OwnerInfoMemo, "Keeps a robot.");
    SetText(f.AgentNameEdit, "Robo");
    SetText(f.AgentSpecialtyEdit, "Physics");
    SetText(f.BrainFileEdit, brainFile);
  }
};

TEST_F(WizardWinTest, FilledByMessagesCreatesTheBrainWithAMergedExchangeFile) {
  // An exchange file exported from another brain, holding one answer.
  const std::string exchange = AppDir + "old.brn";
  {
    std::shared_ptr<IAgentConfig> c;
    auto old = NewBrain(c);
    old->AddAnswer("What is the capital of France", "Paris", "", "");
    old->Export(exchange);
  }
  // The brain count is taken again after the old brain exists, so the check below counts only the
  // wizard's brain.
  before = Brains();
  TCreateAgentForm form(TApplication::Instance().Handle(), Ports());
  HWND h = form.Handle();
  EXPECT_EQ(ClientSize(h).cx, 291);
  EXPECT_EQ(ClientSize(h).cy, 299);
  // The path is padded with spaces, yet the answer below is still found in the new brain.
  Fill(form, " " + exchange + " ");
  ChooseText(form.AgentAppearanceCombo, "Quillfern");
  // These values are filled inside the steps, because the steps run only while ShowModal pumps.
  std::string back1, next3;
  TScript script;
  script.Steps = {
      [&] {
        // The Back button is disabled on the first page, which reads as "0".
        back1 = std::to_string(form.BackButton.GetEnabled());
        Capture(h, "wizard-owner.bmp");
        Click(form.NextButton);
        return true;
      },
      [&] {
        Capture(h, "wizard-agent.bmp");
        Click(form.NextButton);
        return true;
      },
      [&] {
        // On the last page, the Next button reads Create.
        next3 = form.NextButton.GetText();
        Capture(h, "wizard-web.bmp");
        Click(form.AddEngineButton);
        return true;
      },
      FillEngineEditor("My engine", "https://search.example/?q=%s", "wizard-engine-editor.bmp"),
      [&] {
        Click(form.NextButton);
        return true;
      },
      AnswerBox(),
  };
  // ShowModal runs the loop that drives the script. AnswerBox closes the success message.
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_EQ(back1, "0");
  EXPECT_EQ(next3, "Create");
  EXPECT_EQ(boxes, std::vector<std::string>{"New agent successfully created."});
  EXPECT_TRUE(errors.empty());
  const std::string id = form.GetNewAgentId();
  // The new agent's id is also the brain's file name in the data folder.
  ASSERT_EQ(id.size(), 41u);
  EXPECT_TRUE(files.FileExists(DataDir + id));
  EXPECT_EQ(Brains().size(), before.size() + 1);
  TStore brain(StorePorts(), id, GetEntryFilterQueue());
  auto p = brain.GetConfig();
  EXPECT_EQ(p->CreatorName(), "Ann Owner");
  EXPECT_EQ(p->CreatorWWW(), "http://ann.example");
  EXPECT_EQ(p->CreatorEMail(), "ann@example.org");
  EXPECT_EQ(p->Comment(), "Keeps a robot.");
  EXPECT_EQ(p->Name(), "Robo");
  EXPECT_EQ(p->Speciality(), "Physics");
  EXPECT_EQ(p->CharacterFileName(), "Quillfern.acs");
  EXPECT_EQ(p->WebSearchEngineNames().size(), 9u);
  EXPECT_EQ(p->WebSearchEngineNames().back(), "My engine");
  // The one answer from the exchange file was merged into the new brain.
  EXPECT_EQ(brain.Search("capital of France")->Count(), 1);
  ::DeleteFileA(exchange.c_str());
}

TEST_F(WizardWinTest, AFailingImportLeavesNoNewBrain) {
  const std::string bad = AppDir + "bad.brn";
  // A file that is not an exchange file, so the import must fail.
  std::ofstream(bad, std::ios::binary) << "JUNKJUNK";
  TCreateAgentForm form(TApplication::Instance().Handle(), Ports());
  Fill(form, bad);
  TScript script;
  script.Steps = {
      [&] {
        Click(form.NextButton);
        return true;
      },
      [&] {
        Click(form.NextButton);
        return true;
      },
      [&] {
        Click(form.NextButton);
        return true;
      },
      [&] {
        // Waits until the import error has been reported, then cancels the wizard.
        if (errors.empty()) return false;
        Click(form.CancelButton);
        return true;
      },
  };
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_EQ(errors, std::vector<std::string>{"Invalid file signature"});
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(form.GetNewAgentId(), "");
  // The failed import must leave the set of brains unchanged.
  EXPECT_EQ(Brains(), before);
  ::DeleteFileA(bad.c_str());
}

// Stands for the program's main window: the shut-down message ends the program.
class TMainWindow : public TWindow {
public:
  TMainWindow() {
    TWindowParams p;
    p.ClassName = "AuthoringTestMain";
    p.Style = WS_OVERLAPPED;
    Create(p);
  }
  ~TMainWindow() override { Destroy(); }

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_SHUTDOWNAGENT) {
      // Ends the application's loop the way the real main window does.
      TApplication::Instance().Terminate();
      return 0;
    }
    return TWindow::HandleMessage(msg, wParam, lParam);
  }
};

TEST_F(WizardWinTest, ShutDownEndsTheWizardWithCancel) {
  // Gives the shut-down message a window to arrive at.
  TMainWindow main;
  TCreateAgentForm form(TApplication::Instance().Handle(), Ports());
  // An empty brain file, so no import is involved.
  Fill(form, "");
  TScript script;
  script.Steps = {
      [&] {
        Click(form.NextButton);
        return true;
      },
      [&] {
        Click(form.NextButton);
        return true;
      },
      [&] {
        ::PostMessageA(main.Handle(), WM_SHUTDOWNAGENT, 0, 0);
        return true;
      },
  };
  EXPECT_EQ(form.ShowModal(), mrCancel);
  // The wizard ends with Cancel because the application is terminating.
  EXPECT_TRUE(TApplication::Instance().Terminated());
  EXPECT_EQ(form.GetNewAgentId(), "");
  EXPECT_EQ(Brains(), before);
  // The quit goes on to the program's own loop.
  MSG msg{};
  // The WM_QUIT is left in the thread's queue rather than taken by the wizard's loop.
  EXPECT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  // Restarts the application so later tests run with a live one.
  TApplication::Instance().Restart();
}

}  // namespace

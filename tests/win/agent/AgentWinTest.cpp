/*
 * Tests the agent wrapper in one process, on the test thread's own windows, with a character
 * control whose window and played animations are reached through static members. Each test's SetUp
 * makes a fresh temporary program folder with a data folder, a dictionary and a Scientist.acs
 * file. It installs the settings and store ports on that folder and makes one current brain,
 * Scientist, at (200,150) with options 65535. Make then builds the wrapper over those services, a
 * recording tray and a recording shell, and shows it. Tests post input, pump messages and look for
 * the thread's visible windows by class and caption; TDialogDriver answers modal system dialogs
 * from a timer. TearDown unloads, closes tool forms, clears the ports and deletes the folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/agent/AgentCommands.h"
#include "core/agent/ITrayControl.h"
#include "core/base/Folders.h"
#include "core/base/PortScope.h"
#include "core/base/Utils.h"
#include "core/conversation/IShell.h"
#include "core/conversation/IStateMachine.h"
#include "core/nlp/DictionaryTables.h"
#include "core/nlp/VerbList.h"
#include "core/profile/IAgentConfig.h"
#include "core/profile/ILauncherConfig.h"
#include "core/speech/SpeechWrapper.h"
#include "core/store/IDataStoreFactory.h"
#include "core/store/ISearchResult.h"
#include "tests/win/agent/FakeWin32Character.h"
#include "tests/winsupport/FormTestUtils.h"
#include "tests/winsupport/WinTestUtils.h"
#include "win/agent/Win32AgentPorts.h"
#include "win/agent/Win32AgentWrapper.h"
#include "win/agent/Win32ToolWindowFactory.h"
#include "win/conversation/Win32ConversationPorts.h"
#include "win/distribute/DistributeForm.h"
#include "win/files/Win32FileSystem.h"
#include "win/print/GdiPrinter.h"
#include "win/print/Win32FileDialogs.h"
#include "win/profile/Win32Registry.h"
#include "win/store/Win32StorePorts.h"
#include "win/ui/Application.h"
#include "win/ui/Timer.h"

namespace {

using Strings = std::vector<std::string>;

std::string WindowText(HWND w) {
  // The buffer starts zeroed, so a window without text, or a failed call, gives an empty string;
  // longer texts are cut to 1023 characters.
  char buf[1024] = {};
  ::GetWindowTextA(w, buf, sizeof buf);
  return buf;
}

std::string ClassOf(HWND w) {
  char buf[128] = {};
  ::GetClassNameA(w, buf, sizeof buf);
  return buf;
}

// The visible top-level windows of this thread of a class (and caption, when given).
std::vector<HWND> ThreadWindows(const std::string& cls, const std::string& caption = {}) {
  // The callback is a captureless lambda, so the filter and the results travel to it through the
  // LPARAM as a pointer to this struct.
  struct TFind {
    std::string cls, caption;
    std::vector<HWND> found;
  } find{cls, caption, {}};
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND w, LPARAM p) -> BOOL {
        auto* f = reinterpret_cast<TFind*>(p);
        // Hidden windows never match, and an empty caption accepts any caption.
        if (::IsWindowVisible(w) && ClassOf(w) == f->cls &&
            (f->caption.empty() || WindowText(w) == f->caption))
          f->found.push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&find));
  return find.found;
}

// Every text of a window's children, joined by "|".
std::string ChildTexts(HWND w) {
  // EnumChildWindows visits every descendant, not only direct children. Each text is followed by
  // "|", so two labels "A" and "B" give "A|B|", and no children give "".
  std::string all;
  ::EnumChildWindows(
      w,
      [](HWND c, LPARAM p) -> BOOL {
        *reinterpret_cast<std::string*>(p) += WindowText(c) + "|";
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  return all;
}

// Returns the first descendant in enumeration order whose class matches and, when text is given,
// whose text matches exactly; nullptr when none does.
HWND ChildOfClass(HWND w, const std::string& cls, const std::string& text = {}) {
  struct TFind {
    std::string cls, text;
    HWND found = nullptr;
  } find{cls, text};
  ::EnumChildWindows(
      w,
      [](HWND c, LPARAM p) -> BOOL {
        auto* f = reinterpret_cast<TFind*>(p);
        if (ClassOf(c) == f->cls && (f->text.empty() || WindowText(c) == f->text)) {
          f->found = c;
          // FALSE stops the enumeration at the first match.
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&find));
  return find.found;
}

// Answers the system's dialogs as a user would, from a timer inside their modal loops: a
// file dialog gets the file of its title typed and OK pressed; a message box is read and
// its Yes (or else OK) pressed.
class TDialogDriver {
public:
  // Looked up by the dialog's exact title; a file dialog whose title has no entry is left open as
  // it is.
  std::map<std::string, std::string> Files;  // dialog title -> path to type
  // Filled in the order the boxes were answered; a box with a Yes button gets its Yes and No texts
  // appended, as in " [&Overwrite/&Merge]".
  Strings Boxes;                             // "title: text" of each box answered
  // Pressed only on boxes that have an IDYES button; boxes without one get IDOK.
  int ChoiceButton = IDYES;
  TDialogDriver() {
    // The timer keeps ticking every 150 ms while the driver lives, so its ticks also run inside
    // the modal loops of the dialogs and boxes it has to answer.
    timer_.SetInterval(150);
    timer_.OnTimer = [this] { Step(); };
    timer_.SetEnabled(true);
  }

private:
  // Answers at most one dialog per tick: each branch returns after posting its click, so a box
  // that follows is handled on a later tick.
  void Step() {
    for (HWND dlg : ThreadWindows("#32770")) {
      // A disabled dialog has a modal window of its own on top, so it is skipped until that one
      // closes.
      if (!::IsWindowEnabled(dlg)) continue;  // a box of its own is up
      const std::string title = WindowText(dlg);
      // A dialog that has either item is taken as a file dialog; the second id is tried only when
      // the first is missing.
      HWND name = ::GetDlgItem(dlg, 0x47C);  // the file name combo
      if (!name) name = ::GetDlgItem(dlg, 0x480);
      // The path goes into the control and, when it has one, into its Edit child. OK is then
      // posted, not sent, so the click runs in the dialog's own loop after this tick returns.
      if (name && Files.count(title)) {
        ::SetWindowTextA(name, Files[title].c_str());
        if (HWND edit = ChildOfClass(name, "Edit")) ::SetWindowTextA(edit, Files[title].c_str());
        ::PostMessageA(::GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
        return;
      }
      if (name) continue;
      // Collects the texts of all Static children, joined with no separator, as the message text
      // of the box.
      std::string text;
      ::EnumChildWindows(
          dlg,
          [](HWND c, LPARAM p) -> BOOL {
            if (ClassOf(c) == "Static") *reinterpret_cast<std::string*>(p) += WindowText(c);
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&text));
      HWND yes = ::GetDlgItem(dlg, IDYES);
      std::string buttons = yes ? WindowText(yes) + "/" + WindowText(::GetDlgItem(dlg, IDNO)) : "";
      Boxes.push_back(title + ": " + text + (buttons.empty() ? "" : " [" + buttons + "]"));
      // With a Yes button present the configured ChoiceButton is pressed, so setting it to IDNO
      // chooses the second button.
      HWND press = yes ? ::GetDlgItem(dlg, ChoiceButton) : ::GetDlgItem(dlg, IDOK);
      ::PostMessageA(press, BM_CLICK, 0, 0);
      return;
    }
  }
  TTimer timer_;
};

// Records UnloadAgent, Shutdown and SelectAgent calls in order and ignores the rest. Windows must
// be set before ShowAbout runs; SetUp assigns it before Make.
class TTestTray : public ITrayControl {
public:
  std::shared_ptr<IToolWindowFactory> Windows;
  Strings Calls;
  void LoadAgent() override {}
  void UnloadAgent() override { Calls.push_back("UnloadAgent"); }
  void Shutdown() override { Calls.push_back("Shutdown"); }
  void SelectAgent(const std::string& id) override { Calls.push_back("SelectAgent " + id); }
  bool ToggleLoadOnStartup() override { return false; }
  bool ToggleSilent() override { return true; }
  void ToggleAgent() override {}
  void RunAgentCommand(TAgentCommand) override {}
  std::shared_ptr<IToolWindow> ShowAbout() override {
    return Windows->Open(TToolWindowKind::About, {});
  }
  void NewAgent() override {}
  void RemoveAgent() override {}
};

// Records each Execute as "verb file" and returns 42 for every call, whatever the directory,
// parameters and show mode.
struct TRecordingShell : IShell {
  Strings Opened;
  intptr_t Execute(const std::string& verb, const std::string& file, const std::string&,
                   const std::string&, int) override {
    Opened.push_back(verb + " " + file);
    return 42;
  }
};

class AgentWinTest : public ::testing::Test {
protected:
  // A function-local static gives the whole suite one port scope: the conversation ports are
  // installed once before the first test and cleared after the last. ports_ holds the ports of
  // each single test.
  static TPortScope& SuitePorts() {
    static TPortScope ports;
    return ports;
  }
  static void SetUpTestSuite() { InstallWin32ConversationPorts(SuitePorts()); }
  static void TearDownTestSuite() { SuitePorts().Clear(); }

  void SetUp() override {
    char tmp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, tmp);
    // The process id separates concurrent test processes, and the counter separates tests within
    // one process. For example, the second test of process 1234 uses
    // "<temp>brivolan-agent-1234-1\".
    static int run = 0;
    base_ = std::string(tmp) + "brivolan-agent-" + std::to_string(::GetCurrentProcessId()) + "-" +
            std::to_string(run++) + "\\";
    ::CreateDirectoryA(base_.c_str(), nullptr);
    ::CreateDirectoryA((base_ + "data").c_str(), nullptr);
    folders_ = ProgramFolders(base_ + "Agent.exe");
    print_ = Win32PrintPorts(files_, folders_.AppDir);
    windows = std::make_shared<TWin32ToolWindowFactory>(
        TToolWindowPorts{shell, [] { return GetSpeechWrapper(); }, files_,
                         std::make_shared<TWin32FileDialogs>(), folders_, print_});
    WriteSourceDictionary(folders_.DataDir + "agent.dic");
    std::ofstream(folders_.DataDir + "Scientist.acs") << "character";
    // The program's settings and store, on this test's folders.
    InstallWin32SettingsPorts(ports_, folders_.AppDir);
    InstallWin32StorePorts(ports_, files_, folders_.DataDir);
    // The settings and store ports have to be installed before these getters read them.
    settings = GetLauncherConfig();
    settings->SetIsAgentMute(true);
    factory = GetDataStoreFactory();
    // The cast in NewBrain keeps 16 bits, and 65535 sets all of them. The distribution test reads
    // this as every right, and the permission test's options 0 give its refusals.
    agent = NewBrain("Scientist", 200, 150, 65535);
    settings->SetCurrentAgentId(agent);
    tray->Windows = windows;
    // Errors the application would show in a box are collected instead, so tests can assert that
    // none happened without a modal box blocking the pump.
    TApplication::Instance().SetExceptionBox([this](const std::string& t) { errors.push_back(t); });
    // The played list is static and outlives each test, so it is emptied here.
    TFakeWin32CharacterControl::Played().clear();
  }

  void TearDown() override {
    // Some tests unload the wrapper themselves; a second Unload is avoided, and an exception from
    // it is swallowed so the remaining cleanup still runs.
    if (wrapper && !wrapper->Unloaded()) {
      try {
        wrapper->Unload();
      } catch (const std::exception&) {
      }
    }
    wrapper.reset();
    // Tool forms still open are closed, and the pump lets them go before the ports they use are
    // cleared.
    for (HWND w : ThreadWindows("BrivolanToolForm")) ::SendMessageA(w, WM_CLOSE, 0, 0);
    PumpMessages(50);
    TApplication::Instance().SetExceptionBox(nullptr);
    factory.reset();
    settings.reset();
    ports_.Clear();
    // SHFileOperationA needs a list that ends in two nulls. Dropping the trailing backslash makes
    // pFrom name the folder itself: "...-1234-0\" becomes "...-1234-0" followed by the nulls.
    // FOF_NO_UI deletes it without prompts.
    std::string from = base_.substr(0, base_.size() - 1) + std::string(2, '\0');
    SHFILEOPSTRUCTA op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NO_UI;
    ::SHFileOperationA(&op);
  }

  // Saves a new brain with the given name, position and options, and returns its file name, which
  // serves as the agent id passed to SetCurrentAgentId.
  std::string NewBrain(const std::string& name, int left, int top, int options) {
    auto store = factory->CreateStore();
    auto config = store->GetConfig();
    config->SetName(name);
    config->SetLeft(left);
    config->SetTop(top);
    config->SetOptions(static_cast<uint16_t>(options));
    store->SaveConfig(*config);
    return store->GetFileName();
  }

  // The desktop is made on the first call and never freed, so every test's wrapper shares one
  // desktop that outlives each teardown. The wrapper takes ownership of the character control, and
  // showing it with a 100 ms pump lets the window appear and play its greeting before tests look.
  void Make() {
    // One desktop for the process, as in the program.
    static const auto* desktop = new std::shared_ptr<TWin32AgentDesktop>(
        std::make_shared<TWin32AgentDesktop>(TApplication::Instance()));
    TWin32AgentServices services;
    services.Desktop = *desktop;
    services.Dialogs = std::make_shared<TWin32AgentDialogs>(TApplication::Instance());
    services.ToolWindows = windows;
    services.Settings = [] { return GetLauncherConfig(); };
    services.Stores = factory;
    services.Speech = [] { return GetSpeechWrapper(); };
    // The conversation ports are built on the application handle, then their shell is replaced so
    // that opened links land in shell->Opened.
    services.Conversation = MakeWin32ConversationPorts(TApplication::Instance().Handle());
    services.Conversation.Shell = shell;
    services.Files = files_;
    services.Folders = folders_;
    services.Print = print_;
    services.ListBrains = &FindBrainFiles;
    wrapper =
        CreateWin32AgentWrapper(std::make_unique<TFakeWin32CharacterControl>(), services, tray);
    wrapper->Show();
    PumpMessages(100);
  }

  static RECT CharacterRect() {
    RECT r{};
    ::GetWindowRect(TFakeWin32CharacterControl::Window(), &r);
    return r;
  }

  // Shows the window long enough to be drawn and saves it as an artifact; its controls
  // keep clear of each other.
  static void Capture(HWND w, const std::string& name) {
    ASSERT_TRUE(w);
    PumpMessages(1500);
    std::string dir = ArtifactsDir();
    if (!dir.empty()) {
      EXPECT_TRUE(CaptureWindowToBmp(w, dir + "\\" + name));
    }
    EXPECT_EQ(CrowdedControls(w), std::vector<std::string>{}) << name;
  }

  TPortScope ports_;
  std::string base_;
  TFolders folders_;
  std::shared_ptr<TWin32FileSystem> files_ = std::make_shared<TWin32FileSystem>();
  TPrintPorts print_;
  std::string agent;
  std::shared_ptr<ILauncherConfig> settings;
  std::shared_ptr<IDataStoreFactory> factory;
  // Records what the links and the conversation open.
  std::shared_ptr<TRecordingShell> shell = std::make_shared<TRecordingShell>();
  std::shared_ptr<TWin32ToolWindowFactory> windows;
  std::shared_ptr<TTestTray> tray = std::make_shared<TTestTray>();
  std::shared_ptr<TAgentWrapper> wrapper;
  Strings errors;
};

TEST_F(AgentWinTest, AWrapperOverANewBrainShowsTheCharacterAtTheProfilesPlaceAndGreets) {
  Make();
  HWND w = TFakeWin32CharacterControl::Window();
  ASSERT_TRUE(w);
  EXPECT_TRUE(::IsWindowVisible(w));
  // The rectangle shows the profile's stored 200,150, and "Initial" is the only animation played.
  RECT r = CharacterRect();
  EXPECT_EQ(r.left, 200);
  EXPECT_EQ(r.top, 150);
  EXPECT_EQ(TFakeWin32CharacterControl::Played(), Strings{"Initial"});
  EXPECT_TRUE(errors.empty());
}

TEST_F(AgentWinTest, APostedDoubleClickOpensTheAskBalloonAndATaughtQuestionIsAnswered) {
  factory->GetCurrentStore()->AddAnswer("what is water", "Water is wet", "", "");
  factory->Reset();
  Make();
  ::PostMessageA(TFakeWin32CharacterControl::Window(), WM_LBUTTONDBLCLK, MK_LBUTTON,
                 MAKELPARAM(20, 20));
  // The double click at (20,20) of the character window opens the ask balloon; 600 ms of pumping
  // gives it time to appear.
  PumpMessages(600);
  auto balloons = ThreadWindows("TBalloonFrm");
  ASSERT_EQ(balloons.size(), 1u);
  HWND edit = ChildOfClass(balloons[0], "Edit");
  HWND ask = ChildOfClass(balloons[0], "Button", "&Ask");
  ASSERT_TRUE(edit && ask) << ChildTexts(balloons[0]);
  ::SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("What is water?"));
  ::PostMessageA(ask, BM_CLICK, 0, 0);
  PumpMessages(1000);
  auto context = wrapper->StateMachine()->GetContext();
  ASSERT_NE(context, nullptr);
  ASSERT_NE(context->GetSearchResult(), nullptr);
  // "What is water?" finds the answer taught as "what is water", despite the capital letter and
  // the question mark.
  ASSERT_EQ(context->GetSearchResult()->Count(), 1);
  EXPECT_EQ(context->GetSearchResult()->Answer(0), "Water is wet");
  // errors.front() is evaluated only when the expectation fails, that is, when errors is not
  // empty.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Typing goes where the user looks: each balloon with a box has it focused when it
// appears, and the access keys of its buttons work from inside the box.
TEST_F(AgentWinTest, TheBalloonsBoxesTakeTheTypingAndAltKeysPressTheirButtons) {
  Make();
  auto type = [](const std::string& text) {
    // The character is cast to unsigned char so that bytes above 127 are not sign-extended into
    // the WPARAM.
    for (char c : text) ::PostMessageA(::GetFocus(), WM_CHAR, static_cast<unsigned char>(c), 0);
    PumpMessages(50);
  };
  // 0x20000000 is bit 29 of the WM_SYSCHAR LPARAM, the context code that says Alt is down.
  auto altKey = [](char key) {
    ::PostMessageA(::GetFocus(), WM_SYSCHAR, static_cast<unsigned char>(key), 0x20000000);
    PumpMessages(800);
  };
  // The one balloon up, its box and the focus in it.
  auto current = [](HWND& box) {
    auto balloons = ThreadWindows("TBalloonFrm");
    EXPECT_EQ(balloons.size(), 1u);
    HWND b = balloons.empty() ? nullptr : balloons[0];
    box = b ? ChildOfClass(b, "Edit") : nullptr;
    return b;
  };
  ::PostMessageA(TFakeWin32CharacterControl::Window(), WM_LBUTTONDBLCLK, MK_LBUTTON,
                 MAKELPARAM(20, 20));
  PumpMessages(600);
  // The sequence is: Alt+A asks an untaught question and offers Teach; Alt+T opens the teaching
  // balloon; the first Alt+O gives thanks and the second returns to asking. Alt+A then Alt+E opens
  // the answer editing, whose box holds the taught answer.
  HWND box = nullptr, balloon = current(box);
  ASSERT_TRUE(box) << "the ask balloon";
  EXPECT_EQ(::GetForegroundWindow(), balloon);
  EXPECT_EQ(::GetFocus(), box);
  type("What is fire?");
  EXPECT_EQ(WindowText(box), "What is fire?");
  Capture(balloon, "balloon-ask-focus.bmp");
  altKey('a');
  balloon = current(box);
  ASSERT_NE(ChildTexts(balloon).find("&Teach"), std::string::npos) << ChildTexts(balloon);
  altKey('t');
  balloon = current(box);
  ASSERT_TRUE(box) << "the teaching balloon: " << ChildTexts(balloon);
  EXPECT_EQ(::GetFocus(), box) << "no active control chosen: the answer box is the first tab stop";
  type("It is hot");
  Capture(balloon, "balloon-teach-focus.bmp");
  altKey('o');
  EXPECT_NE(ChildTexts(current(box)).find("Thanks! I got it!"), std::string::npos);
  altKey('o');
  balloon = current(box);
  ASSERT_TRUE(box) << "the ask balloon again";
  EXPECT_EQ(::GetFocus(), box);
  altKey('a');
  altKey('e');
  balloon = current(box);
  ASSERT_TRUE(box) << "the answer-editing balloon: " << ChildTexts(balloon);
  EXPECT_EQ(WindowText(box), "It is hot");
  EXPECT_EQ(::GetFocus(), box);
  Capture(balloon, "balloon-edit-focus.bmp");
  // The answer taught through the balloons is found under the question in lower case without its
  // mark.
  auto found = factory->GetCurrentStore()->Search("what is fire");
  ASSERT_EQ(found->Count(), 1);
  EXPECT_EQ(found->Answer(0), "It is hot");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AgentWinTest, ADragPastTheRightEdgeIsClampedAndTheBrainKeepsTheClampedLeft) {
  Make();
  const int screen = ::GetSystemMetrics(SM_CXSCREEN);
  ::PostMessageA(TFakeWin32CharacterControl::Window(), WM_TEST_DRAG, screen - 30, 90);
  // On a 1920-pixel screen the drag to x=1890 ends at left 1820, and Unload saves that value into
  // the brain, as the reread config shows.
  PumpMessages(200);
  EXPECT_EQ(CharacterRect().left, screen - 100);
  EXPECT_EQ(CharacterRect().top, 90);
  wrapper->Unload();
  factory->Reset();
  auto stored = factory->GetCurrentStore()->GetConfig();
  EXPECT_EQ(stored->Left(), screen - 100);
  EXPECT_EQ(stored->Top(), 90);
}

TEST_F(AgentWinTest, TheRightClickMenuListsTwoBrainsWithTheCurrentOneChecked) {
  NewBrain("Quill", 0, 0, 65535);
  Make();
  Strings agents;
  std::string askState;
  TTimer reader;
  reader.SetInterval(200);
  // The popup menu runs its own modal loop, so its items are read from a timer tick. "#32768" is
  // the popup menu window class. The timer disables itself before reading, so the menu is read
  // once, and EndMenu closes it so the pump can return.
  reader.OnTimer = [&] {
    HWND menuWindow = ::FindWindowA("#32768", nullptr);
    if (!menuWindow) return;
    reader.SetEnabled(false);
    HMENU menu = reinterpret_cast<HMENU>(::SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
    for (int i = 0; menu && i < ::GetMenuItemCount(menu); ++i) {
      char text[128] = {};
      ::GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
      // askState is set only when an "Ask Question" item is met, and it is "default" when the
      // menu's default item sits at position 0.
      UINT state = ::GetMenuState(menu, i, MF_BYPOSITION);
      if (std::string(text) == "Ask Question")
        askState = (::GetMenuDefaultItem(menu, TRUE, 0) == 0) ? "default" : "";
      if (std::string(text) != "Choose Agent") continue;
      HMENU sub = ::GetSubMenu(menu, i);
      for (int j = 0; j < ::GetMenuItemCount(sub); ++j) {
        ::GetMenuStringA(sub, j, text, sizeof text, MF_BYPOSITION);
        agents.push_back(std::string(text) + ((::GetMenuState(sub, j, MF_BYPOSITION) & MF_CHECKED)
                                                  ? " (checked)"
                                                  : ""));
      }
      (void)state;
    }
    ::EndMenu();
  };
  reader.SetEnabled(true);
  ::PostMessageA(TFakeWin32CharacterControl::Window(), WM_RBUTTONUP, 0, MAKELPARAM(30, 30));
  PumpMessages(1500);
  // Sorting makes the comparison independent of the menu order; Quill exists but only the current
  // Scientist is checked.
  std::sort(agents.begin(), agents.end());
  EXPECT_EQ(agents, (Strings{"Quill", "Scientist (checked)"}));
  EXPECT_EQ(askState, "default");
}

TEST_F(AgentWinTest, ExportThenImportWithOverwriteThroughTheDialogs) {
  factory->GetCurrentStore()->AddAnswer("what is water", "wet", "", "");
  factory->Reset();
  Make();
  TDialogDriver driver;
  driver.Files["Export brain to file"] =
      folders_.AppDir + "saved";  // the default extension is added
  driver.Files["Import brain from file"] = folders_.AppDir + "saved.brn";
  wrapper->ExportBrain();
  EXPECT_NE(::GetFileAttributesA((folders_.AppDir + "saved.brn").c_str()), INVALID_FILE_ATTRIBUTES);
  factory->GetCurrentStore()->AddAnswer("what is fire", "hot", "", "");
  wrapper->ImportBrain();
  // At least the export success box, the overwrite question and the import success box are
  // expected. The default ChoiceButton, IDYES, picks &Overwrite, so "what is fire", added after
  // the export, is gone and only the exported question remains.
  ASSERT_GE(driver.Boxes.size(), 3u);
  EXPECT_NE(driver.Boxes.back().find("Brain file was successfully imported"), std::string::npos);
  bool exported = false, asked = false;
  for (const auto& b : driver.Boxes) {
    exported |= b.find("Brain file was successfully exported") != std::string::npos;
    asked |= b.find("This Agent already has a brain") != std::string::npos &&
             b.find("[&Overwrite/&Merge]") != std::string::npos;
  }
  EXPECT_TRUE(exported);
  EXPECT_TRUE(asked);
  auto all = factory->GetCurrentStore()->Search("");
  ASSERT_EQ(all->Count(), 1);
  EXPECT_EQ(all->Question(0), "what is water");
}

TEST_F(AgentWinTest, WithoutRightsTheThreeRefusedCommandsOpenNotPermitted) {
  // A brain saved with options 0 becomes current, and each of the three commands opens its own
  // "Not permitted" form.
  settings->SetCurrentAgentId(NewBrain("Restricted", 10, 10, 0));
  Make();
  wrapper->RunCommand(static_cast<int>(TAgentCommand::Distribute));
  wrapper->RunCommand(static_cast<int>(TAgentCommand::ImportBrain));
  wrapper->ExportBrain();
  PumpMessages(100);
  auto refused = ThreadWindows("BrivolanToolForm", "Not permitted");
  EXPECT_EQ(refused.size(), 3u);
  ASSERT_FALSE(refused.empty());
  EXPECT_NE(ChildTexts(refused[0]).find("You do not have the permission"), std::string::npos);
  // The extra forms are closed first, so the capture and the Escape act on one form.
  for (size_t i = 1; i < refused.size(); ++i) ::SendMessageA(refused[i], WM_CLOSE, 0, 0);
  Capture(refused[0], "agent-not-permitted.bmp");
  // Escape closes it: the Close button is the cancel button.
  ::SetForegroundWindow(refused[0]);
  ::PostMessageA(refused[0], WM_KEYDOWN, VK_ESCAPE, 0);
  // The Escape key was posted to the form, and the pump lets the Close button, its cancel button,
  // close it.
  PumpMessages(200);
  EXPECT_TRUE(ThreadWindows("BrivolanToolForm", "Not permitted").empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(AgentWinTest, CreateDistributiveOpensTheDistributionWindowOfThisAgent) {
  Make();
  wrapper->RunCommand(static_cast<int>(TAgentCommand::Distribute));
  PumpMessages(200);
  auto open = ThreadWindows("TDistributeForm", "Agent Distribution");
  ASSERT_EQ(open.size(), 1u);
  EXPECT_NE(ChildTexts(open[0]).find("Distribute agent"), std::string::npos);
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(open[0], TDistributeForm::kOk)))
      << "the agent holds every right";
  Capture(open[0], "agent-distribute.bmp");
  ::PostMessageA(::GetDlgItem(open[0], TDistributeForm::kCancel), BM_CLICK, 0, 0);
  PumpMessages(200);
  EXPECT_TRUE(ThreadWindows("TDistributeForm", "Agent Distribution").empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(AgentWinTest, TheProfileAndAboutWindowsShowTheirValues) {
  {
    auto store = factory->GetCurrentStore();
    auto config = store->GetConfig();
    config->SetCreatorName("Ann Owner");
    // A file address, not a web address: clicking it must open nothing.
    config->SetCreatorWWW("file:///C:/Windows/System32/calc.exe");
    config->SetCreatorEMail("ann@example.com");
    // The stored CRLF shows as a single space, giving "Teaches physics and chemistry" in the
    // window.
    config->SetComment("Teaches physics\r\nand chemistry");
    store->SaveConfig(*config);
    factory->Reset();
  }
  Make();
  wrapper->ShowProfile();
  auto profile = ThreadWindows("BrivolanToolForm", "Agent Profile Information");
  ASSERT_EQ(profile.size(), 1u);
  const std::string texts = ChildTexts(profile[0]);
  for (const char* want :
       {"Scientist", "0 questions", " Permissions ", "0.00 days", "Teaches physics and chemistry"})
    EXPECT_NE(texts.find(want), std::string::npos) << want << " in " << texts;
  // The links: the address that is no web address opens nothing, the e-mail opens as mailto.
  for (const char* link : {"file:///C:/Windows/System32/calc.exe", "ann@example.com"}) {
    // Each label is clicked through a posted STN_CLICKED command to its form.
    HWND label = ChildOfClass(profile[0], "Static", link);
    ASSERT_TRUE(label) << link;
    ::SendMessageA(profile[0], WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(label), STN_CLICKED),
                   reinterpret_cast<LPARAM>(label));
  }
  // One entry only: the file link made no Execute call, and the e-mail link opened with a mailto:
  // prefix.
  EXPECT_EQ(shell->Opened, Strings{"open mailto:ann@example.com"});
  Capture(profile[0], "agent-profile.bmp");

  wrapper->RunCommand(static_cast<int>(TAgentCommand::About));
  auto about = ThreadWindows("BrivolanToolForm", "About Brivolan");
  ASSERT_EQ(about.size(), 1u);
  EXPECT_NE(ChildTexts(about[0]).find("Version: 1.1.46"), std::string::npos)
      << ChildTexts(about[0]);
  Capture(about[0], "agent-about.bmp");

  // The agent unloads: every window it opened closes.
  wrapper->Unload();
  PumpMessages(200);
  EXPECT_TRUE(ThreadWindows("BrivolanToolForm").empty());
}

TEST_F(AgentWinTest, AWindowKindNotYetBuiltRaisesAClearError) {
  Make();
  try {
    // ShowProperties throws a std::exception with this message; ADD_FAILURE records a failure when
    // it returns normally.
    wrapper->ShowProperties();
    ADD_FAILURE() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "The properties window is not available in this version");
  }
}

}  // namespace

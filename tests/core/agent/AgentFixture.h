/*
 * Declares the fixture for TAgentWrapper tests and the fakes that take the place of the wrapper's
 * ports. Most fakes record the calls they receive as strings in a log, so tests compare the log
 * with an expected sequence. They answer from fields the test sets beforehand. The fixture holds
 * every fake through a pointer and passes it to the wrapper in Make. Tests then drive the fakes
 * (timer ticks, posted calls, dialog answers, clicks from the fake world) and inspect the same
 * objects. SetUp must run before Make, because Make hands over the settings and factory that SetUp
 * fetches.
 */
#ifndef BRIVOLAN_TESTS_CORE_AGENT_AGENTFIXTURE_H_
#define BRIVOLAN_TESTS_CORE_AGENT_AGENTFIXTURE_H_

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/FakeCharacterControl.h"
#include "common/RecordingBalloon.h"
#include "common/TempDir.h"
#include "core/agent/AgentWrapper.h"
#include "core/agent/ITrayControl.h"
#include "core/base/Folders.h"
#include "core/base/PortScope.h"
#include "core/files/PosixFileSystem.h"
#include "core/profile/ILauncherConfig.h"
#include "core/speech/ISpeechWrapper.h"
#include "core/store/DataStoreFactory.h"
#include "core/store/StorePorts.h"

// Fires only when a test calls Tick, and only while it is enabled and has a handler. Restarts
// counts interval changes, which lets tests tell a re-armed timer from one left running.
struct TFakeTimer : IAgentTimer {
  std::function<void()> OnTick;
  uint32_t Ms = 0;
  bool On = false;
  int Restarts = 0;
  void SetOnTick(std::function<void()> h) override { OnTick = std::move(h); }
  uint32_t Interval() const override { return Ms; }
  // The comma expression both stores the interval and counts a restart.
  void SetInterval(uint32_t ms) override { Ms = ms, ++Restarts; }
  void SetEnabled(bool e) override { On = e; }
  void Tick() {
    if (On && OnTick) OnTick();
  }
};

struct TFakeDesktop : IAgentDesktop {
  std::vector<std::string> Log;
  std::function<void()> OnProcessMessages;
  // Chooses from the menu shown; 0 by default.
  std::function<int(const TMenuModel&)> Choose;
  // Calls the wrapper posts wait here until RunPosted runs them.
  std::deque<std::function<void()>> Posted;
  void ProcessMessages() override {
    Log.push_back("ProcessMessages");
    if (OnProcessMessages) OnProcessMessages();
  }
  void Sleep(uint32_t ms) override { Log.push_back("Sleep " + std::to_string(ms)); }
  // The 800 by 600 screen is the bound the drag clamping tests rely on.
  int ScreenWidth() override { return 800; }
  int ScreenHeight() override { return 600; }
  void BringApplicationToFront() override { Log.push_back("Foreground"); }
  int TrackPopupMenu(const TMenuModel& menu, int x, int y) override {
    Log.push_back("Menu " + std::to_string(x) + "," + std::to_string(y));
    return Choose ? Choose(menu) : 0;
  }
  void Post(std::function<void()> call) override { Posted.push_back(std::move(call)); }
  void ShowHelp() override { Log.push_back("Help"); }
  // Loops until the queue is empty, so calls posted by a running call also run. Each call is moved
  // out and popped before it runs, so it can post more calls safely.
  void RunPosted() {
    while (!Posted.empty()) {
      auto call = std::move(Posted.front());
      Posted.pop_front();
      call();
    }
  }
};

struct TFakeDialogs : IAgentDialogs {
  std::vector<std::string> Shown;  // "Information: ...", "Error: ...", "Choice: ...", "File: title"
  std::vector<TBrainFileRequest> Requests;
  // FileToChoose holds the file the fake dialog returns; when it is empty, ChooseFile reports a
  // cancel and returns false.
  std::string FileToChoose;  // empty: the user cancels
  TImportChoice Choice = TImportChoice::Cancel;
  std::function<void()> DuringDialog;
  bool Raised = false;
  void Information(const std::string& t) override { Shown.push_back("Information: " + t), Run(); }
  void Error(const std::string& t) override { Shown.push_back("Error: " + t), Run(); }
  TImportChoice AskImportChoice(const std::string& t) override {
    Shown.push_back("Choice: " + t), Run();
    return Choice;
  }
  bool ChooseFile(const TBrainFileRequest& r, std::string& file) override {
    Shown.push_back("File: " + r.Title), Requests.push_back(r), Run();
    file = FileToChoose;
    return !file.empty();
  }
  // Sets Raised and always reports success.
  bool RaiseOpenDialog() override { return Raised = true; }
  void Run() {
    // The hook is moved out before it runs, so it fires during one dialog only and may install
    // another for the next.
    if (auto d = std::move(DuringDialog)) d();
  }
};

struct TFakeToolWindow : IToolWindow {
  TToolWindowKind WindowKind;
  TToolWindowContext Context;
  // Tests set Open to false to simulate the user closing the window.
  bool Open = true;
  std::vector<std::string> Log;
  TToolWindowKind Kind() const override { return WindowKind; }
  bool IsOpen() const override { return Open; }
  void Close() override { Log.push_back("Close"), Open = false; }
  // Logs the attempt and reports whether the window is still open.
  bool BringToFront() override { return Log.push_back("Front"), Open; }
  void HideOwner() override { Log.push_back("HideOwner"); }
  void ShowAnimationPage() override { Log.push_back("Animations"); }
};

struct TFakeToolWindows : IToolWindowFactory {
  std::vector<std::shared_ptr<TFakeToolWindow>> Opened;
  // Every call creates a new window and records it in Opened, in order.
  std::shared_ptr<IToolWindow> Open(TToolWindowKind kind,
                                    const TToolWindowContext& context) override {
    auto w = std::make_shared<TFakeToolWindow>();
    w->WindowKind = kind;
    w->Context = context;
    Opened.push_back(w);
    return w;
  }
  std::vector<TToolWindowKind> Kinds() const {
    std::vector<TToolWindowKind> k;
    for (auto& w : Opened) k.push_back(w->WindowKind);
    return k;
  }
};

struct TFakeTray : ITrayControl {
  std::vector<std::string> Calls;
  std::function<void()> OnUnloadAgent;
  bool Startup = false, Silent = false;
  // A single window is reused by every ShowAbout.
  std::shared_ptr<TFakeToolWindow> About = std::make_shared<TFakeToolWindow>();
  void LoadAgent() override { Calls.push_back("LoadAgent"); }
  void UnloadAgent() override {
    Calls.push_back("UnloadAgent");
    if (OnUnloadAgent) OnUnloadAgent();
  }
  void Shutdown() override { Calls.push_back("Shutdown"); }
  void SelectAgent(const std::string& id) override { Calls.push_back("SelectAgent " + id); }
  bool ToggleLoadOnStartup() override {
    // Each toggle flips its flag and returns the new state.
    return Calls.push_back("ToggleLoadOnStartup"), Startup = !Startup;
  }
  bool ToggleSilent() override { return Calls.push_back("ToggleSilent"), Silent = !Silent; }
  void ToggleAgent() override {}
  void RunAgentCommand(TAgentCommand) override {}
  std::shared_ptr<IToolWindow> ShowAbout() override {
    Calls.push_back("ShowAbout");
    About->WindowKind = TToolWindowKind::About;
    return About;
  }
  void NewAgent() override { Calls.push_back("NewAgent"); }
  void RemoveAgent() override { Calls.push_back("RemoveAgent"); }
};

struct TFakeSpeech : ISpeechWrapper {
  std::vector<std::string> Log;
  bool Throw = false;
  // Every limit and current value reads as 0; the setters and Speak only log.
  uint16_t GetMaxPitch() override { return 0; }
  uint32_t GetMaxSpeed() override { return 0; }
  uint16_t GetMinPitch() override { return 0; }
  uint32_t GetMinSpeed() override { return 0; }
  uint16_t GetPitch() override { return 0; }
  uint32_t GetSpeed() override { return 0; }
  std::shared_ptr<ISpeechModeCollection> GetModes() override { return nullptr; }
  void SetPitch(uint16_t v) override { Log.push_back("Pitch " + std::to_string(v)); }
  void SetSpeed(uint32_t v) override { Log.push_back("Speed " + std::to_string(v)); }
  void SelectMode(const std::string& id) override {
    // Throw simulates a voice that cannot be selected.
    if (Throw) throw std::runtime_error("no such voice");
    Log.push_back("Mode " + id);
  }
  void Speak(const std::string& t) override { Log.push_back("Speak " + t); }
  void Stop() override {}
  std::string GetModeName(const std::string&) override { return {}; }
  std::shared_ptr<ISpeechWrapper> Clone() override { return nullptr; }
};

struct TSilentMessages : IShowMessage {
  void ShowMessage(const std::string&) override {}
};

// A data folder with the verb dictionary, a real brain made by CreateStore as the current
// agent, a character file for its profile, and fakes for every other port of the driver.
class AgentTest : public ::testing::Test {
protected:
  // What the fixture installs; the previous ports come back at TearDown.
  TPortScope ports_;
  void SetUp() override;
  void TearDown() override;

  // Another brain in the data folder; the current one unless told otherwise.
  std::string NewBrain(const std::string& name, int options = 65535);
  // Changes the stored profile of a brain before the wrapper loads it.
  void EditProfile(const std::string& id, const std::function<void(IAgentConfig&)>& edit);
  // Keeps the new wrapper in wrapper so that TearDown can unload it.
  std::shared_ptr<TAgentWrapper> Make();
  // The command id of the menu entry with this caption path ("Brain/Import").
  int Command(const std::string& path);
  std::shared_ptr<IDataStore> Store() { return factory->GetCurrentStore(); }
  void Teach(const std::string& q, const std::string& a) { Store()->AddAnswer(q, a, "", ""); }

  // dir is declared before folders, so the temporary directory exists before folders is built from
  // its path.
  TempDir dir;
  // The program folder (agent.ini) and its data folder (brains, dictionary, characters).
  const TFolders folders{dir.path().string() + "/", dir.path().string() + "/data/"};
  std::shared_ptr<IFileSystem> files = std::make_shared<TPosixFileSystem>();
  std::string agent;                           // the current brain's id
  std::shared_ptr<ILauncherConfig> settings;   // the process's, over agent.ini in the folder
  std::shared_ptr<IDataStoreFactory> factory;  // the process's
  std::vector<std::shared_ptr<TRecordingBalloon>> balloons;
  // The fake character controls created in Make work on this shared world, which holds the
  // character files and logs the control calls.
  std::shared_ptr<TFakeCharacterWorld> world = std::make_shared<TFakeCharacterWorld>();
  // Points at the timer the wrapper owns; null until Make.
  TFakeTimer* timer = nullptr;
  std::shared_ptr<TFakeDesktop> desktop = std::make_shared<TFakeDesktop>();
  std::shared_ptr<TFakeDialogs> dialogs = std::make_shared<TFakeDialogs>();
  std::shared_ptr<TFakeToolWindows> windows = std::make_shared<TFakeToolWindows>();
  std::shared_ptr<TFakeTray> tray = std::make_shared<TFakeTray>();
  std::shared_ptr<TFakeSpeech> speech = std::make_shared<TFakeSpeech>();
  // Counts the calls to the wrapper's ReleaseSpeech port.
  int speechReleases = 0;
  std::deque<int> randoms;  // draws of the idle timer; 0 when empty
  std::shared_ptr<TAgentWrapper> wrapper;
};

#endif  // BRIVOLAN_TESTS_CORE_AGENT_AGENTFIXTURE_H_

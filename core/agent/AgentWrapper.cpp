/*
 * Drives one desktop character for the current agent: Create loads it, Show places it and greets,
 * and mouse events from the character control lead to the popup menu, the conversation state
 * machine, tool windows and brain import or export. Every outside service comes through the ports,
 * which the constructor completes with defaults. Modal loops and message pumping can run Unload in
 * the middle of a handler, so handlers hold a shared_ptr to the wrapper and test unloaded_ after
 * each wait. The modal_ count and the list of tool windows let IsBusy send a click to whatever is
 * already open instead of starting something new.
 */
#include "core/agent/AgentWrapper.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <limits>
#include <random>
#include <utility>

#include "core/agent/BrainTransfer.h"
#include "core/agent/ITrayControl.h"
#include "core/balloon/IBalloon.h"
#include "core/base/CodePage.h"
#include "core/base/Utils.h"
#include "core/character/CharacterName.h"
#include "core/conversation/MachineRules.h"
#include "core/conversation/StateMachine.h"
#include "core/files/IFileSystem.h"
#include "core/profile/IAgentConfig.h"
#include "core/profile/ILauncherConfig.h"
#include "core/speech/SpeechWrapper.h"
#include "core/store/IDataStoreFactory.h"

namespace {
// Clamps to the 16-bit range before narrowing, so 40000 becomes 32767 and -40000 becomes -32768
// rather than wrapping.
int16_t ToScreen16(int32_t v) {
  return static_cast<int16_t>(std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(),
                                                  std::numeric_limits<int16_t>::max()));
}

// Counts the modal dialogs open, so a click on the character meanwhile starts nothing.
class TModalScope {
public:
  explicit TModalScope(int& count) : count_(count) { ++count_; }
  ~TModalScope() { --count_; }
  TModalScope(const TModalScope&) = delete;
  TModalScope& operator=(const TModalScope&) = delete;

private:
  int& count_;
};

// The commands that open one of the agent's tool windows.
constexpr std::pair<TAgentCommand, TToolWindowKind> kToolWindowCommands[] = {
    {TAgentCommand::Properties, TToolWindowKind::Properties},
    {TAgentCommand::Profile, TToolWindowKind::Profile},
    {TAgentCommand::Distribute, TToolWindowKind::Distribute},
    {TAgentCommand::EditBrain, TToolWindowKind::DirectEdit},
};
}  // namespace

// Only settings, stores and speech are checked here; other missing ports get defaults below.
TAgentWrapper::TAgentWrapper(TAgentWrapperPorts ports, std::shared_ptr<ITrayControl> tray)
    : ports_(std::move(ports)), tray_(std::move(tray)) {
  if (!ports_.Settings || !ports_.Stores || !ports_.Speech)
    throw EAssertionFailed("The agent needs its settings, store factory and speech");
  if (!ports_.ReleaseSpeech) ports_.ReleaseSpeech = [] { ReleaseSpeechWrapper(); };
  if (!ports_.NewStateMachine) {
    TConversationPorts conversation = ports_.Conversation;
    conversation.Settings = ports_.Settings;
    conversation.Speech = ports_.Speech;
    // The store is fetched anew on each call, so the conversation follows whichever brain is
    // current when it asks.
    conversation.Store = [stores = ports_.Stores] { return stores->GetCurrentStore(); };
    ports_.NewStateMachine = [conversation, print = ports_.Print] {
      return std::make_shared<TStateMachine>(std::make_shared<TMachineRules>(conversation), print);
    };
  }
  if (!ports_.ListBrains) ports_.ListBrains = ListBrainFiles;
  if (!ports_.Files) ports_.Files = NewDefaultFileSystem();
  // Comes after the Files default, since the reader captures that file system.
  if (!ports_.ReadBrainName) ports_.ReadBrainName = BrainNameReader(ports_.Files);
  if (!ports_.Random) {
    auto engine = std::make_shared<std::mt19937>(
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // Gives an integer from 0 to n - 1; n must be at least 1 for the distribution to be valid.
    ports_.Random = [engine](int n) {
      return std::uniform_int_distribution<int>(0, n - 1)(*engine);
    };
  }
}

// Construction is split from Init because Init calls weak_from_this, which only works once a
// shared_ptr owns the object.
std::shared_ptr<TAgentWrapper> TAgentWrapper::Create(TAgentWrapperPorts ports,
                                                     std::shared_ptr<ITrayControl> tray) {
  std::shared_ptr<TAgentWrapper> w(new TAgentWrapper(std::move(ports), std::move(tray)));
  // The first idle tick comes after one second; each play then rearms the timer to 10 to 19
  // seconds.
  w->ports_.IdleTimer->SetInterval(1000);
  w->ports_.IdleTimer->SetEnabled(true);
  w->Init();
  const std::string name = w->Profile()->CharacterFileName();
  // A name that is not a plain file name is never joined to the data folder: the error is shown
  // and no character is loaded.
  if (IsPlainCharacterFileName(name))
    w->LoadCharacter(w->ports_.Folders.DataDir + CodePageToUtf8(name));
  else
    w->ports_.Dialogs->Error(kCharacterLoadErrorText);
  w->machine_ = w->ports_.NewStateMachine();
  w->menu_ = w->BuildPopupMenu();
  return w;
}

// Detaches the control's events and the timer's tick first, so no callback reaches a wrapper being
// destroyed, then drops the tray, character and machine in that order.
TAgentWrapper::~TAgentWrapper() {
  if (ports_.Control) ports_.Control->SetEvents(nullptr);
  if (ports_.IdleTimer) {
    ports_.IdleTimer->SetEnabled(false);
    ports_.IdleTimer->SetOnTick(nullptr);
  }
  tray_.reset();
  character_.reset();
  machine_.reset();
}

void TAgentWrapper::Init() {
  std::weak_ptr<TAgentWrapper> weak = weak_from_this();
  // The handler holds only a weak pointer, so the timer does not keep the wrapper alive and a tick
  // after destruction does nothing.
  ports_.IdleTimer->SetOnTick([weak] {
    if (auto self = weak.lock()) self->IdleTick();
  });
  ports_.Control->SetEvents(this);

  // Takes the current brain's profile as the active agent config before the factory's Reset call.
  ports_.Settings->SetAgentConfig(ports_.Stores->GetCurrentStore()->GetConfig());
  ports_.Stores->Reset();

  auto profile = Profile();
  try {
    auto speech = Speech();
    speech->SelectMode(profile->SpeechModeId());
    speech->SetPitch(static_cast<uint16_t>(profile->SpeechPitch()));
    speech->SetSpeed(static_cast<uint32_t>(profile->SpeechSpeed()));
  } catch (const std::exception&) {
    ports_.Settings->SetIsAgentMute(true);
  }
}

std::shared_ptr<IAgentConfig> TAgentWrapper::Profile() const {
  return ports_.Settings->GetAgentConfig();
}
bool TAgentWrapper::IsMute() const { return ports_.Settings->GetIsAgentMute(); }
std::shared_ptr<ISpeechWrapper> TAgentWrapper::Speech() const { return ports_.Speech(); }

void TAgentWrapper::LoadCharacter(const std::string& fileName) {
  // A command handled in the wait (or in a box below) may unload this agent: stay alive
  // and go no further once it has.
  if (loading_) return;
  // Keeps the wrapper alive through ProcessMessages, where the last outside owner may be dropped.
  auto self = shared_from_this();
  loading_ = true;
  // Clears loading_ on every exit, including the early returns and the caught exceptions.
  struct TReset {
    bool& flag;
    ~TReset() { flag = false; }
  } reset{loading_};
  try {
    auto request = ports_.Control->Load(kCurrentCharacterId, fileName);
    // Polls the request, pumping messages between polls; any status other than Pending, InProgress
    // or Complete ends the load as an error.
    for (;;) {
      TCharacterLoadStatus status = request->GetStatus();
      if (status == TCharacterLoadStatus::Complete) break;
      if (status != TCharacterLoadStatus::Pending && status != TCharacterLoadStatus::InProgress)
        throw ECharacterError("The character could not be loaded");
      ports_.Desktop->ProcessMessages();
      if (unloaded_) return;
    }
    character_ = ports_.Control->Character(kCurrentCharacterId);
    character_->SetAutoPopupMenu(false);
    character_->SetIdleOn(false);
    character_->SetHelpModeOn(false);
    character_->SetBalloonStyle(0);
    animations_->Load(character_->AnimationNames());
    // When the profile finds every animation it needs, loading ends here; otherwise the user is
    // told and taken to the Animations page.
    if (Profile()->ValidateAnimations(*animations_)) return;
    {
      TModalScope modal(modal_);
      ports_.Dialogs->Information(kMissingAnimationsText);
    }
    if (unloaded_) return;
    ShowAnimationPage();
  } catch (const std::exception&) {
    if (unloaded_) return;
    TModalScope modal(modal_);
    ports_.Dialogs->Error(kCharacterLoadErrorText);
  }
}

void TAgentWrapper::ShowAnimationPage() {
  // Reuses the newest open properties window before opening another; OpenToolWindow may give none.
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if ((*it)->Kind() == TToolWindowKind::Properties && (*it)->IsOpen()) {
      (*it)->ShowAnimationPage();
      return;
    }
  }
  if (auto w = OpenToolWindow(TToolWindowKind::Properties)) w->ShowAnimationPage();
}

// A failure while placing or showing leaves the character silent: the greeting plays only once all
// these steps succeed.
void TAgentWrapper::Show() {
  if (unloaded_ || !character_) return;
  std::string name;
  try {
    auto profile = Profile();
    name = profile->Name();
    character_->SetLeft(ToScreen16(profile->Left()));
    character_->SetTop(ToScreen16(profile->Top()));
    character_->Activate(kCharacterActivateTopmost);
    character_->Show(false);
  } catch (const std::exception&) {
    return;
  }
  PlayState(TAgentState::asInitial, "Hello! I am " + name);
}

void TAgentWrapper::Speak(const std::string& text) {
  if (!IsMute()) Speech()->Speak(text);
}

// Without a profile no animation plays, but the text is still spoken.
void TAgentWrapper::PlayState(TAgentState state, const std::string& text) {
  auto profile = Profile();
  Play(profile ? profile->GetAnimation(state) : std::string(), text);
}

void TAgentWrapper::Play(const std::string& animation, const std::string& text) {
  // Rearms even when there is no character, so the idle timer keeps its random interval.
  RearmIdleTimer();
  if (!character_) return;
  try {
    character_->StopAll();
    if (!text.empty() && !IsMute()) Speech()->Speak(text);
    if (!animation.empty()) character_->Play(animation);
  } catch (const std::exception&) {
    // Plays never report: a missing animation only means the character stands still.
  }
}

void TAgentWrapper::RearmIdleTimer() {
  // Random(10) gives 0 to 9, so the interval is 10 to 19 seconds; a draw of 3 gives 13000 ms.
  // SetInterval restarts the count, so an equal interval is left untouched.
  uint32_t interval = static_cast<uint32_t>(ports_.Random(10) + 10) * 1000u;
  if (interval != ports_.IdleTimer->Interval()) ports_.IdleTimer->SetInterval(interval);
}

void TAgentWrapper::IdleTick() {
  if (unloaded_) return;
  auto self = shared_from_this();
  PlayState(TAgentState::asIdle, std::string());
  RearmIdleTimer();
}

void TAgentWrapper::ChangeCharacter(const std::string& fileName) {
  if (loading_ || unloaded_) return;
  auto self = shared_from_this();
  // Only a character of the data folder: the name comes from a brain.
  const std::string& folder = ports_.Folders.DataDir;
  // Accepts only a path longer than the data folder that starts with it, as AsciiCompareText
  // compares, and whose rest is a plain character file name; anything else shows the error and
  // keeps the current character.
  if (fileName.size() <= folder.size() ||
      AsciiCompareText(std::string_view(fileName).substr(0, folder.size()), folder) != 0 ||
      !IsPlainCharacterFileName(std::string_view(fileName).substr(folder.size()))) {
    TModalScope modal(modal_);
    ports_.Dialogs->Error(kCharacterLoadErrorText);
    return;
  }
  if (character_) character_->StopAll();
  ports_.Control->Unload(kCurrentCharacterId);
  // The old object fails on every call from now on: nothing is left to hide or play.
  character_.reset();
  ports_.Desktop->Sleep(200);
  LoadCharacter(fileName);
  if (!unloaded_) Show();
}

void TAgentWrapper::Unload() {
  // Each step runs even if an earlier one threw; only the first exception is kept and rethrown
  // after the last step.
  std::exception_ptr first;
  auto step = [&first](auto&& fn) {
    try {
      fn();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  };
  // Set before any step, so handlers reached from closing windows or message loops see the agent
  // as gone and stop.
  unloaded_ = true;
  step([&] { ports_.IdleTimer->SetEnabled(false); });
  step([&] {
    // The list is moved out first, so windows closing now cannot change the list being walked; a
    // window that fails to close does not stop the others.
    auto windows = std::move(windows_);
    windows_.clear();
    for (auto& w : windows) {
      step([&] {
        if (w->IsOpen()) w->Close();
      });
    }
  });
  step([&] {
    if (auto profile = Profile()) ports_.Stores->GetCurrentStore()->SaveConfig(*profile);
  });
  step([&] {
    // The hiding starts now, not after the mood a balloon set playing: leaving is prompt.
    if (character_) character_->StopAll(), character_->Hide(false);
  });
  step([&] {
    if (machine_) machine_->Stop();
  });
  // Once the tray is dropped here, a Hide posted earlier finds no tray and does nothing.
  tray_.reset();
  step([&] { ports_.ReleaseSpeech(); });
  step([&] { ports_.Stores->Reset(); });
  if (first) std::rethrow_exception(first);
}

TCharacterRect TAgentWrapper::GetCharacterRect() const {
  if (!character_) return {};
  return {character_->GetLeft(), character_->GetTop(), character_->GetWidth(),
          character_->GetHeight()};
}

void TAgentWrapper::AskQuestion() {
  if (unloaded_ || !machine_) return;
  auto self = shared_from_this();
  // Opens the conversation at the character's current rectangle, then gives the context this
  // wrapper as its character.
  machine_->Start(GetCharacterRect(), evStart);
  if (auto context = machine_->GetContext()) context->SetCharacter(self);
}

std::shared_ptr<IToolWindow> TAgentWrapper::LastOpenWindow() const {
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
    if ((*it)->IsOpen()) return *it;
  return nullptr;
}

// True when a click must start nothing new: an open balloon is popped up, an open modal dialog is
// raised, otherwise the newest open tool window is brought to the front and its result decides.
// That window's owner is hidden in every case.
bool TAgentWrapper::IsBusy() {
  auto last = LastOpenWindow();
  if (last) last->HideOwner();
  if (machine_) {
    if (auto context = machine_->GetContext()) {
      if (auto balloon = context->GetBalloon()) {
        balloon->Popup();
        return true;
      }
    }
  }
  if (modal_ > 0) {
    ports_.Dialogs->RaiseOpenDialog();
    return true;
  }
  return last && last->BringToFront();
}

void TAgentWrapper::OnClick(const TCharacterMouse& mouse) {
  auto self = weak_from_this().lock();
  if (!self || unloaded_ || !machine_) return;
  // Only the right button (2) with no shift state opens the menu.
  if (IsBusy() || mouse.Button != 2 || mouse.Shift != 0) return;
  // Making the application foreground lets the menu close on a click elsewhere; the pumped
  // messages may unload the agent, hence the check after.
  ports_.Desktop->BringApplicationToFront();
  ports_.Desktop->ProcessMessages();
  if (unloaded_) return;
  int command = ports_.Desktop->TrackPopupMenu(menu_, mouse.X, mouse.Y);
  if (!unloaded_ && command != 0) RunCommand(command);
}

void TAgentWrapper::OnDblClick(const TCharacterMouse& mouse) {
  auto self = weak_from_this().lock();
  // A double click with button 1 starts a question only when nothing is already open.
  if (!self || unloaded_ || mouse.Button != 1) return;
  if (!IsBusy()) AskQuestion();
}

void TAgentWrapper::OnDragStart(const TCharacterMouse&) {
  if (machine_ && !unloaded_) machine_->Hide();
}

void TAgentWrapper::OnDragComplete(const TCharacterMouse&) {
  if (!character_ || unloaded_) return;
  auto self = weak_from_this().lock();
  if (!self) return;
  // Pushes the character back inside the full screen: left and top are clamped to 0 first, then
  // the right and bottom edges; with a 1024-pixel screen, width 100 and left 1000, the left
  // becomes 924. The final position goes to the machine and into the profile.
  const int screenW = ports_.Desktop->ScreenWidth(), screenH = ports_.Desktop->ScreenHeight();
  if (character_->GetLeft() < 0) character_->SetLeft(0);
  if (character_->GetTop() < 0) character_->SetTop(0);
  if (character_->GetLeft() + character_->GetWidth() > screenW)
    character_->SetLeft(ToScreen16(screenW - character_->GetWidth()));
  if (character_->GetTop() + character_->GetHeight() > screenH)
    character_->SetTop(ToScreen16(screenH - character_->GetHeight()));
  if (machine_) machine_->Show(GetCharacterRect());
  if (auto profile = Profile()) {
    profile->SetLeft(character_->GetLeft());
    profile->SetTop(character_->GetTop());
  }
}

void TAgentWrapper::Track(std::shared_ptr<IToolWindow> window) {
  if (!window) return;
  // Closed windows are dropped each time one is tracked, so the list grows only by windows still
  // open.
  std::erase_if(windows_, [](const std::shared_ptr<IToolWindow>& w) { return !w->IsOpen(); });
  windows_.push_back(std::move(window));
}

std::shared_ptr<IToolWindow> TAgentWrapper::OpenToolWindow(TToolWindowKind kind) {
  if (unloaded_) return nullptr;
  TToolWindowContext context;
  context.Character = shared_from_this();
  context.Config = Profile();
  // The profile window opens even when the brain cannot be opened: the exception is stored in the
  // context for the window to report.
  if (kind == TToolWindowKind::Profile) {
    // The profile window opens with what it can show and reports a brain that cannot be opened.
    try {
      context.Store = ports_.Stores->GetCurrentStore();
    } catch (...) {
      context.StoreFailure = std::current_exception();
    }
  } else if (kind != TToolWindowKind::NotPermitted && kind != TToolWindowKind::About) {
    context.Store = ports_.Stores->GetCurrentStore();
  }
  auto window = ports_.ToolWindows->Open(kind, context);
  Track(window);
  return window;
}

bool TAgentWrapper::Permitted(TAgentCommand command) {
  auto profile = Profile();
  return profile && IsCommandPermitted(command, profile->Options());
}

void TAgentWrapper::ShowNotPermitted() { OpenToolWindow(TToolWindowKind::NotPermitted); }

void TAgentWrapper::RunAgentCommand(TAgentCommand command) {
  // A command needing a right the profile lacks opens the NotPermitted window instead.
  if (RequiredRight(command) && !Permitted(command)) return ShowNotPermitted();
  for (const auto& [opener, kind] : kToolWindowCommands)
    if (command == opener) {
      OpenToolWindow(kind);
      return;
    }
  if (command == TAgentCommand::ImportBrain) ImportBrainFile();
  if (command == TAgentCommand::ExportBrain) ExportBrainFile();
}

void TAgentWrapper::ExportBrainFile() {
  auto self = shared_from_this();
  std::string file;
  {
    TModalScope modal(modal_);
    // Cancelling the file dialog exports nothing.
    if (!ports_.Dialogs->ChooseFile(ExportBrainRequest(ports_.Folders.AppDir), file)) return;
  }
  // The dialog's loop may have unloaded this agent: its brain is no longer the current one.
  if (unloaded_) return;
  ports_.Stores->GetCurrentStore()->Export(file);
  TModalScope modal(modal_);
  ports_.Dialogs->Information(kExportDoneText);
}

void TAgentWrapper::ImportBrainFile() {
  auto self = shared_from_this();
  std::string file;
  {
    TModalScope modal(modal_);
    if (!ports_.Dialogs->ChooseFile(ImportBrainRequest(ports_.Folders.AppDir), file)) return;
  }
  if (unloaded_) return;
  auto store = ports_.Stores->GetCurrentStore();
  bool overwrite = false;
  // An empty brain asks nothing and merges, so overwrite stays false.
  if (store->QuestionCount() > 0) {
    TImportChoice choice;
    {
      TModalScope modal(modal_);
      choice = ports_.Dialogs->AskImportChoice(kImportChoiceText);
    }
    // Cancelling the box, or the agent being unloaded while it was open, ends the import.
    if (unloaded_ || choice == TImportChoice::Cancel) return;
    overwrite = choice == TImportChoice::Overwrite;
  }
  TModalScope modal(modal_);
  try {
    // Overwrite removes every question first: a file damaged further in must not get there.
    if (overwrite) ValidateExchangeFile(ports_.Files, file);
    store->Import(file, overwrite);
  } catch (const std::exception& e) {
    ports_.Dialogs->Error(ImportFailureText(e.what()));
    return;
  }
  ports_.Dialogs->Information(kImportDoneText);
}

// The menu is built once at creation; agents_ keeps the agent list so RunCommand can map a command
// back to a brain by index.
TMenuModel TAgentWrapper::BuildPopupMenu() {
  auto item = [](const char* caption, TAgentCommand command) {
    TMenuEntry e;
    e.Caption = caption;
    e.Command = static_cast<int>(command);
    return e;
  };
  auto separator = [] {
    TMenuEntry e;
    e.Separator = true;
    return e;
  };
  auto sub = [](const char* caption, std::vector<TMenuEntry> items) {
    TMenuEntry e;
    e.Caption = caption;
    e.Items = std::move(items);
    return e;
  };
  TMenuModel m;
  TMenuEntry ask = item("Ask Question", TAgentCommand::AskQuestion);
  ask.Default = true;
  m.Items.push_back(ask);
  m.Items.push_back(sub("Tools", {item("Create New Agent", TAgentCommand::NewAgent),
                                  item("Remove Current Agent", TAgentCommand::RemoveAgent),
                                  separator(), item("Agent Properties", TAgentCommand::Properties),
                                  item("Agent Profile", TAgentCommand::Profile),
                                  item("Create Distributive", TAgentCommand::Distribute)}));
  m.Items.push_back(sub(
      "Brain", {item("Edit", TAgentCommand::EditBrain), item("Import", TAgentCommand::ImportBrain),
                item("Export", TAgentCommand::ExportBrain)}));
  agents_ = FillAgentMenu(ports_.Folders.DataDir, ports_.Settings->GetCurrentAgentId(),
                          ports_.ListBrains, ports_.ReadBrainName);
  // Each agent entry carries kFirstAgentCommand plus its index in agents_, so the third brain gets
  // 1002.
  TMenuEntry choose = sub("Choose Agent", AgentMenuEntries(agents_, kFirstAgentCommand));
  m.Items.push_back(choose);
  TMenuEntry startup = item("Load on startup", TAgentCommand::LoadOnStartup);
  startup.Checked = ports_.Settings->GetLoadOnStartup();
  m.Items.push_back(startup);
  TMenuEntry silent = item("Silent", TAgentCommand::Silent);
  silent.Checked = ports_.Settings->GetIsAgentMute();
  m.Items.push_back(silent);
  m.Items.push_back(separator());
  m.Items.push_back(item("Help", TAgentCommand::Help));
  m.Items.push_back(item("About", TAgentCommand::About));
  m.Items.push_back(separator());
  m.Items.push_back(item("Hide", TAgentCommand::Hide));
  m.Items.push_back(item("Exit", TAgentCommand::Exit));
  return m;
}

void TAgentWrapper::RunCommand(int command) {
  if (unloaded_) return;
  auto self = shared_from_this();
  // The local copy keeps the tray alive for the posted calls even if Unload drops tray_ before
  // they run.
  auto tray = tray_;
  if (command >= kFirstAgentCommand) {
    // Command 1002 maps to agents_[2]; an index past the list or a missing tray ignores the
    // command, and the selection is posted to run after the menu handler returns.
    size_t index = static_cast<size_t>(command - kFirstAgentCommand);
    if (index >= agents_.size() || !tray) return;
    std::string id = agents_[index].AgentId;
    ports_.Desktop->Post([tray, id] { tray->SelectAgent(id); });
    return;
  }
  // May be null; the two toggles below then do nothing.
  TMenuEntry* entry = FindMenuCommand(menu_.Items, command);
  switch (static_cast<TAgentCommand>(command)) {
    case TAgentCommand::AskQuestion:
      return AskQuestion();
    case TAgentCommand::NewAgent:
      if (tray) ports_.Desktop->Post([tray] { tray->NewAgent(); });
      return;
    case TAgentCommand::RemoveAgent:
      if (tray) ports_.Desktop->Post([tray] { tray->RemoveAgent(); });
      return;
    case TAgentCommand::LoadOnStartup:
      // The tray's toggle returns the new state, which becomes the entry's check mark.
      if (tray && entry) entry->Checked = tray->ToggleLoadOnStartup();
      return;
    case TAgentCommand::Silent:
      if (tray && entry) entry->Checked = tray->ToggleSilent();
      return;
    case TAgentCommand::Help:
      return ports_.Desktop->ShowHelp();
    case TAgentCommand::About:
      // The About window is tracked so IsBusy can bring it forward.
      if (tray) Track(tray->ShowAbout());
      return;
    case TAgentCommand::Hide: {
      // Posts with a weak pointer and reads tray_ when the call runs, so a wrapper destroyed or
      // unloaded meanwhile unloads nothing.
      std::weak_ptr<TAgentWrapper> weak = self;
      ports_.Desktop->Post([weak] {
        auto wrapper = weak.lock();
        if (!wrapper) return;
        if (auto t = wrapper->tray_) t->UnloadAgent();
      });
      return;
    }
    case TAgentCommand::Exit:
      if (tray) ports_.Desktop->Post([tray] { tray->Shutdown(); });
      return;
    // Every other value goes to RunAgentCommand, where only the tool-window and brain commands
    // have an effect.
    default:  // the agent's own commands
      return RunAgentCommand(static_cast<TAgentCommand>(command));
  }
}

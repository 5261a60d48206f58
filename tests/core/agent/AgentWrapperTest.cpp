/*
 * Tests the agent driver TAgentWrapper through the fixture's fakes. The cases cover loading the
 * profile's character, greeting and playing animations, and the idle timer. They also cover clicks
 * and drags on the character, the tool windows, and unloading. Each test arranges the profile or
 * the fake character world, calls Make, acts on the wrapper or fires events from the world, and
 * then compares the fakes' logs with expected sequences.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/base/Utils.h"
#include "core/conversation/IStateMachine.h"
#include "core/conversation/IStateWindow.h"
#include "core/profile/IAgentConfig.h"
#include "tests/core/agent/AgentFixture.h"

namespace {

using Strings = std::vector<std::string>;

bool Contains(const Strings& log, const std::string& s) {
  return std::find(log.begin(), log.end(), s) != log.end();
}

// The entries of log from the first that equals from.
Strings From(const Strings& log, const std::string& from) {
  // When from is absent, it is log.end() and the result is empty.
  auto it = std::find(log.begin(), log.end(), from);
  return Strings(it, log.end());
}

TEST_F(AgentTest, ConstructionLoadsTheProfilesCharacterWithTheControlsOwnBehaviourOff) {
  EditProfile(agent, [](IAgentConfig& c) {
    c.SetSpeechModeId("{11111111-2222-3333-4444-555555555555}");
    c.SetSpeechPitch(120);
    c.SetSpeechSpeed(170);
  });
  Make();
  // After Load, the control's own popup menu, idle and help behaviour are turned off, and the
  // balloon style is set.
  EXPECT_EQ(world->Log, (Strings{"Load " + folders.DataDir + "Scientist.acs", "AutoPopupMenu off",
                                 "IdleOn off", "HelpMode off", "BalloonStyle=0"}));
  // The profile's voice is applied in order: mode, pitch, speed.
  EXPECT_EQ(speech->Log,
            (Strings{"Mode {11111111-2222-3333-4444-555555555555}", "Pitch 120", "Speed 170"}));
  EXPECT_TRUE(dialogs->Shown.empty());
  ASSERT_NE(settings->GetAgentConfig(), nullptr);
  EXPECT_EQ(settings->GetAgentConfig()->Name(), "Scientist");
  // The names come back sorted, not in the order the world lists them.
  EXPECT_EQ(wrapper->GetAnimations()->GetNames(),
            (Strings{"Ask", "Fail", "Idle", "Initial", "Success", "Think", "Wave"}));
  EXPECT_FALSE(world->Visible);
  EXPECT_TRUE(timer->On);
  EXPECT_EQ(timer->Ms, 1000u);
}

TEST_F(AgentTest, TheProfilesCharacterNameInTheCodePageIsLoadedByItsUtf8Path) {
  // The profile stores the name with a code-page byte, while the world knows only the UTF-8
  // spelling, so the load succeeds only if the name is converted.
  EditProfile(agent, [](IAgentConfig& c) { c.SetCharacterFileName("Zo\xEB.acs"); });
  world->Files[folders.DataDir + "Zoë.acs"] = {"Initial", "Fail",  "Success",
                                               "Idle",    "Think", "Ask"};
  Make();
  ASSERT_FALSE(world->Log.empty());
  EXPECT_EQ(world->Log.front(), "Load " + folders.DataDir + "Zoë.acs");
  EXPECT_TRUE(dialogs->Shown.empty());
}

TEST_F(AgentTest, ShowPutsTheCharacterAtTheProfilesPlaceAndGreetsBeforeTheAnimation) {
  EditProfile(agent, [](IAgentConfig& c) {
    c.SetLeft(120);
    c.SetTop(80);
  });
  Make();
  world->Log.clear();
  wrapper->Show();
  // The position is set before Activate and Show, and the greeting's animation starts only after
  // StopAll.
  EXPECT_EQ(world->Log,
            (Strings{"Left=120", "Top=80", "Activate 2", "Show", "StopAll", "Play Initial"}));
  EXPECT_EQ(speech->Log.back(), "Speak Hello! I am Scientist");
  EXPECT_TRUE(world->Visible);
}

TEST_F(AgentTest, AVoiceThatCannotBeSetMakesTheAgentSilentAndLoadingGoesOn) {
  speech->Throw = true;
  Make();
  // A voice that cannot be selected switches the agent to mute; loading still produces a
  // character, and Show then speaks nothing.
  EXPECT_TRUE(settings->GetIsAgentMute());
  EXPECT_NE(wrapper->Character(), nullptr);
  wrapper->Show();
  EXPECT_TRUE(std::none_of(speech->Log.begin(), speech->Log.end(),
                           [](const std::string& s) { return s.rfind("Speak", 0) == 0; }));
}

TEST_F(AgentTest, AFailedLoadShowsOneErrorAndLeavesAUsableWrapperWithoutCharacter) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool loadCalled;
  };
  // The first four cases reach the control's Load and fail there. The last three are refused from
  // the file name alone, so Load is never logged.
  const Case cases[] = {
      {"missing file", [this] { world->Files.clear(); }, true},
      {"failed status",
       [this] { world->FinalStatusSet = true, world->FinalStatus = TCharacterLoadStatus::Failed; },
       true},
      {"interrupted",
       [this] {
         world->FinalStatusSet = true, world->FinalStatus = TCharacterLoadStatus::Interrupted;
       },
       true},
      {"pending, then failed",
       [this] {
         // The world reports each pending status on one wait step and then the final status.
         world->PendingStatuses = {TCharacterLoadStatus::Pending, TCharacterLoadStatus::InProgress};
         world->FinalStatusSet = true, world->FinalStatus = TCharacterLoadStatus::Failed;
       },
       true},
      {"name with a folder",
       [this] {
         EditProfile(agent, [](IAgentConfig& c) { c.SetCharacterFileName("..\\Scientist.acs"); });
       },
       false},
      {"absolute path",
       [this] {
         EditProfile(agent,
                     [](IAgentConfig& c) { c.SetCharacterFileName("C:\\Windows\\evil.acs"); });
       },
       false},
      {"not a character file",
       [this] {
         EditProfile(agent, [](IAgentConfig& c) { c.SetCharacterFileName("Scientist.exe"); });
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case restarts the fixture by hand, with a new world and new dialogs, so no log or file
    // list carries over between cases.
    TearDown();
    world = std::make_shared<TFakeCharacterWorld>();
    dialogs = std::make_shared<TFakeDialogs>();
    SetUp();
    c.arrange();
    Make();
    EXPECT_EQ(dialogs->Shown, Strings{"Error: Error while loading character"});
    EXPECT_EQ(wrapper->Character(), nullptr);
    EXPECT_EQ(std::count_if(world->Log.begin(), world->Log.end(),
                            [](const std::string& s) { return s.rfind("Load ", 0) == 0; }),
              c.loadCalled ? 1 : 0);
    // Without a character, Show and Play reach the world not at all, and Unload neither throws nor
    // tries to hide.
    world->Log.clear();
    wrapper->Show();
    wrapper->Play("Wave", "");
    EXPECT_TRUE(world->Log.empty());
    EXPECT_NO_THROW(wrapper->Unload());
    EXPECT_FALSE(Contains(world->Log, "Hide"));
  }
}

TEST_F(AgentTest, TheLoadWaitPumpsMessagesUntilTheRequestCompletes) {
  world->PendingStatuses = {TCharacterLoadStatus::Pending, TCharacterLoadStatus::InProgress,
                            TCharacterLoadStatus::Pending};
  Make();
  // There is one message pump for each pending status: three statuses give three pumps.
  EXPECT_EQ(std::count(desktop->Log.begin(), desktop->Log.end(), "ProcessMessages"), 3);
  EXPECT_NE(wrapper->Character(), nullptr);
  EXPECT_TRUE(dialogs->Shown.empty());
}

TEST_F(AgentTest, AnUnloadHandledDuringTheLoadWaitEndsTheLoadWithoutTouchingTheCharacter) {
  Make();
  wrapper->Show();
  world->PendingStatuses = {TCharacterLoadStatus::Pending, TCharacterLoadStatus::Pending};
  world->Files[folders.DataDir + "Quillfern.acs"] = {"Initial", "Idle"};
  // self keeps the wrapper alive after the handler drops the fixture's reference.
  auto self = wrapper;
  int changes = 0;
  desktop->OnProcessMessages = [&] {
    // A second change of appearance and the agent's unloading arrive while it loads.
    ++changes;
    self->ChangeCharacter(folders.DataDir + "Quillfern.acs");
    self->Unload();
    wrapper.reset();  // the tray drops its reference meanwhile
  };
  self->ChangeCharacter(folders.DataDir + "Quillfern.acs");
  // Only one pump happened and only one Load of the new file was logged, so the nested change did
  // not start a second load.
  EXPECT_EQ(changes, 1);
  // The load is abandoned once Unload has run, leaving the wrapper without a character and with no
  // error shown.
  EXPECT_EQ(self->Character(), nullptr);
  EXPECT_TRUE(dialogs->Shown.empty());
  EXPECT_EQ(
      std::count(world->Log.begin(), world->Log.end(), "Load " + folders.DataDir + "Quillfern.acs"),
      1);
  EXPECT_FALSE(world->Visible);
  EXPECT_TRUE(self->Unloaded());
}

TEST_F(AgentTest, ACharacterWithoutTheMappedAnimationsAsksOnceAndOpensTheAnimationsPage) {
  // A character with only Wave lacks every mapped animation.
  world->Files[folders.DataDir + "Scientist.acs"] = {"Wave"};
  Make();
  EXPECT_EQ(dialogs->Shown,
            Strings{"Information: Selected agent appearance doesn't contain preffered "
                    "animation states.\r\nPress OK and assign animation matching."});
  ASSERT_EQ(windows->Opened.size(), 1u);
  EXPECT_EQ(windows->Opened[0]->WindowKind, TToolWindowKind::Properties);
  EXPECT_EQ(windows->Opened[0]->Log, Strings{"Animations"});
  // The idle state ends up mapped to Wave, the character's only animation.
  EXPECT_EQ(settings->GetAgentConfig()->GetAnimation(TAgentState::asIdle), "Wave");

  // Choosing another such appearance in the open properties window: that window switches.
  world->Files[folders.DataDir + "Quillfern.acs"] = {"Bow"};
  dialogs->Shown.clear();
  wrapper->ChangeCharacter(folders.DataDir + "Quillfern.acs");
  // The message appears again, but the open properties window is reused and only switches to its
  // animations page.
  EXPECT_EQ(dialogs->Shown.size(), 1u);
  EXPECT_EQ(windows->Opened.size(), 1u);
  EXPECT_EQ(windows->Opened[0]->Log, (Strings{"Animations", "Animations"}));
}

TEST_F(AgentTest, ChangeCharacterReplacesTheCharacterAndGreetsAgain) {
  world->Files[folders.DataDir + "Quillfern.acs"] = {"Initial", "Idle",  "Fail",
                                                     "Success", "Think", "Ask"};
  Make();
  wrapper->Show();
  world->Log.clear();
  desktop->Log.clear();
  wrapper->ChangeCharacter(folders.DataDir + "Quillfern.acs");
  // From returning the whole log means StopAll is the first entry, before the old character is
  // unloaded.
  EXPECT_EQ(From(world->Log, "StopAll").size(), world->Log.size());
  EXPECT_EQ(world->Log[1], "Unload CurrentCharacter");
  EXPECT_EQ(world->Log[2], "Load " + folders.DataDir + "Quillfern.acs");
  // The new character loads at once here, so the desktop sees a single 200 ms sleep and no message
  // pumping.
  EXPECT_EQ(desktop->Log, Strings{"Sleep 200"});
  EXPECT_TRUE(Contains(world->Log, "Show"));
  EXPECT_EQ(speech->Log.back(), "Speak Hello! I am Scientist");
  // The properties window stores the choice, not the driver.
  EXPECT_EQ(settings->GetAgentConfig()->CharacterFileName(), "Scientist.acs");
}

TEST_F(AgentTest, AFailedChangeOfCharacterLeavesNothingThatFailsAtUnload) {
  Make();
  wrapper->Show();
  wrapper->ChangeCharacter(folders.DataDir + "Missing.acs");
  EXPECT_EQ(dialogs->Shown, Strings{"Error: Error while loading character"});
  EXPECT_NO_THROW(wrapper->Play("Wave", "hi"));
  EXPECT_NO_THROW(wrapper->Unload());
}

TEST_F(AgentTest, AChangeToACharacterOutsideTheDataFolderKeepsTheCurrentOne) {
  world->Files["/tmp/Scientist.acs"] = {"Initial"};
  Make();
  wrapper->Show();
  world->Log.clear();
  // These paths lie outside the data folder, carry a folder part, or are not a character file;
  // each is refused with a dialog before the world is touched.
  for (std::string path : {std::string("/tmp/Scientist.acs"), folders.DataDir + "..\\Scientist.acs",
                           folders.DataDir + "x.dll"}) {
    wrapper->ChangeCharacter(path);
  }
  EXPECT_EQ(dialogs->Shown.size(), 3u);
  EXPECT_TRUE(world->Log.empty());
  EXPECT_NE(wrapper->Character(), nullptr);
}

TEST_F(AgentTest, PlayStopsWhatIsQueuedSpeaksFirstAndIsSilentAboutFailures) {
  Make();
  world->Log.clear();
  wrapper->Play("Wave", "Look");
  // Play first stops whatever is queued.
  EXPECT_EQ(world->Log, (Strings{"StopAll", "Play Wave"}));
  EXPECT_EQ(speech->Log.back(), "Speak Look");
  world->Log.clear();
  EXPECT_NO_THROW(wrapper->Play("NoSuchAnimation", ""));
  // An unknown animation leaves only the StopAll and raises nothing.
  EXPECT_EQ(world->Log, Strings{"StopAll"});

  settings->SetIsAgentMute(true);
  speech->Log.clear();
  // While muted, animations still play but nothing is spoken.
  wrapper->PlayState(TAgentState::asFail, "Sorry");
  wrapper->Speak("quiet");
  EXPECT_TRUE(speech->Log.empty());
  EXPECT_EQ(world->Log.back(), "Play Fail");

  settings->SetIsAgentMute(false);
  world->Log.clear();
  wrapper->Play("", "Only words");
  EXPECT_EQ(world->Log, Strings{"StopAll"});
  EXPECT_EQ(speech->Log.back(), "Speak Only words");
}

TEST_F(AgentTest, TheIdleTimerDrawsTenToNineteenSecondsAndKeepsCountingOnTheSameDraw) {
  Make();
  randoms = {3, 3, 9, 0};
  wrapper->Play("", "");
  // The interval is 10000 ms plus 1000 ms per draw: draw 3 gives 13000 ms.
  EXPECT_EQ(timer->Ms, 13000u);
  const int restarts = timer->Restarts;
  wrapper->Play("", "");  // the same draw: the running count goes on
  EXPECT_EQ(timer->Restarts, restarts);
  world->Log.clear();
  timer->Tick();  // plays Idle (draw 9), then re-arms (draw 0)
  EXPECT_EQ(world->Log, (Strings{"StopAll", "Play Idle"}));
  EXPECT_EQ(timer->Ms, 10000u);
  // The tick changes the interval twice, ending on draw 0, which gives 10000 ms.
  EXPECT_EQ(timer->Restarts, restarts + 2);
}

TEST_F(AgentTest, ATickWhileTheCharacterStillLoadsOnlyReArmsTheTimer) {
  world->PendingStatuses = {TCharacterLoadStatus::Pending};
  randoms = {5, 5};
  // Every message pump during the load wait ticks the timer, so a tick arrives while the character
  // is still loading.
  desktop->OnProcessMessages = [&] {
    if (timer) timer->Tick();
  };
  TAgentWrapperPorts ports;
  ports.Control = std::make_unique<TFakeCharacterControl>(world);
  auto t = std::make_unique<TFakeTimer>();
  timer = t.get();
  ports.IdleTimer = std::move(t);
  ports.Desktop = desktop;
  ports.Dialogs = dialogs;
  ports.ToolWindows = windows;
  ports.Settings = settings;
  ports.Stores = factory;
  ports.Files = files;
  ports.Folders = folders;
  ports.Speech = [this] { return speech; };
  ports.ReleaseSpeech = [] {};
  ports.Random = [this](int) {
    int r = randoms.front();
    randoms.pop_front();
    return r;
  };
  wrapper = TAgentWrapper::Create(std::move(ports), tray);
  EXPECT_FALSE(Contains(world->Log, "Play Idle"));
  // The tick only re-arms: draw 5 gives 15000 ms, and Idle is never played.
  EXPECT_EQ(timer->Ms, 15000u);
  EXPECT_NE(wrapper->Character(), nullptr);
}

// The driver takes its settings, brains and voice from whoever made it, never from the
// process: a port left out is a broken start-up, refused at once.
TEST_F(AgentTest, ADriverWithoutItsSettingsStoresOrSpeechIsRefused) {
  // Leaves out settings, stores and speech in turn; each start-up must throw before any character
  // is loaded.
  for (int missing = 0; missing < 3; ++missing) {
    TAgentWrapperPorts ports;
    ports.Control = std::make_unique<TFakeCharacterControl>(world);
    ports.IdleTimer = std::make_unique<TFakeTimer>();
    ports.Desktop = desktop;
    ports.Dialogs = dialogs;
    ports.ToolWindows = windows;
    if (missing != 0) ports.Settings = settings;
    if (missing != 1) ports.Stores = factory;
    if (missing != 2) ports.Speech = [this] { return speech; };
    EXPECT_THROW(TAgentWrapper::Create(std::move(ports), tray), EAssertionFailed) << missing;
  }
  EXPECT_TRUE(world->Log.empty());
}

TEST_F(AgentTest, ARightClickWithoutModifiersOpensTheMenuAtThePointer) {
  Make();
  world->Click(2, 0, 300, 200);
  // The application is brought to the front and messages are pumped before the menu is shown at
  // the click's coordinates.
  EXPECT_EQ(desktop->Log, (Strings{"Foreground", "ProcessMessages", "Menu 300,200"}));
  desktop->Log.clear();
  world->Click(2, 1);  // Shift
  world->Click(2, 4);  // Alt
  world->Click(3);     // middle
  world->Click(1);
  world->DblClick(2);
  // Modified right clicks, other buttons and double clicks with button 2 open nothing.
  EXPECT_TRUE(desktop->Log.empty());
  EXPECT_TRUE(balloons.empty());
}

TEST_F(AgentTest, ADoubleClickAsksAndAnotherBringsTheOpenBalloonToTheFront) {
  Make();
  wrapper->Show();
  world->DblClick(1);
  ProcessPostedMessages();
  ASSERT_EQ(balloons.size(), 1u);
  ASSERT_NE(wrapper->StateMachine()->GetContext(), nullptr);
  // The conversation's character is the wrapper itself.
  EXPECT_EQ(wrapper->StateMachine()->GetContext()->GetCharacter().get(),
            static_cast<IAnimatedCharacter*>(wrapper.get()));
  const int popups = balloons[0]->PopupCount();
  world->DblClick(1);
  ProcessPostedMessages();
  EXPECT_EQ(balloons.size(), 1u);
  // A second double click does not create another balloon; it only pops up the open one again.
  EXPECT_EQ(balloons[0]->PopupCount(), popups + 1);
  world->Click(2);  // any click raises the balloon; no menu while it is open
  EXPECT_EQ(balloons[0]->PopupCount(), popups + 2);
  EXPECT_FALSE(Contains(desktop->Log, "Menu 10,10"));
}

TEST_F(AgentTest, AClickWhileAToolWindowIsOpenRaisesTheLastOpenOneAndStartsNothing) {
  Make();
  wrapper->ShowProperties();
  wrapper->ShowProperties();
  world->DblClick(1);
  world->Click(2);
  ProcessPostedMessages();
  EXPECT_TRUE(balloons.empty());
  // Both clicks go to the window opened last: each hides the owner and then raises it.
  EXPECT_EQ(windows->Opened[1]->Log, (Strings{"HideOwner", "Front", "HideOwner", "Front"}));
  EXPECT_TRUE(windows->Opened[0]->Log.empty());
  // The second closed by the user: the first is still this agent's and comes up.
  windows->Opened[1]->Open = false;
  // With the last window closed, the next click raises the earlier one that is still open.
  world->Click(2);
  EXPECT_EQ(windows->Opened[0]->Log, (Strings{"HideOwner", "Front"}));
  windows->Opened[0]->Open = false;
  world->Click(2);
  // With no window open, the click opens the menu again.
  EXPECT_TRUE(Contains(desktop->Log, "Menu 10,10"));
}

TEST_F(AgentTest, ADragIsClampedToTheScreenAndTheBrainKeepsThePlaceAfterUnload) {
  struct Case {
    int left, top, wantLeft, wantTop;
  };
  const Case cases[] = {
      {-30, -40, 0, 0}, {750, 550, 700, 480}, {300, 200, 300, 200}, {-5, 590, 0, 480}};
  Make();
  wrapper->Show();
  for (const Case& c : cases) {
    world->Drag(c.left, c.top);
    EXPECT_EQ(wrapper->GetCharacterRect(), (TCharacterRect{c.wantLeft, c.wantTop, 100, 120}))
        << c.left << "," << c.top;
    EXPECT_EQ(settings->GetAgentConfig()->Left(), c.wantLeft);
    EXPECT_EQ(settings->GetAgentConfig()->Top(), c.wantTop);
  }
  world->Drag(760, 10);
  wrapper->Unload();
  auto stored = factory->GetCurrentStore()->GetConfig();
  // The last drag, 760,10, is clamped to 700,10 and saved to the brain at Unload.
  EXPECT_EQ(stored->Left(), 700);
  EXPECT_EQ(stored->Top(), 10);
}

TEST_F(AgentTest, UnloadRunsEveryStepAndClosesEveryToolWindowOfTheAgent) {
  Make();
  wrapper->Show();
  world->DblClick(1);
  ProcessPostedMessages();
  ASSERT_NE(wrapper->StateMachine()->GetContext(), nullptr);
  wrapper->ShowProperties();
  wrapper->ShowProfile();
  wrapper->ShowProperties();
  const long trayRefs = tray.use_count();
  wrapper->Unload();
  // Each of the three windows logs exactly one Close.
  for (auto& w : windows->Opened) EXPECT_EQ(w->Log, Strings{"Close"});
  EXPECT_FALSE(world->Visible);
  EXPECT_EQ(wrapper->StateMachine()->GetContext(), nullptr);
  // The wrapper gives up its reference to the tray, and speech is released once.
  EXPECT_EQ(tray.use_count(), trayRefs - 1);
  EXPECT_EQ(speechReleases, 1);
  EXPECT_FALSE(timer->On);
}

TEST_F(AgentTest, UnloadHidesAtOnceInsteadOfAfterTheBalloonsMood) {
  Make();
  wrapper->Show();
  world->DblClick(1);  // the ask balloon, and its mood playing
  ProcessPostedMessages();
  ASSERT_TRUE(Contains(world->Log, "Play Ask"));
  world->Log.clear();
  wrapper->Unload();
  // The mood animation is stopped and the character hidden immediately.
  EXPECT_EQ(world->Log, (Strings{"StopAll", "Hide"}));
}

TEST_F(AgentTest, TheProfileWindowOpensEvenWhenTheBrainCannotBeOpened) {
  Make();
  wrapper->Show();
  // Removing the brain file and resetting the factory makes opening the store fail.
  std::filesystem::remove(folders.DataDir + agent);
  factory->Reset();
  wrapper->ShowProfile();
  ASSERT_EQ(windows->Kinds(), std::vector<TToolWindowKind>{TToolWindowKind::Profile});
  const TToolWindowContext& context = windows->Opened[0]->Context;
  EXPECT_EQ(context.Store, nullptr);
  // The window gets no store but the reason it failed, and still gets the profile.
  EXPECT_NE(context.StoreFailure, nullptr) << "the window reports why it has no question count";
  EXPECT_NE(context.Config, nullptr);
  // The windows that work on the brain still need it.
  EXPECT_ANY_THROW(wrapper->ShowProperties());
}

TEST_F(AgentTest, AProfileThatCannotBeSavedStillTakesTheAgentOffTheScreenAndIsRaisedAtTheEnd) {
  Make();
  wrapper->Show();
  world->DblClick(1);
  ProcessPostedMessages();
  std::filesystem::remove(folders.DataDir + agent);
  factory->Reset();
  const long trayRefs = tray.use_count();
  // Saving the profile throws, but the character has already been hidden, the conversation ended,
  // and the tray and speech released.
  EXPECT_ANY_THROW(wrapper->Unload());
  EXPECT_FALSE(world->Visible);
  EXPECT_EQ(wrapper->StateMachine()->GetContext(), nullptr);
  EXPECT_EQ(tray.use_count(), trayRefs - 1);
  EXPECT_EQ(speechReleases, 1);
}

TEST_F(AgentTest, AfterUnloadTheCharactersEventsDoNothing) {
  Make();
  wrapper->Show();
  wrapper->Unload();
  desktop->Log.clear();
  world->Click(2);
  world->DblClick(1);
  ProcessPostedMessages();
  // Clicks after Unload neither reach the desktop nor start a conversation.
  EXPECT_TRUE(desktop->Log.empty());
  EXPECT_TRUE(balloons.empty());
  wrapper.reset();
  // Destroying the wrapper clears the world's event handler.
  EXPECT_EQ(world->Events, nullptr);
}

}  // namespace

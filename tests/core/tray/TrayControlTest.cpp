/*
 * Checks TTrayControl against TTrayWorld fakes, mostly by comparing the world's log of fake calls
 * with the exact sequence expected. Cases cover building the icon and menu, and loading,
 * switching, creating and removing agents through the wizard. They also cover failure reports, and
 * shut-downs that arrive while a modal window or an unload is in progress, after which every
 * operation must do nothing. Menu cases check that commands run only while their items are
 * visible, and that check items follow the stored settings.
 */
#include <gtest/gtest.h>

#include "core/tray/TrayFakes.h"

using Log = std::vector<std::string>;

namespace {
// Keeps only the captions of visible items, in menu order.
std::vector<std::string> VisibleCaptions(const std::vector<TTrayMenuItem>& items) {
  std::vector<std::string> out;
  for (const auto& item : items)
    if (item.Visible) out.push_back(item.Caption);
  return out;
}
}  // namespace

TEST(TrayControl, BuildsIconThenMenuAndLoadsNothingYet) {
  TTrayWorld w;
  w.AddBrain("a.db");
  w.settings->currentAgentId = "a.db";
  w.tray = CreateTrayControl(w.Ports());
  // Creating the tray shows the icon and nothing else; no agent is created yet.
  EXPECT_EQ(w.log, (Log{"icon shown"}));
  // The menu handed to the icon is the tray's own.
  EXPECT_EQ(w.iconMenu, w.tray->Menu());
  EXPECT_FALSE(w.tray->AgentLoaded());
  EXPECT_EQ(VisibleCaptions(w.tray->Menu()->Items()),
            (Log{"Show", "Tools", "Choose Agent", "Load on startup", "Silent", "-", "Help", "About",
                 "-", "Exit"}));
  // Item 4 of the full list, hidden items included, is Choose Agent. It holds one entry per brain,
  // ticked for the current one.
  const TTrayMenuItem& choose = w.tray->Menu()->Items()[4];
  ASSERT_EQ(choose.Items.size(), 1u);
  EXPECT_EQ(choose.Items[0].AgentId, "a.db");
  EXPECT_TRUE(choose.Items[0].Checked);
}

TEST(TrayControl, MenuShowsLoadedOnlyAfterTheAgentIsShown) {
  TTrayWorld w;
  w.AddBrain("a.db");
  w.settings->currentAgentId = "a.db";
  TTrayControl& tray = w.Make();
  bool loadedDuringShow = true;
  w.agentSetup["a.db"] = [&](TFakeAgent& a) {
    // Records the menu's state while the agent is being shown.
    a.onShow = [&] { loadedDuringShow = w.MenuShowsLoaded(); };
  };
  tray.LoadAgent();
  // The menu switches to loaded only after show returns.
  EXPECT_FALSE(loadedDuringShow);
  EXPECT_TRUE(w.MenuShowsLoaded());
  // Show is hidden once an agent is loaded.
  EXPECT_FALSE(tray.Menu()->FindCommand(cmShow)->Visible);
  EXPECT_EQ(w.log, (Log{"create a.db", "show a.db"}));
}

TEST(TrayControl, FailedLoadLeavesNoAgentAndTheMenuUnloaded) {
  struct Case {
    const char* name;
    bool failCreate, failShow;
  };
  for (const Case& c :
       {Case{"brain cannot be opened", true, false}, Case{"show raises", false, true}}) {
    SCOPED_TRACE(c.name);
    TTrayWorld w;
    w.AddBrain("a.db");
    w.settings->currentAgentId = "a.db";
    TTrayControl& tray = w.Make();
    // In each case either the creation throws or the agent's show does.
    if (c.failCreate) w.onCreateAgent = [] { throw Exception("Cannot open file"); };
    w.agentSetup["a.db"] = [&](TFakeAgent& a) { a.failShow = c.failShow; };
    EXPECT_THROW(tray.LoadAgent(), Exception);
    EXPECT_FALSE(tray.AgentLoaded());
    EXPECT_FALSE(w.MenuShowsLoaded());
    // Neither failure leaves an agent alive.
    EXPECT_EQ(w.LiveAgents(), 0);
  }
}

TEST(TrayControl, ALoadFailureSaysWhichBrainFailed) {
  struct Case {
    const char* name;
    bool readable;
    const char* text;
  };
  for (const Case& c :
       {Case{"the agent's name readable", true,
             "Stream read error\r\n\r\nBrain file: a.db\r\nAgent: Ada"},
        Case{"the brain unreadable", false, "Stream read error\r\n\r\nBrain file: a.db"}}) {
    SCOPED_TRACE(c.name);
    TTrayWorld w;
    w.AddBrain("a.db");
    w.settings->currentAgentId = "a.db";
    TTrayPorts ports = w.Ports();
    // The last field decides whether the agent's name can be added to the error, as the two cases
    // show.
    ports.ListAgents = [&c] {
      return std::vector<TAgentMenuItem>{{"Bob", "b.db", false, true},
                                         {c.readable ? "Ada" : "a.db", "a.db", true, c.readable}};
    };
    w.tray = CreateTrayControl(ports);
    w.onCreateAgent = [] { throw Exception("Stream read error"); };
    try {
      w.tray->LoadAgent();
      ADD_FAILURE() << "the load succeeded";
    } catch (const Exception& e) {
      // With a readable entry the text ends with the agent's name; otherwise only the brain file
      // follows the error.
      EXPECT_EQ(std::string(e.what()), c.text);
    }
  }
}

TEST(TrayControl, MissingCurrentBrainFallsBackToTheFirstBrainFileNotAFolder) {
  TTrayWorld w;
  // The second field marks folders: x.db is a folder, so b.db is the first brain.
  w.folder = {{"x.db", true}, {"b.db", false}, {"c.db", false}};
  w.settings->currentAgentId = "gone.db";
  w.Make().LoadAgent();
  // The missing current id is replaced by b.db, logged as "current b.db", before the agent is
  // made.
  EXPECT_EQ(w.log, (Log{"list C:\\Agent\\data\\*.db", "current b.db", "create b.db", "show b.db"}));
}

TEST(TrayControl, CurrentIdThatIsNotAPlainNameIsNotOpened) {
  TTrayWorld w;
  w.AddBrain("b.db");
  // A path escaping the data folder is treated as missing, even where such a file exists.
  w.folder.push_back({"..\\other\\x.db", false});
  w.settings->currentAgentId = "..\\other\\x.db";
  w.Make().LoadAgent();
  // The escaping id is not opened, and the first brain takes its place as current.
  EXPECT_EQ(w.settings->currentAgentId, "b.db");
}

TEST(TrayControl, NoBrainRunsTheWizardAndItsAgentIsLoaded) {
  TTrayWorld w;
  // A folder alone counts as no brain, so loading runs the wizard.
  w.folder = {{"only-a-folder.db", true}};
  w.wizard = [&] {
    w.AddBrain("new.db");
    return std::optional<std::string>("new.db");
  };
  TTrayControl& tray = w.Make();
  tray.LoadAgent();
  // The empty current id is logged first. The brain the wizard returns becomes current and is
  // loaded.
  EXPECT_EQ(w.log, (Log{"list C:\\Agent\\data\\*.db", "current ", "wizard", "current new.db",
                        "create new.db", "show new.db"}));
  EXPECT_TRUE(w.MenuShowsLoaded());
  // The agent list is rebuilt to show the new brain.
  ASSERT_EQ(tray.Menu()->Items()[4].Items.size(), 1u);
  EXPECT_EQ(tray.Menu()->Items()[4].Items[0].AgentId, "new.db");
}

TEST(TrayControl, CancelledWizardLoadsThePreviousAgentOnlyWhenOneWasLoaded) {
  for (bool wasLoaded : {true, false}) {
    SCOPED_TRACE(wasLoaded);
    TTrayWorld w;
    w.AddBrain("a.db");
    w.settings->currentAgentId = "a.db";
    TTrayControl& tray = w.Make();
    if (wasLoaded) tray.LoadAgent();
    w.log.clear();
    // Create New Agent unloads the current agent before the wizard opens.
    tray.NewAgent();
    // The wizard returns no brain, so a.db comes back only if it was loaded before.
    if (wasLoaded)
      EXPECT_EQ(w.log,
                (Log{"unload a.db", "release settings", "wizard", "create a.db", "show a.db"}));
    else
      EXPECT_EQ(w.log, (Log{"wizard"}));
    EXPECT_EQ(tray.AgentLoaded(), wasLoaded);
  }
}

TEST(TrayControl, ShutdownRunsEveryStepWhenTheProfileCannotBeSaved) {
  TTrayWorld w;
  w.AddBrain("a.db");
  w.settings->currentAgentId = "a.db";
  w.agentSetup["a.db"] = [](TFakeAgent& a) { a.failUnload = true; };
  TTrayControl& tray = w.Make();
  tray.LoadAgent();
  w.log.clear();
  // Shutdown does not throw even though the unload fails.
  EXPECT_NO_THROW(tray.Shutdown());
  EXPECT_EQ(w.log,
            (Log{"unload a.db", "icon removed", "error Unable to save the profile", "terminate"}));
  // The menu is freed.
  EXPECT_EQ(tray.Menu(), nullptr);
  EXPECT_FALSE(tray.AgentLoaded());
  EXPECT_EQ(w.LiveAgents(), 0);
}

TEST(TrayControl, ShutdownWithNoAgentRemovesTheIconAndEnds) {
  TTrayWorld w;
  TTrayControl& tray = w.Make();
  tray.Shutdown();
  EXPECT_EQ(w.log, (Log{"icon removed", "terminate"}));
  // Everything after the shut-down is quiet.
  w.log.clear();
  // After the shut-down, every operation does nothing.
  tray.LoadAgent();
  tray.NewAgent();
  tray.RemoveAgent();
  tray.SelectAgent("b.db");
  tray.UnloadAgent();
  EXPECT_TRUE(w.log.empty());
}

// A shut-down (the message or Exit, both usable while a modal window is open) that comes
// while an operation waits: the operation must not load an agent or touch the freed menu
// afterwards. Run under ASan, a touch of the freed menu is caught.
TEST(TrayControl, ShutdownDuringAModalWindowLoadsNothingAfterwards) {
  struct Case {
    const char* name;
    std::function<void(TTrayWorld&)> arrange;
    std::function<void(TTrayControl&)> act;
  };
  // Builds a callback that shuts the tray down from inside a modal step.
  auto shutDownIn = [](TTrayWorld& w) { return [&w] { w.tray->Shutdown(); }; };
  std::vector<Case> cases = {
      {"start-up wizard",
       [&](TTrayWorld& w) {
         // With no brain, LoadAgent opens the start-up wizard. The wizard shuts down and then adds
         // a brain, which must not be loaded.
         w.folder.clear();
         w.wizard = [&w] {
           w.tray->Shutdown();
           w.AddBrain("new.db");
           return std::optional<std::string>("new.db");
         };
       },
       [](TTrayControl& t) { t.LoadAgent(); }},
      {"wizard of Create New Agent",
       [&](TTrayWorld& w) {
         w.wizard = [&w] {
           w.tray->Shutdown();
           // After the shut-down the wizard returns no brain, which would otherwise lead to
           // reloading a.db.
           return std::optional<std::string>();
         };
       },
       [](TTrayControl& t) { t.NewAgent(); }},
      {"remove confirmation",
       [&](TTrayWorld& w) {
         w.confirm = [&w] {
           w.tray->Shutdown();
           // The confirm is answered No after the shut-down.
           return false;
         };
       },
       [](TTrayControl& t) { t.RemoveAgent(); }},
      {"removed box", [&](TTrayWorld& w) { w.onInform = shutDownIn(w); },
       [](TTrayControl& t) { t.RemoveAgent(); }},
      {"character's show",
       [&](TTrayWorld& w) {
         // The shut-down comes while b.db's character is being shown, so the switch must leave no
         // agent behind.
         w.agentSetup["b.db"] = [&w](TFakeAgent& a) { a.onShow = [&w] { w.tray->Shutdown(); }; };
       },
       [](TTrayControl& t) { t.SelectAgent("b.db"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTrayWorld w;
    w.AddBrain("a.db");
    w.AddBrain("b.db");
    w.settings->currentAgentId = "a.db";
    TTrayControl& tray = w.Make();
    // Every case except the start-up wizard starts with a.db loaded.
    if (std::string(c.name) != "start-up wizard") tray.LoadAgent();
    c.arrange(w);
    c.act(tray);
    EXPECT_TRUE(tray.IsShutDown());
    EXPECT_FALSE(tray.AgentLoaded());
    EXPECT_EQ(w.LiveAgents(), 0);
    // The last thing logged is the terminate request.
    EXPECT_EQ(w.log.back(), "terminate");
  }
}

TEST(TrayControl, ShutdownAskedAgainOnlyRepeatsTheTerminateRequest) {
  TTrayWorld w;
  w.AddBrain("a.db");
  w.settings->currentAgentId = "a.db";
  // The second request comes while the failure box of the first would be open.
  w.agentSetup["a.db"] = [&](TFakeAgent& a) {
    a.failUnload = true;
    // The second Shutdown arrives during the first one's unload.
    a.onUnload = [&] { w.tray->Shutdown(); };
  };
  TTrayControl& tray = w.Make();
  tray.LoadAgent();
  w.log.clear();
  tray.Shutdown();
  // The nested request only logs a terminate; the first shut-down then finishes its own steps.
  EXPECT_EQ(w.log, (Log{"unload a.db", "terminate", "icon removed",
                        "error Unable to save the profile", "terminate"}));
}

TEST(TrayControl, FailedUnloadReleasesTheWrapperSoToggleMakesOneCharacter) {
  TTrayWorld w;
  w.AddBrain("a.db");
  w.settings->currentAgentId = "a.db";
  int made = 0;
  // Only the first character made fails to unload; later ones unload normally.
  w.agentSetup["a.db"] = [&](TFakeAgent& a) { a.failUnload = ++made == 1; };
  TTrayControl& tray = w.Make();
  tray.ToggleAgent();
  // The second toggle unloads, and the failed unload throws.
  EXPECT_THROW(tray.ToggleAgent(), Exception);
  EXPECT_FALSE(tray.AgentLoaded());
  EXPECT_FALSE(w.MenuShowsLoaded());
  EXPECT_EQ(w.LiveAgents(), 0);
  // The wrapper is released even after a failed unload, so the next toggle starts from nothing.
  EXPECT_EQ(w.log.back(), "release settings");
  tray.ToggleAgent();
  // The third toggle loads a new character.
  EXPECT_EQ(w.LiveAgents(), 1);
  tray.LoadAgent();  // "Show" clicked twice in a row makes no second character
  EXPECT_EQ(w.LiveAgents(), 1);
}

TEST(TrayControl, SelectAgentSwitchesUnlessAlreadyCurrent) {
  TTrayWorld w;
  w.AddBrain("a.db");
  w.AddBrain("b.db");
  w.settings->currentAgentId = "a.db";
  TTrayControl& tray = w.Make();
  tray.LoadAgent();
  w.log.clear();
  tray.SelectAgent("a.db");
  // Selecting the agent that is already current does nothing.
  EXPECT_TRUE(w.log.empty());
  tray.SelectAgent("b.db");
  EXPECT_EQ(w.log,
            (Log{"unload a.db", "release settings", "current b.db", "create b.db", "show b.db"}));
  const auto& entries = tray.Menu()->Items()[4].Items;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_FALSE(entries[0].Checked);
  EXPECT_TRUE(entries[1].Checked);
}

TEST(TrayControl, RemoveAgent) {
  struct Case {
    const char* name;
    std::vector<std::string> brains;
    bool yes, deleted;
    Log expected;
  };
  // The confirm question that every case is asked first.
  const std::string q = "confirm Would you like to remove the selected agent permanently?";
  std::vector<Case> cases = {
      {"No keeps everything", {"a.db"}, false, true, {q}},
      {"last agent removed opens the wizard",
       {"a.db"},
       true,
       true,
       {q, "unload a.db", "release settings", "delete a.db", "inform Agent removed",
        "list C:\\Agent\\data\\*.db", "current ", "wizard"}},
      {"next brain loaded",
       {"a.db", "b.db"},
       true,
       true,
       {q, "unload a.db", "release settings", "delete a.db", "inform Agent removed",
        "list C:\\Agent\\data\\*.db", "current b.db", "create b.db", "show b.db"}},
      {"failed deletion loads the same agent",
       {"a.db"},
       true,
       false,
       {q, "unload a.db", "release settings", "delete a.db",
        "inform Couldn't remove currently selected agent", "create a.db", "show a.db"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTrayWorld w;
    for (const auto& b : c.brains) w.AddBrain(b);
    w.settings->currentAgentId = "a.db";
    // Each case answers the confirm with its yes flag; on No, only the question is logged.
    w.confirm = [&] { return c.yes; };
    // deleteSucceeds decides whether deleting the brain file works. A failed deletion reports it
    // and reloads the same agent.
    w.deleteSucceeds = c.deleted;
    TTrayControl& tray = w.Make();
    tray.LoadAgent();
    w.log.clear();
    tray.RemoveAgent();
    EXPECT_EQ(w.log, c.expected);
  }
}

TEST(TrayControl, OneWizardAtATimeASecondAskBringsTheOpenOneToTheFront) {
  // While the wizard is open the tray's menu still works: Create New Agent again, and
  // Show with no brain at all (which would make a new agent).
  TTrayWorld w;
  TTrayControl& tray = w.Make();
  w.wizard = [&] {
    // Re-entered while the wizard is open: a second Create New Agent, and a Show with no brain,
    // both bring the open wizard to the front instead of opening another.
    tray.NewAgent();
    tray.LoadAgent();
    w.AddBrain("new.db");
    return std::optional<std::string>("new.db");
  };
  tray.NewAgent();
  // Show with no brain lists the folder and finds no current id, then turns to the open wizard.
  EXPECT_EQ(w.log, (Log{"wizard", "wizard to the front", "list C:\\Agent\\data\\*.db", "current ",
                        "wizard to the front", "current new.db", "create new.db", "show new.db"}));
  // Once it has ended another may open.
  w.log.clear();
  // Cancelling a wizard that opened while new.db was loaded reloads new.db.
  w.wizard = [] { return std::nullopt; };
  tray.NewAgent();
  EXPECT_EQ(w.log,
            (Log{"unload new.db", "release settings", "wizard", "create new.db", "show new.db"}));
}

TEST(TrayControl, ChooseAgentTicksTheAgentThatIsLoaded) {
  // "Choose Agent" in the tray's menu: every entry with its tick, "a.db+" for a ticked one.
  auto ticks = [](TTrayControl& tray) {
    Log out;
    for (const auto& e : tray.Menu()->Items()[4].Items)
      out.push_back(e.AgentId + (e.Checked ? "+" : ""));
    return out;
  };
  struct Case {
    const char* name;
    std::function<void(TTrayWorld&, TTrayControl&)> act;
    Log expected;
  } cases[] = {
      {"after Create New Agent",
       [](TTrayWorld& w, TTrayControl& tray) {
         w.wizard = [&w] {
           w.AddBrain("c.db");
           return std::optional<std::string>("c.db");
         };
         tray.NewAgent();
       },
       {"a.db", "b.db", "c.db+"}},
      {"after the current agent was removed",
       [](TTrayWorld& w, TTrayControl& tray) {
         w.confirm = [] { return true; };
         // Removing a.db leaves b.db, which becomes current and ticked.
         tray.RemoveAgent();
       },
       {"b.db+"}},
      {"after the current brain went away outside the program",
       [](TTrayWorld& w, TTrayControl& tray) {
         tray.UnloadAgent();
         w.RemoveBrain("a.db");
         // Loading after a.db has disappeared falls back to b.db.
         tray.LoadAgent();
       },
       {"b.db+"}},
      {"after choosing another",
       [](TTrayWorld&, TTrayControl& tray) { tray.SelectAgent("b.db"); },
       {"a.db", "b.db+"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTrayWorld w;
    w.AddBrain("a.db");
    w.AddBrain("b.db");
    w.settings->currentAgentId = "a.db";
    TTrayControl& tray = w.Make();
    tray.LoadAgent();
    ASSERT_EQ(ticks(tray), (Log{"a.db+", "b.db"}));
    c.act(w, tray);
    EXPECT_EQ(ticks(tray), c.expected);
    // The ids are four characters long, so substr(0, 4) strips the tick: "c.db+" gives "c.db",
    // which must be the stored current id.
    EXPECT_EQ(w.settings->currentAgentId, c.expected.back().substr(0, 4));
  }
}

TEST(TrayControl, TogglesReportTheValueReadBack) {
  for (bool refuse : {false, true}) {
    SCOPED_TRACE(refuse);
    TTrayWorld w;
    // When refusing, the settings keep their old values.
    w.settings->refuseToggles = refuse;
    TTrayControl& tray = w.Make();
    // Each toggle returns what the settings hold after the write: true when the change is
    // accepted, false when refused.
    EXPECT_EQ(tray.ToggleLoadOnStartup(), !refuse);
    EXPECT_EQ(tray.ToggleSilent(), !refuse);
    // The menu's check items show what the settings hold, not what was asked.
    tray.Menu()->Invoke(cmSilent);
    // Flips both settings again through the menu. The check items must match the settings whatever
    // was asked.
    tray.Menu()->Invoke(cmLoadOnStartup);
    EXPECT_EQ(tray.Menu()->FindCommand(cmSilent)->Checked, w.settings->mute);
    EXPECT_EQ(tray.Menu()->FindCommand(cmLoadOnStartup)->Checked, w.settings->loadOnStartup);
  }
}

TEST(TrayControl, ForwardedCommandsReachOnlyALoadedAgent) {
  TTrayWorld w;
  w.AddBrain("a.db");
  w.settings->currentAgentId = "a.db";
  TTrayControl& tray = w.Make();
  auto all = [&] {
    tray.ShowProperties();
    tray.ShowProfile();
    tray.CreateDistributive();
    tray.EditBrain();
    tray.ImportBrain();
    tray.ExportBrain();
  };
  all();
  // Without an agent, none of these commands reach anything.
  EXPECT_TRUE(w.log.empty());
  tray.LoadAgent();
  w.log.clear();
  all();
  EXPECT_EQ(w.log, (Log{"properties a.db", "profile a.db", "distributive a.db", "edit a.db",
                        "import a.db", "export a.db"}));
}

TEST(TrayMenu, ItemsAreReachableOnlyWhileVisible) {
  TTrayWorld w;
  w.AddBrain("a.db");
  w.AddBrain("b.db");
  w.settings->currentAgentId = "a.db";
  TTrayControl& tray = w.Make();
  // Not loaded: the agent's own items and "Hide" do nothing.
  for (unsigned id : {cmHide, cmProperties, cmEditBrain, cmExportBrain})
    EXPECT_FALSE(tray.Menu()->Invoke(id)) << id;
  EXPECT_TRUE(tray.Menu()->Invoke(cmShow));
  EXPECT_TRUE(tray.AgentLoaded());
  // Show is hidden once an agent is loaded, so a second invoke is refused.
  EXPECT_FALSE(tray.Menu()->Invoke(cmShow));
  w.log.clear();
  EXPECT_TRUE(tray.Menu()->Invoke(cmEditBrain));
  // cmFirstAgent + 1 is the second agent entry, b.db, so invoking it switches agents.
  EXPECT_TRUE(tray.Menu()->Invoke(cmFirstAgent + 1));
  EXPECT_EQ(w.log, (Log{"edit a.db", "unload a.db", "release settings", "current b.db",
                        "create b.db", "show b.db"}));
  // There are only two agent entries, so +2 is not found, and neither is id 0.
  EXPECT_FALSE(tray.Menu()->Invoke(cmFirstAgent + 2));
  EXPECT_FALSE(tray.Menu()->Invoke(0));
}

TEST(TrayMenu, ExitFreesTheMenuFromItsOwnClick) {
  TTrayWorld w;
  w.AddBrain("a.db");
  w.settings->currentAgentId = "a.db";
  TTrayControl& tray = w.Make();
  tray.LoadAgent();
  w.log.clear();
  EXPECT_TRUE(tray.Menu()->Invoke(cmExit));
  // Exit unloads, removes the icon and terminates, all from within its own click.
  EXPECT_EQ(w.log, (Log{"unload a.db", "icon removed", "terminate"}));
  // The icon no longer holds a menu.
  EXPECT_EQ(w.iconMenu, nullptr);
}

TEST(TrayMenu, AnUnreadableAgentListStillGivesAWorkingMenu) {
  TTrayWorld w;
  TTrayPorts ports = w.Ports();
  ports.ListAgents = []() -> std::vector<TAgentMenuItem> { throw Exception("Cannot open file"); };
  w.tray = CreateTrayControl(ports);
  ASSERT_NE(w.tray->Menu(), nullptr);
  // The list's error is reported, and the menu is built regardless.
  EXPECT_EQ(w.log, (Log{"icon shown", "error Cannot open file"}));
  EXPECT_TRUE(w.tray->Menu()->FindCommand(cmShow)->Visible);
}

TEST(TrayControl, HiddenStartParameter) {
  struct Case {
    const char* arg;
    bool hidden;
  };
  for (const Case& c : {Case{"-hidden", true}, Case{"-HIDDEN", true}, Case{"-Hidden", true},
                        Case{"", false}, Case{"hidden", false}, Case{"-hidden2", false},
                        Case{"/hidden", false}, Case{"-hidde", false}})
    EXPECT_EQ(IsHiddenStart(c.arg), c.hidden) << c.arg;
}

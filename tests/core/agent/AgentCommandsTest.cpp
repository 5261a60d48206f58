/*
 * Tests for the agent's commands. They cover the pop-up menu's layout and check marks, the Choose
 * Agent list of brains, the option bits that refuse distribute, import and export, commands that
 * unload the agent and only run after posted work, and the brain file dialogs with their import
 * and export paths. Most tests use the AgentTest fixture: NewBrain adds a brain, Make builds the
 * wrapper, and fakes record what was asked of them (tray calls, opened windows, shown dialogs).
 * ImportTest also prepares a .brn file exported from a brain that holds two pairs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/agent/AgentCommands.h"
#include "core/agent/BrainTransfer.h"
#include "core/base/Utils.h"
#include "core/profile/IAgentConfig.h"
#include "core/store/ISearchResult.h"
#include "tests/core/agent/AgentFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Searches with an empty text to list every question in the store, in the order the search result
// gives them.
Strings Questions(IDataStore& store) {
  auto r = store.Search("");
  Strings q;
  for (int i = 0; i < r->Count(); ++i) q.push_back(r->Question(i));
  return q;
}

// Opens in binary mode with truncation, so the new bytes replace any earlier content exactly.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Flattens a menu to one string: entries joined by "|", separators as "-", and submenus in
// brackets by recursion. For example, Tools with Edit, a separator and Help becomes
// "Tools[Edit|-|Help]".
std::string Captions(const std::vector<TMenuEntry>& items) {
  std::string s;
  for (const auto& e : items) {
    if (!s.empty()) s += "|";
    s += e.Separator ? "-" : e.Caption;
    if (!e.Items.empty()) s += "[" + Captions(e.Items) + "]";
  }
  return s;
}

TEST_F(AgentTest, TheMenuHoldsEveryCommandInOrderWithAskQuestionAsDefault) {
  NewBrain("Second");
  settings->SetLoadOnStartup(false);
  settings->SetIsAgentMute(true);
  Make();
  const auto& items = wrapper->PopupMenu().Items;
  // Compares only the text before Choose Agent, because that submenu's captions depend on which
  // brains are in the data folder.
  EXPECT_EQ(
      Captions(items).substr(0, Captions(items).find("Choose Agent")),
      "Ask Question|Tools[Create New Agent|Remove Current Agent|-|Agent Properties|Agent Profile|"
      "Create Distributive]|Brain[Edit|Import|Export]|");
  // find returns the "]" that closes the Choose Agent submenu; adding 2 skips "]|" so the
  // comparison starts at "Load on startup".
  EXPECT_EQ(Captions(items).substr(Captions(items).find("]|Load") + 2),
            "Load on startup|Silent|-|Help|About|-|Hide|Exit");
  // Exactly one entry is the default, and it is the first one.
  EXPECT_TRUE(items[0].Default);
  EXPECT_EQ(
      std::count_if(items.begin(), items.end(), [](const TMenuEntry& e) { return e.Default; }), 1);
  // The check marks follow the settings made above: mute is on and load on startup is off.
  EXPECT_TRUE(FindMenuEntry(const_cast<std::vector<TMenuEntry>&>(items), "Silent")->Checked);
  EXPECT_FALSE(
      FindMenuEntry(const_cast<std::vector<TMenuEntry>&>(items), "Load on startup")->Checked);
}

TEST_F(AgentTest, ChooseAgentListsEveryBrainWithTheCurrentOneCheckedAndADamagedOneDisabled) {
  // The counts below require four entries: two captioned Scientist, Quill and Broken.db. The text
  // file is therefore not listed.
  std::string twin = NewBrain("Scientist");  // the same name twice
  std::string other = NewBrain("Quill");
  WriteBytes(folders.DataDir + "Broken.db", "not a database at all");
  WriteBytes(folders.DataDir + "notes.txt", "x");
  Make();
  auto items = wrapper->PopupMenu().Items;
  TMenuEntry* choose = FindMenuEntry(items, "Choose Agent");
  ASSERT_NE(choose, nullptr);
  std::map<std::string, TMenuEntry> byCaption;
  int scientists = 0, checked = 0;
  for (const auto& e : choose->Items) {
    scientists += e.Caption == "Scientist";
    checked += e.Checked;
    byCaption[e.Caption] = e;
  }
  EXPECT_EQ(choose->Items.size(), 4u);
  EXPECT_EQ(scientists, 2);
  EXPECT_EQ(checked, 1);
  // A file that cannot be read as a brain is listed under its file name and is disabled.
  ASSERT_TRUE(byCaption.count("Broken.db"));
  EXPECT_FALSE(byCaption["Broken.db"].Enabled);
  EXPECT_TRUE(byCaption["Quill"].Enabled);

  // The checked entry is the current brain: choosing it selects that id.
  for (const auto& e : choose->Items) {
    if (!e.Checked) continue;
    wrapper->RunCommand(e.Command);
    desktop->RunPosted();
    EXPECT_EQ(tray->Calls, Strings{"SelectAgent " + agent});
  }
}

// The listing and name reader are injected. The current id "a.db" matches only with the same case,
// so "A.db" at index 1 stays unchecked and "a.db" at index 2 is checked. The listing order is kept
// as given. A reader that throws leaves the bare file name as a disabled caption.
TEST(FillAgentMenu, ComparesTheCurrentIdWithCaseAndKeepsTheListingOrder) {
  TBrainListing listing = [](const std::string& folder) {
    EXPECT_EQ(folder, "D\\");
    return Strings{"b.db", "A.db", "a.db", "bad.db"};
  };
  TBrainNameReader reader = [](const std::string& path) -> std::string {
    if (path == "D\\bad.db") throw std::runtime_error("Invalid database file");
    return "Name of " + path;
  };
  auto items = FillAgentMenu("D\\", "a.db", listing, reader);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].Caption, "Name of D\\b.db");
  EXPECT_FALSE(items[1].Checked);
  EXPECT_TRUE(items[2].Checked);
  EXPECT_EQ(items[2].AgentId, "a.db");
  EXPECT_FALSE(items[3].Enabled);
  EXPECT_EQ(items[3].Caption, "bad.db");
  // Commands are numbered by position from kFirstAgentCommand, so entry 3 gets kFirstAgentCommand
  // + 3 and keeps its disabled state.
  auto entries = AgentMenuEntries(items, kFirstAgentCommand);
  EXPECT_EQ(entries[3].Command, kFirstAgentCommand + 3);
  EXPECT_FALSE(entries[3].Enabled);
}

TEST_F(AgentTest, RightsBitsTwoSixAndSevenRefuseTheirCommandsFromBothMenus) {
  struct Case {
    const char* path;
    std::function<void(TAgentWrapper&)> trayCall;
    TToolWindowKind opens;
    int bit;  // -1: always open
  };
  const Case cases[] = {
      {"Tools/Agent Properties", [](TAgentWrapper& w) { w.ShowProperties(); },
       TToolWindowKind::Properties, -1},
      {"Tools/Agent Profile", [](TAgentWrapper& w) { w.ShowProfile(); }, TToolWindowKind::Profile,
       -1},
      {"Brain/Edit", [](TAgentWrapper& w) { w.EditBrain(); }, TToolWindowKind::DirectEdit, -1},
      {"Tools/Create Distributive", [](TAgentWrapper& w) { w.CreateDistributive(); },
       TToolWindowKind::Distribute, 2},
      {"Brain/Import", [](TAgentWrapper& w) { w.ImportBrain(); }, TToolWindowKind::NotPermitted, 6},
      {"Brain/Export", [](TAgentWrapper& w) { w.ExportBrain(); }, TToolWindowKind::NotPermitted, 7},
  };
  // Three rights sets: none; the low byte with bits 2, 6 and 7 cleared (0xFF & ~0xC4 = 0x3B); and
  // every bit set. With 0x3B, for example, Import (bit 6) is refused.
  for (int options : {0, 0xFF & ~(1 << 2 | 1 << 6 | 1 << 7), 65535}) {
    EditProfile(agent, [&](IAgentConfig& c) { c.SetOptions(static_cast<uint16_t>(options)); });
    Make();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.path) + " options " + std::to_string(options));
      // A case is refused only when it names a bit and that bit is clear; bit -1 marks a command
      // that always opens.
      const bool refused = c.bit >= 0 && !(options & (1 << c.bit));
      // Pass 0 goes through the menu command and pass 1 through the direct tray call; both must
      // behave the same.
      for (int from = 0; from < 2; ++from) {
        windows->Opened.clear();
        dialogs->Shown.clear();
        if (from == 0)
          wrapper->RunCommand(Command(c.path));
        else
          c.trayCall(*wrapper);
        if (refused) {
          ASSERT_EQ(windows->Kinds(), std::vector<TToolWindowKind>{TToolWindowKind::NotPermitted});
          EXPECT_TRUE(dialogs->Shown.empty());
        } else if (c.opens != TToolWindowKind::NotPermitted) {
          EXPECT_EQ(windows->Kinds(), std::vector<TToolWindowKind>{c.opens});
        } else {
          EXPECT_TRUE(windows->Opened.empty());
          // With no file chosen, import and export show one file dialog that is cancelled and open
          // no tool window.
          EXPECT_EQ(dialogs->Shown.size(), 1u);  // the file dialog, cancelled
        }
      }
    }
    // Each options value ends with Unload; the next pass edits the profile and calls Make again.
    wrapper->Unload();
  }
}

// The properties window's context carries the agent's own store file, the same config object the
// settings hold, and the wrapper itself as the character.
TEST_F(AgentTest, ToolWindowsAreBoundToTheStoreProfileAndCharacterOfTheirAgent) {
  Make();
  wrapper->ShowProperties();
  const TToolWindowContext& c = windows->Opened[0]->Context;
  ASSERT_NE(c.Store, nullptr);
  EXPECT_EQ(c.Store->GetFileName(), agent);
  EXPECT_EQ(c.Config, settings->GetAgentConfig());
  EXPECT_EQ(c.Character.get(), static_cast<IAnimatedCharacter*>(wrapper.get()));
}

TEST_F(AgentTest, CommandsThatUnloadTheAgentRunOnlyAfterTheMenuHandlerReturned) {
  std::string second = NewBrain("Second");
  Make();
  auto chooseItems = wrapper->PopupMenu().Items;
  int secondCommand = 0;
  for (const auto& e : FindMenuEntry(chooseItems, "Choose Agent")->Items)
    if (e.Caption == "Second") secondCommand = e.Command;
  struct Case {
    int command;
    const char* call;
  };
  const Case cases[] = {{Command("Tools/Create New Agent"), "NewAgent"},
                        {Command("Tools/Remove Current Agent"), "RemoveAgent"},
                        {secondCommand, nullptr},
                        {Command("Hide"), "UnloadAgent"},
                        {Command("Exit"), "Shutdown"}};
  // Each command is chosen from the menu opened by world->Click(2). The tray must see nothing
  // until RunPosted runs the queued work. The Choose Agent case has no call name and expects
  // SelectAgent with the second brain.
  for (const Case& c : cases) {
    tray->Calls.clear();
    desktop->Choose = [&](const TMenuModel&) { return c.command; };
    world->Click(2);
    EXPECT_TRUE(tray->Calls.empty()) << c.command;
    desktop->RunPosted();
    EXPECT_EQ(tray->Calls, Strings{c.call ? c.call : "SelectAgent " + second});
  }
  // Hide frees the wrapper from the message loop, not from inside the control's event.
  tray->OnUnloadAgent = [&] {
    wrapper->Unload();
    wrapper.reset();
  };
  // The weak pointer shows the wrapper is still alive after the click and destroyed only once the
  // posted work runs.
  std::weak_ptr<TAgentWrapper> weak = wrapper;
  desktop->Choose = [&](const TMenuModel&) { return Command("Hide"); };
  world->Click(2);
  EXPECT_FALSE(weak.expired());
  desktop->RunPosted();
  EXPECT_TRUE(weak.expired());
}

TEST_F(AgentTest, TheCheckItemsShowWhatTheTrayReturnsAndAboutBecomesATrackedWindow) {
  Make();
  // Silent starts false on the fake tray, and the menu must show the tray's value after the
  // command.
  tray->Silent = false;
  wrapper->RunCommand(Command("Silent"));
  auto items = wrapper->PopupMenu().Items;
  EXPECT_TRUE(FindMenuEntry(items, "Silent")->Checked);
  wrapper->RunCommand(Command("Load on startup"));
  items = wrapper->PopupMenu().Items;
  EXPECT_TRUE(FindMenuEntry(items, "Load on startup")->Checked);
  wrapper->RunCommand(Command("Help"));
  EXPECT_EQ(desktop->Log.back(), "Help");
  wrapper->RunCommand(Command("About"));
  // After About, the click brings its window forward; unloading the agent closes it.
  world->Click(2);
  EXPECT_EQ(tray->About->Log, (Strings{"HideOwner", "Front"}));
  wrapper->Unload();
  EXPECT_EQ(tray->About->Log.back(), "Close");
}

// Neither request sets a file to choose, so both dialogs are cancelled and nothing else is shown.
TEST_F(AgentTest, TheBrainDialogsAskForBrnFilesInTheProgramFolder) {
  Make();
  wrapper->ExportBrain();
  wrapper->ImportBrain();
  ASSERT_EQ(dialogs->Requests.size(), 2u);
  const TBrainFileRequest& ex = dialogs->Requests[0];
  const TBrainFileRequest& im = dialogs->Requests[1];
  EXPECT_TRUE(ex.Save);
  EXPECT_EQ(ex.Title, "Export brain to file");
  EXPECT_TRUE(ex.OverwritePrompt && ex.CreatePrompt && ex.NoReadOnlyReturn);
  EXPECT_FALSE(im.Save);
  EXPECT_EQ(im.Title, "Import brain from file");
  EXPECT_TRUE(im.FileMustExist);
  EXPECT_FALSE(im.OverwritePrompt || im.CreatePrompt);
  for (const auto& r : dialogs->Requests) {
    EXPECT_EQ(r.Filter, "Agent brains files (*.brn)|*.brn");
    EXPECT_EQ(r.DefaultExt, "brn");
    EXPECT_EQ(r.InitialDir, folders.AppDir);
  }
  // Both cancelled: nothing more.
  EXPECT_EQ(dialogs->Shown,
            (Strings{"File: Export brain to file", "File: Import brain from file"}));
}

class ImportTest : public AgentTest {
protected:
  // Exports a Source brain holding two pairs to pairs.brn, resets the factory, then makes the
  // fixture's agent current again.
  void SetUp() override {
    AgentTest::SetUp();
    // An exchange file with two pairs, made by exporting a brain that holds them.
    std::string source = NewBrain("Source");
    settings->SetCurrentAgentId(source);
    Teach("what is water", "wet");
    Teach("what is fire", "hot");
    file = folders.AppDir + "pairs.brn";
    Store()->Export(file);
    factory->Reset();
    settings->SetCurrentAgentId(agent);
  }
  std::string file;
};

TEST_F(ImportTest, ExportWritesTheBrainAndSaysSo) {
  Teach("who are you", "a scientist");
  Make();
  dialogs->FileToChoose = folders.AppDir + "out.brn";
  wrapper->ExportBrain();
  EXPECT_EQ(dialogs->Shown.back(), "Information: Brain file was successfully exported");
  std::string fresh = NewBrain("Fresh");
  settings->SetCurrentAgentId(fresh);
  // Importing into an empty brain shows that the exported file held only the agent's single pair.
  Store()->Import(folders.AppDir + "out.brn", false);
  EXPECT_EQ(Questions(*Store()), Strings{"who are you"});
}

// The agent's brain has no questions, so the file's pairs are merged in without a choice dialog.
TEST_F(ImportTest, AnEmptyBrainMergesWithoutAsking) {
  Make();
  dialogs->FileToChoose = file;
  wrapper->ImportBrain();
  EXPECT_EQ(dialogs->Shown, (Strings{"File: Import brain from file",
                                     "Information: Brain file was successfully imported"}));
  EXPECT_EQ(Questions(*Store()), (Strings{"what is fire", "what is water"}));
}

TEST_F(ImportTest, ABrainWithQuestionsAsksToOverwriteOrMerge) {
  struct Case {
    TImportChoice choice;
    Strings questions;
    const char* last;
  };
  // Overwrite replaces the brain's own pair, Merge keeps it alongside the file's pairs, and Cancel
  // leaves the choice dialog as the last thing shown with the brain unchanged.
  const Case cases[] = {
      {TImportChoice::Overwrite,
       {"what is fire", "what is water"},
       "Information: Brain file was successfully imported"},
      {TImportChoice::Merge,
       {"what is fire", "what is water", "who are you"},
       "Information: Brain file was successfully imported"},
      {TImportChoice::Cancel,
       {"who are you"},
       "Choice: This Agent already has a brain, You may select one of the followings:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.choice));
    // A new brain for each case, so one case's import cannot carry into the next.
    std::string id = NewBrain("Learner");
    settings->SetCurrentAgentId(id);
    Teach("who are you", "a scientist");
    Make();
    dialogs->Shown.clear();
    dialogs->FileToChoose = file;
    dialogs->Choice = c.choice;
    wrapper->ImportBrain();
    EXPECT_EQ(dialogs->Shown.back(), c.last);
    EXPECT_EQ(Questions(*Store()), c.questions);
    wrapper->Unload();
  }
}

TEST_F(ImportTest, ADamagedFileLosesNothingWhenOverwriting) {
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  struct Case {
    const char* name;
    std::string content;
    const char* message;
  };
  // Three damaged files: one cut three bytes short, one with bytes 4 to 7 replaced, and one with a
  // wrong signature.
  const Case cases[] = {
      {"body cut short", bytes.substr(0, bytes.size() - 3), nullptr},
      {"length beyond the file",
       bytes.substr(0, 4) + std::string("\xff\xff\xff\x7f", 4) + bytes.substr(8), nullptr},
      {"wrong signature", "ABCDEFGH", "\"Invalid file signature\""},
  };
  Teach("who are you", "a scientist");
  Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(folders.AppDir + "bad.brn", c.content);
    dialogs->Shown.clear();
    dialogs->FileToChoose = folders.AppDir + "bad.brn";
    dialogs->Choice = TImportChoice::Overwrite;
    wrapper->ImportBrain();
    // The three dialogs are the file dialog, the overwrite or merge choice, and the error. The
    // error text starts with the fixed prefix and ends with a quote.
    ASSERT_EQ(dialogs->Shown.size(), 3u);
    EXPECT_EQ(dialogs->Shown[2].rfind("Error: Brain file import failure with message:\r\n\"", 0),
              0u)
        << dialogs->Shown[2];
    EXPECT_EQ(dialogs->Shown[2].back(), '"');
    if (c.message) {
      EXPECT_NE(dialogs->Shown[2].find(c.message), std::string::npos) << dialogs->Shown[2];
    }
    // The brain's own pair survives even though Overwrite was chosen.
    EXPECT_EQ(Questions(*Store()), Strings{"who are you"});
  }
}

TEST_F(ImportTest, AnAgentUnloadedWhileTheFileDialogIsOpenImportsNothing) {
  Teach("who are you", "a scientist");
  Make();
  dialogs->FileToChoose = file;
  dialogs->Choice = TImportChoice::Overwrite;
  // Unloads the agent while the file dialog is open. self keeps the wrapper object alive through
  // the call, and afterwards only the file dialog has been shown.
  dialogs->DuringDialog = [&] { wrapper->Unload(); };
  auto self = wrapper;
  self->ImportBrain();
  EXPECT_EQ(dialogs->Shown, Strings{"File: Import brain from file"});
  EXPECT_EQ(Questions(*Store()), Strings{"who are you"});
}

TEST(AgentRights, OnlyDistributeImportAndExportNeedARight) {
  // Walks every command from AskQuestion to Exit. Only the three guarded ones name a right: all
  // bits set permits everything, and no bits permits only the unguarded commands.
  for (int c = static_cast<int>(TAgentCommand::AskQuestion);
       c <= static_cast<int>(TAgentCommand::Exit); ++c) {
    auto command = static_cast<TAgentCommand>(c);
    const bool guarded = command == TAgentCommand::Distribute ||
                         command == TAgentCommand::ImportBrain ||
                         command == TAgentCommand::ExportBrain;
    EXPECT_EQ(RequiredRight(command).has_value(), guarded) << c;
    EXPECT_TRUE(IsCommandPermitted(command, 65535));
    EXPECT_EQ(IsCommandPermitted(command, 0), !guarded) << c;
  }
  // The single bit of each guarded command is enough. 0xFF7F has every low bit except bit 7, so
  // Export is refused.
  EXPECT_TRUE(IsCommandPermitted(TAgentCommand::Distribute, 1 << 2));
  EXPECT_TRUE(IsCommandPermitted(TAgentCommand::ImportBrain, 1 << 6));
  EXPECT_TRUE(IsCommandPermitted(TAgentCommand::ExportBrain, 1 << 7));
  EXPECT_FALSE(IsCommandPermitted(TAgentCommand::ExportBrain, 0xFF7F));
}

}  // namespace

/*
 * Checks the tray code against real windows and menus. TRecordingTray keeps the order of the calls
 * it receives, so a test can post window messages or build a menu and compare the outcome as a
 * vector. MenuCaptions flattens a built menu into caption strings carrying default and checked
 * marks, which lets whole menus be compared at once. Further tests cover a shutdown message that
 * arrives before the tray exists, loading the HTML help library from the system folder rather than
 * from the program folder, and the folder flag in folder listings.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/agent/ITrayControl.h"
#include "core/tray/AgentMenu.h"
#include "win/base/WinUtils.h"
#include "win/help/HtmlHelpViewer.h"
#include "win/tray/AgentTrayIcon.h"
#include "win/tray/MainAgentForm.h"
#include "win/tray/Win32TrayPorts.h"
#include "win/ui/Application.h"
#include "winsupport/WinTestUtils.h"

namespace {
// A tray control that records what the icon and menu call.
class TRecordingTray : public ITrayControl {
public:
  // Calls in arrival order. ToggleLoadOnStartup, ToggleSilent, RunAgentCommand and ShowAbout
  // record nothing, so they never show up in an expected sequence.
  std::vector<std::string> calls;
  void LoadAgent() override { calls.push_back("load"); }
  void UnloadAgent() override { calls.push_back("unload"); }
  void Shutdown() override { calls.push_back("shutdown"); }
  void SelectAgent(const std::string& id) override { calls.push_back("select " + id); }
  bool ToggleLoadOnStartup() override { return true; }
  bool ToggleSilent() override { return true; }
  void ToggleAgent() override { calls.push_back("toggle"); }
  void RunAgentCommand(TAgentCommand) override {}
  std::shared_ptr<IToolWindow> ShowAbout() override { return nullptr; }
  void NewAgent() override { calls.push_back("new"); }
  void RemoveAgent() override { calls.push_back("remove"); }
};

// Separators become "-", and " (default)" and " (checked)" are appended in that order, so an item
// with both states reads "X (default) (checked)".
std::vector<std::string> MenuCaptions(HMENU menu) {
  std::vector<std::string> out;
  for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
    // Captions longer than the buffer come back cut short, since cch gives the API the full buffer
    // size.
    char text[128] = {};
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_STRING | MIIM_FTYPE | MIIM_STATE;
    mi.dwTypeData = text;
    mi.cch = sizeof text;
    ::GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &mi);
    std::string caption = (mi.fType & MFT_SEPARATOR) ? "-" : text;
    if (mi.fState & MFS_DEFAULT) caption += " (default)";
    if (mi.fState & MFS_CHECKED) caption += " (checked)";
    out.push_back(caption);
  }
  return out;
}

// The cast to unsigned char keeps bytes above 127 out of tolower's undefined negative range.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

// The posted messages are handled only inside PumpMessages, in posting order. The double click
// gives "toggle". cmHide gives nothing because no agent is loaded. cmShow gives "load", and cmExit
// gives "shutdown".
TEST(AgentTrayIcon, DoubleClickTogglesAndCommandsReachTheMenu) {
  auto tray = std::make_shared<TRecordingTray>();
  TAgentMenu menu(tray, {});
  TAgentTrayIcon icon(tray);
  icon.SetPopupMenu(&menu);
  EXPECT_TRUE(icon.IconVisible());
  // Found as another process finds it.
  HWND found = ::FindWindowA(kTrayIconWindowClass, "Brivolan");
  ASSERT_EQ(found, icon.Handle());
  ::PostMessageA(found, WM_TRAYICONNOTIFY, 1, WM_LBUTTONDBLCLK);
  ::PostMessageA(found, WM_COMMAND, cmHide, 0);  // hidden while not loaded: nothing
  ::PostMessageA(found, WM_COMMAND, cmShow, 0);
  ::PostMessageA(found, WM_COMMAND, cmExit, 0);
  PumpMessages(100);
  EXPECT_EQ(tray->calls, (std::vector<std::string>{"toggle", "load", "shutdown"}));
}

TEST(AgentTrayIcon, IconGoesWithTheObjectAndLeavesNoWindow) {
  auto tray = std::make_shared<TRecordingTray>();
  { TAgentTrayIcon icon(tray); }
  // A null class-only search shows that the destructor removed the window, and not only the icon.
  EXPECT_EQ(::FindWindowA(kTrayIconWindowClass, nullptr), nullptr);
}

TEST(AgentTrayIcon, MenuShowsVisibleItemsWithTheirStates) {
  auto tray = std::make_shared<TRecordingTray>();
  TAgentMenu::TActions actions;
  actions.ListAgents = [] {
    // Of the two agents' flags only the third field differs, and only Merlin comes out checked.
    return std::vector<TAgentMenuItem>{{"Merlin", "a.db", true, true},
                                       {"Robby", "b.db", false, true}};
  };
  actions.GetIsAgentMute = [] { return true; };
  TAgentMenu menu(tray, actions);
  // TMenuHandle owns the built menu, so each BuildTrayMenu result is a separate menu that can be
  // inspected on its own.
  TMenuHandle h = BuildTrayMenu(menu);
  EXPECT_EQ(MenuCaptions(h.Get()),
            (std::vector<std::string>{"Show (default)", "Tools", "Choose Agent", "Load on startup",
                                      "Silent (checked)", "-", "Help", "About", "-", "Exit"}));
  EXPECT_EQ(MenuCaptions(::GetSubMenu(h.Get(), 1)),
            (std::vector<std::string>{"Create New Agent", "Remove Current Agent", "-"}));
  EXPECT_EQ(MenuCaptions(::GetSubMenu(h.Get(), 2)),
            (std::vector<std::string>{"Merlin (checked)", "Robby"}));
  // Once loaded, Show turns into Hide, the Tools submenu grows from 3 to 6 items and the agent
  // submenu moves from position 2 to 3. Its first item carries cmFirstAgent.
  menu.SetAgentLoaded(true);
  TMenuHandle loaded = BuildTrayMenu(menu);
  EXPECT_EQ(MenuCaptions(loaded.Get())[0], "Hide (default)");
  EXPECT_EQ(MenuCaptions(::GetSubMenu(loaded.Get(), 1)).size(), 6u);
  EXPECT_EQ(::GetMenuItemID(::GetSubMenu(loaded.Get(), 3), 0), static_cast<UINT>(cmFirstAgent));
}

// WM_SHUTDOWNAGENT is sent before Start, when no tray exists yet. It only marks the application
// terminated. Start(false) must still call the factory and then pass on exactly one "shutdown".
TEST(MainAgentForm, ShutdownBeforeTheTrayExistsEndsTheLoopAndIsCarriedOutAfter) {
  auto tray = std::make_shared<TRecordingTray>();
  bool created = false;
  TMainAgentForm form(
      [&]() -> std::shared_ptr<ITrayControl> {
        created = true;
        return tray;
      },
      TApplication::Instance());
  ASSERT_EQ(FindRunningInstance(), form.Handle());
  ::SendMessageA(FindRunningInstance(), WM_SHUTDOWNAGENT, 0, 0);
  EXPECT_TRUE(TApplication::Instance().Terminated());
  form.Start(false);
  EXPECT_TRUE(created);
  EXPECT_EQ(tray->calls, (std::vector<std::string>{"shutdown"}));
  // The loops of the next tests run again.
  MSG msg;
  // Removes every queued WM_QUIT; without this, a later Run or modal loop would end as soon as it
  // started.
  while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  TApplication::Instance().Restart();
}

// The planted file sits both beside the program and in the current directory, so a search by bare
// name would find it before the system copy.
TEST(HtmlHelpViewer, LoadsTheSystemLibraryNotOnePlantedBesideTheProgram) {
  // A planted file that is no library: loaded by name, it would fail and warn.
  std::string planted = GetAppDir() + "hhctrl.ocx";
  { std::ofstream(planted, std::ios::binary) << "MZ not a library"; }
  char cwd[MAX_PATH] = {};
  ::GetCurrentDirectoryA(MAX_PATH, cwd);
  ::SetCurrentDirectoryA(GetAppDir().c_str());
  std::vector<std::string> warnings;
  bool loaded = THtmlHelpViewer::Initialize(
      [&](const std::string& text, const std::string&) { warnings.push_back(text); });
  ::SetCurrentDirectoryA(cwd);
  ::DeleteFileA(planted.c_str());
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(warnings.empty());
  // Both paths are lowercased because Windows paths differ only by case from one API to another.
  EXPECT_EQ(Lower(GetModuleFileNameText(THtmlHelpViewer::Library())), Lower(SystemHtmlHelpPath()));
  // A help file that does not exist must make ShowTableOfContents return false.
  EXPECT_FALSE(THtmlHelpViewer::ShowTableOfContents(GetAppDir() + "no such file.chm"));
}

TEST(Win32TrayPorts, ListingMarksFolders) {
  std::string dir = GetAppDir() + "tray_listing\\";
  ::CreateDirectoryA(dir.c_str(), nullptr);
  ::CreateDirectoryA((dir + "x.db").c_str(), nullptr);
  { std::ofstream(dir + "a.db") << "a"; }
  { std::ofstream(dir + "a.dbx") << "a"; }
  // Under "*.db" the expected count of 2 takes the x.db folder and a.db, and leaves a.dbx out.
  std::vector<TFolderEntry> entries = ListFolderWin(dir, "*.db");
  ::RemoveDirectoryA((dir + "x.db").c_str());
  ::DeleteFileA((dir + "a.db").c_str());
  ::DeleteFileA((dir + "a.dbx").c_str());
  ::RemoveDirectoryA(dir.c_str());
  ASSERT_EQ(entries.size(), 2u);
  // Each entry's IsFolder must be true for x.db and false for a.db.
  for (const auto& e : entries) EXPECT_EQ(e.IsFolder, e.Name == "x.db") << e.Name;
}

/*
 * Drives the Direct Brain Edit form end to end through real Win32 messages. Each test seeds a
 * store built on a temporary folder and opens the form through OpenDirectEditForm or the
 * tool-window factory. It then posts commands, key presses and clicks while pumping messages on
 * the test thread. Modal boxes such as warnings, confirmations and the save dialog are answered
 * from a second thread by TDialogDriver, since the test thread is inside the call that shows them.
 * Results are checked both in the controls (rows, selection, memo text, toolbar states) and in a
 * fresh search of the store, and any exception box text is collected in errors instead of being
 * shown.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/TempDir.h"
#include "core/base/PortScope.h"
#include "core/base/Utils.h"
#include "core/nlp/DictionaryTables.h"
#include "core/nlp/EntryFilterQueue.h"
#include "core/nlp/VerbList.h"
#include "core/print/ReportsUnit.h"
#include "core/profile/AgentConfig.h"
#include "core/profile/AgentPermissions.h"
#include "core/store/DataStoreFactory.h"
#include "core/store/IDataStoreFactory.h"
#include "core/store/SearchResult.h"
#include "tests/winsupport/WinTestUtils.h"
#include "win/agent/Win32ToolWindowFactory.h"
#include "win/base/Win.h"
#include "win/base/WinUtils.h"
#include "win/editor/DirectEditForm.h"
#include "win/files/Win32FileSystem.h"
#include "win/print/GdiPrinter.h"
#include "win/ui/Application.h"

namespace {

// Reads the whole file in binary mode, so line endings are compared byte for byte; a file that
// cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Acts on the program's dialogs from another thread, as a user or another program would:
// waits for a top-level dialog with the caption, then runs the action on it.
class TDialogDriver {
public:
  // The thread polls every 25 ms, at most 400 times (about ten seconds), for a dialog of class
  // "#32770" with the exact caption, and waits 100 ms after finding it before running the action.
  TDialogDriver(std::string caption, std::function<void(HWND)> action)
      : thread_([this, caption = std::move(caption), action = std::move(action)] {
          for (int i = 0; i < 400 && !stop_; ++i) {
            if (HWND dlg = ::FindWindowA("#32770", caption.c_str())) {
              ::Sleep(100);
              action(dlg);
              // Set only after the action returns, so Done() stays false if no dialog appeared
              // before the deadline or before stop_ was set.
              done_ = true;
              return;
            }
            ::Sleep(25);
          }
        }) {}
  // A driver whose dialog never showed ends within one 25 ms poll here, but an action already
  // running is waited for, not interrupted.
  ~TDialogDriver() {
    stop_ = true;
    thread_.join();
  }
  bool Done() const { return done_; }

private:
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  // Declared after both flags, so they are initialized before the thread starts reading them.
  std::thread thread_;
};

// Posted rather than sent, so the calling thread does not wait on the dialog's own thread to
// handle the click.
void ClickButton(HWND dlg, int id) { ::PostMessageA(::GetDlgItem(dlg, id), BM_CLICK, 0, 0); }

// Pumps until the condition holds or about two seconds passed.
bool PumpUntil(const std::function<bool()>& condition) {
  // 80 rounds of 25 ms; the condition is checked once more after the last pump, so a change made
  // by the final pump still counts.
  for (int i = 0; i < 80; ++i) {
    if (condition()) return true;
    PumpMessages(25);
  }
  return condition();
}

class DirectEditWinTest : public ::testing::Test {
protected:
  // Declared before every other member, so it is destroyed after all of them.
  TPortScope ports_;
  void SetUp() override {
    TApplication::Instance().Initialize();
    // Exception boxes are replaced by a collector: errors land in errors rather than in a modal
    // box that would stall the test.
    TApplication::Instance().SetExceptionBox(
        [this](const std::string& text) { errors.push_back(text); });
    // The dictionary is written into the store's data folder before the store factory and filter
    // queue ports are installed and before the store is made from that folder.
    WriteSourceDictionary(brains.DataDir + "agent.dic");
    ports_.Install(&SetDataStoreFactory, std::make_shared<TDataStoreFactory>(brains));
    ports_.Install(&SetEntryFilterQueue, NewStandardQueue(StoreDictionarySource()));
    // The fixture's own store, which tests seed, search and hand to the form by default.
    brain = TDataStoreFactory(brains).CreateStore();
    config->SetName("Scientist");
    config->SetSpeciality("Math");
    // Every bit of the low sixteen is set here; the rights tests set 0 instead, which disables
    // edit, add, delete, save and print.
    config->SetOptions(0xFFFF);
  }
  void TearDown() override {
    // The window is closed and pumped until it reports closed before it and then the store are
    // released; a test that opened no window passes straight through the wait.
    if (window) window->Close();
    PumpUntil([this] { return !window || !window->IsOpen(); });
    window.reset();
    PumpMessages(20);
    brain.reset();
    TApplication::Instance().SetExceptionBox(nullptr);
  }

  // Mixed leading case, a CRLF answer and an answer with markup, so sorting and answer display can
  // be told apart.
  void Seed() {
    brain->AddAnswer("What is the capital of France", "Paris", "http://example.com/fr", "fr.txt");
    brain->AddAnswer("how old are you", "Old enough\r\nand wise", "", "");
    brain->AddAnswer("Apple pie recipe", "Apples, <b>flour</b>", "", "");
    brain->AddAnswer("banana bread", "Bananas", "", "");
    brain->AddAnswer("Zebra stripes", "Black and white", "", "");
  }

  void Open(std::shared_ptr<IDataStore> store = nullptr) {
    window = OpenDirectEditForm({nullptr, store ? store : brain, config}, print);
    // The form is found by window class and caption, then each control by its id.
    form = ::FindWindowA("TDirectEditForm", "Direct Brain Edit");
    ASSERT_TRUE(form);
    list = ::GetDlgItem(form, idQuestionList);
    toolBar = ::GetDlgItem(form, idToolBar);
    questionMemo = ::GetDlgItem(form, idQuestionMemo);
    answerMemo = ::GetDlgItem(form, idAnswerMemo);
    answerView = ::GetDlgItem(form, idAnswerView);
    PumpMessages(50);
  }

  // The id goes in wParam with lParam 0, as a menu or accelerator command would, and 50 ms of
  // pumping lets the handler run before the caller checks.
  void Command(WORD id) {
    ::PostMessageA(form, WM_COMMAND, id, 0);
    PumpMessages(50);
  }
  int RowCount() const { return static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }
  int Selected() const {
    // Searches from index -1, so the first selected row is returned, or -1 when none is selected.
    return static_cast<int>(
        ::SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  }
  std::string Row(int i) const {
    // Only column 0 is read, into 512 bytes; longer text is cut.
    char buf[512] = {};
    LVITEMA it{};
    it.pszText = buf;
    it.cchTextMax = sizeof buf;
    ::SendMessageA(list, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(&it));
    return buf;
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int i = 0; i < RowCount(); ++i) rows.push_back(Row(i));
    return rows;
  }
  void SelectRow(int i) {
    LVITEMA it{};
    // Both selected and focused, so the row is also the list's focus item.
    it.stateMask = it.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageA(list, LVM_SETITEMSTATE, i, reinterpret_cast<LPARAM>(&it));
    PumpMessages(20);
  }
  static std::string Text(HWND h) {
    // Sized from the reported length plus the terminator, then shrunk to the count actually
    // copied.
    std::string s(static_cast<size_t>(::GetWindowTextLengthA(h)) + 1, '\0');
    s.resize(static_cast<size_t>(::GetWindowTextA(h, s.data(), static_cast<int>(s.size()))));
    return s;
  }
  // Every question of a fresh search of the brain, in its order.
  std::vector<std::string> BrainQuestions() const {
    // The empty search is taken as every question, in the order the list must match.
    auto r = brain->Search("");
    std::vector<std::string> q;
    for (int i = 0; i < r->Count(); ++i) q.push_back(r->Question(i));
    return q;
  }
  bool ButtonEnabled(WORD id) const {
    return ::SendMessageA(toolBar, TB_ISBUTTONENABLED, id, 0) != 0;
  }
  void Capture(const std::string& name) {
    // Does nothing when no artifacts folder is set; otherwise the form is brought forward and
    // pumped 400 ms so it paints before the bitmap is written under an editor subfolder, whose
    // creation result is ignored so an existing folder is fine.
    const std::string dir = ArtifactsDir();
    if (dir.empty()) return;
    const std::string folder = dir + "\\editor";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    ::SetForegroundWindow(form);
    PumpMessages(400);
    EXPECT_TRUE(CaptureWindowToBmp(form, folder + "\\" + name + ".bmp"));
  }

  TempDir dir;
  std::shared_ptr<TWin32FileSystem> files = std::make_shared<TWin32FileSystem>();
  // The data folder ends in a backslash so file names such as agent.dic can be appended directly.
  const TStorePorts brains{files, dir.path().string() + "\\"};
  // The program's printer and save dialog, as the agent's root gives them.
  const TPrintPorts print = Win32PrintPorts(files, GetProgramFolders().AppDir);
  std::shared_ptr<IDataStore> brain;
  std::shared_ptr<TAgentConfig> config = std::make_shared<TAgentConfig>();
  std::shared_ptr<IToolWindow> window;
  std::vector<std::string> errors;
  // Filled by Open; the factory test finds form and list itself.
  HWND form = nullptr, list = nullptr, toolBar = nullptr;
  HWND questionMemo = nullptr, answerMemo = nullptr, answerView = nullptr;
};

TEST_F(DirectEditWinTest, ListsEveryQuestionSortedWithTheFirstSelected) {
  Seed();
  Open();
  EXPECT_EQ(Rows(), BrainQuestions());
  // Case is ignored in the sort: an ordinal sort would put "What" and "Zebra" before "banana".
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Apple pie recipe", "banana bread", "how old are you",
                                              "What is the capital of France", "Zebra stripes"}));
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(Text(answerView), "Apples, <b>flour</b>");
  SelectRow(2);
  EXPECT_EQ(Text(answerView), "Old enough\r\nand wise");
  EXPECT_TRUE(::IsWindowVisible(list));
  EXPECT_FALSE(::IsWindowVisible(questionMemo));
  RECT rc{};
  ::GetWindowRect(form, &rc);
  // The exact outer size the form opens with.
  EXPECT_EQ(rc.right - rc.left, 458);
  EXPECT_EQ(rc.bottom - rc.top, 251);
  const DWORD ex = static_cast<DWORD>(::SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
  EXPECT_TRUE(ex & LVS_EX_GRIDLINES);
  EXPECT_TRUE(ex & LVS_EX_FULLROWSELECT);
  // A virtual list: rows are asked for as they show, which the hundred-thousand-row test relies
  // on.
  EXPECT_TRUE(::GetWindowLongA(list, GWL_STYLE) & LVS_OWNERDATA);
  Capture("direct-edit-list");

  // It cannot be made smaller than its least size.
  ::MoveWindow(form, rc.left, rc.top, 200, 100, TRUE);
  ::GetWindowRect(form, &rc);
  EXPECT_GE(rc.right - rc.left, 400);
  EXPECT_GE(rc.bottom - rc.top, 250);
}

TEST_F(DirectEditWinTest, AnAnswerWithLoneLineFeedsShowsItsLinesAndIsStoredAsItWas) {
  brain->AddAnswer("poem", "first line\nsecond line", "", "");
  Open();
  // Two lines means the lone line feed is shown as a break even though the edit control breaks
  // lines only at CRLF.
  EXPECT_EQ(::SendMessageA(answerView, EM_GETLINECOUNT, 0, 0), 2);
  Command(cmEditQuestion);
  ASSERT_TRUE(::IsWindowVisible(answerMemo));
  EXPECT_EQ(::SendMessageA(answerMemo, EM_GETLINECOUNT, 0, 0), 2)
      << "the lines show apart in the box";
  // The question renamed, the answer left as it is: stored with its own line feed.
  ::SendMessageA(questionMemo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("a poem"));
  Command(cmApplyChanges);
  auto found = brain->Search("poem");
  ASSERT_EQ(found->Count(), 1);
  EXPECT_EQ(found->Question(0), "a poem");
  // Applying must not write back any converted CRLF: the answer keeps its lone line feed.
  EXPECT_EQ(found->Answer(0), "first line\nsecond line");
}

TEST_F(DirectEditWinTest, DrivenChangesShowInAFreshSearch) {
  Seed();
  Open();
  // Edit: rename "banana bread"; its address and links move with it.
  SelectRow(1);
  Command(cmEditQuestion);
  ASSERT_TRUE(::IsWindowVisible(questionMemo));
  EXPECT_EQ(Text(questionMemo), "banana bread");
  EXPECT_EQ(::GetFocus(), questionMemo);
  ::SendMessageA(questionMemo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("banana\r\ncake"));
  ::SendMessageA(answerMemo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Bananas and sugar"));
  Command(cmApplyChanges);
  EXPECT_TRUE(::IsWindowVisible(list));
  // The line break typed into the question becomes a single space in both the row and the store.
  EXPECT_EQ(Row(1), "banana cake");
  auto found = brain->Search("banana");
  // One hit for "banana" shows the old question was renamed, not kept beside the new one.
  ASSERT_EQ(found->Count(), 1);
  EXPECT_EQ(found->Question(0), "banana cake");
  EXPECT_EQ(found->Answer(0), "Bananas and sugar");

  // Add: the new pair is the last row, selected.
  Command(cmAddQuestion);
  EXPECT_EQ(Text(questionMemo), "");
  ::SendMessageA(questionMemo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Aardvark facts"));
  ::SendMessageA(answerMemo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("They eat ants"));
  Command(cmApplyChanges);
  // The new pair is appended as row 5 even though "Aardvark" sorts first; the list is only
  // re-sorted by the header click below.
  ASSERT_EQ(RowCount(), 6);
  EXPECT_EQ(Row(5), "Aardvark facts");
  EXPECT_EQ(Selected(), 5);
  ASSERT_EQ(brain->Search("aardvark")->Count(), 1);
  EXPECT_EQ(brain->Search("aardvark")->Answer(0), "They eat ants");

  // An existing question is refused with the warning; the panel stays open.
  Command(cmAddQuestion);
  ::SendMessageA(questionMemo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Zebra stripes"));
  ::SendMessageA(answerMemo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x"));
  std::string warning;
  {
    // Created before the command so it is already polling when the warning box opens inside
    // Command; the block ends before the check so the thread is joined and warning written.
    TDialogDriver ok("Warning", [&](HWND dlg) {
      char text[200] = {};
      ::GetDlgItemTextA(dlg, 0xFFFF, text, sizeof text);
      warning = text;
      ClickButton(dlg, IDOK);
    });
    Command(cmApplyChanges);
    EXPECT_TRUE(PumpUntil([&] { return ok.Done(); }));
  }
  EXPECT_EQ(warning, "This question does already exist in the database");
  EXPECT_TRUE(::IsWindowVisible(questionMemo));
  Command(cmCancelChanges);
  EXPECT_TRUE(::IsWindowVisible(list));
  EXPECT_EQ(RowCount(), 6);

  // Sort by a click on the column header.
  HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
  RECT item{};
  ::SendMessageA(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
  // Posts a press and release at the centre of the first header item, as a mouse click would.
  const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
  ::PostMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::PostMessageA(header, WM_LBUTTONUP, 0, at);
  PumpMessages(100);
  // After the click the list is back in store order, with Aardvark first and the selection reset
  // to row 0.
  EXPECT_EQ(Rows(), BrainQuestions());
  EXPECT_EQ(Row(0), "Aardvark facts");
  EXPECT_EQ(Selected(), 0);

  // Delete, confirmed in its box.
  const int zebra = 5;
  ASSERT_EQ(Row(zebra), "Zebra stripes");
  SelectRow(zebra);
  {
    TDialogDriver yes("Confirm", [](HWND dlg) { ClickButton(dlg, IDYES); });
    Command(cmDeleteQuestion);
    EXPECT_TRUE(PumpUntil([&] { return yes.Done(); }));
  }
  PumpMessages(50);
  EXPECT_EQ(brain->Search("zebra")->Count(), 0);
  EXPECT_EQ(Rows(), BrainQuestions());
  // Deleting the last row moves the selection to the new last row, 4.
  EXPECT_EQ(Selected(), 4);

  // Find from row 0 downwards for a piece of text, in the find dialog.
  SelectRow(0);
  Command(cmFindQuestion);
  HWND find = nullptr;
  // The find dialog is modeless, so the test waits for it and works it from its own thread without
  // a driver.
  ASSERT_TRUE(PumpUntil([&] { return (find = ::FindWindowA("#32770", "Find")) != nullptr; }));
  ::SendMessageA(::GetDlgItem(find, 0x480), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("CAPITAL"));
  EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(find, 0x410)));  // no whole-word option
  ::SendMessageA(::GetDlgItem(find, IDOK), BM_CLICK, 0, 0);
  PumpMessages(50);
  ASSERT_GE(Selected(), 0);
  // The hit must be the row of the France question.
  EXPECT_EQ(Row(Selected()), brain->Search("capital")->Question(0));
  // Nothing further down: the selection stays.
  const int hit = Selected();
  ::SendMessageA(::GetDlgItem(find, IDOK), BM_CLICK, 0, 0);
  PumpMessages(50);
  EXPECT_EQ(Selected(), hit);
  ::SendMessageA(find, WM_CLOSE, 0, 0);
  EXPECT_TRUE(errors.empty());
}

TEST_F(DirectEditWinTest, SaveWritesTheReportOfAllRows) {
  Seed();
  Open();
  // The saved file goes into the test's temporary folder.
  const std::string chosen = dir.File("saved.txt");
  ::SetForegroundWindow(form);
  ::SetFocus(list);
  {
    // Fills the name box with the full path and clicks OK, then for up to two seconds looks for a
    // popup with a Yes button over the dialog's owner and clicks it, returning early once the save
    // dialog is gone.
    TDialogDriver save("Save data to file", [&](HWND dlg) {
      HWND name =
          ::GetDlgItem(dlg, 0x47C);  // the name box: a combo box, or an edit in older dialogs
      if (!name) name = ::GetDlgItem(dlg, 0x480);
      ::SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(chosen.c_str()));
      ClickButton(dlg, IDOK);
      // Asked whether to create the file: yes.
      for (int i = 0; i < 80; ++i) {
        ::Sleep(25);
        HWND ask = ::GetLastActivePopup(::GetParent(dlg) ? ::GetParent(dlg) : dlg);
        if (HWND yes = ask ? ::GetDlgItem(ask, IDYES) : nullptr) {
          ::PostMessageA(yes, BM_CLICK, 0, 0);
          return;
        }
        if (!::IsWindow(dlg)) return;
      }
    });
    Command(cmSaveData);
    EXPECT_TRUE(PumpUntil([&] { return save.Done(); }));
    PumpMessages(200);
  }
  // The message, and so errors.front(), is evaluated only when errors is not empty.
  ASSERT_TRUE(errors.empty()) << errors.front();
  auto fresh = brain->Search("");
  const std::string expected = dir.File("expected.txt");
  // The expected bytes come from the report writer fed a fresh full search; the saved file must
  // match them exactly.
  WriteReportFile(*files, expected, *fresh, -1);
  const std::string bytes = ReadBytes(chosen);
  EXPECT_FALSE(bytes.empty());
  EXPECT_EQ(bytes, ReadBytes(expected));
}

TEST_F(DirectEditWinTest, PrintReachesTheNoPrinterError) {
  Seed();
  Open();
  ::SetForegroundWindow(form);
  ::SetFocus(list);
  // The test expects the machine to have no default printer: printing must end in that exception
  // box text and leave the window open.
  Command(cmPrintData);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "There is no default printer currently selected");
  EXPECT_TRUE(::IsWindowVisible(list));  // the window goes on
}

TEST_F(DirectEditWinTest, NoRightsOfferOnlyFindAndBrowsing) {
  Seed();
  config->SetOptions(0);
  Open();
  for (WORD id :
       {cmEditQuestion, cmAddQuestion, cmDeleteQuestion, cmSaveData, cmPrintData, cmApplyChanges})
    EXPECT_FALSE(ButtonEnabled(id)) << id;
  EXPECT_TRUE(ButtonEnabled(cmFindQuestion));
  // Their commands do nothing either, from the keys or from outside.
  Command(cmEditQuestion);
  Command(cmAddQuestion);
  Command(cmPrintData);
  EXPECT_TRUE(::IsWindowVisible(list));
  EXPECT_FALSE(::IsWindowVisible(questionMemo));
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(RowCount(), 5);

  ::SendMessageA(form, WM_CLOSE, 0, 0);
  PumpMessages(50);
  EXPECT_FALSE(window->IsOpen());
}

TEST_F(DirectEditWinTest, RightsTakenMeanwhileApplyAtTheNextSwitch) {
  Seed();
  Open();
  Command(cmEditQuestion);
  ASSERT_TRUE(::IsWindowVisible(questionMemo));
  EXPECT_TRUE(ButtonEnabled(cmApplyChanges));
  ::SendMessageA(answerMemo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Apples, sugar\r\nand flour"));
  Capture("direct-edit-editing");
  // Rights are taken while the edit panel is open and Apply is still enabled.
  config->SetOptions(0);
  // Apply checks the right when it runs: nothing is stored.
  Command(cmApplyChanges);
  EXPECT_EQ(brain->Search("apple")->Answer(0), "Apples, <b>flour</b>");
  Command(cmCancelChanges);
  EXPECT_TRUE(::IsWindowVisible(list));
  // Cancelling back to the list re-reads the rights and disables the buttons.
  for (WORD id : {cmEditQuestion, cmAddQuestion, cmDeleteQuestion, cmSaveData, cmPrintData})
    EXPECT_FALSE(ButtonEnabled(id)) << id;
  EXPECT_TRUE(errors.empty());
}

// The agent's tool-window factory opens the editor on the brain it is given, tracked as
// its kind, and closes it on request.
TEST_F(DirectEditWinTest, TheAgentsToolWindowFactoryOpensTheEditorOnItsBrain) {
  Seed();
  // Only the program folders and print ports are given; the other four port sets are left empty.
  TWin32ToolWindowFactory factory(TToolWindowPorts{{}, {}, {}, {}, GetProgramFolders(), print});
  ASSERT_TRUE(factory.IsAvailable(TToolWindowKind::DirectEdit));
  window = factory.Open(TToolWindowKind::DirectEdit, {nullptr, brain, config});
  ASSERT_TRUE(window);
  EXPECT_EQ(window->Kind(), TToolWindowKind::DirectEdit);
  EXPECT_TRUE(window->IsOpen());
  form = ::FindWindowA("TDirectEditForm", "Direct Brain Edit");
  ASSERT_TRUE(form);
  list = ::GetDlgItem(form, idQuestionList);
  EXPECT_EQ(Rows(), BrainQuestions());
  window->Close();
  // Close is followed by pumping until the window reports closed, and the form's window must then
  // be destroyed.
  EXPECT_TRUE(PumpUntil([this] { return !window->IsOpen(); }));
  EXPECT_FALSE(::IsWindow(form));
}

// A key with or without Ctrl, sent to the focused control as the keyboard would.
void PressKey(WPARAM key, bool ctrl) {
  BYTE keys[256] = {};
  ::GetKeyboardState(keys);
  // Only Ctrl is changed in the thread's keyboard state, so GetKeyState in the handler sees it
  // pressed; it is cleared again after the key is handled.
  keys[VK_CONTROL] = ctrl ? 0x80 : 0;
  ::SetKeyboardState(keys);
  HWND target = ::GetFocus();
  ::PostMessageA(target, WM_KEYDOWN, key, 1);
  PumpMessages(40);
  keys[VK_CONTROL] = 0;
  ::SetKeyboardState(keys);
}

std::string ClipboardText() {
  std::string text;
  // Empty when the clipboard cannot be opened or holds no CF_TEXT data.
  if (!::OpenClipboard(nullptr)) return text;
  if (HANDLE h = ::GetClipboardData(CF_TEXT)) {
    if (const char* p = static_cast<const char*>(::GlobalLock(h))) text = p;
    ::GlobalUnlock(h);
  }
  ::CloseClipboard();
  return text;
}

TEST_F(DirectEditWinTest, KeysRunTheCommandsAndTheClipboardCommandsActOnTheFocusedBox) {
  Seed();
  Open();
  ::SetForegroundWindow(form);
  PumpMessages(50);
  // After coming forward the list holds the focus, so keys go to it first.
  ASSERT_EQ(::GetFocus(), list);
  // Row 3 is the France question in the sorted list.
  SelectRow(3);
  PressKey('E', true);
  ASSERT_TRUE(::IsWindowVisible(questionMemo));
  ASSERT_EQ(::GetFocus(), questionMemo);
  // Selecting all the question text is what enables copy and cut.
  PressKey('A', true);
  EXPECT_TRUE(ButtonEnabled(cmCopy));
  EXPECT_TRUE(ButtonEnabled(cmCut));
  PressKey('C', true);
  EXPECT_EQ(ClipboardText(), "What is the capital of France");
  // Escape cancels the edit and gives the focus back to the list.
  PressKey(VK_ESCAPE, false);
  EXPECT_TRUE(::IsWindowVisible(list));
  EXPECT_EQ(::GetFocus(), list);

  PressKey('N', true);
  ASSERT_TRUE(::IsWindowVisible(questionMemo));
  PressKey('V', true);  // the copied question, pasted: it exists already
  EXPECT_EQ(Text(questionMemo), "What is the capital of France");
  ::SendMessageA(questionMemo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Capital of Spain"));
  ::SendMessageA(answerMemo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Madrid"));
  // Ctrl+Enter applies the new pair, which is appended as the last row.
  PressKey(VK_RETURN, true);
  EXPECT_TRUE(::IsWindowVisible(list));
  EXPECT_EQ(brain->Search("spain")->Count(), 1);
  EXPECT_EQ(Row(RowCount() - 1), "Capital of Spain");
  EXPECT_TRUE(errors.empty());
}

// A store that answers the empty search with many rows and counts the rows read.
class TManyRowsStore : public IDataStore {
public:
  class TCountingResult : public TSearchResult {
  public:
    // Counts Question calls; atomic and mutable because Question is const.
    mutable std::atomic<int> Reads{0};
    std::string Question(int index) const override {
      ++Reads;
      return TSearchResult::Question(index);
    }
  };
  explicit TManyRowsStore(int n) : rows(std::make_shared<TCountingResult>()) {
    for (int i = 0; i < n; ++i) {
      char q[64];
      // Zero-padded to six digits, so row 50000 reads "Question number 050000".
      std::snprintf(q, sizeof q, "Question number %06d", i);
      rows->Add(q, "Answer", "", "");
    }
  }
  // The same shared result is returned each time, so every read the form makes is counted in rows.
  std::shared_ptr<ISearchResult> Search(const std::string&) override { return rows; }
  std::shared_ptr<IAgentConfig> GetConfig() override { return nullptr; }
  std::shared_ptr<IDataBase> CloneDataBase() override { return nullptr; }
  std::shared_ptr<IDataBase> FreshCopy(const IAgentConfig&) override { return nullptr; }
  int QuestionCount() override { return rows->Count(); }
  std::string GetFileName() override { return "many.db"; }
  bool QuestionExists(const std::string&) override { return false; }
  void Export(const std::string&) override {}
  void Import(const std::string&, bool) override {}
  void AddAnswer(const std::string&, const std::string&, const std::string&,
                 const std::string&) override {}
  void RemoveQuestion(const std::string&) override {}
  void SaveConfig(IAgentConfig&) override {}
  std::shared_ptr<TCountingResult> rows;
};

TEST_F(DirectEditWinTest, HundredThousandRowsOpenAndScrollReadingOnlyWhatShows) {
  auto many = std::make_shared<TManyRowsStore>(100000);
  Open(many);
  ASSERT_EQ(RowCount(), 100000);
  ::SetForegroundWindow(form);
  ::SetFocus(list);
  // To the end and back by the keys, and a page down in the middle.
  for (WPARAM key : {VK_END, VK_PRIOR, VK_HOME, VK_NEXT}) {
    ::PostMessageA(list, WM_KEYDOWN, key, 0);
    ::PostMessageA(list, WM_KEYUP, key, 0xC0000001);
    PumpMessages(60);
    if (key == VK_END) {
      // End selects the last row, 99999, and scrolls the top row past 99000.
      EXPECT_EQ(Selected(), 99999);
      EXPECT_GT(::SendMessageA(list, LVM_GETTOPINDEX, 0, 0), 99000);
    }
  }
  ::SendMessageA(list, LVM_ENSUREVISIBLE, 50000, FALSE);
  PumpMessages(60);
  // The row shown after scrolling to the middle still reads its own text.
  EXPECT_EQ(Row(50000), "Question number 050000");
  // Only the rows on screen were asked for, never the whole list.
  EXPECT_LT(many->rows->Reads.load(), 3000);
}

}  // namespace

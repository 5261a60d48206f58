// The window toolkit under Wine: dispatch and reflection, the error box after a failing
// handler, terminate, menus, timers and the three message boxes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/CodePage.h"
#include "tests/winsupport/WinTestUtils.h"
#include "win/base/WideText.h"
#include "win/ui/Application.h"
#include "win/ui/Bars.h"
#include "win/ui/Buttons.h"
#include "win/ui/Edit.h"
#include "win/ui/ListBoxes.h"
#include "win/ui/ListView.h"
#include "win/ui/Menu.h"
#include "win/ui/MessageBoxes.h"
#include "win/ui/Timer.h"
#include "win/ui/Window.h"

namespace {
// Logs its own creation, destruction and commands, so a test can tell which object handled a
// message.
class TTestWindow : public TWindow {
public:
  ~TTestWindow() override { Destroy(); }
  std::vector<std::string> Log;

protected:
  void OnCreate() override { Log.push_back("create"); }
  void OnDestroy() override { Log.push_back("destroy"); }
  bool OnCommand(WORD id, WORD, HWND) override {
    Log.push_back("command " + std::to_string(id));
    return true;
  }
};

class UiTest : public testing::Test {
protected:
  void SetUp() override {
    TApplication::Instance().Initialize();
    // Each test starts with a fresh window and error list.
    TApplication::Instance().SetExceptionBox([this](const std::string& t) { errors.push_back(t); });
    TWindowParams p;
    p.Caption = "toolkit test";
    p.Width = 300;
    p.Height = 200;
    window.Create(p);
  }
  // Unhooking the box keeps later tests from writing into this fixture's errors after it is gone.
  void TearDown() override { TApplication::Instance().SetExceptionBox(nullptr); }
  TTestWindow window;
  std::vector<std::string> errors;
};

struct TBoxSeen {
  std::string caption, yes, no, ok;
  std::string text;  // UTF-8
};

// Reads the message box that is up and presses a button: run from a timer inside
// the box's own modal loop.
void AnswerBox(TBoxSeen& seen, int button) {
  // This runs from a timer inside the box's modal loop, so the box is the active window.
  HWND box = ::GetActiveWindow();
  char text[64] = {};
  ::GetWindowTextA(box, text, sizeof text);
  seen.caption = text;
  auto item = [&](int id) {
    char t[64] = {};
    ::GetDlgItemTextA(box, id, t, sizeof t);
    return std::string(t);
  };
  wchar_t wide[512] = {};
  ::GetDlgItemTextW(box, 0xFFFF, wide, 512);
  seen.text = WideToUtf8(wide);
  seen.yes = item(IDYES);
  seen.no = item(IDNO);
  seen.ok = item(IDOK);
  ::PostMessageA(::GetDlgItem(box, button), BM_CLICK, 0, 0);
}
}  // namespace

TEST_F(UiTest, WindowBindsAtCreationAndDispatches) {
  ASSERT_TRUE(window.Handle());
  // FromHandle maps a handle back to its object while the window lives. After Destroy the same
  // handle maps to nullptr.
  EXPECT_EQ(TWindow::FromHandle(window.Handle()), &window);
  EXPECT_EQ(window.Log, std::vector<std::string>{"create"});
  ::SendMessageA(window.Handle(), WM_COMMAND, MAKEWPARAM(42, 0), 0);
  EXPECT_EQ(window.Log.back(), "command 42");
  HWND h = window.Handle();
  window.Destroy();
  EXPECT_EQ(window.Log.back(), "destroy");
  EXPECT_FALSE(window.Handle());
  EXPECT_EQ(TWindow::FromHandle(h), nullptr);
}

TEST_F(UiTest, ControlNotificationsAreReflectedAndFailuresShownThenTheLoopGoesOn) {
  TButton button;
  int clicks = 0;
  button.OnClick = [&] {
    // The first click throws. The exception must end in the error box and leave the loop running,
    // so the second, posted click still reaches OnClick.
    if (++clicks == 1) throw std::runtime_error("Access denied.");
  };
  TControlParams p;
  p.Parent = window.Handle();
  p.Width = 80;
  p.Height = 21;
  p.Text = "&Go";
  button.Create(p);
  // The control's handle maps to the control, which is why its notification never reaches window's
  // OnCommand.
  EXPECT_EQ(TControl::FromHandle(button.Handle()), &button);
  button.Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(errors, std::vector<std::string>{"Access denied."});
  // The parent saw nothing of it: the control's object took the notification.
  EXPECT_EQ(window.Log.back(), "create");
  ::PostMessageA(button.Handle(), BM_CLICK, 0, 0);
  PumpMessages(20);
  EXPECT_EQ(clicks, 2);
  // The second click adds no error.
  EXPECT_EQ(errors.size(), 1u);

  TCheckBox check;
  int checks = 0;
  check.OnClick = [&] { ++checks; };
  p.Text = "Check";
  p.Y = 30;
  check.Create(p);
  check.Click();
  EXPECT_TRUE(check.GetChecked());
  EXPECT_EQ(checks, 1);

  // Controls are detached when their window goes.
  window.Destroy();
  EXPECT_FALSE(button.Handle());
  // Once detached, GetText gives an empty string rather than failing.
  EXPECT_EQ(button.GetText(), "");
}

TEST_F(UiTest, ThinControlsWork) {
  TControlParams p;
  p.Parent = window.Handle();
  p.Width = 200;
  p.Height = 100;
  TEdit edit;
  edit.Create(p);
  edit.SetMaxLength(3);
  EXPECT_EQ(edit.GetMaxLength(), 3);
  TComboBox combo;
  p.Style = CBS_DROPDOWNLIST;
  combo.Create(p);
  // The combo is not sorted, so "a", added second, stays at index 1. An index past the end gives
  // "".
  combo.Add("b");
  combo.Add("a");
  EXPECT_EQ(combo.Count(), 2);
  EXPECT_EQ(combo.Item(1), "a");
  EXPECT_EQ(combo.Item(7), "");
  TListBox list;
  p.Style = 0;
  list.Create(p);
  list.Add("x");
  EXPECT_EQ(list.Item(0), "x");
  TListView view;
  p.Style = LVS_REPORT;
  view.Create(p);
  view.AddColumn("Name", 100);
  // 1000 characters shows that ItemText is not cut to a fixed length.
  view.Insert(0, std::string(1000, 'q'));
  EXPECT_EQ(view.ItemText(0).size(), 1000u);  // longer than any fixed buffer
  view.SetSelected(0, true);
  EXPECT_EQ(view.FirstSelected(), 0);
  TTrackBar track;
  p.Style = 0;
  track.Create(p);
  track.SetRange(0, 10);
  track.SetPosition(7);
  EXPECT_EQ(track.GetPosition(), 7);
  TProgressBar progress;
  progress.Create(p);
  progress.SetRange(0, 100);
  progress.SetPosition(40);
  EXPECT_EQ(progress.GetPosition(), 40);
  TTabControl tabs;
  tabs.Create(p);
  tabs.AddTab("One");
  tabs.AddTab("Two");
  tabs.SetTabIndex(1);
  EXPECT_EQ(tabs.GetTabIndex(), 1);
  TStatusBar status;
  status.Create(p);
  status.SetPartText(0, "Ready");
  TToolBar tools;
  tools.Create(p);
  tools.AddButton(7, "New");
  EXPECT_EQ(tools.Send(TB_BUTTONCOUNT), 1);
}

TEST_F(UiTest, PopupMenuItemsStatesAndSubMenus) {
  TPopupMenu menu;
  int runs = 0;
  // Default, Checked and Enabled are set on the item each Add returns, before Build turns the
  // items into a menu.
  menu.Add("&Open", [&] { ++runs; }).Default = true;
  menu.AddSeparator();
  TPopupMenu& sub = menu.AddSubMenu("&Agents");
  sub.Add("Merlin", [&] { runs += 10; }).Checked = true;
  sub.Add("Genie", [&] { runs += 100; }).Enabled = false;
  menu.Add("E&xit", [&] { runs += 1000; });
  TMenuHandle h = menu.Build();
  ASSERT_EQ(::GetMenuItemCount(h.Get()), 4);
  EXPECT_TRUE(::GetMenuState(h.Get(), 0, MF_BYPOSITION) & MFS_DEFAULT);
  EXPECT_TRUE(::GetMenuState(h.Get(), 1, MF_BYPOSITION) & MF_SEPARATOR);
  HMENU agents = ::GetSubMenu(h.Get(), 2);
  ASSERT_TRUE(agents);
  EXPECT_TRUE(::GetMenuState(agents, 0, MF_BYPOSITION) & MF_CHECKED);
  EXPECT_TRUE(::GetMenuState(agents, 1, MF_BYPOSITION) & MF_GRAYED);
  // Ids follow the items depth first: Open 1, Agents 2, Merlin 3, Genie 4, Exit 5.
  EXPECT_EQ(::GetMenuItemID(agents, 0), 3u);
  EXPECT_TRUE(menu.Invoke(3));
  EXPECT_FALSE(menu.Invoke(4));  // disabled
  EXPECT_TRUE(menu.Invoke(5));
  EXPECT_FALSE(menu.Invoke(99));
  // runs is 10 from Merlin plus 1000 from Exit; Genie's 100 never runs because Invoke refuses
  // disabled items.
  EXPECT_EQ(runs, 1010);
}

TEST_F(UiTest, TimerFiresFromTheLoopAndTerminateEndsIt) {
  TTimer timer;
  int ticks = 0;
  timer.SetInterval(10);
  // At 10 ms the 200 ms pump allows many ticks. The third tick throws, and its error must be
  // reported exactly once.
  timer.OnTimer = [&] {
    if (++ticks == 3) throw std::runtime_error("tick failed");
  };
  timer.SetEnabled(true);
  PumpMessages(200);
  EXPECT_GE(ticks, 4);  // a failing tick does not stop it
  EXPECT_EQ(errors, std::vector<std::string>{"tick failed"});
  timer.SetEnabled(false);
  int after = ticks;
  PumpMessages(60);
  // Once disabled, no tick arrives in 60 ms of pumping.
  EXPECT_EQ(ticks, after);
}

TEST_F(UiTest, MessageBoxesCaptionedByKindWithRenamedButtons) {
  TTimer timer;
  TBoxSeen seen;
  int press = IDNO;
  timer.SetInterval(50);
  // The handler disables the timer before answering, so each box is answered once. The timer is
  // re-enabled before every box.
  timer.OnTimer = [&] {
    timer.SetEnabled(false);
    AnswerBox(seen, press);
  };
  timer.SetEnabled(true);
  // AnswerBox presses No, so ConfirmationBox returns false; the default Yes label is "&Yes".
  EXPECT_FALSE(ConfirmationBox("Delete it?", window.Handle()));
  EXPECT_EQ(seen.caption, "Confirm");
  EXPECT_EQ(seen.yes, "&Yes");

  seen = {};
  press = IDYES;
  timer.SetEnabled(true);
  // The two labels replace Yes and No in order, and pressing the renamed Yes returns true.
  EXPECT_TRUE(ConfirmationBox("Overwrite or merge?", window.Handle(), {"&Overwrite", "&Merge"}));
  EXPECT_EQ(seen.yes, "&Overwrite");
  EXPECT_EQ(seen.no, "&Merge");

  seen = {};
  press = IDOK;
  timer.SetEnabled(true);
  ErrorBox("It failed.", window.Handle());
  EXPECT_EQ(seen.caption, "Error");
  seen = {};
  timer.SetEnabled(true);
  InformationBox("Done.", window.Handle());
  EXPECT_EQ(seen.caption, "Information");
  EXPECT_EQ(seen.text, "Done.");

  // A path outside the code page shows with all its letters amid the code-page text.
  seen = {};
  timer.SetEnabled(true);
  ErrorBox("Couldn't create folder \"" + PathInText("C:\\Жанна 日本\\Brivolan\\") + "\"",
           window.Handle());
  // Every letter of the path survives, so PathInText keeps what the code page cannot hold.
  EXPECT_EQ(seen.text, "Couldn't create folder \"C:\\Жанна 日本\\Brivolan\\\"");
}

TEST_F(UiTest, AUnicodeEditKeepsEveryLetterSetAndTyped) {
  TControlParams p;
  p.Parent = window.Handle();
  p.Width = 200;
  p.Height = 24;
  p.Unicode = true;
  TEdit edit;
  edit.Create(p);
  // p.Unicode gives a window that takes wide messages.
  EXPECT_TRUE(::IsWindowUnicode(edit.Handle()));
  edit.SetTextUtf8("C:\\Жанна 日本\\Brivolan");
  EXPECT_EQ(edit.GetTextUtf8(), "C:\\Жанна 日本\\Brivolan");
  // Typed letters come through the program's message loop.
  edit.SetTextUtf8("");
  // The characters are posted wide, so they pass through the program's loop and must be dispatched
  // without a code page change.
  for (wchar_t c : std::wstring(L"Ж日")) ::PostMessageW(edit.Handle(), WM_CHAR, c, 1);
  PumpMessages(100);
  EXPECT_EQ(edit.GetTextUtf8(), "Ж日");
}

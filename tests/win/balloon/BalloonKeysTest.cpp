// The balloon's keyboard under Wine: Tab and the access keys of its buttons, the active
// control focused at each pop-up and activation, and the typing limit of its boxes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/winsupport/WinTestUtils.h"
#include "win/balloon/Balloon.h"
#include "win/ui/Application.h"
#include "win/ui/Window.h"

namespace {

void TypeToFocus(const std::string& text) {
  for (char c : text) KeyToFocus(WM_CHAR, static_cast<unsigned char>(c));
}

// Another top-level window of the program to take the activation away.
class TOtherWindow : public TWindow {
public:
  TOtherWindow() {
    TWindowParams p;
    p.Caption = "Other";
    p.X = 600;
    p.Y = 500;
    p.Width = 200;
    p.Height = 120;
    Create(p);
  }
  void Activate() const {
    Show(SW_SHOW);
    ::SetForegroundWindow(Handle());
    ::SetActiveWindow(Handle());
  }
};

HWND HandleOf(const std::shared_ptr<IBalloonEdit>& e) {
  return dynamic_cast<TBalloonEdit&>(*e).Control().Handle();
}
HWND HandleOf(const std::shared_ptr<IBalloonButton>& b) {
  return dynamic_cast<TBalloonButton&>(*b).Control().Handle();
}

class BalloonKeysTest : public testing::Test {
protected:
  void SetUp() override {
    TApplication::Instance().Initialize();
    TApplication::Instance().SetExceptionBox(
        [this](const std::string& text) { errors.push_back(text); });
    balloon = std::make_shared<TBalloon>(TApplication::Instance().Handle());
    balloon->SetOnClose([this](IBalloonObject*) { ++closes; });
  }
  void TearDown() override {
    balloon.reset();
    PumpMessages(30);
    TApplication::Instance().SetExceptionBox(nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
  }

  // The ask balloon's layout: a title, a text, the question box, "&Ask" and "&Cancel".
  void BuildAskBalloon() {
    balloon->AddTitle("Have a Question?");
    balloon->AddSpace(12);
    balloon->AddText("Type your Question below and press Ask button", 0);
    memo = balloon->AddMemo("", 256);
    buttons = balloon->AddButtons({"&Ask", "&Cancel"}, {[this](IBalloonObject*) { ++asks; },
                                                        [this](IBalloonObject*) { ++cancels; }});
  }

  std::shared_ptr<TBalloon> balloon;
  std::shared_ptr<IBalloonEdit> memo;
  TButtonDynArray buttons;
  int asks = 0, cancels = 0, closes = 0;
  std::vector<std::string> errors;
};

}  // namespace

TEST_F(BalloonKeysTest, TabAndAccessKeysMoveTheFocusAndPressTheButtons) {
  BuildAskBalloon();
  balloon->GetForm()->SetActiveControl(memo.get());
  balloon->Popup();
  PumpMessages(100);
  HWND box = HandleOf(memo), ask = HandleOf(buttons[0]), cancel = HandleOf(buttons[1]);
  ASSERT_EQ(::GetFocus(), box);

  struct TStep {
    const char* what;
    std::function<void()> key;
    HWND expected;
    int asks, cancels;
  };
  auto tab = [] { TabToFocus(); };
  auto backTab = [] { TabToFocus(true); };
  // The labels take no part: they are neither tab stops nor carry access keys.
  const TStep steps[] = {
      {"Tab: from the question box to Ask", tab, ask, 0, 0},
      {"Tab: Cancel", tab, cancel, 0, 0},
      {"Tab wraps to the question box", tab, box, 0, 0},
      {"Shift+Tab wraps to Cancel", backTab, cancel, 0, 0},
      {"Shift+Tab: Ask", backTab, ask, 0, 0},
      {"Enter presses the focused button", [] { KeyToFocus(WM_KEYDOWN, VK_RETURN); }, ask, 1, 0},
      {"Alt+C presses Cancel and focuses it", [] { KeyToFocus(WM_SYSCHAR, 'c'); }, cancel, 1, 1},
      {"a bare A on a button presses Ask", [] { KeyToFocus(WM_CHAR, 'A'); }, ask, 2, 1},
      {"Shift+Tab back into the question box", backTab, box, 2, 1},
      {"in the box a bare key is text", [] { TypeToFocus("ca"); }, box, 2, 1},
      {"in the box Enter is a new line", [] { KeyToFocus(WM_KEYDOWN, VK_RETURN); }, box, 2, 1},
      {"Alt+A from the box presses Ask", [] { KeyToFocus(WM_SYSCHAR, 'a'); }, ask, 3, 1},
      {"a key no caption has changes nothing", [] { KeyToFocus(WM_SYSCHAR, 'q'); }, ask, 3, 1},
  };
  for (const TStep& s : steps) {
    SCOPED_TRACE(s.what);
    s.key();
    PumpMessages(30);
    EXPECT_EQ(::GetFocus(), s.expected);
    EXPECT_EQ(asks, s.asks);
    EXPECT_EQ(cancels, s.cancels);
  }
  EXPECT_EQ(memo->GetText(), "ca\r\n");

  // Escape pressed presses nothing; released, it calls the close handler as before.
  KeyToFocus(WM_KEYDOWN, VK_ESCAPE);
  PumpMessages(30);
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(asks + cancels, 4);
  ::PostMessageA(::GetFocus(), WM_KEYUP, VK_ESCAPE, 0xC0010001);
  PumpMessages(30);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(::IsWindowVisible(balloon->Form().Handle()));
}

TEST_F(BalloonKeysTest, TheActiveControlHasTheFocusAfterPopupAndAtEachActivation) {
  BuildAskBalloon();
  // Chosen while the balloon is still hidden, as the ask balloon does.
  balloon->GetForm()->SetActiveControl(memo.get());
  EXPECT_NE(::GetFocus(), HandleOf(memo));
  balloon->Popup();
  PumpMessages(100);
  HWND form = balloon->Form().Handle(), box = HandleOf(memo), ask = HandleOf(buttons[0]);
  EXPECT_EQ(::GetActiveWindow(), form);
  ASSERT_EQ(::GetFocus(), box);
  TypeToFocus("hi");
  PumpMessages(30);
  EXPECT_EQ(memo->GetText(), "hi");

  TOtherWindow other;
  struct TCase {
    const char* what;
    std::function<void()> back;
  };
  const TCase cases[] = {
      {"popped up again, as the character brings it back", [this] { balloon->Popup(); }},
      {"activated by the user", [form] { ::SetActiveWindow(form); }},
      {"shown again after hiding",
       [this] {
         balloon->SetVisible(false);
         balloon->SetVisible(true);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    other.Activate();
    PumpMessages(50);
    ASSERT_EQ(::GetActiveWindow(), other.Handle());
    c.back();
    PumpMessages(50);
    EXPECT_EQ(::GetActiveWindow(), form);
    EXPECT_EQ(::GetFocus(), box);
  }
  // Typing still goes to the question box.
  TypeToFocus("!");
  PumpMessages(30);
  EXPECT_EQ(memo->GetText(), "hi!");

  // Where the user moved the focus is kept across activations.
  KeyToFocus(WM_KEYDOWN, VK_TAB);
  PumpMessages(30);
  ASSERT_EQ(::GetFocus(), ask);
  other.Activate();
  PumpMessages(50);
  balloon->Popup();
  PumpMessages(50);
  EXPECT_EQ(::GetFocus(), ask);
  // A dialog that makes the box active again while the balloon is up (an empty question).
  balloon->GetForm()->SetActiveControl(memo.get());
  EXPECT_EQ(::GetFocus(), box);
}

TEST_F(BalloonKeysTest, WithoutAnActiveControlTheFirstUsableTabStopHasTheFocus) {
  struct TCase {
    const char* what;
    bool boxEnabled;
  };
  for (const TCase c :
       {TCase{"the answer box", true}, TCase{"a disabled box is passed over", false}}) {
    SCOPED_TRACE(c.what);
    balloon = std::make_shared<TBalloon>(TApplication::Instance().Handle());
    balloon->AddTitle("I'm ready to learn");
    balloon->AddText("Answer:", fsBold);
    auto box = balloon->AddMemo("", 409600);
    box->SetEnabled(c.boxEnabled);
    auto row = balloon->AddButtons({"&Cancel"}, {nullptr});
    balloon->Popup();
    PumpMessages(100);
    EXPECT_EQ(::GetFocus(), c.boxEnabled ? HandleOf(box) : HandleOf(row[0]));
  }
}

TEST_F(BalloonKeysTest, TextTheProgramPutsInIsNotCutButTypingStopsAtTheLimit) {
  const int limit = 409600;
  // Text as a browser selection has it: words and lines.
  std::string longer;
  while (longer.size() < static_cast<size_t>(limit) + 100)
    longer += "Lines of an answer taken from a page, long enough to wrap once in the box.\r\n";
  auto answer = balloon->AddMemo(longer, limit);
  EXPECT_EQ(answer->GetText().size(), longer.size());
  answer->SetText(longer + "b");
  EXPECT_EQ(answer->GetText().size(), longer.size() + 1);
  EXPECT_EQ(answer->GetMaxLength(), limit);
  auto line = balloon->AddEdit("abc", 5);
  EXPECT_EQ(line->GetText(), "abc");
  line->SetText("program text");
  EXPECT_EQ(line->GetText(), "program text");
  balloon->Popup();
  PumpMessages(50);

  // What the user types stops at the limit.
  line->SetText("");
  line->SetFocus();
  PumpMessages(30);
  TypeToFocus("typed text");
  PumpMessages(50);
  EXPECT_EQ(line->GetText(), "typed");
  // A box over its limit from the program takes no more typing, but keeps its text.
  answer->SetFocus();
  PumpMessages(30);
  TypeToFocus("x");
  PumpMessages(30);
  EXPECT_EQ(answer->GetText().size(), longer.size() + 1);
}

// Keys as the keyboard sends them: the system's input queue, the real Shift and Alt
// state, and the translation into characters.
TEST_F(BalloonKeysTest, KeysFromTheKeyboardReachTheBalloonAsPostedOnesDo) {
  BuildAskBalloon();
  balloon->GetForm()->SetActiveControl(memo.get());
  balloon->Popup();
  PumpMessages(100);
  ASSERT_EQ(::GetForegroundWindow(), balloon->Form().Handle())
      << "input goes to the foreground window";
  HWND box = HandleOf(memo), ask = HandleOf(buttons[0]), cancel = HandleOf(buttons[1]);
  auto press = [](std::vector<BYTE> held, BYTE key) {
    for (BYTE h : held) ::keybd_event(h, 0, 0, 0);
    ::keybd_event(key, 0, 0, 0);
    ::keybd_event(key, 0, KEYEVENTF_KEYUP, 0);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
      ::keybd_event(*it, 0, KEYEVENTF_KEYUP, 0);
  };
  struct TStep {
    const char* what;
    std::vector<BYTE> held;
    BYTE key;
    HWND expected;
    int cancels, closes;
  };
  const TStep steps[] = {
      {"a letter is typed into the question box", {}, 'H', box, 0, 0},
      {"Tab", {}, VK_TAB, ask, 0, 0},
      {"Shift+Tab", {VK_SHIFT}, VK_TAB, box, 0, 0},
      {"Alt+C", {VK_MENU}, 'C', cancel, 1, 0},
      {"Escape", {}, VK_ESCAPE, cancel, 1, 1},
      {"Alt+F4", {VK_MENU}, VK_F4, cancel, 1, 2},
  };
  for (const TStep& s : steps) {
    SCOPED_TRACE(s.what);
    press(s.held, s.key);
    PumpMessages(60);
    EXPECT_EQ(::GetFocus(), s.expected);
    EXPECT_EQ(cancels, s.cancels);
    EXPECT_EQ(closes, s.closes);
  }
  EXPECT_EQ(memo->GetText(), "h");
  EXPECT_EQ(asks, 0);
}

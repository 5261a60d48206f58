// The balloon window under Wine: built with every kind of control, popped up, shaped,
// captured, and closed only through its close handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/balloon/BalloonShape.h"
#include "tests/winsupport/WinTestUtils.h"
#include "win/balloon/Balloon.h"
#include "win/balloon/LinkListView.h"
#include "win/ui/Application.h"

using namespace balloon;

namespace {
// Fixture giving each test a new balloon owned by the application's window, with every text sent
// to the exception box kept in errors and every sender of the close handler kept in closes, so
// tests can check handler failures and close requests without a dialog appearing.
class BalloonTest : public testing::Test {
protected:
  // The application is initialized first because the balloon is created against its handle.
  void SetUp() override {
    TApplication::Instance().Initialize();
    TApplication::Instance().SetExceptionBox(
        [this](const std::string& text) { errors.push_back(text); });
    balloon = std::make_shared<TBalloon>(TApplication::Instance().Handle());
    balloon->SetOnClose([this](IBalloonObject* sender) { closes.push_back(sender); });
  }
  // The balloon is released before the exception box is cleared, so anything reported while it is
  // destroyed still lands in errors.
  void TearDown() override {
    balloon.reset();
    TApplication::Instance().SetExceptionBox(nullptr);
  }
  HWND Form() { return balloon->Form().Handle(); }

  std::shared_ptr<TBalloon> balloon;
  std::vector<IBalloonObject*> closes;
  std::vector<std::string> errors;
};

// GetWindowRgn copies into an existing region, hence the empty one made first; a window without a
// region reports ERROR and counts as not containing the point, and the point is in window
// coordinates.
bool InRegion(HWND w, int x, int y) {
  HRGN r = ::CreateRectRgn(0, 0, 0, 0);
  bool ok = ::GetWindowRgn(w, r) != ERROR && ::PtInRegion(r, x, y);
  ::DeleteObject(r);
  return ok;
}

// A shell drop of these paths, as the shell hands it to the window.
HDROP MakeDrop(const std::vector<std::string>& paths) {
  // Size is the DROPFILES header, each path with its terminating zero, and one more zero ending
  // the list; for "a" and "bc" that is sizeof(DROPFILES) + 2 + 3 + 1.
  size_t size = sizeof(DROPFILES) + 1;
  for (auto& p : paths) size += p.size() + 1;
  // GMEM_ZEROINIT leaves the final list terminator and the header's other fields at zero.
  HGLOBAL g = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  auto* df = static_cast<DROPFILES*>(::GlobalLock(g));
  // pFiles is the offset from the header's start to the first path, so paths follow the header
  // directly; fWide FALSE marks them as ANSI.
  df->pFiles = sizeof(DROPFILES);
  df->fWide = FALSE;
  char* s = reinterpret_cast<char*>(df) + sizeof(DROPFILES);
  for (auto& p : paths) {
    memcpy(s, p.c_str(), p.size() + 1);
    s += p.size() + 1;
  }
  ::GlobalUnlock(g);
  return static_cast<HDROP>(g);
}
}  // namespace

TEST_F(BalloonTest, EveryKindOfControlLaidOutPoppedUpAndCaptured) {
  auto& f = balloon->Form();
  // The width is fixed at 382 before any control is added, and the balloon stays hidden until
  // Popup.
  EXPECT_EQ(f.GetWidth(), 382);
  EXPECT_FALSE(balloon->GetVisible());
  auto title = balloon->AddTitle("Have a Question?");
  EXPECT_EQ(balloon->AddSpace(12), 12);
  auto text = balloon->AddText("Your Question:", fsBold);
  auto plain = balloon->AddText(
      "A long text that wraps at the width of the content, so that it takes more than one line of "
      "the "
      "balloon.",
      0);
  int linkClicks = 0;
  auto link = balloon->AddLink("www.example.com", [&](IBalloonObject*) { ++linkClicks; });
  auto check = balloon->AddCheckBox("All search engines", true);
  auto edit = balloon->AddEdit("one line", 0);
  int dots = 0;
  auto editButton = balloon->AddEditWithButton(
      "with button", 10, [&](IBalloonObject*) { ++dots; }, true);
  auto combo = balloon->AddComboBox("combo", nullptr);
  auto comboButton = balloon->AddComboWithButton(false, nullptr, nullptr);
  auto memo = balloon->AddMemo("a memo\r\nof two lines", 256);
  auto divider = balloon->AddDivider();
  auto files = balloon->AddFileList("\"C:\\b.txt\",\"C:\\a file.txt\",\"C:\\c.txt\"");
  auto html =
      balloon->AddHtml("An <b>answer</b>\r\nat http://www.example.com:8080/a/b.htm?x=1#top now");
  int oks = 0;
  auto buttons =
      balloon->AddButtons({"O&pen", "&Add", "&Remove", "&OK", "&Cancel"},
                          {nullptr, nullptr, nullptr, [&](IBalloonObject*) { ++oks; }, nullptr});
  balloon->AddMenuItem("Print Answer", nullptr);
  balloon->Popup();
  PumpMessages(300);

  EXPECT_TRUE(balloon->GetVisible());
  // Height is the next free top plus an 8-pixel bottom margin, matching the 8-pixel top margin the
  // title starts at.
  EXPECT_EQ(f.GetHeight(), balloon->NextTop() + 8);
  // Title: one line, as wide as its text, centred.
  EXPECT_EQ(title->GetTop(), 8);
  EXPECT_EQ(title->GetLeft(), (382 - title->GetWidth()) / 2);
  // A line of the balloon font (13 pixels with Verdana; Wine may stand in another face).
  int line = f.TextHeight("Wg", 1000);
  EXPECT_EQ(title->GetHeight(), line);
  // The text starts below the title line, a 4-pixel gap and the 12-pixel space: 8 + line + 4 + 12.
  EXPECT_EQ(text->GetTop(), 8 + line + 4 + 12);
  EXPECT_EQ(text->GetLeft(), 32);
  // Content is 318 wide from x 32, which leaves 32 pixels on the right as well (32 + 318 + 32 =
  // 382).
  EXPECT_EQ(text->GetWidth(), 318);
  EXPECT_GE(plain->GetHeight(), 2 * line);
  // A wrapped label is a whole number of lines high, never a partial line.
  EXPECT_EQ(plain->GetHeight() % line, 0);
  // The "..." button is square at the box's right end.
  auto* eb = dynamic_cast<TBalloonEdit*>(editButton.get());
  ASSERT_TRUE(eb && eb->Button);
  EXPECT_EQ(eb->Button->GetWidth(), editButton->GetHeight());
  EXPECT_EQ(eb->Button->GetLeft(), editButton->GetLeft() + editButton->GetWidth());
  // The box and its square button together fill the content width, so the box is 318 minus its own
  // height.
  EXPECT_EQ(editButton->GetWidth() + eb->Button->GetWidth(), 318);
  EXPECT_EQ(editButton->GetText(), "with button");  // its limit of 10 is for typing
  auto* cb = dynamic_cast<TBalloonComboBox*>(comboButton.get());
  ASSERT_TRUE(cb && cb->Button);
  EXPECT_FALSE(comboButton->GetEnabled());
  EXPECT_FALSE(cb->Button->GetEnabled());
  EXPECT_EQ(cb->Button->GetWidth(), comboButton->GetHeight());
  // The combo's button is as wide as the combo is high but 6 pixels shorter.
  EXPECT_EQ(cb->Button->GetHeight(), comboButton->GetHeight() - 6);
  EXPECT_EQ(memo->GetHeight(), 81);
  EXPECT_EQ(divider->GetHeight(), 1);
  EXPECT_EQ(files->GetHeight(), 150);
  EXPECT_EQ(html->GetHeight(), 101);
  // Prepared: the line break kept, the address shown by its host alone.
  std::string shown = html->GetInnerText();
  EXPECT_NE(shown.find("An answer"), std::string::npos) << shown;
  EXPECT_NE(shown.find("at www.example.com now"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("8080"), std::string::npos) << shown;
  // Text set later is HTML in the start page as well.
  html->SetText("<p>An <i>other</i></p>");
  EXPECT_EQ(html->GetInnerText(), "An other");
  // The row: each caption's width + 8, 8 apart, centred.
  ASSERT_EQ(buttons.size(), 5u);
  int total = 0;
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i]->GetWidth(), f.TextWidth(buttons[i]->GetText()) + 8);
    EXPECT_EQ(buttons[i]->GetHeight(), 21);
    if (i) {
      EXPECT_EQ(buttons[i]->GetLeft(), buttons[i - 1]->GetLeft() + buttons[i - 1]->GetWidth() + 8);
    }
    // Total is the row's width including gaps; with five 40-pixel buttons it is 5 * 40 + 4 * 8 =
    // 232, so the first sits at (382 - 232) / 2 = 75.
    total += buttons[i]->GetWidth() + (i ? 8 : 0);
  }
  EXPECT_EQ(buttons[0]->GetLeft(), (382 - total) / 2);
  // Files sorted by lstrcmp.
  ASSERT_EQ(files->GetItemCount(), 3);
  EXPECT_EQ(files->GetItem(0), "C:\\a file.txt");
  EXPECT_EQ(files->GetItem(2), "C:\\c.txt");
  // Menu: the dialog's item, then separator and "Close".
  std::vector<std::string> menu;
  for (auto& m : f.MenuItems) menu.push_back(m->Separator() ? "-" : m->GetCaption());
  // The separator and "Close" come after the items the caller added.
  EXPECT_EQ(menu, (std::vector<std::string>{"Print Answer", "-", "Close"}));

  buttons[3]->Click();
  link->Click();
  eb->Button->Click();
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(linkClicks, 1);
  EXPECT_EQ(dots, 1);
  // The check box was added checked, so one Click turns it off.
  EXPECT_TRUE(check->GetChecked());
  check->Click();
  EXPECT_FALSE(check->GetChecked());

  std::string dir = ArtifactsDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_TRUE(CaptureWindowToBmp(Form(), dir + "\\balloon.bmp"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(BalloonTest, RegionHasBodyTailAndFollowsTheTailSide) {
  // 200 - 8 - 8 leaves room for the two 8-pixel margins, giving a form exactly 200 high.
  balloon->AddSpace(200 - 8 - 8);
  balloon->Popup();
  PumpMessages(100);
  ASSERT_EQ(balloon->Form().GetHeight(), 200);
  HWND w = Form();
  // Probes in form coordinates: the centre of the body, the square corner and the rounding inside
  // the top band, and the tail's tip on the left at y 50 but not lower down or on the right.
  EXPECT_TRUE(InRegion(w, 191, 100));  // body
  EXPECT_FALSE(InRegion(w, 0, 0));     // outside the rounded corner band
  EXPECT_FALSE(InRegion(w, 17, 0));    // the corner's rounding
  EXPECT_TRUE(InRegion(w, 4, 50));     // the tail on the left, tip at y 50
  EXPECT_FALSE(InRegion(w, 4, 150));
  EXPECT_FALSE(InRegion(w, 372, 50));

  // Anchored where the balloon would pass the screen's right edge: tail on the right.
  int screen = ::GetSystemMetrics(SM_CXSCREEN);
  // Anchor rectangles are given as left, top, width, height; with too little room on the right the
  // balloon goes to the anchor's left, ending where the anchor starts.
  balloon->SetAnchorRect({screen - 100, 40, 100, 100});
  PumpMessages(100);
  EXPECT_EQ(balloon->Form().GetTailSide(), TailRight);
  EXPECT_EQ(balloon->GetLeft(), screen - 100 - 382);
  EXPECT_EQ(balloon->GetTop(), 40);
  EXPECT_TRUE(InRegion(w, 377, 50));
  EXPECT_FALSE(InRegion(w, 4, 50));
  // Back near the left edge, the tail returns to the left and the balloon starts just right of the
  // anchor: 10 + 100 = 110.
  balloon->SetAnchorRect({10, 20, 100, 100});
  EXPECT_EQ(balloon->Form().GetTailSide(), TailLeft);
  EXPECT_EQ(balloon->GetLeft(), 110);

  // Painting again does not set a new region: the paint loop stays quiet.
  HRGN before = ::CreateRectRgn(0, 0, 0, 0), after = ::CreateRectRgn(0, 0, 0, 0);
  ::GetWindowRgn(w, before);
  ::RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  PumpMessages(50);
  ::GetWindowRgn(w, after);
  EXPECT_TRUE(::EqualRgn(before, after));
  ::DeleteObject(before);
  ::DeleteObject(after);
  // No update pending after the redraw means painting did not invalidate the window again.
  EXPECT_FALSE(::GetUpdateRect(w, nullptr, FALSE));
}

TEST_F(BalloonTest, EscapeAndAltF4ReachTheCloseHandler) {
  auto memo = balloon->AddMemo("", 0);
  balloon->Popup();
  PumpMessages(50);
  // The memo's handle is found among the form's children by its "Edit" class.
  HWND memoWnd = ::GetWindow(Form(), GW_CHILD);
  while (memoWnd) {
    char cls[32] = {};
    ::GetClassNameA(memoWnd, cls, sizeof cls);
    if (lstrcmpiA(cls, "Edit") == 0) break;
    memoWnd = ::GetWindow(memoWnd, GW_HWNDNEXT);
  }
  ASSERT_TRUE(memoWnd);
  // Escape released in a control of the balloon.
  ::PostMessageA(memoWnd, WM_KEYUP, VK_ESCAPE, 0xC0010001);
  PumpMessages(30);
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0], balloon->GetForm());
  // F4 released with Alt held (the context bit of the message).
  ::PostMessageA(memoWnd, WM_SYSKEYUP, VK_F4, 0xE03E0001);
  PumpMessages(30);
  EXPECT_EQ(closes.size(), 2u);
  // F4 without Alt, another key: nothing.
  ::PostMessageA(memoWnd, WM_KEYUP, VK_F4, 0xC03E0001);
  ::PostMessageA(memoWnd, WM_KEYUP, VK_RETURN, 0xC01C0001);
  PumpMessages(30);
  EXPECT_EQ(closes.size(), 2u);
  // The system's own close request does not close the balloon.
  ::SendMessageA(Form(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(::IsWindow(Form()));
  EXPECT_EQ(closes.size(), 2u);
}

TEST_F(BalloonTest, ToolImagesPressOffsetClickAndHints) {
  balloon->Popup();
  PumpMessages(30);
  TToolImage& close = balloon->Form().CloseImage();
  RECT r = close.WindowRect();
  ::MapWindowPoints(HWND_DESKTOP, Form(), reinterpret_cast<POINT*>(&r), 2);
  // The close image sits 348, 6 in form coordinates and is 10 pixels wide.
  EXPECT_EQ(r.left, 348);
  EXPECT_EQ(r.top, 6);
  EXPECT_EQ(r.right - r.left, 10);
  ::SendMessageA(close.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  RECT pressed = close.WindowRect();
  ::MapWindowPoints(HWND_DESKTOP, Form(), reinterpret_cast<POINT*>(&pressed), 2);
  // Pressed, the image moves one pixel right and down; releasing at (5, 5) inside it moves it back
  // and clicks, with the image itself as the sender.
  EXPECT_EQ(pressed.left, 349);
  EXPECT_EQ(pressed.top, 7);
  ::SendMessageA(close.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  RECT back = close.WindowRect();
  ::MapWindowPoints(HWND_DESKTOP, Form(), reinterpret_cast<POINT*>(&back), 2);
  EXPECT_EQ(back.left, 348);
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0], static_cast<IBalloonObject*>(&close));
  // A right press moves it too, but only the left button clicks.
  ::SendMessageA(close.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
  EXPECT_TRUE(close.Pressed());
  ::SendMessageA(close.Handle(), WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_FALSE(close.Pressed());
  EXPECT_EQ(closes.size(), 1u);
  // Released outside the image: no click.
  ::SendMessageA(close.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  ::SendMessageA(close.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(40, 40));
  EXPECT_EQ(closes.size(), 1u);

  TToolImage& menu = balloon->Form().PullDownImage();
  RECT m = menu.WindowRect();
  ::MapWindowPoints(HWND_DESKTOP, Form(), reinterpret_cast<POINT*>(&m), 2);
  EXPECT_EQ(m.left, 24);
  EXPECT_EQ(m.top, 6);
  ASSERT_TRUE(balloon->Form().Hints());
  // The hint control holds two tools; the close image's tool is looked up by the image's handle as
  // its id.
  EXPECT_EQ(::SendMessageA(balloon->Form().Hints(), TTM_GETTOOLCOUNT, 0, 0), 2);
  TOOLINFOA ti{};
  char buf[80] = {};
  ti.cbSize = sizeof ti;
  ti.hwnd = Form();
  ti.uId = reinterpret_cast<UINT_PTR>(close.Handle());
  ti.lpszText = buf;
  ::SendMessageA(balloon->Form().Hints(), TTM_GETTEXTA, sizeof buf, reinterpret_cast<LPARAM>(&ti));
  EXPECT_STREQ(buf, "Close");
}

TEST_F(BalloonTest, CloseItemAddedOnceAndStaysLast) {
  int closesByItem = 0;
  balloon->SetOnClose([&](IBalloonObject*) { ++closesByItem; });
  balloon->AddMenuItem("Print Answer", nullptr);
  // Two pop-ups and a hide-and-show must still leave a single "Close", and an item added
  // afterwards goes in before the separator.
  balloon->Popup();
  balloon->Popup();
  balloon->SetVisible(false);
  balloon->SetVisible(true);
  auto later = balloon->AddMenuItem("Save Answer", nullptr);
  std::vector<std::string> menu;
  for (auto& m : balloon->Form().MenuItems) menu.push_back(m->Separator() ? "-" : m->GetCaption());
  EXPECT_EQ(menu, (std::vector<std::string>{"Print Answer", "Save Answer", "-", "Close"}));
  balloon->Form().MenuItems.back()->Click();
  EXPECT_EQ(closesByItem, 1);
  // Locked: neither shown nor hidden.
  balloon->SetLocked(true);
  balloon->SetVisible(false);
  EXPECT_TRUE(balloon->GetVisible());
  balloon->SetLocked(false);
  balloon->SetVisible(false);
  EXPECT_FALSE(balloon->GetVisible());
}

TEST_F(BalloonTest, FileListDropsSortingReadOnlyAndOpen) {
  auto files = balloon->AddFileList("");
  EXPECT_EQ(files->GetItemCount(), 0);
  files->AddItem("C:\\m.txt");
  auto* list = dynamic_cast<TLinkListView*>(files.get());
  ASSERT_TRUE(list);
  ::SendMessageA(list->Handle(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(MakeDrop({"C:\\z.txt", "C:\\a.txt", "C:\\a.txt"})), 0);
  ASSERT_EQ(files->GetItemCount(), 4);
  EXPECT_EQ(files->GetItem(0), "C:\\a.txt");
  EXPECT_EQ(files->GetItem(1), "C:\\a.txt");
  EXPECT_EQ(files->GetItem(2), "C:\\m.txt");
  EXPECT_EQ(files->GetItem(3), "C:\\z.txt");

  std::vector<std::string> opened;
  auto saved = TLinkListView::ShellOpen();
  // The shell-open hook is swapped for a recorder so double-clicks open nothing for real; it is
  // restored afterwards.
  TLinkListView::ShellOpen() = [&](const std::string& p) { opened.push_back(p); };
  NMHDR dbl{list->Handle(), 0, static_cast<UINT>(NM_DBLCLK)};
  ::SendMessageA(Form(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&dbl));
  EXPECT_TRUE(opened.empty());  // nothing selected
  files->SetSelected(3, true);
  files->SetSelected(2, true);
  ::SendMessageA(Form(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&dbl));
  // The style allows several selected items, yet a double-click with items 2 and 3 selected opens
  // only "C:\m.txt".
  EXPECT_EQ(opened, std::vector<std::string>{"C:\\m.txt"});
  TLinkListView::ShellOpen() = saved;

  LONG style = ::GetWindowLongA(list->Handle(), GWL_STYLE);
  EXPECT_TRUE(style & LVS_EDITLABELS);
  EXPECT_TRUE(style & LVS_SHOWSELALWAYS);
  EXPECT_FALSE(style & LVS_SINGLESEL);
  files->SetReadOnly(true);
  // Read-only removes label editing but deleting items from code still works.
  EXPECT_FALSE(::GetWindowLongA(list->Handle(), GWL_STYLE) & LVS_EDITLABELS);
  files->DeleteItem(0);
  EXPECT_EQ(files->GetItemCount(), 3);
}

TEST_F(BalloonTest, HandlerFailureReachesTheErrorBoxAndControlsOutliveTheWindow) {
  auto buttons = balloon->AddButtons(
      {"&OK"}, {[](IBalloonObject*) { throw std::runtime_error("it failed"); }});
  auto edit = balloon->AddEdit("kept", 0);
  balloon->Popup();
  PumpMessages(30);
  auto* b = dynamic_cast<TBalloonButton*>(buttons[0].get());
  ASSERT_TRUE(b);
  b->Control().Click();  // through the window's messages, as a real click
  PumpMessages(30);
  // The handler's exception reaches the exception box as its message text instead of leaving the
  // message loop.
  EXPECT_EQ(errors, std::vector<std::string>{"it failed"});
  // A caption count and a handler count that differ fail an assertion.
  EXPECT_THROW(balloon->AddButtons({"a", "b"}, {nullptr}), EAssertionFailed);

  HWND form = Form();
  balloon.reset();
  EXPECT_FALSE(::IsWindow(form));
  // The edit's shared pointer outlives the window: its text reads empty, and setting text and
  // focus must not throw.
  EXPECT_EQ(edit->GetText(), "");
  edit->SetText("gone");
  edit->SetFocus();
}

TEST_F(BalloonTest, CloseHandlerMayDestroyTheBalloon) {
  // Both the close handler and the button's handler release the balloon from inside its own
  // callback; the test passes if this ends with no balloon and no error reported.
  balloon->SetOnClose([this](IBalloonObject*) { balloon.reset(); });
  auto buttons = balloon->AddButtons({"&Cancel"}, {[this](IBalloonObject*) { balloon.reset(); }});
  balloon->Popup();
  PumpMessages(30);
  dynamic_cast<TBalloonButton*>(buttons[0].get())->Control().Click();
  PumpMessages(30);
  EXPECT_FALSE(balloon);
  EXPECT_TRUE(errors.empty());
}

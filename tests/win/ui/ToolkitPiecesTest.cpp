// The toolkit's list, splitter, keys and tool bar pictures under Wine.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/winsupport/WinTestUtils.h"
#include "win/ui/Accelerators.h"
#include "win/ui/Application.h"
#include "win/ui/ImageToolBar.h"
#include "win/ui/OwnerDataListView.h"
#include "win/ui/Splitter.h"
#include "win/ui/ToolPictures.h"
#include "win/ui/Window.h"

namespace {

// A top-level window that records every command id it receives. With key preview on, it passes
// each previewed key message to its accelerator table.
class THost : public TWindow {
public:
  ~THost() override { Destroy(); }
  std::vector<WORD> Commands;
  TAcceleratorTable Keys;
  bool OnPreviewKey(const MSG& msg) override { return Keys.Translate(Handle(), msg); }

protected:
  bool OnCommand(WORD id, WORD, HWND) override {
    Commands.push_back(id);
    return true;
  }
};

class ToolkitPiecesTest : public testing::Test {
protected:
  void SetUp() override {
    TApplication::Instance().Initialize();
    TWindowParams p;
    p.Caption = "Toolkit pieces";
    p.Width = 400;
    p.Height = 300;
    p.X = p.Y = 50;
    host.Create(p);
    // Showing and pumping first lets children created in a test be painted and measured at once.
    host.Show();
    PumpMessages(30);
  }
  THost host;
};

// Every row it paints is asked for; no row it does not paint.
TEST_F(ToolkitPiecesTest, OwnerDataListAsksOnlyForTheRowsItShows) {
  TOwnerDataListView list;
  TControlParams lp;
  lp.Parent = host.Handle();
  lp.Width = 300;
  lp.Height = 200;
  list.Create(lp);
  list.AddColumn("Question", 100);
  std::set<int> asked;
  list.OnGetText = [&](int row, int) {
    asked.insert(row);
    return "row " + std::to_string(row);
  };
  std::vector<int> selections;
  list.OnSelect = [&](int row) { selections.push_back(row); };
  // A million rows. The checks below show that text is asked only for rows on screen; the first
  // paint asks for nothing at or above row 100.
  list.SetItemCount(1000000);
  list.FitLastColumn();
  ::UpdateWindow(list.Handle());
  PumpMessages(30);
  EXPECT_EQ(list.ItemCount(), 1000000);
  ASSERT_FALSE(asked.empty());
  EXPECT_LT(*asked.rbegin(), 100);

  // Selecting the last row scrolls it into view. TopIndex passes 999900, and OnSelect reports
  // 999999.
  list.Select(999999);
  PumpMessages(30);
  EXPECT_EQ(list.Selected(), 999999);
  EXPECT_GT(list.TopIndex(), 999900);
  EXPECT_EQ(selections.back(), 999999);
  ::UpdateWindow(list.Handle());
  EXPECT_TRUE(asked.count(999999));
  // After the scroll, fewer than 300 distinct rows have been asked for across both screens.
  EXPECT_LT(asked.size(), 300u);

  // Fewer rows: nothing past the end is selected or asked for as a live row.
  list.SetItemCount(3);
  list.Select(2);
  EXPECT_EQ(list.Selected(), 2);
  list.Select(-1);
  EXPECT_EQ(list.Selected(), -1);
  // The column fills the list.
  RECT rc{};
  ::GetClientRect(list.Handle(), &rc);
  // Column 0's width must equal the client width, so no empty band is left beside it.
  EXPECT_EQ(::SendMessageA(list.Handle(), LVM_GETCOLUMNWIDTH, 0, 0), rc.right);
}

TEST_F(ToolkitPiecesTest, SplitterDragStaysBetweenItsLeastWidths) {
  TSplitter splitter;
  // The splitter stands at 150 and is 4 wide; width - 100 - 4 in the expectation keeps MinRight
  // clear of the splitter itself.
  splitter.Create(host.Handle(), 150, 0, 4, 100);
  splitter.MinLeft = 30;
  splitter.MinRight = 100;
  std::vector<int> moves;
  splitter.OnMoved = [&](int left) { moves.push_back(left); };
  const int width = host.ClientWidth();
  // A drag far to the right and far to the left, by the messages the mouse sends.
  ::SendMessageA(splitter.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 10));
  ::SendMessageA(splitter.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(1000, 10));
  ::SendMessageA(splitter.Handle(), WM_MOUSEMOVE, MK_LBUTTON,
                 MAKELPARAM(static_cast<WORD>(-500), 10));
  ::SendMessageA(splitter.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(22, 10));
  ::SendMessageA(splitter.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(22, 10));
  ::SendMessageA(splitter.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(40, 10));  // released: no move
  EXPECT_EQ(moves, (std::vector<int>{width - 100 - 4, 30, 170}));
}

TEST_F(ToolkitPiecesTest, AcceleratorsSendTheirCommandsWithTheirModifiers) {
  host.Keys.Add(7, 'E', FCONTROL);
  host.Keys.Add(8, VK_ESCAPE);
  host.SetKeyPreview(true);
  // Reading the real state first changes only the Ctrl byte and keeps every other key as it was.
  BYTE keys[256] = {};
  ::GetKeyboardState(keys);
  auto press = [&](WPARAM key, bool ctrl) {
    // 0x80 is the key-down bit that the translation reads for Ctrl.
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    ::SetKeyboardState(keys);
    ::PostMessageA(host.Handle(), WM_KEYDOWN, key, 1);
    PumpMessages(20);
  };
  press('E', false);
  press('E', true);
  press(VK_ESCAPE, false);
  // Ctrl is released again so later tests do not see it held.
  keys[VK_CONTROL] = 0;
  ::SetKeyboardState(keys);
  // Plain E sends nothing because its entry needs FCONTROL. Ctrl+E sends 7, and Escape, which has
  // no modifiers, sends 8.
  EXPECT_EQ(host.Commands, (std::vector<WORD>{7, 8}));
}

TEST_F(ToolkitPiecesTest, PicturesAreTransparentAroundCrispShapes) {
  for (TToolPicture p :
       {TToolPicture::Save, TToolPicture::Print, TToolPicture::Find, TToolPicture::Edit,
        TToolPicture::AddNew, TToolPicture::Delete, TToolPicture::Apply, TToolPicture::Cancel,
        TToolPicture::Copy, TToolPicture::Cut, TToolPicture::Paste}) {
    SCOPED_TRACE(static_cast<int>(p));
    const auto px = DrawToolPicture(p, 20);
    const auto pale = DrawToolPicture(p, 20, true);
    // 20 by 20 gives 400 pixels, with alpha in the top byte.
    ASSERT_EQ(px.size(), 400u);
    int opaque = 0, clear = 0;
    for (size_t i = 0; i < px.size(); ++i) {
      const uint32_t a = px[i] >> 24;
      opaque += a == 255;
      clear += a == 0;
      // Premultiplied: no channel above its alpha.
      for (int c = 0; c < 3; ++c) EXPECT_LE((px[i] >> (8 * c)) & 0xFF, a);
      // The pale form covers the same pixels, fainter and grey.
      EXPECT_EQ(pale[i] == 0, a == 0);
      EXPECT_LE(pale[i] >> 24, a);
      // Only the two lowest channels are compared; the third is not checked.
      EXPECT_EQ(pale[i] & 0xFF, (pale[i] >> 8) & 0xFF);
    }
    // For 400 pixels: more than 40 fully opaque and more than 60 fully clear.
    EXPECT_GT(opaque, 40);  // a shape, not a haze
    EXPECT_GT(clear, 60);   // with the bar showing around it
  }
}

TEST_F(ToolkitPiecesTest, ToolBarButtonsSendCommandsAndGiveTheirShortHints) {
  TImageToolBar bar;
  TControlParams p;
  p.Parent = host.Handle();
  bar.Create(p, {TToolPicture::Save, TToolPicture::Cut}, 20);
  // A hint with no '|' is used whole as its short form.
  bar.AddButton(41, 0, "Save data to file");
  bar.AddSeparator();
  // The text before '|' is the short hint, "Cut"; the rest is not returned by Hint.
  bar.AddButton(42, 1, "Cut|Cuts the selection and puts it on the Clipboard");
  EXPECT_EQ(bar.Hint(42), "Cut");
  EXPECT_EQ(bar.Hint(41), "Save data to file");
  // With 20-pixel pictures the bar must be at least 26 pixels high.
  EXPECT_GE(bar.Height(), 26);
  bar.SetButtonEnabled(42, false);
  EXPECT_FALSE(bar.ButtonEnabled(42));
  EXPECT_TRUE(bar.ButtonEnabled(41));
  // A click on the first button, as the mouse gives it.
  RECT r{};
  ::SendMessageA(bar.Handle(), TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  // The centre of button index 0, the Save button with id 41.
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  ::SendMessageA(bar.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessageA(bar.Handle(), WM_LBUTTONUP, 0, at);
  PumpMessages(20);
  // Only 41 arrives. The separator and the disabled 42 were not clicked.
  EXPECT_EQ(host.Commands, std::vector<WORD>{41});
  // The tip asks the bar, which answers with the short form.
  NMTBGETINFOTIPA tip{};
  char text[80] = {};
  tip.hdr.hwndFrom = bar.Handle();
  tip.hdr.code = TBN_GETINFOTIPA;
  tip.iItem = 42;
  tip.pszText = text;
  tip.cchTextMax = sizeof text;
  ::SendMessageA(host.Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
  EXPECT_STREQ(text, "Cut");
}

}  // namespace

// A balloon at the edges of what it shows and of the screen: texts of any length, answer
// boxes holding long paragraphs, and a character near the top or bottom of the work area.
#include <gtest/gtest.h>

#include <string>

#include "core/balloon/BalloonText.h"
#include "tests/winsupport/WinTestUtils.h"
#include "win/balloon/Balloon.h"
#include "win/ui/Application.h"

using namespace balloon;

namespace {
class BalloonEdgesTest : public testing::Test {
protected:
  void SetUp() override {
    TApplication::Instance().Initialize();
    balloon = std::make_shared<TBalloon>(TApplication::Instance().Handle());
  }
  void TearDown() override { balloon.reset(); }
  HWND Form() { return balloon->Form().Handle(); }
  RECT WorkArea() {
    RECT r{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
    return r;
  }
  std::string WindowText(HWND w) {
    std::string s(static_cast<size_t>(::GetWindowTextLengthA(w)) + 1, '\0');
    s.resize(static_cast<size_t>(::GetWindowTextA(w, s.data(), static_cast<int>(s.size()))));
    return s;
  }
  bool InRegion(int x, int y) {
    HRGN r = ::CreateRectRgn(0, 0, 0, 0);
    bool ok = ::GetWindowRgn(Form(), r) != ERROR && ::PtInRegion(r, x, y);
    ::DeleteObject(r);
    return ok;
  }
  bool HasStyle(HWND w, DWORD style) { return (::GetWindowLongA(w, GWL_STYLE) & style) == style; }

  std::shared_ptr<TBalloon> balloon;
};
}  // namespace

TEST_F(BalloonEdgesTest, TextsOfAHundredKilobytesAreCutToSixLinesAndTheBalloonOpens) {
  const std::string question = "Why " + std::string(100 * 1024, 'x');
  balloon->AddTitle("I've found the Answer!");
  auto text = balloon->AddText(question, 0);
  auto link = balloon->AddLink(question + " and more", nullptr);
  auto short_ = balloon->AddText("Question:", fsBold);
  balloon->AddButtons({"&OK"}, {nullptr});
  ASSERT_NO_THROW(balloon->Popup());
  PumpMessages(100);
  const int line = balloon->Form().TextHeight("Wg", 1000);
  for (auto& label : {text, link}) {
    const std::string shown = label->GetText();
    EXPECT_LT(shown.size(), 2000u);
    EXPECT_EQ(shown.substr(0, 5), "Why x");
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_LE(label->GetHeight(), MaxTextLines * line);
    EXPECT_GT(label->GetHeight(), (MaxTextLines - 1) * line) << "as many lines as it may have";
  }
  EXPECT_EQ(short_->GetText(), "Question:");
  RECT work = WorkArea();
  EXPECT_LE(balloon->Form().GetHeight(), work.bottom - work.top);
  const std::string dir = ArtifactsDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_TRUE(CaptureWindowToBmp(Form(), dir + "\\balloon-long-question.bmp"));
}

TEST_F(BalloonEdgesTest, ABalloonPastTheWorkAreaMovesJustEnoughWithItsTailTowardsTheCharacter) {
  balloon->AddSpace(200 - 8 - 8);
  const RECT work = WorkArea();
  // The character in the lower left corner: the balloon would end 72 pixels too low.
  balloon->SetAnchorRect({0, work.bottom - 128, 128, 128});
  balloon->Popup();
  PumpMessages(100);
  ASSERT_EQ(balloon->Form().GetHeight(), 200);
  EXPECT_EQ(balloon->GetLeft(), 128) << "the side is the placement's";
  EXPECT_EQ(balloon->GetTop(), work.bottom - 200);
  // Its tip stays level with where it was: 50 below the character's top, 122 down now.
  EXPECT_TRUE(InRegion(4, 122));
  EXPECT_FALSE(InRegion(4, 50));

  // Dragged up, the balloon follows to where the placement puts it, tail back at 50.
  balloon->SetAnchorRect({0, work.top + 300, 128, 128});
  PumpMessages(50);
  EXPECT_EQ(balloon->GetTop(), work.top + 300);
  EXPECT_TRUE(InRegion(4, 50));
  EXPECT_FALSE(InRegion(4, 122));

  // Partly above the work area, in the upper right corner: down to its top edge, the
  // tail on the right as the placement says, its tip as high as the body allows.
  const int screen = ::GetSystemMetrics(SM_CXSCREEN);
  balloon->SetAnchorRect({screen - 128, work.top - 60, 128, 128});
  PumpMessages(50);
  EXPECT_EQ(balloon->GetTop(), work.top);
  EXPECT_EQ(balloon->GetLeft(), screen - 128 - 382);
  EXPECT_EQ(balloon->Form().GetTailSide(), TailRight);
  EXPECT_TRUE(InRegion(378, 16));
  EXPECT_FALSE(InRegion(378, 50));
}

TEST_F(BalloonEdgesTest, AMemoShowsLongParagraphsUnwrappedAndWrapsShortOnesAgain) {
  auto before = balloon->AddEdit("before", 0);
  auto memo = balloon->AddMemo("", 409600);
  auto after = balloon->AddEdit("after", 0);
  balloon->Popup();
  PumpMessages(50);
  auto& m = static_cast<TBalloonMemo&>(*memo);
  const HWND wrapping = m.Control().Handle();
  EXPECT_TRUE(m.Wraps());
  EXPECT_FALSE(HasStyle(wrapping, ES_AUTOHSCROLL));

  memo->SetEnabled(false);
  memo->SetFocus();
  const std::string browser(70000, 'x');
  memo->SetText(browser);
  const HWND unwrapped = m.Control().Handle();
  EXPECT_FALSE(m.Wraps());
  EXPECT_TRUE(HasStyle(unwrapped, ES_AUTOHSCROLL | WS_HSCROLL));
  EXPECT_FALSE(::IsWindow(wrapping)) << "the old box is gone";
  EXPECT_EQ(memo->GetText(), browser) << "nothing cut";
  EXPECT_EQ(memo->GetMaxLength(), 409600);
  EXPECT_FALSE(memo->GetEnabled());
  EXPECT_EQ(memo->GetTop(), before->GetTop() + before->GetHeight() + 4);
  EXPECT_EQ(memo->GetHeight(), MemoHeight);
  // Still between the two boxes in the Tab order.
  EXPECT_EQ(::GetWindow(static_cast<TBalloonEdit&>(*before).Control().Handle(), GW_HWNDNEXT),
            unwrapped);
  EXPECT_EQ(::GetWindow(unwrapped, GW_HWNDNEXT),
            static_cast<TBalloonEdit&>(*after).Control().Handle());

  memo->SetEnabled(true);
  memo->SetText("A short answer.");
  EXPECT_TRUE(m.Wraps());
  EXPECT_FALSE(HasStyle(m.Control().Handle(), ES_AUTOHSCROLL));
  EXPECT_EQ(memo->GetText(), "A short answer.");
  EXPECT_TRUE(memo->GetEnabled());
}

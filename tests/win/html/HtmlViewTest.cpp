/*
 * Tests THtmlView, the rich edit view that shows answers converted from HTML. A hidden STATIC
 * window hosts it, and each test renders text through StartPageRichText, optionally after
 * PrepareBalloonHtml, then reads results back from the edit control with rich edit messages. The
 * checks cover inner text matching the converter's text so link ranges line up, character
 * formatting, which link schemes may open, clicks routed through EN_LINK to the link opener,
 * copying, random bytes and RTF words, very long answers, wrapping, and the view outliving its
 * parent. Links are recorded in opened_ instead of being opened.
 */
#include <gtest/gtest.h>

#include <richedit.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/html/RichText.h"
#include "core/html/StartPage.h"
#include "core/html/Transforms.h"
#include "win/html/HtmlView.h"

namespace {

class HtmlViewTest : public testing::Test {
protected:
  void SetUp() override {
    // Made without WS_VISIBLE; only the mouse-click test shows it.
    parent_ = ::CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 200, nullptr,
                                nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent_, nullptr);
    view_ = std::make_unique<THtmlView>(parent_, RECT{32, 40, 350, 141});
    // Records each address the view would open.
    view_->SetLinkOpener([this](const std::string& a) { opened_.push_back(a); });
  }
  void TearDown() override {
    view_.reset();
    if (parent_) ::DestroyWindow(parent_);
  }

  std::string TextRange(int start, int end) {
    // One extra character for the terminator; the message returns the count copied, and each
    // character at or above 0x80 is read back as '?'.
    std::wstring buf(static_cast<size_t>(end - start) + 1, L'\0');
    TEXTRANGEW tr = {{start, end}, buf.data()};
    LRESULT n =
        ::SendMessageW(view_->EditHandle(), EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&tr));
    std::string out;
    for (LRESULT i = 0; i < n; ++i)
      out +=
          buf[static_cast<size_t>(i)] < 0x80 ? static_cast<char>(buf[static_cast<size_t>(i)]) : '?';
    return out;
  }

  // An EN_LINK notification as the control sends it for a click inside RANGE.
  LRESULT ClickLink(const TRichLink& link) {
    // Built as the control would send it for a click release inside the link's range, and sent to
    // the view's own window; the tests expect 1 when the link is handled.
    ENLINK en = {};
    en.nmhdr.hwndFrom = view_->EditHandle();
    en.nmhdr.code = EN_LINK;
    en.msg = WM_LBUTTONUP;
    en.chrg = {link.Start, link.End};
    return ::SendMessageW(view_->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&en));
  }

  // As the balloon shows an answer: prepared, in the start page, converted.
  void ShowAnswer(const std::string& answer) {
    view_->Show(StartPageRichText(PrepareBalloonHtml(answer)));
  }
  // HTML as it stands, in the start page.
  void ShowHtml(const std::string& html) { view_->Show(StartPageRichText(html)); }

  HWND parent_ = nullptr;
  std::unique_ptr<THtmlView> view_;
  std::vector<std::string> opened_;
};

TEST_F(HtmlViewTest, ShowsTheAnswerAndItsInnerText) {
  TRichText answer = StartPageRichText(
      PrepareBalloonHtml("Hello <b>world</b>, caf\xe9.\r\nSee www.x.org or mail me@y.org"));
  view_->Show(answer);
  // Markup is dropped while the CRLF and the byte above 0x80 are kept as given.
  EXPECT_EQ(view_->InnerText(), "Hello world, caf\xe9.\r\nSee www.x.org or mail me@y.org");
  // The control counts as the converter did, so the link ranges hold.
  EXPECT_EQ(view_->InnerText(), answer.Text);
  // Showing another answer replaces the first.
  ShowHtml("<p>one</p><p>two</p>");
  // Two paragraphs come out separated by an empty line.
  EXPECT_EQ(view_->InnerText(), "one\r\n\r\ntwo");
}

TEST_F(HtmlViewTest, LinksSitWhereTheirTextIs) {
  ShowAnswer("<p>Intro</p>go to www.x.org<br>or <i>write</i> me@y.org");
  const auto& links = view_->Links();
  // Both addresses are found in the plain text, in order of appearance.
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(TextRange(links[0].Start, links[0].End), "www.x.org");
  EXPECT_EQ(TextRange(links[1].Start, links[1].End), "me@y.org");
  CHARRANGE range = {links[0].Start, links[0].End};
  ::SendMessageW(view_->EditHandle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  CHARFORMAT2W cf = {};
  cf.cbSize = sizeof cf;
  cf.dwMask = CFM_LINK;
  ::SendMessageW(view_->EditHandle(), EM_GETCHARFORMAT, SCF_SELECTION,
                 reinterpret_cast<LPARAM>(&cf));
  // The link effect is set on exactly the first link's characters.
  EXPECT_TRUE(cf.dwEffects & CFE_LINK);
}

TEST_F(HtmlViewTest, CharactersShowTheFormattingTheAnswerGives) {
  // Read back from the control one character at a time: "b" bold, "u" underlined or a
  // link (the control underlines links), "." plain.
  auto shown = [this] {
    std::string out;
    const int n = static_cast<int>(::SendMessageW(view_->EditHandle(), WM_GETTEXTLENGTH, 0, 0));
    for (int i = 0; i < n; ++i) {
      CHARRANGE one = {i, i + 1};
      ::SendMessageW(view_->EditHandle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&one));
      CHARFORMAT2W cf = {};
      cf.cbSize = sizeof cf;
      cf.dwMask = CFM_BOLD | CFM_UNDERLINE | CFM_LINK;
      ::SendMessageW(view_->EditHandle(), EM_GETCHARFORMAT, SCF_SELECTION,
                     reinterpret_cast<LPARAM>(&cf));
      // Bold wins over underline when a character has both.
      out += (cf.dwEffects & CFE_BOLD)                     ? 'b'
             : (cf.dwEffects & (CFE_UNDERLINE | CFE_LINK)) ? 'u'
                                                           : '.';
    }
    return out;
  };
  ShowAnswer("Water boils at one hundred degrees.");
  // All 35 characters are plain.
  EXPECT_EQ(shown(), std::string(35, '.'));
  // "Water: see " www.water.example " now. " <b>Hot</b> " water"
  ShowAnswer("Water: see www.water.example now. <b>Hot</b> water");
  // 11 plain, 17 for the address, 6 plain, 3 bold and 6 plain make all 43 characters.
  EXPECT_EQ(shown(), std::string(11, '.') + std::string(17, 'u') + std::string(6, '.') + "bbb" +
                         std::string(6, '.'));
}

TEST_F(HtmlViewTest, LinkClicksOpenOnlyWebAndMailAddresses) {
  ShowHtml(
      "<a href=\"http://x.org/a?b=c\">web</a> <a href=\"mailto:me@y.org\">mail</a> "
      "<a href=\"javascript:alert(1)\">script</a> <a "
      "href=\"file:///c:/windows/notepad.exe\">file</a>");
  ASSERT_EQ(view_->Links().size(), 2u);  // the other two are shown as plain text
  EXPECT_EQ(ClickLink(view_->Links()[0]), 1);
  EXPECT_EQ(ClickLink(view_->Links()[1]), 1);
  EXPECT_EQ(opened_, (std::vector<std::string>{"http://x.org/a?b=c", "mailto:me@y.org"}));
  opened_.clear();
  for (const char* bad :
       {"javascript:alert(1)", "file:///c:/windows/notepad.exe", "c:\\windows\\notepad.exe",
        "\\\\server\\share\\x.exe", "notepad.exe", "http://x.org\" -x", "shell:startup"})
    EXPECT_FALSE(view_->OpenLink(bad)) << bad;
  EXPECT_TRUE(opened_.empty());
  // The scheme is matched regardless of case and the address is passed on as given.
  EXPECT_TRUE(view_->OpenLink("HTTPS://x.org"));
  EXPECT_EQ(opened_, (std::vector<std::string>{"HTTPS://x.org"}));
}

TEST_F(HtmlViewTest, AMouseClickOnALinkOpensIt) {
  ShowHtml("Go to <a href=\"http://x.org/\">the site</a> now");
  ASSERT_EQ(view_->Links().size(), 1u);
  ::ShowWindow(parent_, SW_SHOWNOACTIVATE);
  POINTL at = {};
  ::SendMessageW(view_->EditHandle(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at),
                 view_->Links()[0].Start + 2);
  // One pixel right and three down from the third character of the link, so the click lands inside
  // its text.
  LPARAM where = MAKELPARAM(at.x + 1, at.y + 3);
  ::SendMessageW(view_->EditHandle(), WM_LBUTTONDOWN, MK_LBUTTON, where);
  ::SendMessageW(view_->EditHandle(), WM_LBUTTONUP, 0, where);
  EXPECT_EQ(opened_, (std::vector<std::string>{"http://x.org/"}));
}

TEST_F(HtmlViewTest, CopyIsOfferedOnlyOverASelection) {
  ShowHtml("Hello world");
  EXPECT_FALSE(view_->HasSelection());
  // Without a selection the context menu has no items.
  EXPECT_TRUE(view_->ContextMenuItems().empty());
  ::SendMessageW(view_->EditHandle(), EM_SETSEL, 0, 5);
  EXPECT_TRUE(view_->HasSelection());
  EXPECT_EQ(view_->ContextMenuItems(), (std::vector<std::string>{"&Copy"}));
  view_->Copy();
  ASSERT_TRUE(::OpenClipboard(parent_));
  HANDLE data = ::GetClipboardData(CF_TEXT);
  std::string copied = data ? static_cast<const char*>(::GlobalLock(data)) : "";
  if (data) ::GlobalUnlock(data);
  ::CloseClipboard();
  EXPECT_EQ(copied, "Hello");
}

TEST_F(HtmlViewTest, AnyBytesRender) {
  // A fixed seed makes the junk the same on every run.
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string junk;
  const char* pieces[] = {
      "<b>",  "</i>", "<a href=http://x>", "&#x2603;", "{\\rtf1", "}", "\\par", "<li>",
      "www.", "@a.b"};
  while (junk.size() < 400 * 1024) {
    // About 200 in 256 picks add one random byte; the rest add a markup piece, until the text
    // reaches 400 KiB.
    if (byte(rng) < 200)
      junk += static_cast<char>(byte(rng));
    else
      junk += pieces[byte(rng) % std::size(pieces)];
  }
  ShowAnswer(junk);
  EXPECT_FALSE(view_->InnerText().empty());
  // RTF control words in the answer are text, never commands.
  ShowHtml("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"file:///c:/\"}{\\fldrslt x}}}");
  // RTF control words are shown as literal text and produce no link.
  EXPECT_EQ(view_->InnerText(),
            "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"file:///c:/\"}{\\fldrslt x}}}");
  EXPECT_TRUE(view_->Links().empty());
}

TEST_F(HtmlViewTest, LongAnswersAreShownWhole) {
  std::string answer, want;
  for (int i = 0; i < 8000; ++i) {
    std::string line = "Line " + std::to_string(i) + " of a long answer.";
    answer += line + "\r\n";
    // Each line ends in CRLF in the answer, but the expected text has no trailing break, so the
    // view drops the final one.
    want += (i ? "\r\n" : "") + line;
  }
  ShowAnswer(answer);
  // The sizes are compared first, so a mismatch is reported without printing both texts.
  EXPECT_EQ(view_->InnerText().size(), want.size());
  EXPECT_TRUE(view_->InnerText() == want);
}

TEST_F(HtmlViewTest, OutlivesItsParentWindow) {
  ::DestroyWindow(parent_);
  parent_ = nullptr;
  // Once the parent is destroyed the view has no window, and Show leaves its text empty.
  EXPECT_EQ(view_->Handle(), nullptr);
  ShowHtml("late");
  EXPECT_EQ(view_->InnerText(), "");
  view_.reset();  // no use of the destroyed windows
}

TEST_F(HtmlViewTest, AnAnswerWithLongParagraphsIsShownUnwrappedAndWholeThenWrappedAgain) {
  const std::string paragraph(70000, 'x');
  ShowHtml(paragraph);
  // A 70000-character paragraph turns wrapping off and adds a horizontal scroll bar, with the text
  // kept whole.
  EXPECT_FALSE(view_->Wraps());
  const LONG style = ::GetWindowLongW(view_->EditHandle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_HSCROLL);
  EXPECT_EQ(view_->InnerText(), paragraph);
  ShowHtml("Water boils at <b>one hundred</b> degrees.");
  // A short answer turns wrapping back on and removes the scroll bar.
  EXPECT_TRUE(view_->Wraps());
  EXPECT_FALSE(::GetWindowLongW(view_->EditHandle(), GWL_STYLE) & WS_HSCROLL);
  EXPECT_EQ(view_->InnerText(), "Water boils at one hundred degrees.");
}
}  // namespace

#include "core/print/PrintEngine.h"

#include <gtest/gtest.h>

#include "core/print/RecordingPrinter.h"

// With the recording printer's metrics: every line height 20, margins 30 and 40,
// header block one line (the title), so the body starts at y = 60.
namespace {
struct Layout : testing::Test {
  TRecordingPrinter printer;
  TPrintEngine engine;
  void SetUp() override { engine.AddHeaderLine("Head"); }
  // Texts drawn on a sheet that are not header texts.
  std::vector<TRecordingPrinter::TOp> Body(int sheet) {
    std::vector<TRecordingPrinter::TOp> r;
    for (auto& o : printer.Texts(sheet))
      if (o.y != engine.TopMargin) r.push_back(o);
    return r;
  }
};
}  // namespace

TEST_F(Layout, MetricsComeFromTheLetterA) {
  engine.LineSpacingPercent = 150;
  engine.AddText("x");
  engine.Print(printer);
  EXPECT_EQ(engine.LeftMargin, 30);
  EXPECT_EQ(engine.TopMargin, 40);
  EXPECT_EQ(engine.LineHeightOf(TPrintItemType::txText), 30);
  EXPECT_TRUE(printer.begun && printer.ended);
  EXPECT_EQ(printer.title, "Head");
}

TEST_F(Layout, LineEndingExactlyAtThePageHeightStays) {
  // Body from 60: 47 lines end at 1000 exactly.
  for (int i = 0; i < 47; ++i) engine.AddText("line" + std::to_string(i));
  engine.Print(printer);
  EXPECT_EQ(printer.sheets, 1);
  TRecordingPrinter one;
  one.Height = 999;  // one pixel less: the last line moves on
  TPrintEngine e2;
  e2.AddHeaderLine("Head");
  for (int i = 0; i < 47; ++i) e2.AddText("line" + std::to_string(i));
  e2.Print(one);
  EXPECT_EQ(one.sheets, 2);
  auto second = one.Texts(2);
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second[0].text, "line46");
  EXPECT_EQ(second[0].y, 60);
}

TEST_F(Layout, HeaderIsDrawnWhenThePageIsLeftWithPageTextAndPassCharacter) {
  engine.AddText("a");
  engine.Print(printer);
  auto texts = printer.Texts(1);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "a");  // the body first, the header when the page is left
  EXPECT_EQ(texts[1].text, engine.Title);
  EXPECT_EQ(texts[1].y, 40);
  EXPECT_EQ(texts[1].x, 30);
  EXPECT_EQ(engine.Title.rfind("Head - ", 0), 0u);
  EXPECT_EQ(texts[2].text, "  Page 1 ");
  EXPECT_EQ(texts[2].x, 1000 - 90);
  EXPECT_EQ(engine.Pass, 1);  // two passes: the second draws nothing
}

TEST_F(Layout, ThousandPagesPrintNineHundredNinetyNine) {
  // 47 lines a page.
  for (int i = 0; i < 47 * 999 + 1; ++i) engine.AddText("x");
  engine.Print(printer);
  EXPECT_EQ(engine.PageNo, 1001);  // 1000 laid out, then the closing NewPage
  EXPECT_EQ(printer.sheets, 999);
  int headers = 0;
  for (auto& o : printer.ops)
    if (o.text.rfind("  Page ", 0) == 0) ++headers;
  EXPECT_EQ(headers, 999);
  EXPECT_EQ(printer.ops.back().text, "  Page 999 ");
}

TEST_F(Layout, PageRangeAndPassLetter) {
  for (int i = 0; i < 47 * 3; ++i) engine.AddText("x");
  engine.FromPage = 2;
  engine.ToPage = 2;
  engine.Print(printer);
  EXPECT_EQ(printer.sheets, 1);
  ASSERT_FALSE(printer.ops.empty());
  EXPECT_EQ(printer.ops.back().text, "  Page 2 ");
  EXPECT_EQ(engine.FromPage, 2);  // Print leaves the range; Clear resets it
  engine.Clear();
  EXPECT_EQ(engine.FromPage, 1);
  EXPECT_EQ(engine.ToPage, 999);
  EXPECT_TRUE(engine.Items.empty() && engine.HeaderLines.empty());
}

TEST_F(Layout, PassLetterFollowsThePass) {
  // A pass other than 0 shows its letter: B for the second.
  struct TPassText : TPrintItem {
    using TPrintItem::TPrintItem;
    void Print() override {
      if (Engine.Pass < 2) Engine.OutputText(0, 100, Engine.Pass == 0 ? "early" : "late");
    }
  };
  engine.Items.push_back(std::make_unique<TPassText>(engine));
  engine.Print(printer);
  ASSERT_EQ(printer.ops.size(), 6u);
  EXPECT_EQ(printer.ops[2].text, "  Page 1 ");
  EXPECT_EQ(printer.ops[3].text, "late");
  EXPECT_EQ(printer.ops[3].sheet, 2);
  EXPECT_EQ(printer.ops.back().text, "  Page 1B");
  EXPECT_EQ(engine.Pass, 2);
}

TEST_F(Layout, TwoWordsWiderThanALineWrap) {
  // Width for text: 1000 - 30 = 970, 97 characters.
  std::string a(60, 'a'), b(50, 'b');
  engine.AddWrappedLines({a + " " + b});
  engine.Print(printer);
  auto body = Body(1);
  ASSERT_EQ(body.size(), 2u);
  EXPECT_EQ(body[0].text, a);
  EXPECT_EQ(body[1].text, b);
  EXPECT_EQ(body[1].x, 30);
  EXPECT_EQ(body[1].y, body[0].y + 20);
}

TEST_F(Layout, BlanksStayInsideAndAtTheStartButNotAtBreaks) {
  std::string a(91, 'a');  // with "  x  y " one character more than a line
  engine.AddWrappedLines({"  x  y " + a + "   z "});
  engine.Print(printer);
  auto body = Body(1);
  ASSERT_EQ(body.size(), 2u);
  EXPECT_EQ(body[0].text, "  x  y");
  EXPECT_EQ(body[1].text, a + "   z");
}

TEST_F(Layout, AWordThreeLinesWideBreaksIntoNarrowerParts) {
  std::string word(97 * 3, 'w');
  engine.AddWrappedLines({word});
  engine.Print(printer);
  auto body = Body(1);
  ASSERT_GE(body.size(), 4u);
  std::string joined;
  for (auto& o : body) {
    EXPECT_LT(static_cast<int>(o.text.size()) * 10, 970);
    joined += o.text;
  }
  EXPECT_EQ(joined, word);
  // A one-character line narrower than nothing still moves on.
  TRecordingPrinter narrow;
  narrow.Width = 35;
  TPrintEngine e;
  e.AddWrappedLines({"abc"});
  e.Print(narrow);
  EXPECT_EQ(narrow.Texts(1).size(), 3u + 2u);
}

TEST_F(Layout, EmptyWrappedLineNeverBreaksAPage) {
  for (int i = 0; i < 47; ++i) engine.AddText("x");
  engine.AddWrappedLines({"", ""});
  engine.Print(printer);
  EXPECT_EQ(printer.sheets, 1);
  EXPECT_EQ(engine.PageNo, 2);  // the final NewPage only
}

TEST_F(Layout, DividerAfterABreakLandsOnTheNewSheet) {
  for (int i = 0; i < 47; ++i) engine.AddText("x");
  engine.AddDivider();
  engine.Print(printer);
  ASSERT_EQ(printer.sheets, 2);
  // Sheet 1: 47 texts and its header (title, page text); then the divider.
  ASSERT_EQ(printer.ops.size(), 47u + 2u + 1u + 2u);
  auto& line = printer.ops[49];
  ASSERT_EQ(line.kind, "line");
  EXPECT_EQ(line.sheet, 2);
  EXPECT_EQ(line.y, 60 + 10);
  EXPECT_EQ(line.x, 30);
  EXPECT_EQ(line.x2, 1000);
  EXPECT_EQ(printer.penWidth, 3);
  // Sheet 1 got its header before sheet 2 began.
  EXPECT_EQ(printer.ops[48].sheet, 1);
  EXPECT_EQ(printer.Texts(1).back().text, "  Page 1 ");
}

TEST_F(Layout, EmptyListRunsOnePassAndDrawsNothing) {
  TPrintEngine e;
  e.Print(printer);
  EXPECT_TRUE(printer.ops.empty());
  EXPECT_EQ(e.Pass, 0);
  EXPECT_EQ(e.HeaderLines, std::vector<std::string>{""});  // BuildTitle added the line
  EXPECT_TRUE(printer.ended);
}

TEST_F(Layout, SubHeadersAddTheirBlocks) {
  engine.SubHeaderLines = {"s1", "s2"};
  engine.AddText("body");
  engine.Print(printer);
  // Title 40, blank 60, s1 80, s2 100; body at 40 + 20 + 3 * 20 = 120.
  auto t = printer.Texts(1);
  EXPECT_EQ(t[0].y, 120);
  EXPECT_EQ(t[2].text, "s1");
  EXPECT_EQ(t[2].y, 80);
}

TEST_F(Layout, FailingPrinterEndsTheBegunDocument) {
  for (int i = 0; i < 100; ++i) engine.AddText("x");
  printer.failOnNewPage = 1;
  EXPECT_THROW(engine.Print(printer), EPrinter);
  EXPECT_TRUE(printer.ended);

  TRecordingPrinter none;
  none.failBegin = true;
  EXPECT_THROW(engine.Print(none), EPrinter);
  EXPECT_FALSE(none.ended);
}

TEST(PrintEngine, DefaultsAndNoPrinter) {
  TPrintEngine e;
  EXPECT_EQ(e.FontOf(TPrintItemType::txDBGrid), TPrintFont{});
  EXPECT_EQ(e.FontOf(TPrintItemType::txHeader).Name, "Arial");
  EXPECT_EQ(e.FontOf(TPrintItemType::txHeader).Size, 10);
  EXPECT_TRUE(e.MultiPass);
  EXPECT_EQ(PrintItemTypeNames[10], "txDBGrid");
  e.AddHeaderLine("");
  EXPECT_TRUE(e.HeaderLines.empty());
  try {
    e.Print(*NewNoPrinter());  // what is printed where there is no printer
    FAIL();
  } catch (const EPrinter& x) {
    EXPECT_STREQ(x.what(), "There is no default printer currently selected");
  }
}

/*
 * Lays out a list of print items on pages and drives one IPrinter document. Print builds the
 * title, begins the document and calls Run, which measures line heights and margins on the canvas,
 * lets each item Prepare, then runs passes in which each item's Print advances the shared Y and
 * calls NewPage when a line would overflow. Output goes through OutputText or StartPage, which
 * open a physical page only when something is drawn; a page's header is drawn later, by the next
 * NewPage, with the page number and pass StartPage recorded. EndDoc is reached on success and on
 * failure.
 */
#include "core/print/PrintEngine.h"
#include "core/base/IDateTimeFormat.h"

#include <algorithm>

const std::array<std::string, kPrintItemTypeCount> PrintItemTypeNames = {
    "txNone", "txHeader",      "txHeader2", "txHeader3",       "txHeading1", "txHeading2",
    "txText", "txWrappedText", "txStrings", "txDBGridCaption", "txDBGrid"};

TPrintEngine::TPrintEngine() {
  // Gives each of the ten fonts the default; callers then overwrite the ones they want before
  // Print.
  Fonts.fill(TPrintFont{});  // Arial, 10 point, regular, black
}

TPrintEngine::~TPrintEngine() { Clear(); }

void TPrintEngine::BuildTitle() {
  PrintDate = Now();
  // Guarantees HeaderLines[0] exists, since Print passes it to SetTitle and DrawHeader prints
  // Title in its place.
  if (HeaderLines.empty()) HeaderLines.emplace_back();
  Title = HeaderLines[0] + " - " + DateTimeToStr(PrintDate);
}

void TPrintEngine::Clear() {
  HeaderLines.clear();
  SubHeaderLines.clear();
  SubHeader2Lines.clear();
  while (!Items.empty()) Items.pop_back();  // the last first
  FromPage = 1;
  ToPage = 999;
}

void TPrintEngine::AddHeaderLine(const std::string& s) {
  // Empty strings are dropped, so an empty first header line can only come from BuildTitle.
  if (!s.empty()) HeaderLines.push_back(s);
}

void TPrintEngine::AddText(const std::string& s) {
  Items.push_back(std::make_unique<TPrintText>(*this, s));
}

void TPrintEngine::AddDivider() { Items.push_back(std::make_unique<TPrintDividerLine>(*this)); }

void TPrintEngine::AddWrappedLines(const std::vector<std::string>& lines) {
  for (const std::string& l : lines) Items.push_back(std::make_unique<TPrintWrappedText>(*this, l));
}

void TPrintEngine::Print(IPrinter& printer) {
  BuildTitle();
  printer.SetOrientation(Orientation);
  printer.SetTitle(HeaderLines[0]);
  printer.BeginDoc();
  FirstPage = true;
  PagePending = false;
  // printer_ is set only while Run works, so StartPage can call the printer's NewPage; both exits
  // clear it again.
  printer_ = &printer;
  try {
    Run(printer);
  } catch (...) {
    printer_ = nullptr;
    Canvas = nullptr;
    try {
      printer.EndDoc();  // hands the pages drawn so far to the spooler
    } catch (...) {
      // The first failure is the one the caller hears of.
    }
    // Rethrows the original failure once the document has been closed.
    throw;
  }
  printer_ = nullptr;
  Canvas = nullptr;
  printer.EndDoc();
}

void TPrintEngine::Run(IPrinter& printer) {
  Canvas = &printer.Canvas();
  // Covers txHeader to txDBGrid; with LineSpacingPercent 150 and an "A" 40 pixels high the line
  // height is 60.
  for (int t = 0; t < kPrintItemTypeCount - 1; ++t) {
    Canvas->SetFont(Fonts[t]);
    LineHeight[t] = Canvas->TextHeight("A") * LineSpacingPercent / 100;
  }
  Canvas->SetFont(TPrintFont{});  // margins are cells of Arial 10, whatever the type fonts
  LeftMargin = Canvas->TextWidth("A") * LeftMarginChars;
  TopMargin = Canvas->TextHeight("A") * TopMarginLines;
  PageWidth = printer.PageWidth();
  PageHeight = printer.PageHeight();
  for (auto& item : Items) item->Prepare();
  // Pass starts at -1 so the increment after the first NewPage makes it 0. Passes repeat while the
  // last one printed something and MultiPass is set; the items here draw only in pass 0, so pass 1
  // prints nothing and ends the loop.
  Pass = -1;
  do {
    PrintedSomething = false;
    PageNo = 0;
    NewPage();
    ++Pass;
    for (auto& item : Items) item->Print();
  } while (PrintedSomething && MultiPass);
  // This last NewPage draws the header of the final page that received output; if nothing was
  // printed FirstPage is still true and no header is drawn.
  NewPage();
}

int TPrintEngine::HeaderBlock(const std::vector<std::string>& lines, TPrintItemType type, int y) {
  SelectFont(type);
  int h = LineHeightOf(type);
  // The blank line above the block is the same extra line NewPage reserves with size() + 1.
  y += h;  // a blank line before the block
  for (const std::string& l : lines) {
    Canvas->TextOut(LeftMargin, y, l);
    y += h;
  }
  return y;
}

void TPrintEngine::DrawHeader() {
  SelectFont(TPrintItemType::txHeader);
  int h = LineHeightOf(TPrintItemType::txHeader);
  int y = TopMargin;
  Canvas->TextOut(LeftMargin, y, Title);
  y += h;
  for (size_t i = 1; i < HeaderLines.size(); ++i) {
    Canvas->TextOut(LeftMargin, y, HeaderLines[i]);
    y += h;
  }
  if (!SubHeaderLines.empty()) y = HeaderBlock(SubHeaderLines, TPrintItemType::txHeader2, y);
  if (!SubHeader2Lines.empty()) y = HeaderBlock(SubHeader2Lines, TPrintItemType::txHeader3, y);
  std::string page = "  Page " + std::to_string(HeaderPageNo) +
                     (HeaderPass == 0 ? ' ' : static_cast<char>(65 + HeaderPass));
  // The page number is right-aligned to PageWidth on the title's line.
  Canvas->TextOut(PageWidth - Canvas->TextWidth(page), TopMargin, page);
  // Marks the page as finished: the next output first asks the printer for a new page, and this
  // header is not drawn a second time.
  PagePending = true;
}

void TPrintEngine::NewPage() {
  // A previous page gets its header only if output started it and it has none yet; pages skipped
  // by the range or left empty get none.
  if (!FirstPage && !PagePending) DrawHeader();
  Y = TopMargin + static_cast<int32_t>(HeaderLines.size()) * LineHeightOf(TPrintItemType::txHeader);
  if (!SubHeaderLines.empty())
    Y += static_cast<int32_t>(SubHeaderLines.size() + 1) * LineHeightOf(TPrintItemType::txHeader2);
  if (!SubHeader2Lines.empty())
    Y += static_cast<int32_t>(SubHeader2Lines.size() + 1) * LineHeightOf(TPrintItemType::txHeader3);
  ++PageNo;
}

void TPrintEngine::OutputText(int x, int y, const std::string& s) {
  // Pages outside FromPage to ToPage are still laid out but not drawn, so the numbers of later
  // pages stay right.
  if (!IsPageInRange()) return;
  StartPage();
  Canvas->TextOut(x, y, s);
  PrintedSomething = true;
}

void TPrintEngine::StartPage() {
  // The first output needs no printer NewPage because BeginDoc already opened a page; later output
  // opens one only after DrawHeader closed the previous page, and otherwise draws on the page
  // already open.
  if (FirstPage) {
    FirstPage = false;
  } else if (PagePending) {
    printer_->NewPage();
    PagePending = false;
  } else {
    return;
  }
  // Records which page and pass this physical page shows, for DrawHeader to print later.
  HeaderPageNo = PageNo;
  HeaderPass = Pass;
}

void TPrintEngine::SelectFont(TPrintItemType type) { Canvas->SetFont(FontOf(type)); }

void TPrintText::Print() {
  TPrintEngine& e = Engine;
  int h = e.LineHeightOf(TPrintItemType::txText);
  // An empty text still takes one line height but never breaks the page or draws.
  if (Text.empty()) {
    e.Y += h;
    return;
  }
  // The break comes before drawing, so a line never starts where it would end past PageHeight.
  if (e.Y + h > e.PageHeight) e.NewPage();
  if (e.Pass == 0) {
    e.SelectFont(TPrintItemType::txText);
    e.OutputText(e.LeftMargin, e.Y, Text);
  }
  e.Y += h;
}

void TPrintDividerLine::Print() {
  TPrintEngine& e = Engine;
  int h = e.LineHeightOf(TPrintItemType::txText);
  if (e.Y + h > e.PageHeight) e.NewPage();
  // The rule sits halfway down its line: with h 30 it is drawn 15 pixels below the line's top.
  e.Y += h / 2;
  if (e.Pass == 0 && e.IsPageInRange()) {
    e.StartPage();
    // A black pen 3 pixels wide, running from the left margin to the full page width.
    e.Canvas->SetPen(0, 3);
    e.Canvas->MoveTo(e.LeftMargin, e.Y);
    e.Canvas->LineTo(e.PageWidth, e.Y);
    e.PrintedSomething = true;
  }
  e.Y += h / 2;
}

namespace {
// Length of the prefix used to test a very long word before measuring all of it.
constexpr size_t kProbeChars = 1024;
}  // namespace

void TPrintWrappedText::Print() {
  TPrintEngine& e = Engine;
  const TPrintItemType type = TPrintItemType::txWrappedText;
  int h = e.LineHeightOf(type);
  if (Text.empty()) {
    e.Y += h;
    return;
  }
  auto breakTest = [&] {
    if (e.Y + h > e.PageHeight) {
      e.NewPage();
      e.SelectFont(type);  // the header changed the font
    }
  };
  e.SelectFont(type);
  breakTest();
  const int W = e.PageWidth - e.LeftMargin;
  const size_t n = Text.size();
  auto width = [&](size_t from, size_t to) {
    return e.Canvas->TextWidth(Text.substr(from, to - from));
  };
  size_t p = 0;
  // nextBlank holds the next blank at or after the scan position, or n when there is none.
  size_t nextBlank = std::min(Text.find(' '), n);
  while (p < n) {
    const size_t s = p;
    size_t fit = std::string::npos;
    size_t scan = s;
    for (;;) {
      // The next blank is looked up again only once the scan has passed it, so a long
      // text without blanks is searched once, not once per line.
      if (nextBlank < scan) {
        nextBlank = Text.find(' ', scan);
        if (nextBlank == std::string::npos) nextBlank = n;
      }
      const size_t q = nextBlank;
      // A very long word is first measured by a prefix: when that alone is wider than
      // the line, so is the word (widths grow with the text), and the cut lies in it.
      size_t limit = q;
      if (q - s > kProbeChars && width(s, s + kProbeChars) > W) limit = s + kProbeChars;
      if (limit == q && width(s, q) <= W) {
        fit = q;
        // Stops when the word reaches the end of the text or only a trailing blank is left after
        // it.
        if (q == n || q == n - 1) break;
        // The candidate line grows by one more word, to be measured from s again.
        scan = q + 1;
        continue;
      }
      if (fit == std::string::npos) {
        // The first word alone is wider than the line: cut it after the longest part
        // that is narrower than the line (at least one character).
        size_t lo = s + 1, hi = limit > s + 1 ? limit - 1 : s + 1;
        fit = s + 1;
        while (lo <= hi) {
          size_t mid = lo + (hi - lo) / 2;
          if (width(s, mid) < W) {
            fit = mid;
            lo = mid + 1;
          } else {
            hi = mid - 1;
          }
        }
      }
      break;
    }
    // Only pass 0 draws; in later passes Y and the page breaks still advance the same way.
    if (e.Pass == 0) e.OutputText(e.LeftMargin, e.Y, Text.substr(s, fit - s));
    p = fit;
    while (p < n && Text[p] == ' ') ++p;
    e.Y += h;
    // Testing after each line lets one paragraph run on to the next page.
    breakTest();
  }
}

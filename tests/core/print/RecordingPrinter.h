/*
 * A fake printer and canvas in one object for layout tests. Its metrics come from fixed fields,
 * and every TextOut and LineTo is appended to ops, tagged with the current sheet number. BeginDoc
 * starts sheet 1 and each NewPage increments it, so an op's sheet tells which page it landed on.
 * Texts filters the recorded texts by sheet.
 */
#ifndef BRIVOLAN_TESTS_CORE_PRINT_RECORDINGPRINTER_H_
#define BRIVOLAN_TESTS_CORE_PRINT_RECORDINGPRINTER_H_

#include <string>
#include <vector>

#include "core/print/IPrinter.h"

// A printer with known metrics: every character is CharWidth wide, every text
// LineHeight high. It records what is drawn, sheet by sheet.
class TRecordingPrinter : public IPrinter, public IPrinterCanvas {
public:
  struct TOp {
    std::string kind;  // "text", "line"
    int sheet, x, y, x2;
    std::string text;
    TPrintFont font;
  };
  int Width = 1000, Height = 1000, CharWidth = 10, LineHeight = 20;
  std::vector<TOp> ops;
  int sheets = 0;
  bool begun = false, ended = false;
  std::string title;
  // Fail the n-th NewPage (from 1); 0: never.
  int failOnNewPage = 0;
  bool failBegin = false;

  void SetOrientation(TPrinterOrientation) override {}
  void SetTitle(const std::string& t) override { title = t; }
  void BeginDoc() override {
    if (failBegin) throw EPrinter("There is no default printer currently selected");
    begun = true;
    sheets = 1;
  }
  void EndDoc() override { ended = true; }
  void NewPage() override {
    // The check comes before the increment, so failOnNewPage = 1 throws on the first NewPage while
    // still on sheet 1, and sheets stays unchanged.
    if (failOnNewPage && sheets == failOnNewPage) throw EPrinter("Printer failed");
    ++sheets;
  }
  int PageWidth() override { return Width; }
  int PageHeight() override { return Height; }
  IPrinterCanvas& Canvas() override { return *this; }

  void SetFont(const TPrintFont& f) override { font_ = f; }
  void TextOut(int x, int y, const std::string& t) override {
    ops.push_back({"text", sheets, x, y, 0, t, font_});
  }
  int TextWidth(const std::string& t) override { return CharWidth * static_cast<int>(t.size()); }
  int TextHeight(const std::string&) override { return LineHeight; }
  void SetPen(uint32_t, int width) override { penWidth = width; }
  void MoveTo(int x, int y) override { at_x = x, at_y = y; }
  // The op's x is the start set by MoveTo and x2 is the LineTo end; y comes from the LineTo point,
  // and at_y is never recorded.
  void LineTo(int x, int y) override { ops.push_back({"line", sheets, at_x, y, x, "", font_}); }

  // Sheet 0 means every sheet.
  std::vector<TOp> Texts(int sheet = 0) const {
    std::vector<TOp> r;
    for (const TOp& o : ops)
      if (o.kind == "text" && (sheet == 0 || o.sheet == sheet)) r.push_back(o);
    return r;
  }
  int penWidth = 0;

private:
  TPrintFont font_;
  int at_x = 0, at_y = 0;
};

#endif  // BRIVOLAN_TESTS_CORE_PRINT_RECORDINGPRINTER_H_

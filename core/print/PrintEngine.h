#ifndef BRIVOLAN_CORE_PRINT_PRINTENGINE_H_
#define BRIVOLAN_CORE_PRINT_PRINTENGINE_H_

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/DateTime.h"
#include "core/print/IPrinter.h"

// The kind of text a font and a line height belong to.
enum class TPrintItemType : uint8_t {
  txNone,
  txHeader,
  txHeader2,
  txHeader3,
  txHeading1,
  txHeading2,
  txText,
  txWrappedText,
  txStrings,
  txDBGridCaption,
  txDBGrid
};
inline constexpr int kPrintItemTypeCount = 11;
extern const std::array<std::string, kPrintItemTypeCount> PrintItemTypeNames;

class TPrintEngine;

// One item of the print list; drawn at the engine's Y, which it advances.
class TPrintItem {
public:
  explicit TPrintItem(TPrintEngine& engine) : Engine(engine) {}
  virtual ~TPrintItem() = default;
  TPrintItem(const TPrintItem&) = delete;
  TPrintItem& operator=(const TPrintItem&) = delete;

  virtual void Prepare() {}
  virtual void Print() {}

  TPrintEngine& Engine;
};

// One line of text (txText).
class TPrintText : public TPrintItem {
public:
  TPrintText(TPrintEngine& engine, std::string text) : TPrintItem(engine), Text(std::move(text)) {}
  void Print() override;
  std::string Text;
};

// One paragraph without line breaks, word-wrapped to the page width (txWrappedText).
class TPrintWrappedText : public TPrintItem {
public:
  TPrintWrappedText(TPrintEngine& engine, std::string text)
      : TPrintItem(engine), Text(std::move(text)) {}
  void Print() override;
  std::string Text;
};

// A horizontal rule across the page, one txText line high.
class TPrintDividerLine : public TPrintItem {
public:
  using TPrintItem::TPrintItem;
  void Print() override;
};

// A small page printer: header lines and items laid out top to bottom, a header block
// on every page that received output, page breaks issued only when output follows.
// Built, filled, printed and freed by one caller on the user-interface thread.
class TPrintEngine {
public:
  TPrintEngine();
  virtual ~TPrintEngine();
  TPrintEngine(const TPrintEngine&) = delete;
  TPrintEngine& operator=(const TPrintEngine&) = delete;

  virtual void BuildTitle();
  // Empties the header lists and the items; the page range goes back to 1 to 999.
  virtual void Clear();

  void AddHeaderLine(const std::string& s);
  void AddText(const std::string& s);
  void AddDivider();
  void AddWrappedLines(const std::vector<std::string>& lines);

  // Prints every item on printer. Catches nothing; a begun document is always ended.
  void Print(IPrinter& printer);

  // Called back by the items.
  void NewPage();
  void OutputText(int x, int y, const std::string& s);
  void StartPage();
  bool IsPageInRange() const { return FromPage <= PageNo && PageNo <= ToPage; }
  void SelectFont(TPrintItemType type);
  int LineHeightOf(TPrintItemType type) const { return LineHeight[Index(type)]; }
  TPrintFont& FontOf(TPrintItemType type) { return Fonts[Index(type)]; }

  std::vector<std::unique_ptr<TPrintItem>> Items;
  std::vector<std::string> HeaderLines;
  std::vector<std::string> SubHeaderLines;
  std::vector<std::string> SubHeader2Lines;
  std::string Title;
  int32_t Pass = 0;
  TDateTime PrintDate = 0;
  bool PrintedSomething = false;
  int32_t PageNo = 0;
  int32_t Y = 0;
  bool FirstPage = true;
  bool PagePending = false;
  int32_t HeaderPageNo = 0;
  int32_t HeaderPass = 0;
  TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
  bool MultiPass = true;
  int32_t FromPage = 1;
  int32_t ToPage = 999;
  int32_t LineSpacingPercent = 100;
  int32_t LeftMarginChars = 3;
  int32_t TopMarginLines = 2;
  // txHeader .. txDBGrid.
  std::array<TPrintFont, kPrintItemTypeCount - 1> Fonts;
  IPrinterCanvas* Canvas = nullptr;
  int32_t LeftMargin = 0;
  int32_t PageWidth = 0;
  int32_t TopMargin = 0;
  int32_t PageHeight = 0;
  std::array<int32_t, kPrintItemTypeCount - 1> LineHeight{};

private:
  static int Index(TPrintItemType type) { return static_cast<int>(type) - 1; }
  void Run(IPrinter& printer);
  void DrawHeader();
  int HeaderBlock(const std::vector<std::string>& lines, TPrintItemType type, int y);

  IPrinter* printer_ = nullptr;
};

#endif  // BRIVOLAN_CORE_PRINT_PRINTENGINE_H_

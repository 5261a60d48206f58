#ifndef BRIVOLAN_CORE_PRINT_IPRINTER_H_
#define BRIVOLAN_CORE_PRINT_IPRINTER_H_

#include <cstdint>
#include <memory>
#include <string>

#include "core/base/Exception.h"

// The printer object's failures ("There is no default printer currently selected").
BRIVOLAN_EXCEPTION(EPrinter, Exception);

// A font by name, size in points, style and colour (0x00BBGGRR).
struct TPrintFont {
  std::string Name = "Arial";
  int Size = 10;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  uint32_t Color = 0;

  friend bool operator==(const TPrintFont&, const TPrintFont&) = default;
};

// The drawing surface of a page, in device pixels of the printable area.
class IPrinterCanvas {
public:
  virtual ~IPrinterCanvas() = default;
  virtual void SetFont(const TPrintFont& font) = 0;
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  virtual int TextWidth(const std::string& text) = 0;
  virtual int TextHeight(const std::string& text) = 0;
  // A solid pen of that colour and width in pixels.
  virtual void SetPen(uint32_t color, int width) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
};

enum class TPrinterOrientation : uint8_t { poPortrait, poLandscape };

// A page printer: one document at a time, from BeginDoc to EndDoc. Failures raise
// EPrinter (or the device's error).
class IPrinter {
public:
  virtual ~IPrinter() = default;
  virtual void SetOrientation(TPrinterOrientation orientation) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  // Begins the document with its first page.
  virtual void BeginDoc() = 0;
  // Ends the page and the document; must be called after every BeginDoc.
  virtual void EndDoc() = 0;
  // Ends the page and starts the next physical one.
  virtual void NewPage() = 0;
  virtual int PageWidth() = 0;
  virtual int PageHeight() = 0;
  // Valid between BeginDoc and EndDoc.
  virtual IPrinterCanvas& Canvas() = 0;
};

// No printer: every use raises EPrinter "There is no default printer currently selected",
// as where the system has none (natively, and wherever no printer was given).
std::shared_ptr<IPrinter> NewNoPrinter();

#endif  // BRIVOLAN_CORE_PRINT_IPRINTER_H_

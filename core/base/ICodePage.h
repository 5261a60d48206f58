#ifndef BRIVOLAN_CORE_BASE_ICODEPAGE_H_
#define BRIVOLAN_CORE_BASE_ICODEPAGE_H_

#include <memory>
#include <string>
#include <string_view>

// Services of the Windows code page that text is stored in. On Windows the system
// answers (CharLowerBuffA, CompareStringA, MultiByteToWideChar); natively a code page
// 1252 table does, so the core behaves the same in tests. Paths are UTF-8 (any letter a
// folder may have); ToUtf8 and FromUtf8 convert where a text becomes a path or back.
class ICodePage {
public:
  virtual ~ICodePage() = default;
  virtual std::string LowerCase(std::string_view s) const = 0;
  virtual std::string UpperCase(std::string_view s) const = 0;
  // Locale comparison as lstrcmp / lstrcmpi: <0, 0, >0.
  virtual int Compare(std::string_view a, std::string_view b, bool ignoreCase) const = 0;
  // The text in UTF-8.
  virtual std::string ToUtf8(std::string_view text) const = 0;
  // UTF-8 in the code page: a character it lacks (or an invalid sequence) becomes "?"
  // and sets *exact (when given) to false; it is true otherwise.
  virtual std::string FromUtf8(std::string_view utf8, bool* exact) const = 0;
};

// The code page 1252 table, the default until another port is installed.
class TCodePage1252 : public ICodePage {
public:
  std::string LowerCase(std::string_view s) const override;
  std::string UpperCase(std::string_view s) const override;
  int Compare(std::string_view a, std::string_view b, bool ignoreCase) const override;
  std::string ToUtf8(std::string_view text) const override;
  std::string FromUtf8(std::string_view utf8, bool* exact) const override;
};

// The process's code page; never null. Install on the main thread before any other
// thread starts (the Windows programs do it first thing in their entry).
const ICodePage& CodePage();
std::shared_ptr<const ICodePage> SetCodePage(std::shared_ptr<const ICodePage> page);

#endif  // BRIVOLAN_CORE_BASE_ICODEPAGE_H_

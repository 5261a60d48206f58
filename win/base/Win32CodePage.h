#ifndef BRIVOLAN_WIN_BASE_WIN32CODEPAGE_H_
#define BRIVOLAN_WIN_BASE_WIN32CODEPAGE_H_

#include "core/base/CodePage.h"

// The system's code page services: CharLowerBuffA, CompareStringA, and the conversions
// through UTF-16 (MultiByteToWideChar, WideCharToMultiByte without best-fit letters).
class TWin32CodePage : public ICodePage {
public:
  std::string LowerCase(std::string_view s) const override;
  std::string UpperCase(std::string_view s) const override;
  std::string ToUtf8(std::string_view text) const override;
  std::string FromUtf8(std::string_view utf8, bool* exact) const override;
  int Compare(std::string_view a, std::string_view b, bool ignoreCase) const override;
};

#endif  // BRIVOLAN_WIN_BASE_WIN32CODEPAGE_H_

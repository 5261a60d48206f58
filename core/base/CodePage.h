#ifndef BRIVOLAN_CORE_BASE_CODEPAGE_H_
#define BRIVOLAN_CORE_BASE_CODEPAGE_H_

#include <memory>
#include <string>
#include <string_view>

#include "core/base/ICodePage.h"

// Shorthands for the process's code page.
inline std::string AnsiLowerCase(std::string_view s) { return CodePage().LowerCase(s); }
inline std::string AnsiUpperCase(std::string_view s) { return CodePage().UpperCase(s); }

// Lower-cases A-Z only, whatever the code page.
std::string AsciiLowerCase(std::string_view s);
// Compares ignoring the case of A-Z only: <0, 0, >0.
int AsciiCompareText(std::string_view a, std::string_view b);

#endif  // BRIVOLAN_CORE_BASE_CODEPAGE_H_

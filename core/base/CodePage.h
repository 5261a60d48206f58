#ifndef BRIVOLAN_CORE_BASE_CODEPAGE_H_
#define BRIVOLAN_CORE_BASE_CODEPAGE_H_

#include <memory>
#include <string>
#include <string_view>

#include "core/base/ICodePage.h"

// Shorthands for the process's code page.
inline std::string AnsiLowerCase(std::string_view s) { return CodePage().LowerCase(s); }
inline std::string AnsiUpperCase(std::string_view s) { return CodePage().UpperCase(s); }

// A text of the code page as UTF-8 (where it becomes a path), and a UTF-8 path as
// code-page text ("?" for what the code page lacks; exact, when given, tells).
inline std::string CodePageToUtf8(std::string_view text) { return CodePage().ToUtf8(text); }
inline std::string Utf8ToCodePage(std::string_view utf8, bool* exact = nullptr) {
  return CodePage().FromUtf8(utf8, exact);
}

// A path written into a code-page text (a message naming a file): the code page's bytes
// when it has every letter of the path, else the path's UTF-8 between kPathOpen and
// kPathClose, which the message boxes show as it is (TextToUtf8).
inline constexpr char kPathOpen = '\x0E';
inline constexpr char kPathClose = '\x0F';
std::string PathInText(std::string_view path);
// A code-page text with such paths in it, all in UTF-8. A kPathOpen without its
// kPathClose runs to the end of the text.
std::string TextToUtf8(std::string_view text);

// Lower-cases A-Z only, whatever the code page.
std::string AsciiLowerCase(std::string_view s);
// Compares ignoring the case of A-Z only: <0, 0, >0.
int AsciiCompareText(std::string_view a, std::string_view b);

#endif  // BRIVOLAN_CORE_BASE_CODEPAGE_H_

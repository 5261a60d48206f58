#ifndef BRIVOLAN_WIN_BASE_WIDETEXT_H_
#define BRIVOLAN_WIN_BASE_WIDETEXT_H_

#include <string>
#include <string_view>

// The UTF-16 of the W functions, to and from the two kinds of string the programs hold:
// paths in UTF-8, texts in the code page (the system's ANSI code page). exact, when
// given, is false when something had no place in the result: an invalid UTF-8 sequence
// (U+FFFD), a letter the code page lacks ("?").
std::wstring Utf8ToWide(std::string_view utf8, bool* exact = nullptr);
std::string WideToUtf8(std::wstring_view wide);
std::wstring CodePageToWide(std::string_view text);
std::string WideToCodePage(std::wstring_view wide, bool* exact = nullptr);
// A code-page text that may name paths (PathInText), for a box or a caption.
std::wstring TextToWide(std::string_view text);

#endif  // BRIVOLAN_WIN_BASE_WIDETEXT_H_

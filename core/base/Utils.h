#ifndef BRIVOLAN_CORE_BASE_UTILS_H_
#define BRIVOLAN_CORE_BASE_UTILS_H_

#include <string>
#include <string_view>
#include <vector>

// The folder part of a path, including its last "\" or ":" (empty when it has none).
std::string ExtractFilePath(std::string_view path);
// The part after the last "\" or ":".
std::string ExtractFileName(std::string_view path);

// Trims blanks and control characters from both ends and appends "\" unless the last
// character already is "\" or "/". An empty result after trimming stays empty: there is
// no folder to delimit. Paths are UTF-8 (the program's folders and every path the system gives).
std::string IncludeTrailingDelimiter(std::string_view s);

// Byte for byte, with case. An empty suffix: true; a longer suffix: false.
bool EndsWith(std::string_view s, std::string_view suffix);
// True when s ends in any of the texts; an empty list gives true.
bool EndsWithAny(std::string_view s, const std::vector<std::string>& suffixes);

// s right-aligned in a field of w characters filled with f; s itself when not shorter.
std::string PadLeft(std::string_view s, int w, char f);

// Every CR LF, then every remaining CR, then every LF becomes one blank.
std::string RemoveLineBreaks(std::string_view s);

// Trims characters <= ' ' from both ends, as the class library's Trim does.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// Replaces every occurrence of from (non-empty) by to.
std::string StringReplaceAll(std::string_view s, std::string_view from, std::string_view to);

// The class library's StrToInt: decimal, or hexadecimal with "$" or "0x"; an optional
// sign. Raises EConvertError "'%s' is not a valid integer value" otherwise.
int StrToInt(std::string_view s);
// As StrToInt but gives def instead of raising.
int StrToIntDef(std::string_view s, int def);

#endif  // BRIVOLAN_CORE_BASE_UTILS_H_

#ifndef BRIVOLAN_CORE_BASE_UTF8_H_
#define BRIVOLAN_CORE_BASE_UTF8_H_

#include <string>
#include <string_view>

// Paths are UTF-8 inside the programs: the system hands them over in UTF-16 with any
// letters, and they go back to it in UTF-16. Texts (brains, fixed texts) stay in the
// code page as stored; CodePage.h converts between the two.

// Appends c in UTF-8; a surrogate or a value past U+10FFFF appends U+FFFD.
void AppendUtf8(std::string& out, char32_t c);
// The code point at s[i], moving i past it. An invalid or cut sequence (overlong forms
// and surrogates included) gives U+FFFD and moves i by one byte. i < s.size().
char32_t NextUtf8(std::string_view s, size_t& i);
bool IsValidUtf8(std::string_view s);

// A key under which two paths the file system takes for the same compare equal: letters
// of the Latin, Greek, Cyrillic and Armenian alphabets and full-width Latin letters in
// upper case (only where both cases are as long in UTF-8, so a prefix stays a prefix);
// everything else, invalid bytes included, as it is.
std::string FoldPathCase(std::string_view path);

#endif  // BRIVOLAN_CORE_BASE_UTF8_H_

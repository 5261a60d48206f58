/*
 * Implements the core code-page port with the ANSI Win32 calls under the user's default locale.
 * Conversions to and from UTF-8 run through UTF-16 by way of WideText.
 */
#include "win/base/Win32CodePage.h"

#include <climits>

#include "win/base/WideText.h"
#include "win/base/Win.h"

std::string TWin32CodePage::LowerCase(std::string_view s) const {
  std::string r(s);
  // An empty string, or one longer than a DWORD can count, comes back unchanged.
  if (!r.empty() && r.size() <= UINT_MAX) ::CharLowerBuffA(r.data(), static_cast<DWORD>(r.size()));
  return r;
}

std::string TWin32CodePage::UpperCase(std::string_view s) const {
  std::string r(s);
  if (!r.empty() && r.size() <= UINT_MAX) ::CharUpperBuffA(r.data(), static_cast<DWORD>(r.size()));
  return r;
}

std::string TWin32CodePage::ToUtf8(std::string_view text) const {
  return WideToUtf8(CodePageToWide(text));
}

std::string TWin32CodePage::FromUtf8(std::string_view utf8, bool* exact) const {
  bool valid = true, all = true;
  // exact is false if either step lost something: invalid UTF-8 on the way in, or a letter the
  // code page lacks on the way out.
  std::string text = WideToCodePage(Utf8ToWide(utf8, &valid), &all);
  if (exact) *exact = valid && all;
  return text;
}

int TWin32CodePage::Compare(std::string_view a, std::string_view b, bool ignoreCase) const {
  if (a.size() > INT_MAX || b.size() > INT_MAX) return a.compare(b);
  int r = ::CompareStringA(LOCALE_USER_DEFAULT, ignoreCase ? NORM_IGNORECASE : 0, a.data(),
                           static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()));
  // CompareStringA returns 1, 2 or 3 for less, equal or greater, so subtracting CSTR_EQUAL gives
  // -1, 0 or 1. When the call fails and returns 0, the byte order of string_view::compare decides.
  return r == 0 ? a.compare(b) : r - CSTR_EQUAL;
}

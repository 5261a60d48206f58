/*
 * Converts between UTF-16 and the two narrow forms, UTF-8 and the ANSI code page. Two helpers do
 * the work, each calling the API twice: once to measure and once to fill. Utf8ToWide and FromWide
 * report through exact whether anything was replaced.
 */
#include "win/base/WideText.h"

#include <climits>

#include "core/base/CodePage.h"
#include "win/base/Win.h"

namespace {
std::wstring ToWide(UINT codePage, DWORD flags, std::string_view s) {
  // Lengths above INT_MAX cannot be passed to the API, so they give an empty string, as empty
  // input does.
  if (s.empty() || s.size() > INT_MAX) return {};
  const int size = static_cast<int>(s.size());
  int n = ::MultiByteToWideChar(codePage, flags, s.data(), size, nullptr, 0);
  if (n <= 0) return {};
  std::wstring w(static_cast<size_t>(n), L'\0');
  n = ::MultiByteToWideChar(codePage, flags, s.data(), size, w.data(), n);
  // A failing second call leaves an empty string rather than a run of zero characters.
  w.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return w;
}

// usedDefault is only allowed (and only meaningful) for the code pages that are no
// form of Unicode.
std::string FromWide(UINT codePage, std::wstring_view w, bool* exact) {
  if (exact) *exact = true;
  if (w.empty() || w.size() > INT_MAX) return {};
  const bool utf8 = codePage == CP_UTF8;
  // Without best fit, a letter the code page lacks becomes the default character rather than a
  // look-alike, and usedDefault then reports it.
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL usedDefault = FALSE;
  BOOL* used = utf8 ? nullptr : &usedDefault;
  const int size = static_cast<int>(w.size());
  int n = ::WideCharToMultiByte(codePage, flags, w.data(), size, nullptr, 0, nullptr, nullptr);
  if (n <= 0) {
    if (exact) *exact = false;
    return {};
  }
  std::string s(static_cast<size_t>(n), '\0');
  n = ::WideCharToMultiByte(codePage, flags, w.data(), size, s.data(), n, nullptr, used);
  s.resize(n > 0 ? static_cast<size_t>(n) : 0);
  if (exact && (usedDefault || n <= 0)) *exact = false;
  return s;
}
}  // namespace

std::wstring Utf8ToWide(std::string_view utf8, bool* exact) {
  if (exact) *exact = true;
  if (utf8.empty()) return {};
  // Strict decoding comes first: MB_ERR_INVALID_CHARS makes one invalid sequence fail the whole
  // call. An empty result therefore means bad input, and the lenient second pass substitutes
  // U+FFFD while exact turns false.
  std::wstring w = ToWide(CP_UTF8, MB_ERR_INVALID_CHARS, utf8);
  if (!w.empty()) return w;
  if (exact) *exact = false;
  return ToWide(CP_UTF8, 0, utf8);
}

std::string WideToUtf8(std::wstring_view wide) { return FromWide(CP_UTF8, wide, nullptr); }

std::wstring CodePageToWide(std::string_view text) { return ToWide(CP_ACP, 0, text); }

std::string WideToCodePage(std::wstring_view wide, bool* exact) {
  // When the ANSI code page is UTF-8, CP_UTF8 is passed so that FromWide passes neither the
  // best-fit flag nor usedDefault.
  return FromWide(::GetACP() == CP_UTF8 ? CP_UTF8 : CP_ACP, wide, exact);
}

// The code-page text goes to UTF-8 first and then to UTF-16 leniently, with no report of replaced
// characters.
std::wstring TextToWide(std::string_view text) { return Utf8ToWide(TextToUtf8(text)); }

/*
 * Formats a TDateTime in the user's locale. The value is split into SYSTEMTIME fields, then handed
 * to the ANSI date or time call through one helper that measures first and fills second.
 */
#include "win/base/Win32DateTimeFormat.h"

#include <vector>

#include "win/base/Win.h"

namespace {
SYSTEMTIME ToSystemTime(TDateTime d) {
  TDateTimeParts p = DecodeDateTime(d);
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(p.Year);
  st.wMonth = static_cast<WORD>(p.Month);
  st.wDay = static_cast<WORD>(p.Day);
  st.wHour = static_cast<WORD>(p.Hour);
  st.wMinute = static_cast<WORD>(p.Minute);
  st.wSecond = static_cast<WORD>(p.Second);
  st.wMilliseconds = static_cast<WORD>(p.Millisecond);
  return st;
}

template <typename Fn>
std::string Format(Fn fn) {
  // A null buffer makes the call return the size needed, terminator included. The string keeps n -
  // 1 characters, so a call returning 11 yields a 10-character date.
  int n = fn(nullptr, 0);
  if (n <= 0) return {};
  std::vector<char> buf(n);
  n = fn(buf.data(), n);
  return n > 0 ? std::string(buf.data(), n - 1) : std::string();
}
}  // namespace

std::string TWin32DateTimeFormat::ShortDate(TDateTime d) const {
  SYSTEMTIME st = ToSystemTime(d);
  return Format([&](char* b, int n) {
    return ::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, b, n);
  });
}

std::string TWin32DateTimeFormat::LongTime(TDateTime d) const {
  SYSTEMTIME st = ToSystemTime(d);
  return Format(
      [&](char* b, int n) { return ::GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &st, nullptr, b, n); });
}

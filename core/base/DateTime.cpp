/*
 * Converts between TDateTime doubles, calendar parts and system-clock moments by counting days
 * from 1970 and shifting by the day count of 30 December 1899; it also keeps the process-wide
 * date-time format slot. Local-time conversion goes through the C library (localtime and mktime),
 * so the system's time zone decides it. DecodeDateTime rounds to whole milliseconds and carries
 * into the next day when rounding reaches midnight.
 */
#include "core/base/DateTime.h"

#include <utility>

#include "core/base/IDateTimeFormat.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {
// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // The year is made to start in March, so January and February count with the previous year and
  // the leap day falls at its end.
  y -= m <= 2;
  // Floor division by 400 for negative years, so each era covers whole 400-year cycles.
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February move back into the following civil year.
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Subtracting this turns days since 1970 into TDateTime days, so 30 December 1899 gives 0.
const int64_t kEpochOffset = DaysFromCivil(1899, 12, 30);  // negative: before 1970
constexpr double kMsPerDay = 86400000.0;

bool LocalTime(std::time_t t, std::tm& out) {
#ifdef _WIN32
  return localtime_s(&out, &t) == 0;
#else
  return localtime_r(&t, &out) != nullptr;
#endif
}

std::shared_ptr<const IDateTimeFormat>& FormatSlot() {
  static std::shared_ptr<const IDateTimeFormat> slot = std::make_shared<TFixedDateTimeFormat>();
  return slot;
}
}  // namespace

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int millisecond) {
  // E.g. 29 December 1899 at 06:00 gives days = -1 and time = 0.25 of a day, so the result is
  // -1.25.
  double days = static_cast<double>(DaysFromCivil(year, month, day) - kEpochOffset);
  double time = ((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond;
  // Before the epoch the fraction still counts forward from the day's midnight.
  return days >= 0 ? days + time / kMsPerDay : days - time / kMsPerDay;
}

TDateTimeParts DecodeDateTime(TDateTime d) {
  TDateTimeParts p{};
  // NaN or infinity decodes as midnight of 30 December 1899.
  if (!std::isfinite(d)) d = 0;
  double whole = std::trunc(d);
  // The fraction is taken as an absolute value, so -1.25 gives 06:00 on day -1, mirroring
  // EncodeDateTime.
  int64_t ms = std::llround(std::fabs(d - whole) * kMsPerDay);
  int64_t days = static_cast<int64_t>(whole);
  if (ms >= 86400000) {  // rounding reached the next midnight
    ms -= 86400000;
    days += d >= 0 ? 1 : -1;
  }
  CivilFromDays(days + kEpochOffset, p.Year, p.Month, p.Day);
  p.Millisecond = static_cast<int>(ms % 1000);
  p.Second = static_cast<int>(ms / 1000 % 60);
  p.Minute = static_cast<int>(ms / 60000 % 60);
  p.Hour = static_cast<int>(ms / 3600000);
  return p;
}

TDateTime DateTimeFromTimePoint(std::chrono::system_clock::time_point t) {
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
  // Rounds negative milliseconds down to whole seconds so the remainder stays within 0..999, e.g.
  // -1500 ms gives secs = -2 and 500 ms.
  int64_t secs = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
  std::tm tm{};
  // A time the C library cannot convert to local time yields 0.
  if (!LocalTime(static_cast<std::time_t>(secs), tm)) return 0;
  return EncodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                        tm.tm_sec, static_cast<int>(ms - secs * 1000));
}

std::chrono::system_clock::time_point TimePointFromDateTime(TDateTime d) {
  TDateTimeParts p = DecodeDateTime(d);
  std::tm tm{};
  tm.tm_year = p.Year - 1900;
  tm.tm_mon = p.Month - 1;
  tm.tm_mday = p.Day;
  tm.tm_hour = p.Hour;
  tm.tm_min = p.Minute;
  tm.tm_sec = p.Second;
  // A value of -1 lets mktime decide whether daylight saving applies.
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  // std::tm has no millisecond field, so milliseconds are added after mktime.
  return std::chrono::system_clock::from_time_t(t) + std::chrono::milliseconds(p.Millisecond);
}

TDateTime Now() { return DateTimeFromTimePoint(std::chrono::system_clock::now()); }

int64_t DateTimeToBits(TDateTime d) {
  int64_t bits;
  // memcpy reinterprets the double's bits without breaking aliasing rules; DateTimeFromBits
  // reverses it exactly.
  std::memcpy(&bits, &d, sizeof bits);
  return bits;
}

TDateTime DateTimeFromBits(int64_t bits) {
  TDateTime d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

std::string TFixedDateTimeFormat::ShortDate(TDateTime d) const {
  TDateTimeParts p = DecodeDateTime(d);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", p.Year, p.Month, p.Day);
  return buf;
}

std::string TFixedDateTimeFormat::LongTime(TDateTime d) const {
  TDateTimeParts p = DecodeDateTime(d);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", p.Hour, p.Minute, p.Second);
  return buf;
}

const IDateTimeFormat& DateTimeFormat() { return *FormatSlot(); }

// Returns the previous format; a null argument restores the fixed format so the slot is never
// empty.
std::shared_ptr<const IDateTimeFormat> SetDateTimeFormat(
    std::shared_ptr<const IDateTimeFormat> format) {
  return std::exchange(FormatSlot(),
                       format ? std::move(format) : std::make_shared<TFixedDateTimeFormat>());
}

// Reads whichever format is installed at the moment of the call.
std::string DateTimeToStr(TDateTime d) {
  const IDateTimeFormat& f = DateTimeFormat();
  return f.ShortDate(d) + " " + f.LongTime(d);
}

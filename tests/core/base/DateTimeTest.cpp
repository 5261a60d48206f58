/*
 * Checks the date-time value, a count of days with the time of day as its fraction. It covers
 * conversion to and from calendar parts, to and from system clock time points, to and from a bit
 * pattern, and to text.
 */
#include "core/base/DateTime.h"
#include "core/base/IDateTimeFormat.h"

#include <gtest/gtest.h>

TEST(DateTime, CalendarPartsAndBack) {
  struct Case {
    int y, mo, d, h, mi, s, ms;
    double value;
  } cases[] = {{1899, 12, 30, 0, 0, 0, 0, 0.0},
               {1899, 12, 31, 12, 0, 0, 0, 1.5},
               {1899, 12, 29, 6, 0, 0, 0, -1.25},
               {2000, 1, 1, 0, 0, 0, 0, 36526.0},
               {2026, 12, 15, 18, 0, 0, 0, 46371.75}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(EncodeDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms), c.value);
    TDateTimeParts p = DecodeDateTime(c.value);
    EXPECT_EQ(p.Year, c.y);
    EXPECT_EQ(p.Month, c.mo);
    EXPECT_EQ(p.Day, c.d);
    EXPECT_EQ(p.Hour, c.h);
    EXPECT_EQ(p.Minute, c.mi);
  }
  TDateTimeParts p = DecodeDateTime(EncodeDateTime(2024, 2, 29, 23, 59, 59, 999));
  EXPECT_EQ(p.Day, 29);
  EXPECT_EQ(p.Second, 59);
  EXPECT_EQ(p.Millisecond, 999);
}

TEST(DateTime, SystemClockRoundTrip) {
  auto now = std::chrono::system_clock::now();
  auto back = TimePointFromDateTime(DateTimeFromTimePoint(now));
  auto diff = std::chrono::duration_cast<std::chrono::milliseconds>(back - now).count();
  // Converting through a double may lose up to one millisecond.
  EXPECT_LE(std::abs(diff), 1);
  TDateTime n = Now();
  EXPECT_GT(n, 40000.0);  // after 2009
}

TEST(DateTime, BitsAndText) {
  EXPECT_EQ(DateTimeToBits(0.0), 0);
  // The bit pattern gives back exactly the same value, not just a close one.
  EXPECT_EQ(DateTimeFromBits(DateTimeToBits(46371.75)), 46371.75);
  EXPECT_EQ(DateTimeToStr(EncodeDateTime(2026, 12, 15, 13, 5, 9, 0)), "2026-12-15 13:05:09");
}

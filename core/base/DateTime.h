#ifndef BRIVOLAN_CORE_BASE_DATETIME_H_
#define BRIVOLAN_CORE_BASE_DATETIME_H_

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

// Local date and time as the class library keeps it: days since 30 December 1899 at
// midnight, the fraction being the time of day. Brains store it as the bits of the double.
using TDateTime = double;

// The date-time of a moment of the system clock, in local time (to the millisecond).
TDateTime DateTimeFromTimePoint(std::chrono::system_clock::time_point t);
// The moment a local date-time stands for (the system's time-zone rules apply).
std::chrono::system_clock::time_point TimePointFromDateTime(TDateTime d);
// The current local date and time.
TDateTime Now();

// A date-time from its calendar parts (no range checks beyond what the arithmetic needs).
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int millisecond);
struct TDateTimeParts {
  int Year, Month, Day, Hour, Minute, Second, Millisecond;
};
// Dates before 30 December 1899 count their fraction forward from the day's midnight,
// as the class library does.
TDateTimeParts DecodeDateTime(TDateTime d);

// The bits of the double, and back: the stored form of a date-time.
int64_t DateTimeToBits(TDateTime d);
TDateTime DateTimeFromBits(int64_t bits);

#endif  // BRIVOLAN_CORE_BASE_DATETIME_H_

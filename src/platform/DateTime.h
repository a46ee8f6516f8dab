// Date-times as the automation systems' desktop tools keep them: IEEE doubles
// counting days since 1899-12-30 (the fraction is the time of day), and the
// format pictures the reports use ("mm/dd/yyyy", "mmm d, yyyy", "hh:mm:ss", ...).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane {

using DateTime = double;

// Day number of 1970-01-01.
inline constexpr int kUnixDateDelta = 25569;
inline constexpr int kSecsPerDay = 86400;

struct FormatSettings {
  std::string ShortDateFormat = "mm/dd/yyyy";
  std::string LongDateFormat = "dddd, mmmm d, yyyy";
  std::string ShortTimeFormat = "hh:nn";
  std::string LongTimeFormat = "hh:nn:ss";
  char DateSeparator = '/';
  char TimeSeparator = ':';
  std::string TimeAMString = "AM";
  std::string TimePMString = "PM";
};

// The program's format settings (short date with a four-digit year).
const FormatSettings& DefaultFormatSettings();

struct DateParts {
  int Year = 1899;
  int Month = 12;
  int Day = 30;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int MSec = 0;
  int DayOfWeek = 7;  // 1 = Sunday ... 7 = Saturday
};

bool IsValidDate(int year, int month, int day);
int DaysInMonth(int year, int month);
bool IsLeapYear(int year);

// Whole day number of a calendar date (no validation: callers check first).
long long DayNumber(int year, int month, int day);
DateTime EncodeDate(int year, int month, int day);
DateTime EncodeTime(int hour, int minute, int second, int msec = 0);
DateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int msec = 0);
// Splits a date-time into its parts; the time is taken to the nearest millisecond.
DateParts DecodeDateTime(DateTime dt);
// Whole days (floor) of a date-time.
long long DateOf(DateTime dt);

// Seconds since 1970-01-01 to a date-time and back (no zone conversion).
DateTime UnixToDateTime(long long seconds);
long long DateTimeToUnix(DateTime dt);

// The current local time.
DateTime Now();
// Today's date (local), whole days.
DateTime Today();

// Formats with a picture: d dd ddd dddd ddddd dddddd, m mm mmm mmmm (minutes
// directly after an hour token), yy yyyy, h hh, n nn, s ss, z zzz, t tt, c,
// am/pm, a/p, ampm, '/' and ':' separators and quoted literals.
std::string FormatDateTime(std::string_view picture, DateTime dt,
                           const FormatSettings& fs = DefaultFormatSettings());

// "YYYY-MM-DD" to a date; false when the text is not a valid date.
bool ParseIsoDate(std::string_view text, DateTime& date);

}  // namespace tolvane

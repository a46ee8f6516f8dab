// Date-times as the automation systems' desktop tools keep them: IEEE doubles
// counting days since 1899-12-30 (the fraction is the time of day), and the
// format pictures the reports use ("mm/dd/yyyy", "mmm d, yyyy", "hh:mm:ss", ...).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane {

using TDateTime = double;

// Day number of 1970-01-01.
inline constexpr int kUnixDateDelta = 25569;
inline constexpr int kSecsPerDay = 86400;

struct TFormatSettings {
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
const TFormatSettings& DefaultFormatSettings();

struct TDateParts {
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
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec = 0);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int msec = 0);
// Splits a date-time into its parts; the time is taken to the nearest millisecond.
TDateParts DecodeDateTime(TDateTime dt);
// Whole days (floor) of a date-time.
long long DateOf(TDateTime dt);

// Seconds since 1970-01-01 to a date-time and back (no zone conversion).
TDateTime UnixToDateTime(long long seconds);
long long DateTimeToUnix(TDateTime dt);

// The current local time.
TDateTime Now();
// Today's date (local), whole days.
TDateTime Today();

// Formats with a picture: d dd ddd dddd ddddd dddddd, m mm mmm mmmm (minutes
// directly after an hour token), yy yyyy, h hh, n nn, s ss, z zzz, t tt, c,
// am/pm, a/p, ampm, '/' and ':' separators and quoted literals.
std::string FormatDateTime(std::string_view picture, TDateTime dt,
                           const TFormatSettings& fs = DefaultFormatSettings());

// "YYYY-MM-DD" to a date; false when the text is not a valid date.
bool ParseIsoDate(std::string_view text, TDateTime& date);

}  // namespace tolvane

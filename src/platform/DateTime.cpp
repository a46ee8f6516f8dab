/*
 * Converts between calendar dates, times of day and the day-count doubles of DateTime.h, and
 * formats and parses them. Encoding goes through DaysFromCivil and adds kUnixDateDelta. Decoding
 * rounds to whole milliseconds, splits off the day and hands it to CivilFromDays. Formatter
 * decodes once in its constructor, then Run walks a picture left to right into one output string,
 * recursing into the settings' own pictures for ddddd, dddddd, t, tt and c. Its lastHour_ flag
 * carries state from one token to the next and decides whether m means minutes.
 */
#include "platform/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/Text.h"

namespace tolvane {

namespace {

constexpr const char* kShortMonth[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kLongMonth[12] = {"January", "February", "March",     "April",
                                        "May",     "June",     "July",      "August",
                                        "September", "October", "November", "December"};
constexpr const char* kShortDay[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kLongDay[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, so February and its leap day end each year; January and February
  // move back one year, and 2024-02-10 becomes the twelfth month of 2023.
  y -= m <= 2;
  // Floors the year to a 400-year era of 146097 days; subtracting 399 first makes negative years
  // round down instead of toward zero.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // Day within the March-based year: the 153/5 step yields month lengths 31, 30, 31, 30, 31 in
  // turn, and m = 3, d = 1 gives 0.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // With y = 1970 and m = d = 1 this returns 0, so day 0 is 1970-01-01.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
  // Inverse of DaysFromCivil: it moves day 0 back to the March-based origin, then takes off eras,
  // years and days the same way.
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long yy = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // March-based months 0..9 are March..December; 10 and 11 become January and February, whose year
  // is one later.
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

std::string Two(int v) { return StrFormat("%02d", v); }

}  // namespace

// Built once on first use and shared by every caller; it holds the FormatSettings defaults.
const FormatSettings& DefaultFormatSettings() {
  static const FormatSettings fs;
  return fs;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month outside 1..12 gives 0, so IsValidDate rejects every day of it.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

long long DayNumber(int year, int month, int day) {
  // EncodeDate(1970, 1, 1): DaysFromCivil gives 0, and adding kUnixDateDelta gives 25569.
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
         kUnixDateDelta;
}

DateTime EncodeDate(int year, int month, int day) {
  return static_cast<DateTime>(DayNumber(year, month, day));
}

DateTime EncodeTime(int hour, int minute, int second, int msec) {
  // A fraction of a day: 12:00 gives 43200000 / 86400000 = 0.5.
  return (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / 86400000.0;
}

DateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int msec) {
  return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, msec);
}

DateParts DecodeDateTime(DateTime dt) {
  DateParts p;
  // Rounding first means 23:59:59.9996 rolls over into 00:00:00.000 of the next day.
  const long long totalMs = std::llround(dt * 86400000.0);
  long long days = totalMs / 86400000;
  long long ms = totalMs % 86400000;
  // Integer division truncates toward zero, so a negative remainder moves into the previous day:
  // dt = -0.25 gives days -1 and ms 64800000, which is 1899-12-29 18:00.
  if (ms < 0) {
    ms += 86400000;
    --days;
  }
  CivilFromDays(days - kUnixDateDelta, p.Year, p.Month, p.Day);
  p.Hour = static_cast<int>(ms / 3600000);
  p.Minute = static_cast<int>(ms / 60000 % 60);
  p.Second = static_cast<int>(ms / 1000 % 60);
  p.MSec = static_cast<int>(ms % 1000);
  // 1899-12-30 was a Saturday.
  long long dow = (days + 6) % 7;
  if (dow < 0) dow += 7;
  // dt = 0 gives (0 + 6) % 7 = 6, so DayOfWeek is 7 (Saturday); day 1 gives 1 (Sunday).
  p.DayOfWeek = static_cast<int>(dow) + 1;
  return p;
}

long long DateOf(DateTime dt) {
  // The added 1e-9 / 86400 of a day is one nanosecond, so a value that rounding left just under
  // midnight still counts as that day.
  return static_cast<long long>(std::floor(dt + 1e-9 / 86400.0));
}

DateTime UnixToDateTime(long long seconds) {
  // 86400 seconds gives 1 + 25569, which is 1970-01-02.
  return static_cast<double>(seconds) / kSecsPerDay + kUnixDateDelta;
}

long long DateTimeToUnix(DateTime dt) {
  return std::llround((dt - kUnixDateDelta) * kSecsPerDay);
}

DateTime Now() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  // Splits the clock's milliseconds into whole seconds for localtime_r and a remainder, which the
  // tm fields cannot hold.
  const std::time_t secs = static_cast<std::time_t>(ms.count() / 1000);
  const int msec = static_cast<int>(ms.count() % 1000);
  std::tm tm{};
  // tm_year counts from 1900 and tm_mon from 0, hence the offsets below.
  localtime_r(&secs, &tm);
  return EncodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                        tm.tm_sec, msec);
}
DateTime Today() { return static_cast<DateTime>(DateOf(Now())); }

namespace {

// Single use: the constructor decodes once, each Run call appends to out_, and Result returns
// everything appended so far.
class Formatter {
 public:
  Formatter(DateTime dt, const FormatSettings& fs) : dt_(dt), fs_(fs), p_(DecodeDateTime(dt)) {}

  // At depth 2 the ddddd, dddddd, t, tt and c tokens output nothing, so a settings picture that
  // names itself cannot recurse without end.
  void Run(std::string_view pic, int depth = 0) {
    std::size_t i = 0;
    while (i < pic.size()) {
      const char c = pic[i];
      const char u = UpperChar(c);
      // Length of the run of `ch` starting at i, ignoring letter case, so "MMmm" is a single run
      // of four.
      auto count = [&](char ch) {
        std::size_t n = 0;
        while (i + n < pic.size() && UpperChar(pic[i + n]) == ch) ++n;
        return n;
      };
      // A quoted literal is copied without its quotes up to the next quote of the same kind; an
      // unclosed quote takes the rest of the picture.
      if (c == '"' || c == '\'') {
        const std::size_t end = pic.find(c, i + 1);
        const std::size_t stop = end == std::string_view::npos ? pic.size() : end;
        out_.append(pic.substr(i + 1, stop - i - 1));
        i = stop == pic.size() ? stop : stop + 1;
        continue;
      }
      if (c == '/') {
        out_.push_back(fs_.DateSeparator);
        ++i;
        continue;
      }
      if (c == ':') {
        out_.push_back(fs_.TimeSeparator);
        ++i;
        continue;
      }
      if (StartsWithText(pic.substr(i), "AM/PM")) {
        // The picture's own letter case is kept ("am/pm" gives "pm").
        const bool lower = pic[i] == 'a';
        out_ += p_.Hour < 12 ? (lower ? "am" : "AM") : (lower ? "pm" : "PM");
        i += 5;
        ampm_ = true;
        continue;
      }
      if (StartsWithText(pic.substr(i), "A/P")) {
        const bool lower = pic[i] == 'a';
        out_.push_back(p_.Hour < 12 ? (lower ? 'a' : 'A') : (lower ? 'p' : 'P'));
        i += 3;
        ampm_ = true;
        continue;
      }
      // Unlike am/pm and a/p, ampm prints the settings' TimeAMString or TimePMString exactly as
      // stored.
      if (StartsWithText(pic.substr(i), "AMPM")) {
        out_ += p_.Hour < 12 ? fs_.TimeAMString : fs_.TimePMString;
        i += 4;
        ampm_ = true;
        continue;
      }
      switch (u) {
        case 'Y': {
          const std::size_t n = count('Y');
          // One or two letters give the year modulo 100 (2024 gives "24"); three or more give four
          // digits.
          out_ += n <= 2 ? Two(p_.Year % 100) : StrFormat("%04d", p_.Year);
          i += n;
          lastHour_ = false;
          break;
        }
        case 'M': {
          const std::size_t n = count('M');
          // Right after an hour token, m or mm means minutes; in "hh:mm" the ':' leaves lastHour_
          // set. mmm and longer always give month names.
          if (lastHour_ && n <= 2) {
            out_ += n == 1 ? std::to_string(p_.Minute) : Two(p_.Minute);
          } else if (n == 1) {
            out_ += std::to_string(p_.Month);
          } else if (n == 2) {
            out_ += Two(p_.Month);
          } else if (n == 3) {
            out_ += kShortMonth[p_.Month - 1];
          } else {
            out_ += kLongMonth[p_.Month - 1];
          }
          i += n;
          lastHour_ = false;
          break;
        }
        case 'D': {
          const std::size_t n = count('D');
          if (n == 1) {
            out_ += std::to_string(p_.Day);
          } else if (n == 2) {
            out_ += Two(p_.Day);
          } else if (n == 3) {
            out_ += kShortDay[p_.DayOfWeek - 1];
          } else if (n == 4) {
            out_ += kLongDay[p_.DayOfWeek - 1];
          } else if (depth < 2) {
            Run(n == 5 ? fs_.ShortDateFormat : fs_.LongDateFormat, depth + 1);
          }
          i += n;
          lastHour_ = false;
          break;
        }
        case 'H': {
          const std::size_t n = count('H');
          int h = p_.Hour;
          // The 12-hour clock is used only when an am/pm token appears later in the picture: 0
          // becomes 12 and 13 becomes 1.
          if (HasAmPm(pic.substr(i))) {
            h %= 12;
            if (h == 0) h = 12;
          }
          out_ += n == 1 ? std::to_string(h) : Two(h);
          i += n;
          lastHour_ = true;
          break;
        }
        case 'N': {
          const std::size_t n = count('N');
          out_ += n == 1 ? std::to_string(p_.Minute) : Two(p_.Minute);
          i += n;
          lastHour_ = false;
          break;
        }
        case 'S': {
          const std::size_t n = count('S');
          out_ += n == 1 ? std::to_string(p_.Second) : Two(p_.Second);
          i += n;
          lastHour_ = false;
          break;
        }
        case 'Z': {
          const std::size_t n = count('Z');
          out_ += n == 1 ? std::to_string(p_.MSec) : StrFormat("%03d", p_.MSec);
          i += n;
          break;
        }
        case 'T': {
          const std::size_t n = count('T');
          if (depth < 2) Run(n == 1 ? fs_.ShortTimeFormat : fs_.LongTimeFormat, depth + 1);
          i += n;
          break;
        }
        case 'C': {
          // A date at exactly midnight prints the short date alone, with no time part.
          if (depth < 2) {
            Run(fs_.ShortDateFormat, depth + 1);
            const double frac = dt_ - std::floor(dt_);
            if (frac != 0.0) {
              out_.push_back(' ');
              Run(fs_.LongTimeFormat, depth + 1);
            }
          }
          ++i;
          break;
        }
        // Any other character, including an unknown letter, is copied as it is.
        default:
          out_.push_back(c);
          ++i;
          break;
      }
    }
  }

  const std::string& Result() const { return out_; }

 private:
  static bool HasAmPm(std::string_view rest) {
    for (std::size_t k = 0; k < rest.size(); ++k) {
      if (StartsWithText(rest.substr(k), "AM/PM") || StartsWithText(rest.substr(k), "A/P") ||
          StartsWithText(rest.substr(k), "AMPM")) {
        return true;
      }
    }
    return false;
  }

  DateTime dt_;
  // Held by reference, so the settings must outlive the Formatter, as they do inside
  // FormatDateTime.
  const FormatSettings& fs_;
  DateParts p_;
  std::string out_;
  // Set by an hour token; year, month, day, minute and second tokens clear it, while separators
  // and literals leave it alone.
  bool lastHour_ = false;
  bool ampm_ = false;
};

}  // namespace

std::string FormatDateTime(std::string_view picture, DateTime dt, const FormatSettings& fs) {
  Formatter f(dt, fs);
  f.Run(picture);
  return f.Result();
}

bool ParseIsoDate(std::string_view text, DateTime& date) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  long long y = 0;
  long long m = 0;
  long long d = 0;
  if (!TryStrToInt(text.substr(0, 4), y) || !TryStrToInt(text.substr(5, 2), m) ||
      !TryStrToInt(text.substr(8, 2), d)) {
    return false;
  }
  // A '+' or a space anywhere makes the text invalid, whatever the number conversion made of the
  // pieces.
  for (char c : text) {
    if (c == '+' || c == ' ') return false;
  }
  // "2024-02-30" fails here because February 2024 has 29 days.
  if (!IsValidDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d))) return false;
  date = EncodeDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
  return true;
}

}  // namespace tolvane

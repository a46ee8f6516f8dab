/*
 * Converts audit time stamps, in seconds since 1970 UTC, to local date-times using a rule built
 * for a single day. BuildDayZoneRule gets the year's two change moments through ChangeMoment and
 * ZoneRuleDate, then classifies the log day. ZoneBias picks the bias for an instant from that day
 * kind, and AdtLocalTime subtracts it. The builder leaves ObserveDaylight 0, so callers set it
 * before calling ZoneBias. The AuditFile members only forward to these functions.
 */
#include "files/AuditLocalTime.h"

#include <cmath>

#include "files/AuditFile.h"

namespace tolvane {

DateTime ZoneRuleDate(const SYSTEMTIME& rule, int year) {
  if (rule.wYear != 0) {
    // An absolute rule with an impossible date yields 0, the same as no change.
    if (!IsValidDate(rule.wYear, rule.wMonth, rule.wDay)) return 0;
    return EncodeDate(rule.wYear, rule.wMonth, rule.wDay);
  }
  if (rule.wMonth < 1 || rule.wMonth > 12 || rule.wDay < 1 || rule.wDay > 5 ||
      rule.wDayOfWeek > 6 || !IsValidDate(year, rule.wMonth, 1)) {
    return 0;
  }
  // Day of week of the 1st: DayOfWeek is 1 = Sunday ... 7 = Saturday.
  const DateTime first = EncodeDate(year, rule.wMonth, 1);
  const int firstDow = DecodeDateTime(first).DayOfWeek - 1;
  // With the 1st on a Wednesday (firstDow 3) and the rule asking for Sunday (0), (0-3+7)%7 = 4, so
  // the first Sunday is day 5.
  int day = 1 + (rule.wDayOfWeek - firstDow + 7) % 7;
  if (rule.wDay == 5) {
    const int dim = DaysInMonth(year, rule.wMonth);
    while (day + 7 <= dim) day += 7;
  } else {
    day += 7 * (rule.wDay - 1);
  }
  return EncodeDate(year, rule.wMonth, day);
}

namespace {

DateTime ChangeMoment(const SYSTEMTIME& rule, int year) {
  const DateTime date = ZoneRuleDate(rule, year);
  // A zero date means the rule named no valid day, so this change is absent for the year.
  if (!(date > 0)) return 0;
  const double secs = rule.wHour * 3600.0 + rule.wMinute * 60.0 + rule.wSecond +
                      rule.wMilliseconds / 1000.0;
  // DateTime counts days, so the time of day is added as a fraction of a day.
  return date + secs / kSecsPerDay;
}

}  // namespace

DayZoneRule BuildDayZoneRule(const TIME_ZONE_INFORMATION& zone, DateTime logDate) {
  DayZoneRule rule;
  const int year = DecodeDateTime(logDate).Year;
  rule.StandardStart = ChangeMoment(zone.StandardDate, year);
  rule.DaylightStart = ChangeMoment(zone.DaylightDate, year);
  rule.Bias = zone.Bias;
  rule.DaylightBias = zone.DaylightBias;
  rule.ObserveDaylight = 0;

  if (rule.StandardStart == 0 && rule.DaylightStart == 0) {
    rule.DayKind = dzStandard;
    return rule;
  }
  const double day = std::trunc(logDate);
  const double stdDay = std::trunc(rule.StandardStart);
  const double dstDay = std::trunc(rule.DaylightStart);
  if (day == stdDay) {
    rule.DayKind = dzStandardResumes;
  } else if (day == dstDay) {
    rule.DayKind = dzDaylightStarts;
  } else if (rule.StandardStart > rule.DaylightStart) {
    // Daylight time inside the calendar year.
    rule.DayKind = (day < dstDay || day > stdDay) ? dzStandard : dzDaylight;
  } else {
    // Daylight time across the new year.
    if (logDate > rule.DaylightStart) {
      rule.DayKind = dzDaylight;
    } else if (logDate >= rule.StandardStart) {
      rule.DayKind = dzStandard;
    } else {
      // Before this year's return to standard time, the daylight time begun last year is still in
      // force.
      rule.DayKind = dzDaylight;
    }
  }
  return rule;
}

int32_t ZoneBias(int64_t u, const DayZoneRule& rule) {
  // Unless ObserveDaylight is 1, d equals Bias, so every day kind yields Bias.
  const int32_t d = rule.ObserveDaylight == 1 ? rule.Bias + rule.DaylightBias : rule.Bias;
  switch (rule.DayKind) {
    case dzDaylight:
      return d;
    case dzDaylightStarts:
      // Still before the change, read as local standard time?
      return UnixSeconds(rule.DaylightStart) > u - int64_t{rule.Bias} * 60 ? rule.Bias : d;
    case dzStandardResumes:
      // Still before the change, read as local daylight time?
      return UnixSeconds(rule.StandardStart) >
                     u - (int64_t{rule.Bias} + int64_t{rule.DaylightBias}) * 60
                 ? d
                 : rule.Bias;
    default:
      return rule.Bias;
  }
}

DateTime AdtLocalTime(int64_t u, const DayZoneRule& rule) {
  if (u == 0) return 0;
  const int64_t bias = ZoneBias(u, rule);
  // Local seconds, converted to days, then shifted from the 1970 epoch to the DateTime day count.
  return static_cast<double>(u - bias * 60) / kSecsPerDay + kUnixDateDelta;
}

int64_t UnixSeconds(DateTime t) {
  // The inverse of AdtLocalTime's conversion, without the bias.
  return static_cast<int64_t>(std::nearbyint((t - kUnixDateDelta) * kSecsPerDay));
}

double TimeKey(DateTime t) {
  constexpr double kFactor = 9765625.0;  // 5^10
  // Rounds to multiples of 1/9765625 day, about 8.8 ms.
  return std::nearbyint(t * kFactor) / kFactor;
}

// The audit class's members forward to the free functions.
DayZoneRule AuditFile::BuildDayZoneRule(const TIME_ZONE_INFORMATION& zone, DateTime logDate) {
  return ::tolvane::BuildDayZoneRule(zone, logDate);
}
int32_t AuditFile::ZoneBias(int64_t u, const DayZoneRule& rule) {
  return ::tolvane::ZoneBias(u, rule);
}
DateTime AuditFile::AdtLocalTime(int64_t u, const DayZoneRule& rule) {
  return ::tolvane::AdtLocalTime(u, rule);
}
int64_t AuditFile::UnixSeconds(DateTime t) { return ::tolvane::UnixSeconds(t); }
double AuditFile::TimeKey(DateTime t) { return ::tolvane::TimeKey(t); }

}  // namespace tolvane

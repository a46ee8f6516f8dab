#include "files/AuditLocalTime.h"

#include <cmath>

#include "files/AuditFile.h"

namespace tolvane {

TDateTime fZoneRuleDate(const SYSTEMTIME& rule, int year) {
  if (rule.wYear != 0) {
    if (!IsValidDate(rule.wYear, rule.wMonth, rule.wDay)) return 0;
    return EncodeDate(rule.wYear, rule.wMonth, rule.wDay);
  }
  if (rule.wMonth < 1 || rule.wMonth > 12 || rule.wDay < 1 || rule.wDay > 5 ||
      rule.wDayOfWeek > 6 || !IsValidDate(year, rule.wMonth, 1)) {
    return 0;
  }
  // Day of week of the 1st: DayOfWeek is 1 = Sunday ... 7 = Saturday.
  const TDateTime first = EncodeDate(year, rule.wMonth, 1);
  const int firstDow = DecodeDateTime(first).DayOfWeek - 1;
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

TDateTime ChangeMoment(const SYSTEMTIME& rule, int year) {
  const TDateTime date = fZoneRuleDate(rule, year);
  if (!(date > 0)) return 0;
  const double secs = rule.wHour * 3600.0 + rule.wMinute * 60.0 + rule.wSecond +
                      rule.wMilliseconds / 1000.0;
  return date + secs / kSecsPerDay;
}

}  // namespace

TDayZoneRule pBuildDayZoneRule(const TIME_ZONE_INFORMATION& zone, TDateTime logDate) {
  TDayZoneRule rule;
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
      rule.DayKind = dzDaylight;
    }
  }
  return rule;
}

int32_t fZoneBias(int64_t u, const TDayZoneRule& rule) {
  const int32_t d = rule.ObserveDaylight == 1 ? rule.Bias + rule.DaylightBias : rule.Bias;
  switch (rule.DayKind) {
    case dzDaylight:
      return d;
    case dzDaylightStarts:
      // Still before the change, read as local standard time?
      return fUnixSeconds(rule.DaylightStart) > u - int64_t{rule.Bias} * 60 ? rule.Bias : d;
    case dzStandardResumes:
      // Still before the change, read as local daylight time?
      return fUnixSeconds(rule.StandardStart) >
                     u - (int64_t{rule.Bias} + int64_t{rule.DaylightBias}) * 60
                 ? d
                 : rule.Bias;
    default:
      return rule.Bias;
  }
}

TDateTime fAdtLocalTime(int64_t u, const TDayZoneRule& rule) {
  if (u == 0) return 0;
  const int64_t bias = fZoneBias(u, rule);
  return static_cast<double>(u - bias * 60) / kSecsPerDay + kUnixDateDelta;
}

int64_t fUnixSeconds(TDateTime t) {
  return static_cast<int64_t>(std::nearbyint((t - kUnixDateDelta) * kSecsPerDay));
}

double fTimeKey(TDateTime t) {
  constexpr double kFactor = 9765625.0;  // 5^10
  return std::nearbyint(t * kFactor) / kFactor;
}

// The audit class's members forward to the free functions.
TDayZoneRule TqdZUDAudit::pBuildDayZoneRule(const TIME_ZONE_INFORMATION& zone, TDateTime logDate) {
  return ::tolvane::pBuildDayZoneRule(zone, logDate);
}
int32_t TqdZUDAudit::fZoneBias(int64_t u, const TDayZoneRule& rule) {
  return ::tolvane::fZoneBias(u, rule);
}
TDateTime TqdZUDAudit::fAdtLocalTime(int64_t u, const TDayZoneRule& rule) {
  return ::tolvane::fAdtLocalTime(u, rule);
}
int64_t TqdZUDAudit::fUnixSeconds(TDateTime t) { return ::tolvane::fUnixSeconds(t); }
double TqdZUDAudit::fTimeKey(TDateTime t) { return ::tolvane::fTimeKey(t); }

}  // namespace tolvane

// Local time of the audit file's UTC time stamps: the day zone rule built
// from a station's zone information for one day, the bias at an instant, and
// the rounded comparison key of date-times.
#pragma once

#include <cstdint>

#include "platform/DateTime.h"
#include "settings/TimeZones.h"

namespace tolvane {

enum ZoneDayKind : uint8_t {
  dzStandard = 0,         // standard time all day
  dzDaylight = 1,         // daylight time all day
  dzDaylightStarts = 2,   // daylight time begins on this day
  dzStandardResumes = 3,  // standard time resumes on this day
};

#pragma pack(push, 1)
struct DayZoneRule {
  uint8_t DayKind = dzStandard;
  int32_t Bias = 0;          // minutes to add to local standard time to get UTC
  int32_t DaylightBias = 0;  // minutes added to Bias while daylight time is in force
  DateTime StandardStart = 0;  // this year's change back to standard time, local; 0 when none
  DateTime DaylightStart = 0;  // this year's change to daylight time, local; 0 when none
  uint8_t ObserveDaylight = 0;  // the station's daylight-saving flag
};
#pragma pack(pop)
static_assert(sizeof(DayZoneRule) == 26, "TDayZoneRule is a packed record");

// The date of a change rule in `year`: a recurring rule (wYear 0) is the
// wDay-th wDayOfWeek of wMonth (5 = the last), an absolute rule its own date.
// 0 when the rule gives no valid date.
DateTime ZoneRuleDate(const SYSTEMTIME& rule, int year);

// The rule of the day `logDate` (its year picks the change dates) from the
// zone information for that year. ObserveDaylight is left 0: the caller sets
// it from the station.
DayZoneRule BuildDayZoneRule(const TIME_ZONE_INFORMATION& zone, DateTime logDate);

// Minutes to add to local time to get UTC at instant `u` (seconds since 1970 UTC).
int32_t ZoneBias(int64_t u, const DayZoneRule& rule);
// Local date-time of audit time stamp `u`; 0 (no time) when u is 0.
DateTime AdtLocalTime(int64_t u, const DayZoneRule& rule);
// Seconds since 1970 of a date-time, rounded to the nearest (ties to even).
int64_t UnixSeconds(DateTime t);
// The comparison value of a date-time: t * 5^10 rounded (ties to even), / 5^10.
double TimeKey(DateTime t);

}  // namespace tolvane

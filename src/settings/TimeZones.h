// Time zones named by their Windows key names ("Eastern Standard Time"):
// the list of zones for the station editor and the zone information of one
// zone for a year, in the Windows TIME_ZONE_INFORMATION form. The zone data
// comes from the tz database (through ICU), mapped to the Windows keys.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tolvane {

// The Windows SYSTEMTIME. As a change rule with wYear 0 it is recurring: the
// wDay-th (1..4, 5 = last) wDayOfWeek (0 = Sunday) of wMonth, at
// wHour:wMinute in the local time in force before the change.
struct SYSTEMTIME {
  uint16_t wYear = 0;
  uint16_t wMonth = 0;
  uint16_t wDayOfWeek = 0;
  uint16_t wDay = 0;
  uint16_t wHour = 0;
  uint16_t wMinute = 0;
  uint16_t wSecond = 0;
  uint16_t wMilliseconds = 0;
  bool operator==(const SYSTEMTIME&) const = default;
};

// The Windows TIME_ZONE_INFORMATION. UTC = local time + bias (minutes); the
// bias is Bias + StandardBias in standard time and Bias + DaylightBias in
// daylight time. A zone without daylight time has all-zero change rules.
struct TIME_ZONE_INFORMATION {
  int32_t Bias = 0;
  std::array<char16_t, 32> StandardName{};
  SYSTEMTIME StandardDate;
  int32_t StandardBias = 0;
  std::array<char16_t, 32> DaylightName{};
  SYSTEMTIME DaylightDate;
  int32_t DaylightBias = 0;
};

// A zone name field as Windows-1252 text (up to its first zero).
std::string ZoneNameText(const std::array<char16_t, 32>& name);

// One entry of the time zone list.
struct TimeZoneEntry {
  std::string KeyName;      // at most 100 characters
  std::string DisplayName;  // at most 100 characters, "(UTC-05:00) Eastern Time (US & Canada)"
  std::string KeyPath;      // at most 255 characters: TimeZonesKey + "\" + key name
  TIME_ZONE_INFORMATION ZoneInfo;
};
using TimeZoneList = std::vector<TimeZoneEntry>;

// The zone table's path below the local-machine root.
std::string TimeZonesKey();

// The zone information of the zone with Windows key name `keyName` (letter
// case ignored) for `year` (0: the current year's rules), and its display
// name. False, with `info` cleared, for a key that names no zone.
bool ReadZoneInfo(const std::string& keyName, std::string& displayName,
                   TIME_ZONE_INFORMATION& info, int year);
bool GetTimeZoneInfo(const std::string& keyName, TIME_ZONE_INFORMATION& info, int year);

// Builds the list of all zones with the current year's rules, in key-name
// order. False (empty list) when the zone data cannot be read.
bool LoadTimeZoneList(TimeZoneList& list);

// The station editor's order: Bias largest first (zones west of Greenwich
// first), then display name with case ignored.
void SortTimeZones(TimeZoneList& list);

// The Windows key name of the computer's own zone; empty when the computer's
// zone has no Windows equivalent.
std::string LocalTimeZoneKey();
// The list entry whose standard name equals the computer's current standard
// zone name (case ignored); -1 when none.
int LocalTimeZoneIndex(const TimeZoneList& list);

}  // namespace tolvane

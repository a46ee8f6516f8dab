// Zone information by Windows key name, the day zone rule and the local time
// of audit time stamps, checked against the tz database (through ICU) and
// known answers.
#include <gtest/gtest.h>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <set>

#include "files/AuditLocalTime.h"
#include "files/AuditFile.h"
#include "platform/DateTime.h"
#include "platform/Text.h"
#include "settings/TimeZones.h"

namespace tolvane {
namespace {

// Builds a recurring change rule in the zone table's form: wDay holds the week of the month, 1 to
// 4 for that occurrence and 5 for the last one, and wDayOfWeek counts from 0 for Sunday. For
// example, Rule(10, 0, 5, 2) is the last Sunday of October at 02:00.
SYSTEMTIME Rule(int month, int dow, int week, int hour) {
  SYSTEMTIME st;
  st.wMonth = static_cast<uint16_t>(month);
  st.wDayOfWeek = static_cast<uint16_t>(dow);
  st.wDay = static_cast<uint16_t>(week);
  st.wHour = static_cast<uint16_t>(hour);
  return st;
}

// Converts the UTC stamp `u` with one day's rule and formats it to whole seconds, so the known
// answers below can be plain strings.
std::string Local(int64_t u, const DayZoneRule& rule) {
  return FormatDateTime("yyyy-mm-dd hh:nn:ss", AdtLocalTime(u, rule));
}

// Fetches the key's rules for year `y` and builds the rule of the single day y-m-d from them.
// ObserveDaylight is set afterwards, so the same zone can be tried with daylight saving on and
// off. EXPECT_TRUE rather than ASSERT lets a failed lookup go on with whatever `info` holds, and
// the key is printed with the failure.
DayZoneRule DayRule(const std::string& key, int y, int m, int d, bool observe = true) {
  TIME_ZONE_INFORMATION info;
  EXPECT_TRUE(GetTimeZoneInfo(key, info, y)) << key;
  DayZoneRule rule = BuildDayZoneRule(info, EncodeDate(y, m, d));
  rule.ObserveDaylight = observe ? 1 : 0;
  return rule;
}

// The tz database's zone that stands for Windows key `key`.
std::unique_ptr<icu::TimeZone> IcuZone(const std::string& key) {
  UErrorCode st = U_ZERO_ERROR;
  icu::UnicodeString id;
  // With no region given, ICU picks the default tz zone for the Windows key. The status is not
  // checked here, so an unmapped key leaves `id` empty.
  icu::TimeZone::getIDForWindowsID(icu::UnicodeString::fromUTF8(key), nullptr, id, st);
  return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(id));
}

// The tz database's local time of `u`.
DateTime IcuLocal(const icu::TimeZone& tz, int64_t u) {
  UErrorCode st = U_ZERO_ERROR;
  int32_t raw = 0, dst = 0;
  // ICU takes UTC milliseconds when `local` is false and returns the raw and daylight offsets in
  // milliseconds. Eastern on 2024-07-04 gives raw = -18000000 and dst = 3600000.
  tz.getOffset(static_cast<double>(u) * 1000.0, false, raw, dst, st);
  EXPECT_TRUE(U_SUCCESS(st));
  // Adds the offset in seconds to `u`, then turns seconds into days past the epoch date. For
  // example, 1720094400 - 14400 s gives 2024-07-04 08:00, the same form AdtLocalTime returns.
  return static_cast<double>(u + (raw + dst) / 1000) / kSecsPerDay + kUnixDateDelta;
}

TEST(TimeZoneInfo, EasternRulesFollowTheYear) {
  TIME_ZONE_INFORMATION y2006, y2007;
  ASSERT_TRUE(GetTimeZoneInfo("Eastern Standard Time", y2006, 2006));
  ASSERT_TRUE(GetTimeZoneInfo("Eastern Standard Time", y2007, 2007));
  // Bias is in minutes and is added to local time to get UTC, so 300 means UTC-5. The DaylightBias
  // of -60 moves the clock one hour ahead in summer.
  EXPECT_EQ(y2006.Bias, 300);
  EXPECT_EQ(y2006.StandardBias, 0);
  EXPECT_EQ(y2006.DaylightBias, -60);
  // 2006: first Sunday of April, last Sunday of October, both at 02:00.
  EXPECT_EQ(y2006.DaylightDate, Rule(4, 0, 1, 2));
  EXPECT_EQ(y2006.StandardDate, Rule(10, 0, 5, 2));
  // 2007 on: second Sunday of March, first Sunday of November.
  EXPECT_EQ(y2007.Bias, 300);
  // The table gives different rules for 2006 and 2007 under one key, so GetTimeZoneInfo must
  // choose by the year it is given.
  EXPECT_EQ(y2007.DaylightDate, Rule(3, 0, 2, 2));
  EXPECT_EQ(y2007.StandardDate, Rule(11, 0, 1, 2));
  EXPECT_EQ(ZoneNameText(y2007.StandardName), "Eastern Standard Time");
  EXPECT_EQ(ZoneNameText(y2007.DaylightName), "Eastern Daylight Time");
}

TEST(TimeZoneInfo, SouthernNoDaylightAndUnknownZones) {
  TIME_ZONE_INFORMATION syd, az, info;
  ASSERT_TRUE(GetTimeZoneInfo("AUS Eastern Standard Time", syd, 2024));
  EXPECT_EQ(syd.Bias, -600);
  EXPECT_EQ(syd.DaylightBias, -60);
  EXPECT_EQ(syd.StandardDate, Rule(4, 0, 1, 3));  // first Sunday of April, 03:00 daylight time
  // In the southern hemisphere DaylightDate falls later in the year than StandardDate, so daylight
  // time runs across the new year.
  EXPECT_EQ(syd.DaylightDate, Rule(10, 0, 1, 2));

  ASSERT_TRUE(GetTimeZoneInfo("US Mountain Standard Time", az, 2024));
  EXPECT_EQ(az.Bias, 420);
  // All-zero change dates mean the zone keeps standard time all year.
  EXPECT_EQ(az.StandardDate, SYSTEMTIME{});
  EXPECT_EQ(az.DaylightDate, SYSTEMTIME{});

  // Key names compare without case, as in the Windows zone table.
  ASSERT_TRUE(GetTimeZoneInfo("eastern standard time", info, 2024));
  EXPECT_EQ(info.Bias, 300);

  // The unknown key must overwrite `info` and not leave the earlier value of 77 in place.
  info.Bias = 77;
  EXPECT_FALSE(GetTimeZoneInfo("Atlantis Standard Time", info, 2024));
  EXPECT_EQ(info.Bias, 0);  // cleared
  EXPECT_FALSE(GetTimeZoneInfo("", info, 2024));
}

TEST(TimeZoneList, EntriesAndStationEditorOrder) {
  TimeZoneList list;
  ASSERT_TRUE(LoadTimeZoneList(list));
  // The test needs more than 100 entries and a unique key for each one. Every display name must
  // begin with "(UTC", and both names must stay within 100 characters.
  ASSERT_GT(list.size(), 100u);
  std::set<std::string> keys;
  const TimeZoneEntry* eastern = nullptr;
  for (const TimeZoneEntry& e : list) {
    EXPECT_TRUE(keys.insert(e.KeyName).second) << "duplicate " << e.KeyName;
    EXPECT_LE(e.KeyName.size(), 100u);
    EXPECT_LE(e.DisplayName.size(), 100u);
    EXPECT_EQ(e.DisplayName.rfind("(UTC", 0), 0u) << e.DisplayName;
    if (e.KeyName == "Eastern Standard Time") eastern = &e;
  }
  ASSERT_NE(eastern, nullptr);
  EXPECT_EQ(eastern->DisplayName, "(UTC-05:00) Eastern Time (US & Canada)");
  EXPECT_EQ(eastern->KeyPath,
            "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones\\Eastern Standard Time");
  EXPECT_EQ(eastern->ZoneInfo.Bias, 300);

  SortTimeZones(list);
  for (std::size_t i = 1; i < list.size(); ++i) {
    const TimeZoneEntry& a = list[i - 1];
    const TimeZoneEntry& b = list[i];
    // After sorting, Bias falls from entry to entry, which is west to east. Entries with equal
    // bias are ordered by display name through CompareText.
    ASSERT_GE(a.ZoneInfo.Bias, b.ZoneInfo.Bias) << a.KeyName << " / " << b.KeyName;
    if (a.ZoneInfo.Bias == b.ZoneInfo.Bias) {
      EXPECT_LE(CompareText(a.DisplayName, b.DisplayName), 0) << a.DisplayName;
    }
  }
  // The largest bias, 720 (UTC-12), must come first.
  EXPECT_EQ(list.front().ZoneInfo.Bias, 720);  // International Date Line West
}

// Compares all seven fields one by one, names and change dates included.
bool SameInfo(const TIME_ZONE_INFORMATION& a, const TIME_ZONE_INFORMATION& b) {
  return a.Bias == b.Bias && a.StandardName == b.StandardName && a.StandardDate == b.StandardDate &&
         a.StandardBias == b.StandardBias && a.DaylightName == b.DaylightName &&
         a.DaylightDate == b.DaylightDate && a.DaylightBias == b.DaylightBias;
}

// A key looked up on its own (as spelled, or in another letter case) gives
// what the whole list gives for it.
TEST(TimeZoneList, OneKeyLookupMatchesTheList) {
  TimeZoneList list;
  ASSERT_TRUE(LoadTimeZoneList(list));
  for (const TimeZoneEntry& e : list) {
    std::string lower = e.KeyName;
    // Lowers each byte through unsigned char, since std::tolower on a negative char is undefined.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string& spelling : {e.KeyName, lower, UpperCase(e.KeyName)}) {
      std::string display;
      TIME_ZONE_INFORMATION info;
      // Year 0 must give the same display name and rules as the list entry for that key.
      ASSERT_TRUE(ReadZoneInfo(spelling, display, info, 0)) << spelling;
      EXPECT_EQ(display, e.DisplayName) << spelling;
      EXPECT_TRUE(SameInfo(info, e.ZoneInfo)) << spelling;
      // For each year, a lookup by any letter case must match the lookup by the exact spelling.
      for (int year : {1999, 2007, 2024}) {
        TIME_ZONE_INFORMATION exact, other;
        ASSERT_TRUE(GetTimeZoneInfo(e.KeyName, exact, year));
        ASSERT_TRUE(GetTimeZoneInfo(spelling, other, year));
        EXPECT_TRUE(SameInfo(exact, other)) << spelling << " " << year;
      }
    }
  }
}

TEST(TimeZoneList, ComputerZone) {
  const char* tz = std::getenv("TZ");
  // LocalTimeZoneKey is only checked against the process's TZ setting. Under any other TZ value
  // the test is skipped instead of failing.
  if (!tz || std::string(tz) != "America/New_York") GTEST_SKIP() << "needs TZ=America/New_York";
  EXPECT_EQ(LocalTimeZoneKey(), "Eastern Standard Time");
  TimeZoneList list;
  ASSERT_TRUE(LoadTimeZoneList(list));
  // A negative index would mean the computer's zone is not in the list.
  const int i = LocalTimeZoneIndex(list);
  ASSERT_GE(i, 0);
  EXPECT_EQ(list[static_cast<std::size_t>(i)].KeyName, "Eastern Standard Time");
}

TEST(DayZoneRule, RuleDates) {
  struct Case {
    SYSTEMTIME rule;
    int year;
    DateTime expected;
  };
  // A nonzero wYear makes the rule an absolute date. The result stays in 2009 even when 2024 is
  // asked for.
  SYSTEMTIME absolute = Rule(3, 0, 15, 2);
  absolute.wYear = 2009;
  // February 30 does not exist, so this absolute rule must give 0.
  SYSTEMTIME badAbsolute = Rule(2, 0, 30, 2);
  badAbsolute.wYear = 2009;
  // March 2024 begins on a Friday, so its Sundays fall on the 3rd, 10th, 17th, 24th and 31st.
  // September 2024 begins on a Sunday, so its fourth Saturday is the 28th.
  const Case cases[] = {
      {Rule(3, 0, 2, 2), 2024, EncodeDate(2024, 3, 10)},   // second Sunday
      {Rule(11, 0, 1, 2), 2024, EncodeDate(2024, 11, 3)},  // first Sunday
      {Rule(10, 0, 5, 2), 2006, EncodeDate(2006, 10, 29)}, // last Sunday
      {Rule(3, 0, 5, 1), 2024, EncodeDate(2024, 3, 31)},   // last Sunday on the 31st
      {Rule(2, 4, 5, 0), 2024, EncodeDate(2024, 2, 29)},   // last Thursday, leap day
      {Rule(9, 6, 4, 0), 2024, EncodeDate(2024, 9, 28)},   // fourth Saturday
      {absolute, 2024, EncodeDate(2009, 3, 15)},           // absolute date
      {Rule(3, 0, 0, 2), 2024, 0},                         // n = 0 gives no date
      {Rule(3, 0, 6, 2), 2024, 0},                         // n = 6 gives no date
      {SYSTEMTIME{}, 2024, 0},                             // no rule
      {badAbsolute, 2024, 0},                              // invalid absolute date
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZoneRuleDate(c.rule, c.year), c.expected)
        << c.rule.wMonth << "/" << c.rule.wDay << "/" << c.rule.wYear;
  }
}

TEST(DayZoneRule, DayKinds) {
  struct Case {
    const char* key;
    int y, m, d;
    uint8_t kind;
  };
  const Case cases[] = {
      {"Eastern Standard Time", 2024, 1, 15, dzStandard},
      {"Eastern Standard Time", 2024, 3, 9, dzStandard},
      {"Eastern Standard Time", 2024, 3, 10, dzDaylightStarts},
      {"Eastern Standard Time", 2024, 7, 4, dzDaylight},
      {"Eastern Standard Time", 2024, 11, 3, dzStandardResumes},
      {"Eastern Standard Time", 2024, 11, 4, dzStandard},
      {"Eastern Standard Time", 2006, 4, 2, dzDaylightStarts},
      {"Eastern Standard Time", 2006, 10, 29, dzStandardResumes},
      {"Eastern Standard Time", 2006, 3, 12, dzStandard},  // 2007 rules do not apply yet
      {"AUS Eastern Standard Time", 2024, 1, 15, dzDaylight},
      {"AUS Eastern Standard Time", 2024, 4, 7, dzStandardResumes},
      {"AUS Eastern Standard Time", 2024, 6, 15, dzStandard},
      {"AUS Eastern Standard Time", 2024, 10, 6, dzDaylightStarts},
      {"AUS Eastern Standard Time", 2024, 12, 25, dzDaylight},
      {"US Mountain Standard Time", 2024, 7, 4, dzStandard},
  };
  for (const Case& c : cases) {
    // DayKind marks a change date itself as dzDaylightStarts or dzStandardResumes. Other dates get
    // dzStandard or dzDaylight, decided by which side of the year's two changes they fall on.
    const DayZoneRule rule = DayRule(c.key, c.y, c.m, c.d);
    EXPECT_EQ(rule.DayKind, c.kind) << c.key << " " << c.y << "-" << c.m << "-" << c.d;
  }
  const DayZoneRule e = DayRule("Eastern Standard Time", 2024, 7, 4);
  EXPECT_EQ(e.Bias, 300);
  EXPECT_EQ(e.DaylightBias, -60);
  // The change instants are local date-times at the rule's hour, here 02:00 on each change day.
  EXPECT_DOUBLE_EQ(e.DaylightStart, EncodeDateTime(2024, 3, 10, 2, 0, 0));
  EXPECT_DOUBLE_EQ(e.StandardStart, EncodeDateTime(2024, 11, 3, 2, 0, 0));
  const DayZoneRule az = DayRule("US Mountain Standard Time", 2024, 7, 4);
  // A zone with no rule leaves both change instants at 0.
  EXPECT_EQ(az.StandardStart, 0);
  EXPECT_EQ(az.DaylightStart, 0);
}

TEST(AdtLocalTime, KnownAnswers) {
  struct Case {
    const char* key;
    int y, m, d;
    bool observe;
    int64_t u;
    const char* expected;
  };
  const Case cases[] = {
      // Daylight time begins 2024-03-10 07:00 UTC (02:00 EST becomes 03:00 EDT).
      {"Eastern Standard Time", 2024, 3, 10, true, 1710053999, "2024-03-10 01:59:59"},
      {"Eastern Standard Time", 2024, 3, 10, true, 1710054000, "2024-03-10 03:00:00"},
      // Standard time resumes 2024-11-03 06:00 UTC (02:00 EDT becomes 01:00 EST).
      {"Eastern Standard Time", 2024, 11, 3, true, 1730613599, "2024-11-03 01:59:59"},
      {"Eastern Standard Time", 2024, 11, 3, true, 1730613600, "2024-11-03 01:00:00"},
      {"Eastern Standard Time", 2024, 7, 4, true, 1720094400, "2024-07-04 08:00:00"},
      {"Eastern Standard Time", 2024, 1, 15, true, 1705320000, "2024-01-15 07:00:00"},
      // A station with daylight saving off keeps standard time all year.
      {"Eastern Standard Time", 2024, 7, 4, false, 1720094400, "2024-07-04 07:00:00"},
      {"Eastern Standard Time", 2024, 3, 10, false, 1710054000, "2024-03-10 02:00:00"},
      {"Eastern Standard Time", 2024, 11, 3, false, 1730613599, "2024-11-03 00:59:59"},
      // Southern hemisphere: daylight time across the new year.
      {"AUS Eastern Standard Time", 2024, 1, 15, true, 1705320000, "2024-01-15 23:00:00"},
      {"AUS Eastern Standard Time", 2024, 6, 15, true, 1718452800, "2024-06-15 22:00:00"},
      // 2024-04-07 03:00 AEDT = 2024-04-06 16:00 UTC.
      {"AUS Eastern Standard Time", 2024, 4, 7, true, 1712419199, "2024-04-07 02:59:59"},
      {"AUS Eastern Standard Time", 2024, 4, 7, true, 1712419200, "2024-04-07 02:00:00"},
      // Arizona: no daylight time, whatever the flag.
      {"US Mountain Standard Time", 2024, 7, 4, true, 1720094400, "2024-07-04 05:00:00"},
      // Stamps on other days convert with the one rule of the reconciled day.
      {"Eastern Standard Time", 2024, 3, 9, true, 1710158400, "2024-03-11 07:00:00"},
      {"Eastern Standard Time", 2024, 3, 10, true, 1709985600, "2024-03-09 07:00:00"},
      {"Eastern Standard Time", 2024, 3, 10, true, 1710158400, "2024-03-11 08:00:00"},
      {"Eastern Standard Time", 2024, 11, 3, true, 1730548800, "2024-11-02 08:00:00"},
      {"Eastern Standard Time", 2024, 11, 3, true, 1730721600, "2024-11-04 07:00:00"},
      {"Eastern Standard Time", 2024, 7, 4, true, 1704110400, "2024-01-01 08:00:00"},
  };
  for (const Case& c : cases) {
    const DayZoneRule rule = DayRule(c.key, c.y, c.m, c.d, c.observe);
    EXPECT_EQ(Local(c.u, rule), c.expected) << c.key << " " << c.u;
  }
  // A stamp of 0 stays 0 instead of converting to a 1970 local time.
  EXPECT_EQ(AdtLocalTime(0, DayRule("Eastern Standard Time", 2024, 7, 4)), 0);
  // The audit class offers the same conversion.
  TIME_ZONE_INFORMATION info;
  ASSERT_TRUE(GetTimeZoneInfo("Eastern Standard Time", info, 2024));
  DayZoneRule rule = AuditFile::BuildDayZoneRule(info, EncodeDate(2024, 11, 3));
  rule.ObserveDaylight = 1;
  EXPECT_EQ(rule.DayKind, dzStandardResumes);
  // One second before 06:00 UTC on the fall-back day, daylight time still holds, so the bias is
  // 300 - 60 = 240 minutes.
  EXPECT_EQ(AuditFile::ZoneBias(1730613599, rule), 240);
  EXPECT_EQ(FormatDateTime("hh:nn:ss", AuditFile::AdtLocalTime(1730613600, rule)), "01:00:00");
  // One day past the epoch date is 86400 seconds.
  EXPECT_EQ(AuditFile::UnixSeconds(EncodeDate(1970, 1, 2)), 86400);
  EXPECT_EQ(AuditFile::TimeKey(0.5), TimeKey(0.5));
}

// Every stamp of a day converts as the tz database says, in every zone, on
// ordinary days and on both change days, for an old and a current year.
TEST(AdtLocalTime, MatchesTheTzDatabaseOnTheRulesDay) {
  TimeZoneList list;
  ASSERT_TRUE(LoadTimeZoneList(list));
  for (int year : {2006, 2024}) {
    for (const TimeZoneEntry& z : list) {
      const std::unique_ptr<icu::TimeZone> tz = IcuZone(z.KeyName);
      TIME_ZONE_INFORMATION info;
      ASSERT_TRUE(GetTimeZoneInfo(z.KeyName, info, year));
      std::set<long long> days;
      // The 14th of each month gives ordinary days. The std::set merges a change date that falls
      // on a 14th.
      for (int m = 1; m <= 12; ++m) days.insert(static_cast<long long>(EncodeDate(year, m, 14)));
      for (const SYSTEMTIME* r : {&info.StandardDate, &info.DaylightDate}) {
        // Only zones with a rule yield change dates. ZoneRuleDate returns 0 otherwise, and that is
        // skipped.
        const DateTime d = ZoneRuleDate(*r, year);
        if (d > 0) days.insert(static_cast<long long>(d));
      }
      for (long long day : days) {
        DayZoneRule rule = BuildDayZoneRule(info, static_cast<double>(day));
        rule.ObserveDaylight = 1;
        // UTC midnight at the start of `day`, in seconds.
        const int64_t dayStartUtc = (day - kUnixDateDelta) * kSecsPerDay;
        // The span from 15 hours before to 39 hours after UTC midnight holds the whole local day
        // for any offset from UTC-12 to UTC+14. It is scanned in 15-minute steps.
        for (int64_t u = dayStartUtc - 15 * 3600; u <= dayStartUtc + 39 * 3600; u += 900) {
          const DateTime expected = IcuLocal(*tz, u);
          // A stamp is kept only when its tz local date is `day`. Stamps of neighbouring days
          // would need another day's rule.
          if (DateOf(expected) != day) continue;  // only the stamps of that local day
          // Both sides are compared as whole seconds, so the rounding of the date-time doubles
          // cannot cause a mismatch.
          ASSERT_EQ(UnixSeconds(AdtLocalTime(u, rule)), UnixSeconds(expected))
              << z.KeyName << " " << FormatDateTime("yyyy-mm-dd", static_cast<double>(day))
              << " u=" << u;
        }
      }
    }
  }
}

TEST(AdtLocalTime, UnixSecondsAndTimeKeys) {
  EXPECT_EQ(UnixSeconds(EncodeDateTime(2024, 3, 10, 7, 0, 0)), 1710054000);
  EXPECT_EQ(UnixSeconds(EncodeDate(1970, 1, 1)), 0);
  EXPECT_EQ(UnixSeconds(EncodeDate(1969, 12, 31)), -86400);
  for (int64_t u : {int64_t{1}, int64_t{1710053999}, int64_t{2147483647}, int64_t{-1}}) {
    // Seconds go to a date-time and back unchanged for -1, 1 and 2147483647.
    EXPECT_EQ(UnixSeconds(static_cast<double>(u) / kSecsPerDay + kUnixDateDelta), u);
  }
  // Keys absorb the rounding noise of date-time arithmetic, not whole seconds.
  const DateTime t = EncodeDateTime(2024, 3, 10, 10, 15, 30);
  // 1710080130 is 14:15:30 UTC, after that day's change, so bias 240 gives 10:15:30 local.
  const DateTime viaAudit = AdtLocalTime(1710080130, DayRule("Eastern Standard Time", 2024, 3, 10));
  EXPECT_EQ(TimeKey(viaAudit), TimeKey(t));
  EXPECT_EQ(TimeKey(t + 1e-9), TimeKey(t));
  // One second is 1/86400 of a day, about 113 units of 1/9765625. That is far more than the key
  // rounds away.
  EXPECT_NE(TimeKey(t + 1.0 / kSecsPerDay), TimeKey(t));
  // Ties go to the even neighbour: 0.5 * 5^10 and 1.5 * 5^10 end in .5 exactly.
  EXPECT_EQ(TimeKey(0.5), 4882812.0 / 9765625.0);
  EXPECT_EQ(TimeKey(1.5), 14648438.0 / 9765625.0);
}

}  // namespace
}  // namespace tolvane

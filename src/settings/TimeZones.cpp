/*
 * Builds Windows-style time zone records (bias, daylight rules, standard and daylight names,
 * display texts) from ICU's tz database, addressed by Windows zone key names. A key resolves to a
 * tz id through ICU's Windows mapping: first by an exact round trip, then through a once-built map
 * that ignores letter case. ComputeZoneInfo scans one year's ICU transitions and encodes them as
 * SYSTEMTIME day rules and minute biases. ReadZoneInfo and GetTimeZoneInfo serve single keys,
 * LoadTimeZoneList builds the whole list, SortTimeZones orders it by offset, and
 * LocalTimeZoneIndex finds the host zone in a list. Texts enter and leave in Windows-1252 and are
 * converted through UTF-8 at each ICU call.
 */
#include "settings/TimeZones.h"

#include <unicode/basictz.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/tznames.h>
#include <unicode/tzrule.h>
#include <unicode/tztrans.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include "platform/DateTime.h"
#include "platform/Text.h"

namespace tolvane {

namespace {

std::string ToUtf8(const icu::UnicodeString& s) {
  std::string r;
  s.toUTF8String(r);
  return r;
}

// The program's texts are Windows-1252, so they go through UTF-8 before ICU sees them; passing the
// bytes straight in would garble any non-ASCII character.
icu::UnicodeString FromText(const std::string& cp1252) {
  const std::string utf8 = Cp1252ToUtf8(cp1252);
  return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

// The field is zeroed first, so a shorter name is zero-terminated. A name of 32 or more UTF-16
// units is cut to 32 with no terminator, which ZoneNameText tolerates by stopping at the array's
// end.
void SetZoneName(std::array<char16_t, 32>& field, const std::string& cp1252) {
  field.fill(0);
  const icu::UnicodeString u = FromText(cp1252);
  const int32_t n = std::min<int32_t>(u.length(), 32);
  for (int32_t i = 0; i < n; ++i) field[static_cast<std::size_t>(i)] = u.charAt(i);
}

// The Windows keys that the tz database maps, with the tz zone standing for
// each (the zone of the "001" territory). Keys compare without case.
struct ZoneKeys {
  // Keyed by the upper-cased key so lookups ignore letter case; the value keeps ICU's own spelling
  // of the key and the tz id it resolves to.
  std::map<std::string, std::pair<std::string, std::string>> byUpperKey;  // -> (key, tz id)
};

// Filled once under call_once, so concurrent first calls are safe. If the enumeration fails, the
// map stays empty for the life of the process (the once flag is spent) and LoadTimeZoneList
// returns false.
const ZoneKeys& WindowsZones() {
  static ZoneKeys keys;
  static std::once_flag once;
  std::call_once(once, [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::StringEnumeration> ids(icu::TimeZone::createEnumeration(status));
    if (U_FAILURE(status) || !ids) return;
    const icu::UnicodeString* id = nullptr;
    // Many tz ids share one Windows key. The first one seen only triggers the insert; the stored
    // id comes from getIDForWindowsID with no region, so enumeration order does not change the
    // result.
    while ((id = ids->snext(status)) != nullptr && U_SUCCESS(status)) {
      icu::UnicodeString win;
      UErrorCode st = U_ZERO_ERROR;
      icu::TimeZone::getWindowsID(*id, win, st);
      if (U_FAILURE(st) || win.isEmpty()) continue;
      const std::string key = ToUtf8(win);
      // The check runs before the second ICU lookup, so each key is resolved once however many ids
      // map to it.
      if (keys.byUpperKey.count(UpperCase(key))) continue;
      icu::UnicodeString tzid;
      st = U_ZERO_ERROR;
      icu::TimeZone::getIDForWindowsID(win, nullptr, tzid, st);
      if (U_FAILURE(st) || tzid.isEmpty()) continue;
      keys.byUpperKey.emplace(UpperCase(key), std::make_pair(key, ToUtf8(tzid)));
    }
  });
  return keys;
}

// The map entry of one key without building the whole map: the tz database
// maps the key as spelled to its zone, and that zone maps back to the same
// key. Other spellings (letter case) are left to the whole map.
bool FindZoneKeyDirect(const std::string& keyName, std::string& key, std::string& tzid) {
  const icu::UnicodeString win = FromText(keyName);
  if (win.isEmpty()) return false;
  icu::UnicodeString id;
  UErrorCode status = U_ZERO_ERROR;
  icu::TimeZone::getIDForWindowsID(win, nullptr, id, status);
  if (U_FAILURE(status) || id.isEmpty()) return false;
  icu::UnicodeString back;
  status = U_ZERO_ERROR;
  icu::TimeZone::getWindowsID(id, back, status);
  // The comparison is exact, so a key typed in another letter case, or one whose zone maps back to
  // a different key, fails here and FindZoneKey falls back to the full map.
  if (U_FAILURE(status) || back != win) return false;
  key = ToUtf8(win);
  tzid = ToUtf8(id);
  return true;
}

// The key as the map spells it and its zone, for `keyName` (letter case
// ignored); false for a key that names no zone.
bool FindZoneKey(const std::string& keyName, std::string& key, std::string& tzid) {
  // The direct path spares the common exact spelling the cost of enumerating every tz id to build
  // the map.
  if (FindZoneKeyDirect(keyName, key, tzid)) return true;
  const auto& keys = WindowsZones().byUpperKey;
  auto it = keys.find(UpperCase(keyName));
  if (it == keys.end()) return false;
  key = it->second.first;
  tzid = it->second.second;
  return true;
}

// How Windows users know the common zones (the text after "(UTC±hh:mm) ").
const std::map<std::string, std::string>& WindowsDisplayTexts() {
  // Looked up by the exact key as the map spells it; a key not listed gets an English name
  // generated by ICU in DisplayNameOf.
  static const std::map<std::string, std::string> texts = {
      {"Dateline Standard Time", "International Date Line West"},
      {"UTC-11", "Coordinated Universal Time-11"},
      {"Aleutian Standard Time", "Aleutian Islands"},
      {"Hawaiian Standard Time", "Hawaii"},
      {"Marquesas Standard Time", "Marquesas Islands"},
      {"Alaskan Standard Time", "Alaska"},
      {"UTC-09", "Coordinated Universal Time-09"},
      {"Pacific Standard Time (Mexico)", "Baja California"},
      {"UTC-08", "Coordinated Universal Time-08"},
      {"Pacific Standard Time", "Pacific Time (US & Canada)"},
      {"US Mountain Standard Time", "Arizona"},
      {"Mountain Standard Time", "Mountain Time (US & Canada)"},
      {"Yukon Standard Time", "Yukon"},
      {"Central America Standard Time", "Central America"},
      {"Central Standard Time", "Central Time (US & Canada)"},
      {"Easter Island Standard Time", "Easter Island"},
      {"Central Standard Time (Mexico)", "Guadalajara, Mexico City, Monterrey"},
      {"Canada Central Standard Time", "Saskatchewan"},
      {"SA Pacific Standard Time", "Bogota, Lima, Quito, Rio Branco"},
      {"Eastern Standard Time (Mexico)", "Chetumal"},
      {"Eastern Standard Time", "Eastern Time (US & Canada)"},
      {"Haiti Standard Time", "Haiti"},
      {"Cuba Standard Time", "Havana"},
      {"US Eastern Standard Time", "Indiana (East)"},
      {"Turks And Caicos Standard Time", "Turks and Caicos"},
      {"Paraguay Standard Time", "Asuncion"},
      {"Atlantic Standard Time", "Atlantic Time (Canada)"},
      {"Venezuela Standard Time", "Caracas"},
      {"Central Brazilian Standard Time", "Cuiaba"},
      {"SA Western Standard Time", "Georgetown, La Paz, Manaus, San Juan"},
      {"Pacific SA Standard Time", "Santiago"},
      {"Newfoundland Standard Time", "Newfoundland"},
      {"Tocantins Standard Time", "Araguaina"},
      {"E. South America Standard Time", "Brasilia"},
      {"SA Eastern Standard Time", "Cayenne, Fortaleza"},
      {"Argentina Standard Time", "City of Buenos Aires"},
      {"Greenland Standard Time", "Greenland"},
      {"Montevideo Standard Time", "Montevideo"},
      {"Magallanes Standard Time", "Punta Arenas"},
      {"Saint Pierre Standard Time", "Saint Pierre and Miquelon"},
      {"Bahia Standard Time", "Salvador"},
      {"UTC-02", "Coordinated Universal Time-02"},
      {"Azores Standard Time", "Azores"},
      {"Cape Verde Standard Time", "Cabo Verde Is."},
      {"UTC", "Coordinated Universal Time"},
      {"GMT Standard Time", "Dublin, Edinburgh, Lisbon, London"},
      {"Greenwich Standard Time", "Monrovia, Reykjavik"},
      {"Sao Tome Standard Time", "Sao Tome"},
      {"Morocco Standard Time", "Casablanca"},
      {"W. Europe Standard Time", "Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna"},
      {"Central Europe Standard Time", "Belgrade, Bratislava, Budapest, Ljubljana, Prague"},
      {"Romance Standard Time", "Brussels, Copenhagen, Madrid, Paris"},
      {"Central European Standard Time", "Sarajevo, Skopje, Warsaw, Zagreb"},
      {"W. Central Africa Standard Time", "West Central Africa"},
      {"GTB Standard Time", "Athens, Bucharest"},
      {"Middle East Standard Time", "Beirut"},
      {"Egypt Standard Time", "Cairo"},
      {"E. Europe Standard Time", "Chisinau"},
      {"South Africa Standard Time", "Harare, Pretoria"},
      {"FLE Standard Time", "Helsinki, Kyiv, Riga, Sofia, Tallinn, Vilnius"},
      {"Israel Standard Time", "Jerusalem"},
      {"Kaliningrad Standard Time", "Kaliningrad"},
      {"Russian Standard Time", "Moscow, St. Petersburg"},
      {"Turkey Standard Time", "Istanbul"},
      {"India Standard Time", "Chennai, Kolkata, Mumbai, New Delhi"},
      {"China Standard Time", "Beijing, Chongqing, Hong Kong, Urumqi"},
      {"Singapore Standard Time", "Kuala Lumpur, Singapore"},
      {"W. Australia Standard Time", "Perth"},
      {"Taipei Standard Time", "Taipei"},
      {"Tokyo Standard Time", "Osaka, Sapporo, Tokyo"},
      {"Korea Standard Time", "Seoul"},
      {"Cen. Australia Standard Time", "Adelaide"},
      {"AUS Central Standard Time", "Darwin"},
      {"E. Australia Standard Time", "Brisbane"},
      {"AUS Eastern Standard Time", "Canberra, Melbourne, Sydney"},
      {"West Pacific Standard Time", "Guam, Port Moresby"},
      {"Tasmania Standard Time", "Hobart"},
      {"New Zealand Standard Time", "Auckland, Wellington"},
      {"UTC+12", "Coordinated Universal Time+12"},
      {"Fiji Standard Time", "Fiji"},
      {"UTC+13", "Coordinated Universal Time+13"},
      {"Tonga Standard Time", "Nuku'alofa"},
      {"Samoa Standard Time", "Samoa"},
      {"Line Islands Standard Time", "Kiritimati Island"},
  };
  return texts;
}

// UTC milliseconds of a local calendar moment read as UTC.
double UtcMs(int year, int month, int day) {
  // Days from the Unix epoch times 86,400,000 ms. RuleOf and YearOfLocalMs invert it by dividing
  // by the same factor and adding kUnixDateDelta back.
  return static_cast<double>(DayNumber(year, month, day) - kUnixDateDelta) * 86400000.0;
}

// A change instant as a recurring rule of the local time before the change.
SYSTEMTIME RuleOf(double localMs) {
  const DateTime dt = localMs / 86400000.0 + kUnixDateDelta;
  const DateParts p = DecodeDateTime(dt);
  SYSTEMTIME st;
  // A zero year marks a recurring rule (month, weekday, week of month) rather than a fixed date.
  st.wYear = 0;
  st.wMonth = static_cast<uint16_t>(p.Month);
  // Shifted down by one into SYSTEMTIME's zero-based weekday.
  st.wDayOfWeek = static_cast<uint16_t>(p.DayOfWeek - 1);
  // wDay is the week of the month, with 5 meaning the last such weekday. Day 8 gives (8-1)/7+1 =
  // 2, the second one. Day 25 of a 31-day month gives 5, since 25+7 = 32 > 31 means no later same
  // weekday exists, although it is only the fourth.
  st.wDay = static_cast<uint16_t>(p.Day + 7 > DaysInMonth(p.Year, p.Month) ? 5 : (p.Day - 1) / 7 + 1);
  st.wHour = static_cast<uint16_t>(p.Hour);
  st.wMinute = static_cast<uint16_t>(p.Minute);
  st.wSecond = static_cast<uint16_t>(p.Second);
  st.wMilliseconds = static_cast<uint16_t>(p.MSec);
  return st;
}

int YearOfLocalMs(double localMs) {
  return DecodeDateTime(localMs / 86400000.0 + kUnixDateDelta).Year;
}

int CurrentYear() { return DecodeDateTime(Now()).Year; }

// "Pacific Standard Time" becomes "Pacific Daylight Time" (pos+8 skips the eight letters of
// "Standard"); a key without "Standard", such as "UTC-08", is returned unchanged.
std::string DaylightNameOf(const std::string& key) {
  const std::size_t pos = key.find("Standard");
  if (pos == std::string::npos) return key;
  return key.substr(0, pos) + "Daylight" + key.substr(pos + 8);
}

// The zone information of tz zone `tzid` for `year`, from the year's changes
// between standard and daylight time.
bool ComputeZoneInfo(const std::string& key, const std::string& tzid, int year,
                     TIME_ZONE_INFORMATION& info) {
  // Reset first, so every field not set below is zero on every return, including the failures.
  info = TIME_ZONE_INFORMATION{};
  std::unique_ptr<icu::TimeZone> tz(icu::TimeZone::createTimeZone(FromText(tzid)));
  if (!tz) return false;
  // Only a BasicTimeZone exposes transitions. Without one the scan is skipped, and the zone gets
  // the mid-year offset with no rules.
  auto* btz = dynamic_cast<icu::BasicTimeZone*>(tz.get());
  SetZoneName(info.StandardName, key);
  SetZoneName(info.DaylightName, DaylightNameOf(key));
  info.StandardBias = 0;
  // Defaults for zones that turn out to have no daylight change. The branches below overwrite
  // DaylightBias whenever they find one.
  info.DaylightBias = -60;

  bool haveOn = false, haveOff = false;
  double onLocal = 0, offLocal = 0;
  int32_t stdRaw = 0, dstSave = 0;
  // A change of the standard offset in a year without daylight time.
  int rawChanges = 0;
  double rawLocal = 0;
  int32_t rawFrom = 0, rawTo = 0;
  if (btz) {
    // Transitions whose local time before the change falls in the year.
    UDate base = UtcMs(year, 1, 1) - 2.0 * 86400000.0;
    const UDate end = UtcMs(year + 1, 1, 1) + 2.0 * 86400000.0;
    icu::TimeZoneTransition tr;
    // With inclusive false and base moved to each transition found, the loop steps forward one
    // transition at a time.
    while (btz->getNextTransition(base, false, tr) && tr.getTime() < end) {
      base = tr.getTime();
      const icu::TimeZoneRule* from = tr.getFrom();
      const icu::TimeZoneRule* to = tr.getTo();
      if (!from || !to) continue;
      // The wall-clock time under the rule being left: the UTC instant plus that rule's raw and
      // daylight offsets, in milliseconds. This is the time a Windows rule is written in.
      const double before = tr.getTime() + from->getRawOffset() + from->getDSTSavings();
      if (YearOfLocalMs(before) != year) continue;
      if (from->getDSTSavings() == 0 && to->getDSTSavings() == 0 &&
          from->getRawOffset() != to->getRawOffset()) {
        ++rawChanges;
        rawLocal = before;
        rawFrom = from->getRawOffset();
        rawTo = to->getRawOffset();
      }
      // Only the first change into daylight time in the year is kept; a later one is ignored.
      if (from->getDSTSavings() == 0 && to->getDSTSavings() != 0 && !haveOn) {
        haveOn = true;
        onLocal = before;
        stdRaw = from->getRawOffset();
        dstSave = to->getDSTSavings();
      } else if (from->getDSTSavings() != 0 && to->getDSTSavings() == 0) {
        haveOff = true;  // the last return to standard time of the year
        offLocal = before;
        stdRaw = to->getRawOffset();
        // In a year that starts in daylight time and never re-enters it, the savings can only come
        // from the rule being left.
        if (!haveOn) dstSave = from->getDSTSavings();
      }
    }
  }
  // Example: standard time moves from UTC+3 to UTC+4 with no daylight time. Then rawFrom =
  // 10,800,000 and rawTo = 14,400,000, giving Bias = -240 and DaylightBias = 60. Daylight time is
  // therefore -180 minutes, UTC+3, the old offset, in force until the change. Two or more such
  // changes fall through to the mid-year branch.
  if (!haveOn && !haveOff && rawChanges == 1) {
    // Written as daylight time from the year's start up to the change: the
    // old offset is the "daylight" one, the new offset the standard one.
    info.Bias = -rawTo / 60000;
    info.DaylightBias = -(rawFrom - rawTo) / 60000;
    info.StandardDate = RuleOf(rawLocal);
    info.DaylightDate = RuleOf(UtcMs(year + 1, 1, 1) - 1.0);
    return true;
  }
  if (!haveOn && !haveOff) {
    // No change this year: the offsets in force in mid-year.
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // With no rule to carry daylight time, raw and daylight offsets on 1 July are folded together
    // into Bias.
    tz->getOffset(UtcMs(year, 7, 1), false, raw, dst, status);
    if (U_FAILURE(status)) return false;
    info.Bias = -(raw + dst) / 60000;
    return true;
  }
  // Bias is minutes west of UTC, the negated offset: a raw offset of -18,000,000 ms (UTC-5) gives
  // 300.
  info.Bias = -stdRaw / 60000;
  info.DaylightBias = -dstSave / 60000;
  // A year with only one change is written as daylight time across the new
  // year: a year that starts in daylight time gets a change to daylight time
  // at its last instant, one that ends in daylight time a change to standard
  // time at its first; the day rules then give the year's offsets exactly.
  info.DaylightDate = haveOn ? RuleOf(onLocal) : RuleOf(UtcMs(year + 1, 1, 1) - 1.0);
  info.StandardDate = haveOff ? RuleOf(offLocal) : RuleOf(UtcMs(year, 1, 1));
  return true;
}

std::string OffsetPrefix(const std::string& key, int32_t bias) {
  // Example: bias -330 gives offset 330 and "(UTC+05:30)". Only the key "UTC" gets the bare
  // "(UTC)"; any other key at offset zero shows "(UTC+00:00)".
  if (key == "UTC") return "(UTC)";
  const int offset = -bias;
  const int a = std::abs(offset);
  return StrFormat("(UTC%c%02d:%02d)", offset < 0 ? '-' : '+', a / 60, a % 60);
}

std::string DisplayNameOf(const std::string& key, const std::string& tzid, int32_t bias) {
  const auto& texts = WindowsDisplayTexts();
  auto it = texts.find(key);
  if (it != texts.end()) return OffsetPrefix(key, bias) + " " + it->second;
  // For unlisted keys: ICU's long generic English name, followed by the exemplar city in
  // parentheses unless the name already contains it.
  std::unique_ptr<icu::TimeZone> tz(icu::TimeZone::createTimeZone(FromText(tzid)));
  icu::UnicodeString generic;
  tz->getDisplayName(false, icu::TimeZone::LONG_GENERIC, icu::Locale::getEnglish(), generic);
  std::string name = Utf8ToCp1252(ToUtf8(generic));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::TimeZoneNames> names(
      icu::TimeZoneNames::createInstance(icu::Locale::getEnglish(), status));
  if (U_SUCCESS(status) && names) {
    icu::UnicodeString city;
    names->getExemplarLocationName(FromText(tzid), city);
    const std::string c = Utf8ToCp1252(ToUtf8(city));
    if (!c.empty() && !ContainsText(name, c)) name += " (" + c + ")";
  }
  return OffsetPrefix(key, bias) + " " + name;
}

}  // namespace

// Reads up to the first zero unit, or all 32 when the field has none.
std::string ZoneNameText(const std::array<char16_t, 32>& name) {
  icu::UnicodeString u;
  for (char16_t c : name) {
    if (c == 0) break;
    u.append(c);
  }
  return Utf8ToCp1252(ToUtf8(u));
}

// The registry path of the zone keys; here it only prefixes KeyPath in LoadTimeZoneList.
std::string TimeZonesKey() { return "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones"; }

bool ReadZoneInfo(const std::string& keyName, std::string& displayName,
                   TIME_ZONE_INFORMATION& info, int year) {
  info = TIME_ZONE_INFORMATION{};
  displayName.clear();
  std::string key, tzid;
  if (!FindZoneKey(keyName, key, tzid)) return false;
  TIME_ZONE_INFORMATION current;
  // The display name always uses this year's bias, whatever `year` asks for. A non-positive `year`
  // reuses this same computation.
  if (!ComputeZoneInfo(key, tzid, CurrentYear(), current)) return false;
  displayName = DisplayNameOf(key, tzid, current.Bias);
  if (year <= 0) {
    info = current;
    return true;
  }
  return ComputeZoneInfo(key, tzid, year, info);
}

bool GetTimeZoneInfo(const std::string& keyName, TIME_ZONE_INFORMATION& info, int year) {
  info = TIME_ZONE_INFORMATION{};
  std::string key, tzid;
  if (!FindZoneKey(keyName, key, tzid)) return false;
  return ComputeZoneInfo(key, tzid, year <= 0 ? CurrentYear() : year, info);
}

bool LoadTimeZoneList(TimeZoneList& list) {
  // False only when the key map is empty; keys that fail ReadZoneInfo are skipped, and the result
  // is still true.
  list.clear();
  const auto& keys = WindowsZones().byUpperKey;
  if (keys.empty()) return false;
  std::vector<std::string> names;
  for (const auto& [upper, entry] : keys) names.push_back(entry.first);
  // The list comes out ordered by key name using CompareText.
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
  for (const std::string& key : names) {
    TimeZoneEntry e;
    if (!ReadZoneInfo(key, e.DisplayName, e.ZoneInfo, 0)) continue;
    // Cut to fixed widths: 100 characters for key and display name, 255 for the path.
    e.KeyName = key.substr(0, 100);
    e.DisplayName = e.DisplayName.substr(0, 100);
    e.KeyPath = (TimeZonesKey() + "\\" + key).substr(0, 255);
    list.push_back(std::move(e));
  }
  return true;
}

void SortTimeZones(TimeZoneList& list) {
  std::stable_sort(list.begin(), list.end(), [](const TimeZoneEntry& a, const TimeZoneEntry& b) {
    // A larger Bias, meaning further west, comes first, so zones run from UTC-12 eastwards. Equal
    // biases order by display name, and stable_sort keeps the list order for equal names.
    if (a.ZoneInfo.Bias != b.ZoneInfo.Bias) return a.ZoneInfo.Bias > b.ZoneInfo.Bias;
    return CompareText(a.DisplayName, b.DisplayName) < 0;
  });
}

std::string LocalTimeZoneKey() {
  // Empty when there is no host zone or ICU has no Windows key for it; LocalTimeZoneIndex then
  // returns -1.
  std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
  if (!host) return {};
  icu::UnicodeString id, win;
  host->getID(id);
  UErrorCode status = U_ZERO_ERROR;
  icu::TimeZone::getWindowsID(id, win, status);
  if (U_FAILURE(status)) return {};
  return ToUtf8(win);
}

// StandardName is set from the key text in ComputeZoneInfo, so the match effectively compares key
// names case-insensitively (at most their first 32 units); -1 when no entry matches.
int LocalTimeZoneIndex(const TimeZoneList& list) {
  const std::string key = LocalTimeZoneKey();
  if (key.empty()) return -1;
  TIME_ZONE_INFORMATION local;
  if (!GetTimeZoneInfo(key, local, 0)) return -1;
  const std::string stdName = ZoneNameText(local.StandardName);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (SameText(ZoneNameText(list[i].ZoneInfo.StandardName), stdName)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace tolvane

// tz list, tz local: the time zones by Windows key name, and the local time of
// audit time stamps under a day's zone rule.
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "cli/CliCommon.h"
#include "cli/CliStation.h"
#include "files/AuditLocalTime.h"
#include "platform/DateTime.h"
#include "platform/Text.h"
#include "settings/TimeZones.h"

namespace tolvane::cli {
namespace {

// Zones are sorted before printing, one line per zone with the key name, a tab and the display
// name; a failed load exits with kExitIo.
void RunTzList() {
  TimeZoneList zones;
  if (!LoadTimeZoneList(zones)) throw CliError(kExitIo, "Unable to load time zone info into array.");
  SortTimeZones(zones);
  for (const TimeZoneEntry& z : zones) PrintLine(std::cout, z.KeyName + "\t" + z.DisplayName);
}

struct TzLocalOptions {
  std::string zone;
  std::string date;
  bool noDst = false;
  // Positional UTC_SECONDS values, kept as text until RunTzLocal parses them.
  std::vector<std::string> stamps;
};

void RunTzLocal(const TzLocalOptions& o) {
  const DateTime date = ParseDateOrFail("--date", o.date);
  // Every value is checked before anything is printed.
  std::vector<long long> stamps;
  for (const std::string& text : o.stamps) {
    long long u = 0;
    // Values outside the 32-bit signed range are rejected; for example, 2147483648 fails while
    // 2147483647 passes.
    if (!TryStrToInt(text, u) || u < std::numeric_limits<int32_t>::min() ||
        u > std::numeric_limits<int32_t>::max()) {
      FailUsage("bad UTC_SECONDS value \"" + text + "\" (expected a whole number of seconds)");
    }
    stamps.push_back(u);
  }
  TIME_ZONE_INFORMATION info;
  const std::string key = Utf8ToCp1252(o.zone);
  // The rules are taken for the year of --date.
  if (!GetTimeZoneInfo(key, info, DecodeDateTime(date).Year)) {
    FailUsage("unknown zone key \"" + o.zone + "\" (see tz list)");
  }
  DayZoneRule rule = BuildDayZoneRule(info, date);
  // Set after BuildDayZoneRule, so --no-dst overrides what the built rule holds.
  rule.ObserveDaylight = o.noDst ? 0 : 1;
  for (long long u : stamps) {
    // A zero stamp prints an empty line, so the output keeps one line per input value in the same
    // order.
    if (u == 0) {
      std::cout << '\n';
    } else {
      PrintLine(std::cout, FormatDateTime("yyyy-mm-dd hh:nn:ss", AdtLocalTime(u, rule)));
    }
  }
}

static CommandRegistrar reg(80, [](CLI::App& app, Context&) {
  CLI::App* group = Group(app, "tz", "Time zones (Windows key names)");

  CLI::App* list = group->add_subcommand("list", "One line per zone: key name, tab, display name");
  list->callback([]() { RunTzList(); });

  // Held by a shared_ptr that the callback captures, so the options outlive the registrar lambda
  // until the command runs.
  auto opts = std::make_shared<TzLocalOptions>();
  CLI::App* local = group->add_subcommand(
      "local", "Local times of audit time stamps with the zone rule of a day");
  local->add_option("--zone", opts->zone, "Zone key name (\"Eastern Standard Time\")")->required();
  local->add_option("--date", opts->date, "The day whose zone rule is used (YYYY-MM-DD)")
      ->required();
  local->add_flag("--no-dst", opts->noDst, "The station does not observe daylight-saving time");
  local->add_option("UTC_SECONDS", opts->stamps, "Audit time stamps (seconds since 1970 UTC)")
      ->required();
  local->callback([opts]() { RunTzLocal(*opts); });
});

}  // namespace
}  // namespace tolvane::cli

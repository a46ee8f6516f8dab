// A demo station folder for trying the program and for benchmarks: a settings
// file naming one station, a run of daily logs, the inventory the logs use and
// the audits of those days, all in the automation system's own formats. The
// station's paths in the settings file are relative to the folder, so the
// folder can be copied or moved. The output depends only on the options (the
// same seed gives the same bytes).
#pragma once

#include <cstdint>
#include <string>

namespace tolvane {

enum class DemoScale { Small, Large };

struct DemoOptions {
  std::string Folder;  // created when missing; must be empty when it exists
  int Days = 7;        // number of days, from Monday 2026-03-02
  std::uint64_t Seed = 1;
  DemoScale Scale = DemoScale::Small;  // Large: heavy days (about 20,000 audit records)
};

// The first day of every demo run, and the demo station's fixed values.
inline constexpr int kDemoStartYear = 2026;
inline constexpr int kDemoStartMonth = 3;
inline constexpr int kDemoStartDay = 2;
inline constexpr int kDemoMaxDays = 3660;
inline constexpr const char* kDemoStationName = "WTLV-FM Demo";
inline constexpr const char* kDemoCallLetters = "WTLV-FM";
inline constexpr const char* kDemoStationNumber = "1";
inline constexpr const char* kDemoInventoryName = "CMINV01.DAT";
inline constexpr const char* kDemoZoneKey = "Eastern Standard Time";
inline constexpr const char* kDemoZoneText = "(UTC-05:00) Eastern Time (US & Canada)";

// Writes the demo station into options.Folder. False with a message naming the
// file or folder on failure; files written before the failure are removed.
bool WriteDemoStation(const DemoOptions& options, std::string& message);

// Seconds since 1970 (UTC) of a local time of the demo station (US Eastern
// time with the US daylight-saving rules since 2007). `localSeconds` counts
// seconds since 1970-01-01 00:00 local. A local time of the repeated hour of
// the autumn change is taken as daylight time.
long long DemoLocalToUtc(long long localSeconds);

}  // namespace tolvane

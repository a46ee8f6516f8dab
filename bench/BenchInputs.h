// Inputs of the benchmarks: generated worst cases in the automation system's
// own formats, and a large demo station, written once into a cache folder
// and reused by every later run. Shared by tolvane_bench and the generator
// tool tolvane_bench_gen.
#pragma once

#include <cstdint>
#include <string>

namespace tolvane::bench {

// Sizes of the generated worst cases.
inline constexpr int kBigLogLines = 1500000;    // one station log of 1.5 million lines
inline constexpr int kBigAuditRecords = 1000000;  // one audit of a million records
inline constexpr int kDayLogItems = 5000;       // a day of 5,000 log items ...
inline constexpr int kDayAuditRecords = 50000;  // ... against 50,000 audit records
inline constexpr int kDemoDays = 366;           // the large demo: 366 days of about 20,000 records

// The reconciled day of the generated day pair, and its zone.
inline constexpr int kDayYear = 2026;
inline constexpr int kDayMonth = 3;
inline constexpr int kDayDay = 3;
inline constexpr const char* kDayDateText = "2026-03-03";
inline constexpr const char* kZoneKey = "Eastern Standard Time";

struct BenchPaths {
  std::string Cache;     // the cache folder
  std::string BigLog;    // 1.5-million-line log
  std::string BigAudit;  // 1-million-record audit
  std::string DayLog;    // 5,000 log items ...
  std::string DayAudit;  // ... and the same day's 50,000 audit records
  std::string Demo;      // large demo station folder (Tolvane.ini, logs, audits, inventory)
  std::string DemoLog;   // the demo's first day: log, audit and inventory
  std::string DemoAudit;
  std::string DemoInventory;
  std::string DemoRecordCount;  // text file: the number of records of all demo audits
};

// The cache folder: $TOLVANE_BENCH_CACHE, else the one configured by the build.
std::string DefaultCacheFolder();
BenchPaths BenchPathsIn(const std::string& cache);

// Writes every input that is missing (each file is put in place whole, so an
// interrupted run never leaves a half-written input behind). Progress lines
// go to stderr when `verbose`. False with a message on failure.
bool EnsureInputs(const BenchPaths& paths, bool verbose, std::string& message);

// The generators themselves (file bytes); the same seed gives the same bytes.
std::string MakeBigLog(int lines, std::uint64_t seed);
std::string MakeBigAudit(int records, std::uint64_t seed);
// A day of `items` log items and `records` audit records that mostly match
// them: exact plays, misses, late plays (proximity by time), wrong-cart plays,
// plays from the previous day's log, plays from no log, and switcher, relay
// and queue traffic between them.
void MakeDayPair(int items, int records, std::uint64_t seed, std::string& log, std::string& audit);

// The window benchmarks' demo folder: the cache's large demo when it has
// been written, else a large demo of a week written once beside it. Exits
// with status 3 and the reason on stderr when it cannot be written.
std::string LargeDemoFolder();

// The number of whole records of an audit file, counted by the loader.
long long CountAuditRecords(const std::string& path);

}  // namespace tolvane::bench

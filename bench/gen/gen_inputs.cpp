// tolvane_bench_gen: writes the benchmark inputs into the cache folder (only
// what is missing) and prints their paths as NAME=value lines for
// bench/compare.sh; `load LOG ADT` loads a log and an audit with the core's
// loaders and nothing else, the baseline of the reconcile comparison.
#include <cstring>
#include <iostream>
#include <string>

#include "BenchInputs.h"
#include "demo/DemoStation.h"
#include "files/AuditFile.h"
#include "files/StationLog.h"
#include "platform/DateTime.h"
#include "platform/Files.h"

namespace {

// Prints both command forms and returns 2, so a bad command line can be told apart from a failed
// load or generation, which return 3.
int Usage() {
  std::cerr << "usage: tolvane_bench_gen [CACHE]\n"
               "       tolvane_bench_gen load LOG ADT\n";
  return 2;
}

// Both loaders run on the given paths and nothing else is done with the records. A log that yields
// no acceptable line and a log loader that throws are both reported as failures. Audit failures
// come back through message instead. Every failure returns 3; on success only the two record
// counts are printed.
int LoadOnly(const std::string& logPath, const std::string& adtPath) {
  using namespace tolvane;
  StationLog log;
  LogRecords logRecs;
  AuditFile audit;
  AuditRecords adtRecs;
  std::string message;
  try {
    if (!log.LoadFromFile(logPath, logRecs, 100000)) {
      std::cerr << logPath << ": no acceptable line\n";
      return 3;
    }
  } catch (const std::exception& e) {
    std::cerr << logPath << ": " << e.what() << "\n";
    return 3;
  }
  if (!audit.LoadAudit(adtRecs, adtPath, message)) {
    std::cerr << message << "\n";
    return 3;
  }
  std::cout << "Log records: " << logRecs.size() << "\nAudit records: " << adtRecs.size() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tolvane::bench;
  using tolvane::FormatDateTime;
  // The load form needs exactly four arguments. Otherwise at most one argument is allowed: the
  // cache folder. An argument starting with '-' is taken as an option and answered with the usage
  // text (for example "--help").
  if (argc == 4 && std::strcmp(argv[1], "load") == 0) return LoadOnly(argv[2], argv[3]);
  if (argc > 2) return Usage();
  if (argc == 2 && argv[1][0] == '-') return Usage();
  // With no argument the default cache folder is used.
  const BenchPaths p = BenchPathsIn(argc == 2 ? std::string(argv[1]) : DefaultCacheFolder());
  std::string message;
  // Any input that cannot be written stops the program with exit code 3 before a single NAME=value
  // line is printed.
  if (!EnsureInputs(p, true, message)) {
    std::cerr << "tolvane_bench_gen: " << message << "\n";
    return 3;
  }
  // The demo begins on this date. DateTime counts days as whole units, so adding kDemoDays - 1
  // gives the last day: with seven days, DEMO_END is six days after DEMO_BEGIN. DEMO_DAY_STEM is
  // the first day as mmddyy, then "S" and the station number. ZONE_KEY and DEMO_STATION are
  // single-quoted so that a shell evaluating the lines keeps their spaces.
  const tolvane::DateTime first =
      tolvane::EncodeDate(tolvane::kDemoStartYear, tolvane::kDemoStartMonth, tolvane::kDemoStartDay);
  std::cout << "BIG_LOG=" << p.BigLog << "\n"
            << "BIG_AUDIT=" << p.BigAudit << "\n"
            << "DAY_LOG=" << p.DayLog << "\n"
            << "DAY_AUDIT=" << p.DayAudit << "\n"
            << "DAY_DATE=" << kDayDateText << "\n"
            << "ZONE_KEY='" << kZoneKey << "'\n"
            << "DEMO=" << p.Demo << "\n"
            << "DEMO_DAYS=" << kDemoDays << "\n"
            << "DEMO_RECORDS=" << p.DemoRecordCount << "\n"
            << "DEMO_STATION='" << tolvane::kDemoStationName << "'\n"
            << "DEMO_BEGIN=" << FormatDateTime("yyyy-mm-dd", first) << "\n"
            << "DEMO_END=" << FormatDateTime("yyyy-mm-dd", first + (kDemoDays - 1)) << "\n"
            << "DEMO_DAY_STEM=" << FormatDateTime("mmddyy", first) << "S"
            << tolvane::kDemoStationNumber << "\n";
  return 0;
}

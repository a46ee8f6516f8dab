// The multi-day audit report: the audit files of one station over a range of
// days joined into one set of rows (day order, then file order), each day
// converted with its own day zone rule. One day's audit array is alive at a
// time; only the compact rows are kept.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "audit/AuditReportRows.h"
#include "files/AuditLocalTime.h"
#include "platform/DateTime.h"

namespace tolvane {

inline constexpr const char* kMultiDayCaptionPrefix = "Multi-Day Adt Rpt: ";
inline constexpr const char* kNoMatchingAuditData = "No matching audit data was found.";
inline constexpr const char* kNoTemplatesMsg =
    "There are no templates available.\r\nA template is required to run a multi-day report.";
inline constexpr const char* kMultiDayReportCompleted = "Report completed.";
inline constexpr const char* kMultiDayProgressTitle = "Generating Multi-Day Report";
inline constexpr const char* kMultiDayProcessingLabel = "Processing File:";
inline constexpr const char* kMultiDayCancelled =
    "Report cancelled: only the days before it are shown.";

// The station's zone rules for a year (GetTimeZoneInfo by default).
using ZoneInfoSource =
    std::function<bool(const std::string& zoneKey, TIME_ZONE_INFORMATION& info, int year)>;
// Progress in whole percent (R x 100 / N); `path` is the day's audit path when
// the file exists, else empty.
using MultiDayProgress = std::function<void(int percent, const std::string& path)>;

struct MultiDayRequest {
  std::string WindowName;
  std::string CaptionPrefix = kMultiDayCaptionPrefix;
  // The station.
  std::string StationName;
  std::string LogFolder;
  std::string StationNumber;  // gives the file names' station suffix
  std::string ZoneKey;
  bool ObserveDaylight = true;
  // The range, both days included.
  DateTime BeginDate = 0;
  DateTime EndDate = 0;
  // Filter sets and toggles of the rows (WindowName, StationName and
  // ReportDate are set per day from the fields above).
  AuditFillOptions Fill;
  // The active view and cart filter, for the count of shown rows.
  const AuditViewDef* View = nullptr;  // nullptr: rvDefault
  AuditCartMask CartMask;
  ZoneInfoSource ZoneInfo;  // empty: GetTimeZoneInfo
  MultiDayProgress OnProgress;
  // Asked before each day; true stops the loop there, keeping the days
  // loaded so far (the user cancelled the progress window).
  std::function<bool()> Cancelled;
};

// A day whose file did not load whole.
struct MultiDayLoadProblem {
  DateTime Day = 0;
  std::string Path;
  std::string Message;        // the loader's message
  int DamagedRecord = 0;      // 1-based record where a damaged file stopped; 0 other failures
  std::size_t RecordsKept = 0;  // records before the damage that were used
};

struct MultiDayResult {
  int DayCount = 0;             // N
  int DaysProcessed = 0;        // R when the loop ended
  std::vector<std::string> LoadedFiles;
  std::vector<DateTime> MissingDays;
  std::vector<MultiDayLoadProblem> LoadProblems;
  // The day zone rule of each loaded day, in the order of LoadedFiles.
  std::vector<DayZoneRule> DayRules;
  std::size_t AuditRecords = 0;  // records of all loaded days
  bool ZoneFailed = false;       // the loop ended at a day whose zone rules were not found
  bool Cancelled = false;        // the loop was stopped by request.Cancelled
  std::string ZoneMessage;       // the warning shown then
  std::string Caption;           // prefix + station + " - " + begin + " thru " + end
  std::size_t Displayed = 0;     // rows the view shows
  std::string FinishMessage;     // "No matching audit data was found." when none is shown
};

// The caption text after the prefix: station + " - " + begin as "mmm d, yyyy"
// + " thru " + end as "mmm d, yyyy".
std::string MultiDayTitle(const std::string& stationName, DateTime begin, DateTime end);

// The generation loop of GenerateMultiDayReport. `rows` is replaced by the
// rows of the range, each with DateField = its audit file's day. For each day
// D from begin to end: the zone rules of D's year (a failure ends the loop,
// keeping the days loaded so far: false with the warning in `msg`), D's day
// zone rule with the station's daylight flag, the path (folder + "mmddyy" +
// suffix + ".ADT", letter case resolved), the load (a damaged file adds the
// records before the damage; a file that fails otherwise adds nothing; both
// are listed in LoadProblems), the rows and the "ExecRpt"/"pLoadRV" entries.
// A begin after the end gives false with a message and no rows. A cancel
// gives false with kMultiDayCancelled, keeping the days loaded before it.
bool GenerateMultiDayReport(const MultiDayRequest& request, AuditReportRows& rows,
                             MultiDayResult& result, std::string& msg);

// How the streamed multi-day report is written (formats 3, 4 and 5).
struct MultiDayTextOptions {
  int WriterCode = 3;          // kAdtWriterPadded, kAdtWriterCsv or kAdtWriterTabbed
  bool IncludeHeader = false;  // the label line above the rows of each file
  bool Daily = false;          // one file per day: the rows whose Real Time falls on it
  bool SuppressDate = false;   // daily files: times without their dates
  int Threads = 2;             // days loaded and formatted at once
};

// Receives the text of the report's files in order: `fileDay` is the day of
// a daily file, else the range's first day. A file's first piece is its
// header (when asked for); a file without rows gets no piece at all. In daily files
// a day's pieces may come between other days' pieces (a row of one audit
// file may fall on the day before or after).
using MultiDayTextSink = std::function<void(DateTime fileDay, std::string_view text)>;

// The multi-day report written without keeping its rows: the loop of
// GenerateMultiDayReport (the same days, entries, problems, caption and
// result), each day's audit loaded and turned straight into the lines of the
// view's rows on worker threads, the text handed to `sink` in day order.
// Rows are in day order, then file order, as the report's ungrouped views
// show them; result.Displayed counts the view's rows of the whole range.
// Only a few days are held at a time, whatever the range.
bool StreamMultiDayAuditReport(const MultiDayRequest& request, const MultiDayTextOptions& options,
                               const MultiDayTextSink& sink, MultiDayResult& result,
                               std::string& msg);

}  // namespace tolvane

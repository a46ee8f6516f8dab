#include "audit/MultiDayReport.h"

#include <algorithm>
#include <vector>

#include "diagnostics/DiagnosticLog.h"
#include "files/StationFiles.h"
#include "files/AuditFile.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "settings/TimeZones.h"

namespace tolvane {

std::string MultiDayTitle(const std::string& stationName, DateTime begin, DateTime end) {
  return stationName + " - " + FormatDateTime("mmm d, yyyy", begin) + " thru " +
         FormatDateTime("mmm d, yyyy", end);
}

bool GenerateMultiDayReport(const MultiDayRequest& request, AuditReportRows& rows,
                             MultiDayResult& result, std::string& msg) {
  result = MultiDayResult{};
  msg.clear();
  // The rows of an earlier range never stay under the caption of a new one.
  rows.clear();
  const long long first = DateOf(request.BeginDate);
  const long long last = DateOf(request.EndDate);
  if (last < first) {
    msg = "The end date must be greater than the start date.";
    return false;
  }
  const std::string& name = request.WindowName;
  const ZoneInfoSource zoneSource =
      request.ZoneInfo ? request.ZoneInfo
                       : ZoneInfoSource([](const std::string& key, TIME_ZONE_INFORMATION& info,
                                            int year) { return GetTimeZoneInfo(key, info, year); });
  result.DayCount = static_cast<int>(last - first + 1);

  AuditFillOptions fill = request.Fill;
  fill.WindowName = name;
  fill.StationName = request.StationName;

  // The bytes of the days' audit files (0 for a missing one): with the rows
  // per byte of the days loaded so far they give the rows still to come, so
  // the row array is sized once instead of growing by half again and again.
  std::vector<long long> dayBytes;
  long long bytesAhead = 0;
  for (long long dayNumber = first; dayNumber <= last; ++dayNumber) {
    const std::string path = AdtFileName(request.LogFolder, request.StationNumber,
                                         static_cast<DateTime>(dayNumber));
    const long long size = FileExists(path) ? std::max(FileSizeOf(path), 0LL) : 0;
    dayBytes.push_back(size);
    bytesAhead += size;
  }
  long long bytesDone = 0;

  AuditFile audit;
  AuditRecords recs;
  TIME_ZONE_INFORMATION zone;
  int zoneYear = -1;
  bool firstLoaded = true;
  bool ok = true;
  for (long long dayNumber = first; dayNumber <= last; ++dayNumber) {
    const DateTime day = static_cast<DateTime>(dayNumber);
    if (request.Cancelled && request.Cancelled()) {
      result.Cancelled = true;
      msg = kMultiDayCancelled;
      WriteLogEntry("ExecRpt", name + " Report cancelled before " +
                                   FormatDateTime("mm/dd/yyyy", day) + ".");
      ok = false;
      break;
    }
    const int year = DecodeDateTime(day).Year;
    if (year != zoneYear) {
      if (!zoneSource(request.ZoneKey, zone, year)) {
        result.ZoneFailed = true;
        result.ZoneMessage = "Unable to retrieve time zone information.\r\n" + request.ZoneKey +
                             "\r\n" + "Year: " + std::to_string(year);
        msg = result.ZoneMessage;
        ok = false;
        break;
      }
      zoneYear = year;
    }
    DayZoneRule rule = BuildDayZoneRule(zone, day);
    rule.ObserveDaylight = request.ObserveDaylight ? 1 : 0;
    const std::string path = AdtFileName(request.LogFolder, request.StationNumber, day);
    ++result.DaysProcessed;
    const int percent = result.DaysProcessed * 100 / result.DayCount;
    const long long thisDayBytes = dayBytes[static_cast<std::size_t>(dayNumber - first)];
    bytesAhead -= thisDayBytes;

    if (!FileExists(path)) {
      WriteLogEntry("ExecRpt", name + " Audit file for " + FormatDateTime("mm/dd/yyyy", day) +
                                   " does not exist.");
      result.MissingDays.push_back(day);
      if (request.OnProgress) request.OnProgress(percent, std::string());
      continue;
    }
    if (request.OnProgress) request.OnProgress(percent, path);

    std::string loadMsg;
    const bool loaded = audit.LoadAudit(recs, path, loadMsg);
    if (!loaded) {
      MultiDayLoadProblem problem;
      problem.Day = day;
      problem.Path = path;
      problem.Message = loadMsg;
      problem.DamagedRecord = audit.LastDamagedRecord();
      // A damaged file still gives the records before the damage.
      problem.RecordsKept = problem.DamagedRecord > 0 ? recs.size() : 0;
      result.LoadProblems.push_back(problem);
      WriteLogEntry("ExecRpt", name + " " + loadMsg);
      if (problem.RecordsKept == 0) {
        recs.clear();
        continue;
      }
    }
    if (firstLoaded) {
      WriteLogEntry("pLoadRV", name + " Reportview cleared.");
    }
    fill.ReportDate = day;
    AddAuditRows(recs, rule, fill, rows, day);
    bytesDone += thisDayBytes;
    if (bytesAhead > 0 && bytesDone > 0) {
      // A sixteenth more than the estimate leaves room for busier days.
      const double rowsPerByte = static_cast<double>(rows.size()) / static_cast<double>(bytesDone);
      const double ahead = rowsPerByte * static_cast<double>(bytesAhead);
      const std::size_t estimate =
          rows.size() + static_cast<std::size_t>(ahead + ahead / 16) + 1;
      if (rows.capacity() < estimate) rows.reserve(estimate);
    }
    WriteLogEntry("pFillAuditView",
                  name + ": Audit data view updated. [ " + request.StationName + " " +
                      FormatDateTime("m/d/y", day) + " ]",
                  2);
    result.AuditRecords += recs.size();
    result.LoadedFiles.push_back(path);
    result.DayRules.push_back(rule);
    WriteLogEntry("ExecRpt", firstLoaded ? name + " First audit data: " + path
                                         : name + " Added " + path + " to report.");
    firstLoaded = false;
    // Only one day's records are alive at a time.
    recs.clear();
    recs.shrink_to_fit();
  }

  const std::string title = MultiDayTitle(request.StationName, request.BeginDate, request.EndDate);
  result.Caption = request.CaptionPrefix + " " + title;
  WriteLogEntry("ExecRpt", name + " " + title);
  const AuditViewDef& view =
      request.View != nullptr ? *request.View : MultiDayReportViews().front();
  for (const AuditReportRow& row : rows) {
    if (AuditRowVisible(row, view.FilterIndex, request.CartMask)) ++result.Displayed;
  }
  if (result.Displayed == 0) result.FinishMessage = kNoMatchingAuditData;
  return ok;
}

}  // namespace tolvane

// tolvane-cli reconcile: compares a station's day log with the same day's
// audit and writes the saved reconcile report of the chosen view.
//
//   reconcile (--log LOG --audit ADT --date D --zone KEY [--no-dst] |
//              --station NAME --date D)
//             [--proximity none|time|position] [--offset N] [--view VIEW]
//             [--cart-filter NAME] [--summary CSV] -o OUT
//   reconcile (--station NAME [--station NAME ...] | --all-stations) --date D
//             [--end D2] [-j N] ... -o DIR
//
// Prints "Records: N of M" and "Discreps: K" (the view's rows; a batch run:
// one line per day with the date and the station in front). Exit 1 when any
// row of the comparison is a discrepancy (all rows, before the view and the
// cart filter).
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliBatch.h"
#include "cli/CliCommon.h"
#include "cli/CliLoad.h"
#include "cli/CliStation.h"
#include "files/AuditLocalTime.h"
#include "platform/DateTime.h"
#include "platform/Files.h"
#include "platform/RangeRunner.h"
#include "platform/Text.h"
#include "reconcile/Reconcile.h"
#include "settings/CartCategories.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "settings/TimeZones.h"

namespace tolvane::cli {
namespace {

// Parsed options of one reconcile call, filled by the option bindings in the registrar below; a
// string left empty means the option was not given, and `view` holds a view name that RunReconcile
// turns into a ReconcileView.
struct ReconcileOptions {
  std::string log;
  std::string audit;
  std::string date;
  std::string zone;
  bool noDst = false;
  BatchOptions batch;  // --station, --all-stations, --end, --summary, -j
  std::string proximity;
  // Empty when --offset is not given, so ProximityOrFail keeps the stored settings offset; a given
  // value is only range-checked and used when the proximity mode is not none.
  std::optional<int> offset;
  std::string view = "rvDefault";
  std::string cartFilter;
  std::string out;
  bool overwrite = false;
};

// The masks of cart category `name` of the settings file; none (every cart
// passes) when no name is given or the category does not exist.
std::vector<std::string> CartFilterMasks(const std::string& name, const Context& ctx) {
  // Returns before any settings are loaded, so a run without --cart-filter never reads the cart
  // categories.
  if (name.empty()) return {};
  std::unique_ptr<CartFilter> filter =
      LoadCartFilterOrFail(ctx, CartFilterKind::cfReconcile, "tolvane-cli reconcile");
  // The category is looked up by its Windows-1252 form, since the name arrives as UTF-8 from the
  // command line.
  SelectCartFilterEntry(*filter, Utf8ToCp1252(name), true);
  return filter->Masks();
}

// What every day of a run shares; only read while days are compared.
struct ReconcileSetup {
  // Both defaults are replaced by ProximityOrFail before any day is compared; `masks` stays empty
  // unless a cart filter is named.
  ProximityKind mode = pmNone;
  int offset = 10;
  ReconcileView view = ReconcileView::rvDefault;
  std::vector<std::string> masks;
};

// The files and the zone of one day.
struct ReconcileDayFiles {
  std::string logPath;
  std::string auditPath;
  TIME_ZONE_INFORMATION zone{};
  // Cleared by --no-dst, or replaced by the station's ObserveDST setting.
  bool observeDst = true;
  DateTime date = 0;
};

// Compares one day into `result`: the report, the stdout lines and the
// summary fields. Inputs that cannot be read end it with a CliError naming
// the file (status 3); warnings found before stay in `result`.
void ReconcileDay(const ReconcileDayFiles& day, const ReconcileSetup& setup, DayResult& result) {
  // The reconciler gets its paths, date, zone rule and proximity first; the records are moved in
  // only after both files have loaded.
  Reconciler recon;
  recon.Name = "tolvane-cli reconcile";
  recon.LogPath = day.logPath;
  recon.AuditPath = day.auditPath;
  recon.LogDate = day.date;
  recon.ZoneRule = BuildDayZoneRule(day.zone, day.date);
  // Set after BuildDayZoneRule, because the built rule would replace any earlier value.
  recon.ZoneRule.ObserveDaylight = day.observeDst ? 1 : 0;
  recon.ProximityMode = setup.mode;
  recon.ProximityOffset = setup.offset;

  LogRecords logRecs;
  std::vector<std::string> rejected;
  LoadLogOrFail(day.logPath, logRecs, rejected);
  // Each rejected log line becomes a warning prefixed with the log path, with both parts converted
  // from Windows-1252 to UTF-8.
  for (const std::string& line : rejected) {
    result.Warnings.push_back(Cp1252ToUtf8(day.logPath) + ": rejected " + Cp1252ToUtf8(line));
  }
  AuditRecords adtRecs;
  // The audit loader appends its own warnings straight into the day's result.
  LoadAuditOrFail(day.auditPath, adtRecs, &result.Warnings);
  recon.LogRecs = std::move(logRecs);
  recon.AdtRecords = std::move(adtRecs);

  std::string message;
  // A failed comparison is reported against the log path and ends the day with a CliError.
  if (!recon.DoReconcileCompare(message)) FailInput(day.logPath, Cp1252ToUtf8(message));

  // `shown` holds the indexes of the rows that the view and the cart masks keep; the report and
  // the two status lines use only these, while the counts below use every row.
  const std::vector<int> shown = ReconcileViewRows(recon.Rows, setup.view, setup.masks);
  result.Report = ReconcileReportText(recon.Rows, shown);
  const ReconcileStatus status = ReconcileStatusOf(recon.Rows, shown);
  result.Lines = {status.RecordsText, status.DiscrepsText};

  // Counted over all rows, whatever the view. For example, 5 logged rows with 1 missed, 2
  // wrong-day rows and 1 non-log row give Log Items 5, Logged 4, Missed 1, Wrong Day 2 and Non-Log
  // 1.
  long long logItems = 0;
  long long missed = 0;
  long long wrongDay = 0;
  long long nonLog = 0;
  long long discrepancies = 0;
  for (const ReconcileRow& row : recon.Rows) {
    if (row.RType == kRTypeLogged) {
      ++logItems;
      // The status is trimmed before the comparison, so padding around the text does not hide a
      // missed item.
      if (Trim(row.RStatus) == kRStatusMissed) ++missed;
    } else if (row.RType == kRTypeWrongDay) {
      ++wrongDay;
    } else if (row.RType == kRTypeNonLog) {
      ++nonLog;
    }
    // Discrepancies are counted for every row type, apart from the type counts above.
    if (IsDiscrepancy(row)) ++discrepancies;
  }
  // Eight fields, in the order of the header's columns from "Log" to "Discrepancies"; the station
  // and date columns are not part of this list.
  result.Summary = {ExtractFileName(day.logPath), ExtractFileName(day.auditPath),
                    std::to_string(logItems),     std::to_string(logItems - missed),
                    std::to_string(missed),       std::to_string(wrongDay),
                    std::to_string(nonLog),       std::to_string(discrepancies)};
  // Any discrepancy among all rows makes the caller set exit status 1, even when the view shows
  // none.
  result.Problems = discrepancies > 0;
}

// Built once and returned by reference; it has ten columns, the eight day fields preceded by
// Station and Date.
const std::vector<std::string>& ReconcileSummaryHeader() {
  static const std::vector<std::string> header = {
      "Station", "Date",      "Log",      "Audit",  "Log Items",
      "Logged",  "Missed",    "Wrong Day", "Non-Log", "Discrepancies"};
  return header;
}

// The zone rules of `zoneKey` for the year of `date`; false when unknown.
bool ZoneOf(const std::string& zoneKey, DateTime date, TIME_ZONE_INFORMATION& zone) {
  // Zone rules are looked up for the year of `date`, so the same key can succeed for one year and
  // fail for another.
  return GetTimeZoneInfo(zoneKey, zone, DecodeDateTime(date).Year);
}

// Proximity: the window's stored settings unless given.
void ProximityOrFail(const ReconcileOptions& o, const Context& ctx, ReconcileSetup& setup) {
  // These defaults apply when no settings file is available.
  ProximityKind mode = pmNone;
  int timeOffset = 10;
  int positionOffset = 10;
  if (ctx.OptionalSettingsFile()) {
    IniFile ini(ctx.SettingsFile());
    mode = ProximityModeOf(ReadInt(ini, keys::ProximityType));
    // Stored offsets are clamped to each mode's allowed range, whereas an explicit --offset
    // outside the range is rejected below.
    timeOffset = ClampProximityOffset(pmTime, ReadInt(ini, keys::ProximityTimeOffset));
    positionOffset = ClampProximityOffset(pmPosition, ReadInt(ini, keys::ProximityPositionOffset));
  }
  // A given --proximity replaces the stored mode; only the exact words none, time and position are
  // accepted.
  if (!o.proximity.empty()) {
    if (o.proximity == "none") {
      mode = pmNone;
    } else if (o.proximity == "time") {
      mode = pmTime;
    } else if (o.proximity == "position") {
      mode = pmPosition;
    } else {
      FailUsage("unknown --proximity \"" + o.proximity + "\" (none, time or position)");
    }
  }
  // The none and time modes both take the time offset; with mode none the offset is kept but has
  // no effect on matching.
  int offset = mode == pmPosition ? positionOffset : timeOffset;
  // --offset is ignored when the mode is none, so no range check is made for it.
  if (o.offset && mode != pmNone) {
    const int lo = ProximityMinOffset(mode);
    const int hi = ProximityMaxOffset(mode);
    if (*o.offset < lo || *o.offset > hi) {
      FailUsage(StrFormat("--offset must be %d to %d %s", lo, hi,
                          mode == pmTime ? "minutes" : "log items"));
    }
    offset = *o.offset;
  }
  setup.mode = mode;
  setup.offset = offset;
}

// Station form takes the log, audit, zone and DST setting from the station and replaces the file
// options. The zone is looked up first, then the output and summary paths are checked, then the
// cart filter is loaded, and only then is the day compared.
void RunSingleDay(const ReconcileOptions& o, Context& ctx, DateTime date, ReconcileSetup& setup) {
  ReconcileDayFiles day;
  day.logPath = o.log;
  day.auditPath = o.audit;
  day.date = date;
  // Converted to Windows-1252 so the key has the same encoding as a station's ZoneKey.
  std::string zoneKey = Utf8ToCp1252(o.zone);
  day.observeDst = !o.noDst;
  std::string stationName;
  // Reached only when the run is not a batch, so at most one station is given here.
  if (!o.batch.stations.empty()) {
    const StationSelection station = SelectStationOrFail(ctx, o.batch.stations.front(), date);
    day.logPath = station.LogPath;
    day.auditPath = station.AuditPath;
    zoneKey = station.ZoneKey;
    day.observeDst = station.ObserveDST;
    stationName = station.Name;
  }
  if (!ZoneOf(zoneKey, date, day.zone)) {
    FailUsage("unknown zone key \"" + Cp1252ToUtf8(zoneKey) + "\" (see tz list)");
  }

  // The settings file is listed with the two inputs for the output and summary path checks.
  const std::vector<std::string> inputs = {day.logPath, day.auditPath, ctx.SettingsFile()};
  CheckOutputOrFail(o.out, inputs, o.overwrite);
  CheckSummaryOrFail(o.batch.summary, o.out, inputs, o.overwrite);
  setup.masks = CartFilterMasks(o.cartFilter, ctx);

  DayResult result;
  // On a CliError, the warnings gathered so far are printed before the error is rethrown; no
  // report or summary is written.
  try {
    ReconcileDay(day, setup, result);
  } catch (const CliError&) {
    for (const std::string& w : result.Warnings) Warn(w);
    throw;
  }
  for (const std::string& w : result.Warnings) Warn(w);
  // The report is written and committed before the status lines and the summary row are printed.
  OutputFile out(o.out);
  out.Write(result.Report);
  out.Commit();
  for (const std::string& line : result.Lines) PrintLine(std::cout, line);
  if (!o.batch.summary.empty()) {
    WriteSummaryFile(o.batch.summary, ReconcileSummaryHeader(),
                     {SummaryRow(stationName, date, result.Summary)});
  }
  // The exit status is raised only after the report and summary are written.
  if (result.Problems) ctx.status = kExitProblems;
}

void RunBatchDays(const ReconcileOptions& o, Context& ctx, DateTime date, DateTime end,
                  ReconcileSetup& setup) {
  // Every station's zone key is checked for the first and last day's years before any work starts;
  // the `zone` filled here is discarded.
  const std::vector<StationSelection> stations = SelectBatchStationsOrFail(ctx, o.batch, date);
  for (const StationSelection& station : stations) {
    TIME_ZONE_INFORMATION zone;
    if (!ZoneOf(station.ZoneKey, date, zone) || !ZoneOf(station.ZoneKey, end, zone)) {
      FailUsage("unknown zone key \"" + Cp1252ToUtf8(station.ZoneKey) + "\" of station \"" +
                Cp1252ToUtf8(station.Name) + "\" (see tz list)");
    }
  }
  setup.masks = CartFilterMasks(o.cartFilter, ctx);

  BatchRun run;
  run.Title = "Reconciling";
  run.Stations = stations;
  // One work item runs per station and day; `sel.Date` in the work function is that item's day.
  run.Days = DaysOfRange(date, end);
  run.Folder = o.out;
  run.SummaryFile = o.batch.summary;
  run.SummaryHeader = ReconcileSummaryHeader();
  run.Jobs = o.batch.jobs;
  run.Overwrite = o.overwrite;
  // The report name comes from each day's log path and is passed through SafeFileName.
  run.FileName = [](const StationSelection& day) {
    return SafeFileName(ReconcileReportFileName(day.LogPath));
  };
  run.Inputs = [](const StationSelection& day) {
    return std::vector<std::string>{day.LogPath, day.AuditPath};
  };
  // The work function captures this const reference, so the setup is only read while the days run;
  // `setup` outlives RunBatch because RunBatch returns before this function does.
  const ReconcileSetup& shared = setup;
  run.Work = [&shared](const StationSelection& sel, DayResult& result) {
    // A missing log or audit skips the day with a reason instead of failing the run; a folder
    // counts as present and is left to the loaders.
    for (const std::string& path : {sel.LogPath, sel.AuditPath}) {
      if (!FileExists(path) && !DirectoryExists(path)) {
        result.Skipped = Cp1252ToUtf8(path) + " not found";
        return;
      }
    }
    ReconcileDayFiles day;
    day.logPath = sel.LogPath;
    day.auditPath = sel.AuditPath;
    day.observeDst = sel.ObserveDST;
    day.date = sel.Date;
    // Each day's own year is looked up again, because years between the two ends of the range were
    // not checked above; a day without rules is skipped.
    if (!ZoneOf(sel.ZoneKey, sel.Date, day.zone)) {
      result.Skipped = "no zone rules for \"" + Cp1252ToUtf8(sel.ZoneKey) + "\" in " +
                       std::to_string(DecodeDateTime(sel.Date).Year);
      return;
    }
    // A CliError from an unreadable input is left for RunBatch to handle.
    ReconcileDay(day, shared, result);
  };
  RunBatch(run, ctx);
}

void RunReconcile(const ReconcileOptions& o, Context& ctx) {
  // Any file option counts, so --no-dst alone puts the call in file form.
  const bool fileForm = !o.log.empty() || !o.audit.empty() || !o.zone.empty() || o.noDst;
  const bool stationForm = o.batch.StationForm();
  const bool batch = o.batch.IsBatch();
  if (batch && fileForm) {
    FailUsage("--log, --audit, --zone and --no-dst go with a single day; a run over a range or "
              "several stations takes each station's files (--station or --all-stations)");
  }
  if (fileForm && stationForm) {
    FailUsage("give either --log, --audit and --zone or --station, not both");
  }
  // Without a station, all three of --log, --audit and --zone are required.
  if (!stationForm && (o.log.empty() || o.audit.empty() || o.zone.empty())) {
    FailUsage("give --log, --audit, --date and --zone, or --station and --date");
  }
  const DateTime date = ParseDateOrFail("--date", o.date);
  const DateTime end = CheckBatchOptionsOrFail(o.batch, date);
  ReconcileSetup setup;
  // The view and proximity are checked before any file is touched, so a bad value fails with a
  // usage error first.
  if (!ReconcileViewByName(o.view, setup.view)) FailUsage("unknown view \"" + o.view + "\"");
  ProximityOrFail(o, ctx, setup);
  if (batch) {
    RunBatchDays(o, ctx, date, end, setup);
  } else {
    RunSingleDay(o, ctx, date, setup);
  }
}

}  // namespace

static CommandRegistrar reg(85, [](CLI::App& app, Context& ctx) {
  auto o = std::make_shared<ReconcileOptions>();
  CLI::App* cmd = app.add_subcommand("reconcile", "Reconcile a day's log against its audit");
  cmd->add_option("--log", o->log, "Station log file");
  cmd->add_option("--audit", o->audit,
                  "Audit file of the same day (an empty file is a day with no plays yet)");
  cmd->add_option("--date", o->date, "Log date YYYY-MM-DD")->required();
  cmd->add_option("--zone", o->zone, "Station time zone key (\"Eastern Standard Time\")");
  cmd->add_flag("--no-dst", o->noDst, "The station does not observe daylight-saving time");
  AddBatchOptions(cmd, o->batch);
  cmd->add_option("--proximity", o->proximity,
                  "none, time or position (default: LogReconcile/ProximityType)");
  cmd->add_option("--offset", o->offset,
                  "Proximity offset: minutes (1-30) or log items (1-20); default from the settings");
  cmd->add_option("--view", o->view,
                  "rvDefault, rvAllDataByHour, rvAllDiscreps, rvAllDiscrepsByHour, rvLoggedOnly, "
                  "rvLoggedOnlyByHour, rvLoggedDiscrepsOnly, rvLoggedDiscrepsOnlyByHour, "
                  "rvNonLoggedOnly, rvNonLoggedDiscrepsOnly or rvWrongDay");
  cmd->add_option("--cart-filter", o->cartFilter, "Cart category name");
  cmd->add_option("-o", o->out,
                  "Report file to write; for a range or several stations, the folder of the "
                  "day reports")
      ->required();
  cmd->add_flag("--overwrite", o->overwrite, kOverwriteHelp);
  cmd->callback([o, &ctx] { RunReconcile(*o, ctx); });
});

}  // namespace tolvane::cli

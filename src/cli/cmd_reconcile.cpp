// tolvane-cli reconcile: compares a station's day log with the same day's
// audit and writes the saved reconcile report of the chosen view.
//
//   reconcile (--log LOG --audit ADT --date D --zone KEY [--no-dst] |
//              --station NAME --date D)
//             [--proximity none|time|position] [--offset N] [--view VIEW]
//             [--cart-filter NAME] -o OUT
//
// Prints "Records: N of M" and "Discreps: K" (the view's rows). Exit 1 when
// any row of the comparison is a discrepancy (all rows, before the view and
// the cart filter).
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliCommon.h"
#include "cli/CliLoad.h"
#include "cli/CliStation.h"
#include "files/AuditLocalTime.h"
#include "platform/DateTime.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "reconcile/Reconcile.h"
#include "settings/CartCategories.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "settings/TimeZones.h"

namespace tolvane::cli {
namespace {

struct ReconcileOptions {
  std::string log;
  std::string audit;
  std::string date;
  std::string zone;
  bool noDst = false;
  std::string station;
  std::string proximity;
  std::optional<int> offset;
  std::string view = "rvDefault";
  std::string cartFilter;
  std::string out;
  bool overwrite = false;
};

// The masks of cart category `name` of the settings file; none (every cart
// passes) when no name is given or the category does not exist.
std::vector<std::string> CartFilterMasks(const std::string& name, const Context& ctx) {
  if (name.empty()) return {};
  std::unique_ptr<CartFilter> filter =
      LoadCartFilterOrFail(ctx, CartFilterKind::cfReconcile, "tolvane-cli reconcile");
  SelectCartFilterEntry(*filter, Utf8ToCp1252(name), true);
  return filter->Masks();
}

void RunReconcile(const ReconcileOptions& o, Context& ctx) {
  const bool fileForm = !o.log.empty() || !o.audit.empty() || !o.zone.empty() || o.noDst;
  const bool stationForm = !o.station.empty();
  if (fileForm && stationForm) {
    FailUsage("give either --log, --audit and --zone or --station, not both");
  }
  if (!stationForm && (o.log.empty() || o.audit.empty() || o.zone.empty())) {
    FailUsage("give --log, --audit, --date and --zone, or --station and --date");
  }
  const DateTime date = ParseDateOrFail("--date", o.date);
  ReconcileView view = ReconcileView::rvDefault;
  if (!ReconcileViewByName(o.view, view)) FailUsage("unknown view \"" + o.view + "\"");

  // Proximity: the window's stored settings unless given.
  ProximityKind mode = pmNone;
  int timeOffset = 10;
  int positionOffset = 10;
  if (ctx.OptionalSettingsFile()) {
    IniFile ini(ctx.SettingsFile());
    mode = ProximityModeOf(ReadInt(ini, keys::ProximityType));
    timeOffset = ClampProximityOffset(pmTime, ReadInt(ini, keys::ProximityTimeOffset));
    positionOffset = ClampProximityOffset(pmPosition, ReadInt(ini, keys::ProximityPositionOffset));
  }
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
  int offset = mode == pmPosition ? positionOffset : timeOffset;
  if (o.offset && mode != pmNone) {
    const int lo = ProximityMinOffset(mode);
    const int hi = ProximityMaxOffset(mode);
    if (*o.offset < lo || *o.offset > hi) {
      FailUsage(StrFormat("--offset must be %d to %d %s", lo, hi,
                          mode == pmTime ? "minutes" : "log items"));
    }
    offset = *o.offset;
  }

  std::string logPath = o.log;
  std::string auditPath = o.audit;
  std::string zoneKey = Utf8ToCp1252(o.zone);
  bool observeDst = !o.noDst;
  if (stationForm) {
    const StationSelection station = SelectStationOrFail(ctx, o.station, date);
    logPath = station.LogPath;
    auditPath = station.AuditPath;
    zoneKey = station.ZoneKey;
    observeDst = station.ObserveDST;
  }
  TIME_ZONE_INFORMATION zone;
  if (!GetTimeZoneInfo(zoneKey, zone, DecodeDateTime(date).Year)) {
    FailUsage("unknown zone key \"" + Cp1252ToUtf8(zoneKey) + "\" (see tz list)");
  }

  CheckOutputOrFail(o.out, {logPath, auditPath, ctx.SettingsFile()}, o.overwrite);
  const std::vector<std::string> masks = CartFilterMasks(o.cartFilter, ctx);

  Reconciler recon;
  recon.Name = "tolvane-cli reconcile";
  recon.LogPath = logPath;
  recon.AuditPath = auditPath;
  recon.LogDate = date;
  recon.ZoneRule = BuildDayZoneRule(zone, date);
  recon.ZoneRule.ObserveDaylight = observeDst ? 1 : 0;
  recon.ProximityMode = mode;
  recon.ProximityOffset = offset;

  LogRecords logRecs;
  std::vector<std::string> rejected;
  LoadLogOrFail(logPath, logRecs, rejected);
  for (const std::string& line : rejected) {
    Warn(Cp1252ToUtf8(logPath) + ": rejected " + Cp1252ToUtf8(line));
  }
  AuditRecords adtRecs;
  LoadAuditOrFail(auditPath, adtRecs);
  recon.LogRecs = std::move(logRecs);
  recon.AdtRecords = std::move(adtRecs);

  std::string message;
  if (!recon.DoReconcileCompare(message)) FailInput(logPath, Cp1252ToUtf8(message));

  const std::vector<int> shown = ReconcileViewRows(recon.Rows, view, masks);
  OutputFile out(o.out);
  out.Write(ReconcileReportText(recon.Rows, shown));
  out.Commit();

  const ReconcileStatus status = ReconcileStatusOf(recon.Rows, shown);
  PrintLine(std::cout, status.RecordsText);
  PrintLine(std::cout, status.DiscrepsText);
  for (const ReconcileRow& row : recon.Rows) {
    if (IsDiscrepancy(row)) {
      ctx.status = kExitProblems;
      break;
    }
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
  cmd->add_option("--station", o->station, "Station of the settings file (name or unique prefix)");
  cmd->add_option("--proximity", o->proximity,
                  "none, time or position (default: LogReconcile/ProximityType)");
  cmd->add_option("--offset", o->offset,
                  "Proximity offset: minutes (1-30) or log items (1-20); default from the settings");
  cmd->add_option("--view", o->view,
                  "rvDefault, rvAllDataByHour, rvAllDiscreps, rvAllDiscrepsByHour, rvLoggedOnly, "
                  "rvLoggedOnlyByHour, rvLoggedDiscrepsOnly, rvLoggedDiscrepsOnlyByHour, "
                  "rvNonLoggedOnly, rvNonLoggedDiscrepsOnly or rvWrongDay");
  cmd->add_option("--cart-filter", o->cartFilter, "Cart category name");
  cmd->add_option("-o", o->out, "Report file to write")->required();
  cmd->add_flag("--overwrite", o->overwrite, kOverwriteHelp);
  cmd->callback([o, &ctx] { RunReconcile(*o, ctx); });
});

}  // namespace tolvane::cli

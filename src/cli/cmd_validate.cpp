// tolvane-cli validate: runs the log validation check of a station's day and
// writes the saved validation report of the chosen view.
//
//   validate (--log LOG --inventory INV --date D --station-name NAME |
//             --station NAME --date D)
//            [--tolerance SECONDS] [--view VIEW] [--cart-filter NAME]
//            [--summary CSV] -o OUT
//   validate (--station NAME [--station NAME ...] | --all-stations) --date D
//            [--end D2] [-j N] ... -o DIR
//
// Prints "Errors: N" and "Displayed: M" (a batch run: one line per day with
// the date and the station in front). Exit 1 when the check found any
// problem row (all rows, before the view and the cart filter).
//
// Undocumented, for tests and reproducible reports: the environment variable
// TOLVANE_FIXED_NOW="YYYY-MM-DD HH:MM:SS" fixes the "current date and time"
// the check writes into its status text. Only this command reads it.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli/CliBatch.h"
#include "cli/CliCommon.h"
#include "cli/CliLoad.h"
#include "cli/CliStation.h"
#include "files/FileKind.h"
#include "files/StationLog.h"
#include "files/CartInventory.h"
#include "platform/DateTime.h"
#include "platform/Files.h"
#include "platform/RangeRunner.h"
#include "platform/Text.h"
#include "settings/CartCategories.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "files/StationSelect.h"
#include "validation/ValidationReport.h"
#include "validation/LogValidation.h"

namespace tolvane::cli {
namespace {

struct ValidateOptions {
  std::string log;
  std::string inventory;
  std::string date;
  std::string stationName;
  BatchOptions batch;  // --station, --all-stations, --end, --summary, -j
  std::optional<int> tolerance;
  std::string view = "rvDefault";
  std::string cartFilter;
  std::string out;
  bool overwrite = false;
};

// The fixed clock of TOLVANE_FIXED_NOW, or the system clock.
std::function<DateTime()> CheckClock() {
  const char* fixed = std::getenv("TOLVANE_FIXED_NOW");
  if (fixed == nullptr || *fixed == 0) return {};
  const std::string text = fixed;
  DateTime day = 0;
  long long h = 0;
  long long m = 0;
  long long s = 0;
  if (text.size() != 19 || text[10] != ' ' || text[13] != ':' || text[16] != ':' ||
      !ParseIsoDate(text.substr(0, 10), day) || !TryStrToInt(text.substr(11, 2), h) ||
      !TryStrToInt(text.substr(14, 2), m) || !TryStrToInt(text.substr(17, 2), s) || h < 0 ||
      h > 23 || m < 0 || m > 59 || s < 0 || s > 59) {
    FailUsage("TOLVANE_FIXED_NOW must be \"YYYY-MM-DD HH:MM:SS\"");
  }
  const DateTime now = day + EncodeTime(static_cast<int>(h), static_cast<int>(m),
                                         static_cast<int>(s));
  return [now] { return now; };
}

// What the check needs of the station's day.
struct StationDay {
  std::string logPath;        // as the file system takes it
  std::string inventoryPath;  // as the file system takes it
  std::string logName;        // the same paths as Windows-1252 text
  std::string inventoryName;
  std::string stationName;    // Windows-1252
  DateTime date = 0;
};

// What every day of a run shares; only read while days are checked.
struct ValidateSetup {
  int tolerance = 0;
  ValidationView view = rvDefault;
  CartRowTest cartTest;
  std::function<DateTime()> clock;
};

// Why a station cannot be validated at all; empty when it can.
std::string InventoryProblem(const StationSelection& sel) {
  if (!sel.UseInventory) return "the station does not validate against an inventory file";
  if (Trim(sel.InventoryFile).empty()) return "the station names no inventory file";
  return {};
}

// The station's day (the station's paths are settings text already).
StationDay DayOfStation(const StationSelection& sel) {
  StationDay day;
  day.logPath = sel.LogPath;
  day.inventoryPath = sel.InventoryFile;
  day.logName = sel.LogPath;
  day.inventoryName = sel.InventoryFile;
  day.stationName = sel.Name;
  day.date = sel.Date;
  return day;
}

// The station of the settings file (exact name, else a unique prefix) and its
// day's files. Unknown or ambiguous: a usage error; an inventory that is off
// or not named: the input cannot be read.
StationDay FromStation(const std::string& station, DateTime date, const Context& ctx) {
  const StationSelection sel = SelectStationOrFail(ctx, station, date);
  const std::string problem = InventoryProblem(sel);
  if (!problem.empty()) FailInput(sel.Name, problem);
  return DayOfStation(sel);
}

// The cart filter's row test for the category `name` of the settings file.
CartRowTest CartFilterTest(const std::string& name, const Context& ctx,
                            std::shared_ptr<CartFilter>& filter) {
  if (name.empty()) return {};
  filter = LoadCartFilterOrFail(ctx, CartFilterKind::cfValidation, "tolvane-cli validate");
  SelectCartFilterEntry(*filter, Utf8ToCp1252(name), true);
  const CartFilter* f = filter.get();
  return [f](const std::string& cart) { return f->RowPasses(cart); };
}

// Checks one day into `result`: the report, the stdout lines and the summary
// fields. Inputs that cannot be read end it with a CliError naming the file
// (status 3); warnings found before stay in `result`.
void ValidateDay(const StationDay& day, const ValidateSetup& setup, DayResult& result) {
  // Inputs: a folder, a missing or unreadable file, or a file without one
  // acceptable line / one whole record ends the day; nothing is written.
  const std::string& logName = day.logName;
  const std::string& invName = day.inventoryName;
  if (DirectoryExists(day.logPath)) FailInput(logName, "is a folder, not a log file");
  if (DirectoryExists(day.inventoryPath)) FailInput(invName, "is a folder, not an inventory file");
  std::string why;
  if (!FileKindFitsFile(day.logPath, FileKind::fkLog, why)) FailInput(logName, why);
  if (!FileKindFitsFile(day.inventoryPath, FileKind::fkInventory, why)) FailInput(invName, why);

  LogValidation check;
  check.Name = "tolvane-cli validate";
  check.CaptionPrefix = "Validate Log:";
  check.LogPath = logName;
  check.StationName = day.stationName;
  check.LogDate = day.date;
  check.Tolerance = setup.tolerance;
  check.Clock = setup.clock;

  StationLog genLog;
  genLog.OnLogLoadError = [&logName, &result](const void*, const std::vector<std::string>& lines) {
    for (const std::string& l : lines) {
      result.Warnings.push_back(Cp1252ToUtf8(logName) + ": rejected " + Cp1252ToUtf8(l));
    }
  };
  try {
    if (!genLog.LoadFromFile(day.logPath, check.LogRecs, 100000)) {
      FailInput(logName, "not a station log (no acceptable line)");
    }
  } catch (const FileError& e) {
    FailInput(logName, e.what());
  }
  CartInventory inventory;
  if (!inventory.LoadInventory(check.InvRecords, day.inventoryPath, false)) {
    FailInput(invName, FileExists(day.inventoryPath)
                           ? "unable to load inventory: " + Cp1252ToUtf8(inventory.LastError())
                           : "unable to load inventory (no such file)");
  }
  // The log's items: the records after its header.
  const long long items =
      check.LogRecs.empty() ? 0 : static_cast<long long>(check.LogRecs.size()) - 1;

  check.ValidateLog();

  const std::vector<int> shown = ValidationViewRows(check.Rows, setup.view, setup.cartTest);
  ValidationReportInfo info;
  info.LogDate = check.LogDate;
  info.StationName = check.StationName;
  info.StatusText = check.StatusText;
  result.Report = ValidationReportText(info, check.Rows, shown);
  result.Lines = {"Errors: " + FormatThousands(check.ErrorCount),
                  "Displayed: " + FormatThousands(static_cast<long long>(shown.size()))};
  long long missing = 0;
  long long date = 0;
  long long length = 0;
  for (const ValidationRow& row : check.Rows) {
    if (row.Problem() == kProblemMissing) ++missing;
    if (row.Problem() == kProblemDate) ++date;
    if (row.Problem() == kProblemLength) ++length;
  }
  result.Summary = {ExtractFileName(logName),  std::to_string(items),  std::to_string(missing),
                    std::to_string(date),      std::to_string(length),
                    std::to_string(missing + date + length)};
  result.Problems = check.ErrorCount > 0;
}

const std::vector<std::string>& ValidateSummaryHeader() {
  static const std::vector<std::string> header = {
      "Station", "Date", "Log", "Items", "Missing", "Date Errors", "Length Errors", "Errors"};
  return header;
}

void RunSingleDay(const ValidateOptions& o, Context& ctx, DateTime date, ValidateSetup& setup) {
  StationDay day;
  if (!o.batch.stations.empty()) {
    day = FromStation(o.batch.stations.front(), date, ctx);
  } else {
    day.logPath = o.log;
    day.inventoryPath = o.inventory;
    day.logName = Utf8ToCp1252(o.log);
    day.inventoryName = Utf8ToCp1252(o.inventory);
    day.stationName = Utf8ToCp1252(o.stationName);
    day.date = date;
  }

  if (o.tolerance) {
    setup.tolerance = *o.tolerance;
  } else if (ctx.OptionalSettingsFile()) {
    IniFile ini(ctx.SettingsFile());
    setup.tolerance = ReadInt(ini, keys::LengthCheck);
  }

  const std::vector<std::string> inputs = {day.logPath, day.inventoryPath, ctx.SettingsFile()};
  CheckOutputOrFail(o.out, inputs, o.overwrite);
  CheckSummaryOrFail(o.batch.summary, o.out, inputs, o.overwrite);
  std::shared_ptr<CartFilter> filter;
  setup.cartTest = CartFilterTest(o.cartFilter, ctx, filter);

  DayResult result;
  try {
    ValidateDay(day, setup, result);
  } catch (const CliError&) {
    for (const std::string& w : result.Warnings) Warn(w);
    throw;
  }
  for (const std::string& w : result.Warnings) Warn(w);
  OutputFile out(o.out);
  out.Write(result.Report);
  out.Commit();
  for (const std::string& line : result.Lines) PrintLine(std::cout, line);
  if (!o.batch.summary.empty()) {
    WriteSummaryFile(o.batch.summary, ValidateSummaryHeader(),
                     {SummaryRow(day.stationName, day.date, result.Summary)});
  }
  if (result.Problems) ctx.status = kExitProblems;
}

void RunBatchDays(const ValidateOptions& o, Context& ctx, DateTime date, DateTime end,
                  ValidateSetup& setup) {
  const std::vector<StationSelection> stations = SelectBatchStationsOrFail(ctx, o.batch, date);
  if (o.tolerance) {
    setup.tolerance = *o.tolerance;
  } else if (ctx.OptionalSettingsFile()) {
    IniFile ini(ctx.SettingsFile());
    setup.tolerance = ReadInt(ini, keys::LengthCheck);
  }
  std::shared_ptr<CartFilter> filter;
  setup.cartTest = CartFilterTest(o.cartFilter, ctx, filter);

  BatchRun run;
  run.Title = "Validating";
  run.Stations = stations;
  run.Days = DaysOfRange(date, end);
  run.Folder = o.out;
  run.SummaryFile = o.batch.summary;
  run.SummaryHeader = ValidateSummaryHeader();
  run.Jobs = o.batch.jobs;
  run.Overwrite = o.overwrite;
  run.StationSkip = InventoryProblem;
  run.FileName = [](const StationSelection& day) {
    return ValidationReportFileName(day.Date, day.Name);
  };
  run.Inputs = [](const StationSelection& day) {
    return std::vector<std::string>{day.LogPath, day.InventoryFile};
  };
  const ValidateSetup& shared = setup;
  run.Work = [&shared](const StationSelection& sel, DayResult& result) {
    for (const std::string& path : {sel.LogPath, sel.InventoryFile}) {
      if (!FileExists(path) && !DirectoryExists(path)) {
        result.Skipped = Cp1252ToUtf8(path) + " not found";
        return;
      }
    }
    ValidateDay(DayOfStation(sel), shared, result);
  };
  RunBatch(run, ctx);
}

void RunValidate(ValidateOptions& o, Context& ctx) {
  const bool fileForm = !o.log.empty() || !o.inventory.empty() || !o.stationName.empty();
  const bool stationForm = o.batch.StationForm();
  const bool batch = o.batch.IsBatch();
  if (batch && fileForm) {
    FailUsage("--log, --inventory and --station-name go with a single day; a run over a range "
              "or several stations takes each station's files (--station or --all-stations)");
  }
  if (fileForm && stationForm) {
    FailUsage("give either --log, --inventory and --station-name or --station, not both");
  }
  if (!stationForm && (o.log.empty() || o.inventory.empty() || o.stationName.empty())) {
    FailUsage("give --log, --inventory, --date and --station-name, or --station and --date");
  }
  DateTime date = 0;
  if (!ParseIsoDate(o.date, date)) FailUsage("bad date \"" + o.date + "\" (use YYYY-MM-DD)");
  const DateTime end = CheckBatchOptionsOrFail(o.batch, date);
  ValidateSetup setup;
  if (!ValidationViewByName(o.view, setup.view)) FailUsage("unknown view \"" + o.view + "\"");
  if (o.tolerance && *o.tolerance < 0) FailUsage("--tolerance must be 0 or more seconds");
  setup.clock = CheckClock();
  if (batch) {
    RunBatchDays(o, ctx, date, end, setup);
  } else {
    RunSingleDay(o, ctx, date, setup);
  }
}

}  // namespace

static CommandRegistrar reg(80, [](CLI::App& app, Context& ctx) {
  auto o = std::make_shared<ValidateOptions>();
  CLI::App* cmd = app.add_subcommand("validate", "Validate a log against its inventory");
  cmd->add_option("--log", o->log, "Station log file");
  cmd->add_option("--inventory", o->inventory, "Inventory file (CMINV??.DAT)");
  cmd->add_option("--date", o->date, "Log date YYYY-MM-DD")->required();
  cmd->add_option("--station-name", o->stationName, "Station name for the report");
  AddBatchOptions(cmd, o->batch);
  cmd->add_option("--tolerance", o->tolerance,
                  "Length tolerance in seconds (default: General/LengthCheck; 0 = none)");
  cmd->add_option("--view", o->view,
                  "rvDefault, rvDateOnly, rvLengthOnly, rvMissingOnly, rvGroupByEType or "
                  "rvGroupByCart");
  cmd->add_option("--cart-filter", o->cartFilter, "Cart category name");
  cmd->add_option("-o", o->out,
                  "Report file to write; for a range or several stations, the folder of the "
                  "day reports")
      ->required();
  cmd->add_flag("--overwrite", o->overwrite, kOverwriteHelp);
  cmd->callback([o, &ctx] { RunValidate(*o, ctx); });
});

}  // namespace tolvane::cli

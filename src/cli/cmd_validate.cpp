// tolvane-cli validate: runs the log validation check of a station's day and
// writes the saved validation report of the chosen view.
//
//   validate (--log LOG --inventory INV --date D --station-name NAME |
//             --station NAME --date D)
//            [--tolerance SECONDS] [--view VIEW] [--cart-filter NAME] -o OUT
//
// Prints "Errors: N" and "Displayed: M". Exit 1 when the check found any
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

#include "cli/CliCommon.h"
#include "cli/CliLoad.h"
#include "cli/CliStation.h"
#include "files/FileKind.h"
#include "files/StationLog.h"
#include "files/CartInventory.h"
#include "platform/DateTime.h"
#include "platform/Files.h"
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
  std::string station;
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
};

// The station of the settings file (exact name, else a unique prefix) and its
// day's files. Unknown or ambiguous: a usage error; an inventory that is off
// or not named: the input cannot be read.
StationDay FromStation(const ValidateOptions& o, DateTime date, const Context& ctx) {
  const StationSelection sel = SelectStationOrFail(ctx, o.station, date);
  if (!sel.UseInventory) {
    FailInput(sel.Name, "the station does not validate against an inventory file");
  }
  if (Trim(sel.InventoryFile).empty()) FailInput(sel.Name, "the station names no inventory file");
  StationDay day;
  // The station's paths are settings text already.
  day.logPath = sel.LogPath;
  day.inventoryPath = sel.InventoryFile;
  day.logName = sel.LogPath;
  day.inventoryName = sel.InventoryFile;
  day.stationName = sel.Name;
  return day;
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

void RunValidate(const ValidateOptions& o, Context& ctx) {
  const bool fileForm = !o.log.empty() || !o.inventory.empty() || !o.stationName.empty();
  const bool stationForm = !o.station.empty();
  if (fileForm && stationForm) {
    FailUsage("give either --log, --inventory and --station-name or --station, not both");
  }
  if (!stationForm && (o.log.empty() || o.inventory.empty() || o.stationName.empty())) {
    FailUsage("give --log, --inventory, --date and --station-name, or --station and --date");
  }
  DateTime date = 0;
  if (!ParseIsoDate(o.date, date)) FailUsage("bad date \"" + o.date + "\" (use YYYY-MM-DD)");
  ValidationView view = rvDefault;
  if (!ValidationViewByName(o.view, view)) FailUsage("unknown view \"" + o.view + "\"");
  if (o.tolerance && *o.tolerance < 0) FailUsage("--tolerance must be 0 or more seconds");
  std::function<DateTime()> clock = CheckClock();

  StationDay day;
  if (stationForm) {
    day = FromStation(o, date, ctx);
  } else {
    day.logPath = o.log;
    day.inventoryPath = o.inventory;
    day.logName = Utf8ToCp1252(o.log);
    day.inventoryName = Utf8ToCp1252(o.inventory);
    day.stationName = Utf8ToCp1252(o.stationName);
  }

  int tolerance = 0;
  if (o.tolerance) {
    tolerance = *o.tolerance;
  } else if (ctx.OptionalSettingsFile()) {
    IniFile ini(ctx.SettingsFile());
    tolerance = ReadInt(ini, keys::LengthCheck);
  }

  CheckOutputOrFail(o.out, {day.logPath, day.inventoryPath, ctx.SettingsFile()}, o.overwrite);
  std::shared_ptr<CartFilter> filter;
  const CartRowTest cartTest = CartFilterTest(o.cartFilter, ctx, filter);

  // Inputs: a folder, a missing or unreadable file, or a file without one
  // acceptable line / one whole record ends the run; nothing is written.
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
  check.LogDate = date;
  check.Tolerance = tolerance;
  check.Clock = clock;

  StationLog genLog;
  genLog.OnLogLoadError = [&logName](const void*, const std::vector<std::string>& lines) {
    for (const std::string& l : lines) {
      std::cerr << "tolvane-cli: warning: " << Cp1252ToUtf8(logName) << ": rejected "
                << Cp1252ToUtf8(l) << '\n';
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

  check.ValidateLog();

  const std::vector<int> shown = ValidationViewRows(check.Rows, view, cartTest);
  ValidationReportInfo info;
  info.LogDate = check.LogDate;
  info.StationName = check.StationName;
  info.StatusText = check.StatusText;
  OutputFile out(o.out);
  out.Write(ValidationReportText(info, check.Rows, shown));
  out.Commit();

  PrintLine(std::cout, "Errors: " + FormatThousands(check.ErrorCount));
  PrintLine(std::cout, "Displayed: " + FormatThousands(static_cast<long long>(shown.size())));
  if (check.ErrorCount > 0) ctx.status = kExitProblems;
}

}  // namespace

static CommandRegistrar reg(80, [](CLI::App& app, Context& ctx) {
  auto o = std::make_shared<ValidateOptions>();
  CLI::App* cmd = app.add_subcommand("validate", "Validate a log against its inventory");
  cmd->add_option("--log", o->log, "Station log file");
  cmd->add_option("--inventory", o->inventory, "Inventory file (CMINV??.DAT)");
  cmd->add_option("--date", o->date, "Log date YYYY-MM-DD")->required();
  cmd->add_option("--station-name", o->stationName, "Station name for the report");
  cmd->add_option("--station", o->station, "Station of the settings file (name or unique prefix)");
  cmd->add_option("--tolerance", o->tolerance,
                  "Length tolerance in seconds (default: General/LengthCheck; 0 = none)");
  cmd->add_option("--view", o->view,
                  "rvDefault, rvDateOnly, rvLengthOnly, rvMissingOnly, rvGroupByEType or "
                  "rvGroupByCart");
  cmd->add_option("--cart-filter", o->cartFilter, "Cart category name");
  cmd->add_option("-o", o->out, "Report file to write")->required();
  cmd->add_flag("--overwrite", o->overwrite, kOverwriteHelp);
  cmd->callback([o, &ctx] { RunValidate(*o, ctx); });
});

}  // namespace tolvane::cli

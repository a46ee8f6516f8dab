/*
 * Turns the --date and --station options into a parsed date and a selected station, mapping each
 * failure to status 2 or 3.
 */
#include "cli/CliStation.h"

#include "platform/Text.h"

namespace tolvane::cli {

DateTime ParseDateOrFail(const std::string& option, const std::string& text) {
  DateTime date = 0;
  if (!ParseIsoDate(text, date)) {
    // The option's text is quoted as given, so the user sees exactly what failed to parse.
    FailUsage("bad date for " + option + ": \"" + text + "\" (expected YYYY-MM-DD)");
  }
  return date;
}

StationSelection SelectStationOrFail(const Context& ctx, const std::string& name, DateTime date) {
  // A missing or unreadable settings file fails here first, with the search help, before any
  // station name is looked up.
  ctx.RequireSettingsFile();
  StationSelection station;
  std::string message;
  StationSelectError error = StationSelectError::None;
  if (SelectStation(ctx.SettingsFile(), Utf8ToCp1252(name), date, station, message, error)) {
    return station;
  }
  if (error == StationSelectError::SettingsUnreadable) {
    throw CliError(kExitIo, Cp1252ToUtf8(message));
  }
  // Every other selection error, such as an unknown or ambiguous name, is the user's choice and so
  // a usage error.
  FailUsage(Cp1252ToUtf8(message));
}

}  // namespace tolvane::cli

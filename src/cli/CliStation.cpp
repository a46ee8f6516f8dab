#include "cli/CliStation.h"

#include "platform/Text.h"

namespace tolvane::cli {

TDateTime ParseDateOrFail(const std::string& option, const std::string& text) {
  TDateTime date = 0;
  if (!ParseIsoDate(text, date)) {
    FailUsage("bad date for " + option + ": \"" + text + "\" (expected YYYY-MM-DD)");
  }
  return date;
}

TStationSelection SelectStationOrFail(const Context& ctx, const std::string& name, TDateTime date) {
  ctx.RequireSettingsFile();
  TStationSelection station;
  std::string message;
  TStationSelectError error = TStationSelectError::None;
  if (fSelectStation(ctx.SettingsFile(), Utf8ToCp1252(name), date, station, message, error)) {
    return station;
  }
  if (error == TStationSelectError::SettingsUnreadable) {
    throw CliError(kExitIo, Cp1252ToUtf8(message));
  }
  FailUsage(Cp1252ToUtf8(message));
}

}  // namespace tolvane::cli

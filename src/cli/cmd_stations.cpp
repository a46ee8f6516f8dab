// stations list: the stations of the settings file. The log folder is shown
// as the tool reads it: a relative one from the settings file's folder.
#include <iostream>
#include <string>

#include "cli/CliCommon.h"
#include "platform/Text.h"
#include "settings/Stations.h"

namespace tolvane::cli {
namespace {

void RunStationsList(const Context& ctx) {
  ctx.RequireSettingsFile();
  const std::string file = ctx.SettingsFile();
  StationList list;
  std::string message;
  if (!LoadStationsInfo(&list, file, kStationsSection, false, message)) {
    FailInput(file, Cp1252ToUtf8(message));
  }
  // A "Count" that does not match the stations: the stations there are.
  if (!message.empty()) std::cerr << "tolvane-cli: warning: " << file << ": " << Cp1252ToUtf8(message) << '\n';
  for (const Station& r : list) {
    PrintLine(std::cout, r.Name + "\t" + r.CallLetters + "\t" + r.Number + "\t" +
                             StationPath(r.LogPath, file) + "\t" + r.TimeZoneName + "\t" +
                             (r.ObserveDST ? "True" : "False"));
  }
}

static CommandRegistrar reg(70, [](CLI::App& app, Context& ctx) {
  CLI::App* group = Group(app, "stations", "Stations of the settings file");
  CLI::App* list = group->add_subcommand(
      "list", "One line per station: name, call letters, number, log folder, zone, DST");
  list->callback([&ctx]() { RunStationsList(ctx); });
});

}  // namespace
}  // namespace tolvane::cli

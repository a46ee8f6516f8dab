// `demo`: writes a demo station folder (settings, logs, inventory, audits).
#include <iostream>
#include <memory>
#include <string>

#include "cli/CliCommon.h"
#include "demo/DemoStation.h"
#include "platform/Text.h"

namespace tolvane::cli {
namespace {

// Days 0 means --days was not given; when it is given, the range check keeps it between 1 and
// kDemoMaxDays.
struct DemoCliOptions {
  std::string folder;
  int days = 0;
  std::uint64_t seed = 1;
  std::string scale = "small";
};

void RunDemo(const DemoCliOptions& o) {
  DemoOptions options;
  options.Folder = o.folder;
  // Any scale text but "large" falls to Small; the --scale check only lets small or large through.
  options.Scale = o.scale == "large" ? DemoScale::Large : DemoScale::Small;
  // A large demo is a year of heavy days unless told otherwise.
  options.Days = o.days > 0 ? o.days : (options.Scale == DemoScale::Large ? 366 : 7);
  options.Seed = o.seed;
  std::string message;
  // A failed write reports the generator's message, converted from CP1252, against the folder.
  if (!WriteDemoStation(options, message)) FailInput(o.folder, Cp1252ToUtf8(message));
  // Prints the resolved day count, e.g. 366 for --scale large without --days.
  std::cout << "Demo station written to " << o.folder << " (" << options.Days << " days).\n";
}

static CommandRegistrar reg(90, [](CLI::App& app, Context&) {
  // Held by shared pointer so the parsed values outlive this lambda and reach the callback.
  auto opts = std::make_shared<DemoCliOptions>();
  CLI::App* demo = app.add_subcommand("demo", "Generate a demo station folder");
  demo->add_option("-o", opts->folder, "Folder to create (new or empty)")->required();
  demo->add_option("--days", opts->days, "Number of days (default 7; 366 with --scale large)")
      ->check(CLI::Range(1, kDemoMaxDays));
  demo->add_option("--seed", opts->seed, "Seed of the generator (default 1)");
  demo->add_option("--scale", opts->scale, "small or large")
      ->check(CLI::IsMember({"small", "large"}));
  demo->callback([opts]() { RunDemo(*opts); });
});

}  // namespace
}  // namespace tolvane::cli

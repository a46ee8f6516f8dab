// tolvane-cli: the headless command-line tool. Each command lives in its own
// cmd_*.cpp file and registers itself; this file parses and maps failures to
// the exit statuses.
#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>

#include "cli/CliCommon.h"
#include "diagnostics/CrashReporter.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "settings/IniFile.h"

int main(int argc, char** argv) {
  using namespace tolvane::cli;
  // First of all: a crash leaves a report in the data folder of the run (the
  // folder of its settings file, which --settings may change).
  const auto folderOf = [](const std::string& settingsFile) {
    const std::string dir = tolvane::ExtractFileDir(settingsFile);
    return dir.empty() ? std::string(".") : dir;
  };
  tolvane::InstallCrashReporter(
      {"tolvane-cli", tolvane::ProgramVersion(), folderOf(tolvane::SettingsFileName())});
  CLI::App app{"tolvane-cli: station logs, inventories, audits, validation and reconcile"};
  app.set_version_flag("--version", tolvane::ProgramVersion());
  Context ctx;
  // The settings file of the run also serves every core routine that reads
  // settings without being given a file.
  app.add_option("--settings", ctx.settingsOption,
                 "Settings file (default: Tolvane.ini in TOLVANE_HOME, else in the program's "
                 "folder when it is writable, else in ~/.config/Tolvane)")
      ->each([&folderOf](const std::string& path) {
        tolvane::SetSettingsFileName(path);
        tolvane::SetCrashReportFolder(folderOf(path));
      });
  app.footer(
      "Exit status: 0 success; 1 the command found problems (validate, reconcile, log check,\n"
      "log hours, log insert-template);\n"
      "2 usage error, nothing written (also: an output that is the same file as an input, or an\n"
      "existing output named like an automation file - .LOG .ADT .DAT .FMT .MOD - without\n"
      "--overwrite); 3 an input could not be read or an output not written (also: an input\n"
      "that is plainly another kind of file).\n"
      "An empty audit file is a day with no plays yet: it loads with no records.");
  app.require_subcommand(1);
  SetupAllCommands(app, ctx);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int rc = app.exit(e);
    return rc == 0 ? kExitOk : kExitUsage;
  } catch (const CliError& e) {
    std::cerr << "tolvane-cli: " << e.what() << '\n';
    if (e.Status() == kExitUsage) std::cerr << "Run with --help for usage.\n";
    return e.Status();
  } catch (const std::exception& e) {
    std::cerr << "tolvane-cli: " << e.what() << '\n';
    return kExitIo;
  }
  return ctx.status;
}

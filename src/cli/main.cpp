// tolvane-cli: the headless command-line tool.
#include <CLI/CLI.hpp>

#include <iostream>

#include "platform/System.h"

int main(int argc, char** argv) {
  CLI::App app{"tolvane-cli: station logs, inventories and audits from the command line"};
  app.set_version_flag("--version", tolvane::ProgramVersion());
  std::string settings;
  app.add_option("--settings", settings, "Settings file (default: Tolvane.ini in the data folder)");
  app.require_subcommand(1);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int rc = app.exit(e);
    return rc == 0 ? 0 : 2;
  }
  return 0;
}

#include "cli/CliCommon.h"

#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "platform/System.h"
#include "platform/Text.h"

namespace tolvane::cli {

void FailUsage(const std::string& message) { throw CliError(kExitUsage, message); }

void FailInput(const std::string& file, const std::string& what) {
  throw CliError(kExitIo, Cp1252ToUtf8(file) + ": " + what);
}

std::string Context::SettingsFile() const {
  return settingsOption.empty() ? DefaultSettingsFileName() : settingsOption;
}

std::string Context::DataFolder() const {
  const std::string dir = ExtractFileDir(SettingsFile());
  return dir.empty() ? "." : dir;
}

namespace {
std::vector<std::pair<int, CommandSetup>>& Registry() {
  static std::vector<std::pair<int, CommandSetup>> r;
  return r;
}
}  // namespace

CommandRegistrar::CommandRegistrar(int order, CommandSetup setup) {
  Registry().emplace_back(order, std::move(setup));
}

void SetupAllCommands(CLI::App& app, Context& ctx) {
  auto& r = Registry();
  std::stable_sort(r.begin(), r.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [order, setup] : r) setup(app, ctx);
}

CLI::App* Group(CLI::App& app, const std::string& name, const std::string& description) {
  for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) {
    if (sub->get_name() == name) return sub;
  }
  CLI::App* g = app.add_subcommand(name, description);
  g->require_subcommand(1);
  return g;
}

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {}

OutputFile::~OutputFile() = default;

void OutputFile::Write(const std::string& bytes) { bytes_ += bytes; }

void OutputFile::WriteLine(const std::string& line) {
  bytes_ += line;
  bytes_ += "\r\n";
}

void OutputFile::Commit() {
  if (committed_) return;
  std::string error;
  if (DirectoryExists(path_)) FailInput(path_, "is a folder, not a file");
  if (!WriteFileAtomic(path_, bytes_, error)) FailInput(path_, Cp1252ToUtf8(error));
  committed_ = true;
}

void PrintLine(std::ostream& out, const std::string& cp1252Text) {
  out << Cp1252ToUtf8(cp1252Text) << '\n';
}

bool StderrIsTerminal() { return ::isatty(2) == 1; }

}  // namespace tolvane::cli

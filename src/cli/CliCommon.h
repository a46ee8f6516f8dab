// Shared pieces of the command-line tool: exit statuses, errors, the
// command registry, output files that never stay half-written, and the
// Windows-1252 to UTF-8 printing of texts.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::cli {

enum ExitStatus : int {
  kExitOk = 0,        // success
  kExitProblems = 1,  // the command ran and found problems
  kExitUsage = 2,     // usage error; nothing written
  kExitIo = 3,        // an input could not be read or an output written
};

// Thrown by a command to end the run with a status and a message on stderr.
class CliError : public std::runtime_error {
 public:
  CliError(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
  int Status() const { return status_; }

 private:
  int status_;
};

[[noreturn]] void FailUsage(const std::string& message);
// `file` is named in the message: "<file>: <what>".
[[noreturn]] void FailInput(const std::string& file, const std::string& what);

// What every command can read: the global options.
struct Context {
  std::string settingsOption;  // --settings as given, may be empty
  int status = kExitOk;        // a command sets kExitProblems here
  // The settings file of the run and its folder (the data folder of the run).
  std::string SettingsFile() const;
  std::string DataFolder() const;
  // For commands that need the settings file: fails (status 3) when it is
  // missing, saying where it was looked for and how to name another, or when
  // it exists but cannot be read, with the system's reason.
  void RequireSettingsFile() const;
  // For commands that only take defaults from it: true when the settings
  // file can be read, false when there is none; fails (status 3) when it
  // exists but cannot be read.
  bool OptionalSettingsFile() const;
};

// Each command file registers a function that adds its sub-commands.
using CommandSetup = std::function<void(CLI::App& app, Context& ctx)>;
struct CommandRegistrar {
  CommandRegistrar(int order, CommandSetup setup);
};
void SetupAllCommands(CLI::App& app, Context& ctx);

// The sub-command group `name` of `app` ("log", "audit", ...), created on first use.
CLI::App* Group(CLI::App& app, const std::string& name, const std::string& description);

// An output file written to a temporary name beside the target and renamed
// over it by Commit(); destroyed uncommitted, it leaves nothing behind.
// Small files are kept in memory until Commit(); a large one goes to its
// temporary file as it is written, so a report of a year of audits is never
// held whole in memory. Write errors are reported by Commit().
class OutputFile {
 public:
  explicit OutputFile(std::string path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  void Write(std::string_view bytes);
  // A line of Windows-1252 text ended with CR LF.
  void WriteLine(const std::string& line);
  // Writes everything to the temporary file and flushes it to the disk, so
  // that Commit() only puts it in place. May run on another thread than
  // Commit() (one after the other); a failure is reported by Commit().
  void Prepare();
  // Puts the bytes kept so far into the temporary file and closes it until
  // the next write, for a command that fills many files at once.
  void Park();
  // Throws CliError(kExitIo) naming the file when it cannot be written.
  // Without `syncFolder` the caller flushes the folder itself (once for many
  // files).
  void Commit(bool syncFolder = true);
  const std::string& Path() const { return path_; }

 private:
  // Moves the bytes kept so far, then `more`, to the temporary file (created
  // on first use, opened again after Park).
  void Spill(std::string_view more = {});

  std::string path_;
  std::string bytes_;
  bool committed_ = false;
  bool prepared_ = false;  // Prepare() ran: the bytes are on the disk, the file is closed
  std::string tempPath_;  // the temporary file once bytes went to disk
  int fd_ = -1;
  long long written_ = 0;       // bytes in the temporary file
  long long flushStarted_ = 0;  // bytes already handed to the disk's writeback
  std::string error_;     // the first write error
};

// A core message for one line of the tool's output: line breaks become blanks.
std::string OneLine(const std::string& text);

// The rules for every file a command writes, checked before anything is read
// or written; each failure is a usage error (status 2):
// - an output that is the same file as one of `inputs` (by its identity on
//   the disk, so also through a link), even with --overwrite;
// - an existing output named like an automation file without --overwrite.
// `inputs` may name files that do not exist; they are skipped.
void CheckOutputOrFail(const std::string& output, const std::vector<std::string>& inputs,
                       bool overwrite);
// The same for several outputs (daily files), each file looked at once.
void CheckOutputsOrFail(const std::vector<std::string>& outputs,
                        const std::vector<std::string>& inputs, bool overwrite);
// Only the first rule (for `log check --fix`, which refuses any existing
// target without --overwrite by the log save's own question).
void CheckOutputNotInputOrFail(const std::string& output, const std::vector<std::string>& inputs);
// True when the name has the extension of an automation file: .LOG, .ADT,
// .DAT, .FMT or .MOD, letter case ignored.
bool IsAutomationFileName(const std::string& path);

// The help text of --overwrite.
inline constexpr const char* kOverwriteHelp =
    "Replace an existing output named like an automation file (.LOG, .ADT, .DAT, .FMT, .MOD)";

// Writes Windows-1252 text to a UTF-8 stream followed by LF.
void PrintLine(std::ostream& out, const std::string& cp1252Text);

// Flushes a folder's entries (the names of files just put in place) to the disk.
void SyncFolder(const std::string& folder);

// True when standard error is a terminal (progress is shown only then).
bool StderrIsTerminal();

}  // namespace tolvane::cli

/*
 * Implements the tool's shared plumbing: error exits, checks on the settings file, the command
 * registry, and OutputFile, which keeps a report in memory and moves it to a hidden temporary file
 * beside the target once it grows. Each command file registers a setup function through a static
 * CommandRegistrar. SetupAllCommands later runs those functions in order, and Group lets several
 * of them add to one sub-command group. An OutputFile takes its writes, then optionally Park or
 * Prepare, then Commit, which renames the temporary file over the target; an uncommitted one
 * deletes its temporary file when destroyed. CheckOutputs stops a run before anything is written
 * when an output is an input or a protected automation file.
 */
#include "cli/CliCommon.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "platform/System.h"
#include "platform/Text.h"
#include "settings/IniFile.h"

namespace tolvane::cli {

// Both helpers throw instead of ending the process, so stack unwinding runs destructors on the way
// out, among them OutputFile's, which removes an uncommitted temporary file.
void FailUsage(const std::string& message) { throw CliError(kExitUsage, message); }

void FailInput(const std::string& file, const std::string& what) {
  // The file name is taken as Windows-1252 and converted here; `what` is inserted as it is, so
  // callers convert a loader's message themselves.
  throw CliError(kExitIo, Cp1252ToUtf8(file) + ": " + what);
}

std::string Context::SettingsFile() const {
  // --settings sets the process-wide settings file name as it is parsed.
  return SettingsFileName();
}

std::string Context::DataFolder() const {
  // A settings path with no folder part, such as "Tolvane.ini", gives "." rather than an empty
  // folder name.
  const std::string dir = ExtractFileDir(SettingsFile());
  return dir.empty() ? "." : dir;
}

namespace {

enum class SettingsState { Readable, Missing, Unreadable };

// Whether the settings file can be read; `reason` says why not.
SettingsState SettingsStateOf(const std::string& file, std::string& reason) {
  // stat tells a missing path apart from other failures; ENOTDIR also counts as missing, as when a
  // folder named in the path is a plain file.
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    // errno is copied before SystemErrorText or anything else can change it.
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR) return SettingsState::Missing;
    reason = "the settings file cannot be read: " + SystemErrorText(err);
    return SettingsState::Unreadable;
  }
  // A folder passes stat, so it is refused here, before the open test.
  if (S_ISDIR(st.st_mode)) {
    reason = "is a folder, not a settings file";
    return SettingsState::Unreadable;
  }
  // Opening read-only checks the permission a real load needs; the descriptor is only a probe and
  // is closed at once.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    reason = "the settings file cannot be read: " + SystemErrorText(errno);
    return SettingsState::Unreadable;
  }
  ::close(fd);
  return SettingsState::Readable;
}

// Where a missing default settings file was looked for, and how to name another.
std::string MissingSettingsHelp() {
  std::string where;
  // The text follows CurrentDataFolderSource, so it describes the folder that was actually
  // searched.
  switch (CurrentDataFolderSource()) {
    case DataFolderSource::Environment:
      where = "Without --settings it is looked for in the folder TOLVANE_HOME names.";
      break;
    case DataFolderSource::ProgramFolder:
      where = "Without --settings it is looked for in the program's folder, as TOLVANE_HOME "
              "is not set.";
      break;
    case DataFolderSource::UserConfig:
      where = "Without --settings it is looked for in the user's configuration folder, as "
              "TOLVANE_HOME is not set and the program's folder cannot be written.";
      break;
  }
  std::string help = where +
                     "\nName another with --settings FILE, or set TOLVANE_HOME to the folder that "
                     "holds Tolvane.ini.";
  // The demo station `make run` writes beside the build's programs.
  std::error_code ec;
  // lexically_normal folds the "..": a program folder of /opt/t/bin gives /opt/t/demo/Tolvane.ini
  // without touching the disk.
  const std::filesystem::path demo =
      (std::filesystem::path(ProgramFolder()) / ".." / "demo" / "Tolvane.ini").lexically_normal();
  // The error_code overload makes a failed check count as "no demo file" instead of throwing, and
  // the general hint on writing a demo station is given instead.
  if (std::filesystem::is_regular_file(demo, ec)) {
    help += "\nThe demo station of `make run` has one: --settings " + demo.string();
  } else {
    help += "\n`make run` (or `tolvane-cli demo -o DIR`) writes a demo station with one.";
  }
  return help;
}

}  // namespace

// Returns quietly when the file can be read; every other state throws CliError with status
// kExitIo.
void Context::RequireSettingsFile() const {
  const std::string file = SettingsFile();
  std::string reason;
  switch (SettingsStateOf(file, reason)) {
    case SettingsState::Readable:
      return;
    case SettingsState::Unreadable:
      throw CliError(kExitIo, file + ": " + reason);
    case SettingsState::Missing:
      // With --settings the user chose the path, so the help about where the default file is
      // searched for would mislead and is left out.
      if (!settingsOption.empty()) {
        throw CliError(kExitIo, file + ": settings file not found (given with --settings)");
      }
      throw CliError(kExitIo, file + ": settings file not found\n" + MissingSettingsHelp());
  }
}

// Unlike RequireSettingsFile, a missing file is a normal outcome (false); only a folder, or a file
// that exists and cannot be opened, throws.
bool Context::OptionalSettingsFile() const {
  const std::string file = SettingsFile();
  std::string reason;
  switch (SettingsStateOf(file, reason)) {
    case SettingsState::Readable:
      return true;
    case SettingsState::Missing:
      return false;
    case SettingsState::Unreadable:
      // break leaves the switch so that the throw below covers Unreadable with the reason
      // SettingsStateOf filled in.
      break;
  }
  throw CliError(kExitIo, file + ": " + reason);
}

// Each run of CR and LF becomes at most one blank, and none is added at the start or after a blank
// already there. Example: "a\r\nb\n" gives "a b": the CR adds a blank, the LF finds one, the final
// LF adds one and the trim removes it.
std::string OneLine(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (!out.empty() && out.back() != ' ') out += ' ';
      continue;
    }
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

namespace {
// A function-local static is built on first use, so registrars in other translation units can add
// to it during static initialisation whatever the order in which those units start.
std::vector<std::pair<int, CommandSetup>>& Registry() {
  static std::vector<std::pair<int, CommandSetup>> r;
  return r;
}
}  // namespace

CommandRegistrar::CommandRegistrar(int order, CommandSetup setup) {
  // Runs before main for each command file's static registrar; setup functions are only stored
  // here, not yet called.
  Registry().emplace_back(order, std::move(setup));
}

void SetupAllCommands(CLI::App& app, Context& ctx) {
  auto& r = Registry();
  // stable_sort keeps registration order among equal `order` values; lower values have their
  // commands added first.
  std::stable_sort(r.begin(), r.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [order, setup] : r) setup(app, ctx);
}

CLI::App* Group(CLI::App& app, const std::string& name, const std::string& description) {
  // An existing group is reused, so several command files can add sub-commands to one group such
  // as "audit"; the description counts only for the call that creates the group.
  for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) {
    if (sub->get_name() == name) return sub;
  }
  CLI::App* g = app.add_subcommand(name, description);
  // A value of 1 asks CLI11 for exactly one sub-command, so the group name alone is a usage error.
  g->require_subcommand(1);
  return g;
}

namespace {
// Kept in memory up to this size; beyond it the file is written as it grows.
constexpr std::size_t kOutputSpillBytes = 8u << 20;
// Pieces of at least 1 MiB bypass the buffer, while the buffer itself is spilled on reaching 8
// MiB.
constexpr std::size_t kOutputDirectBytes = 1u << 20;

// write may store fewer bytes than asked, so the loop continues from the offset reached; EINTR is
// retried, and any other failure returns false with errno left for the caller's message. An empty
// view writes nothing and succeeds.
bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {}

// Without a Commit the temporary file is deleted, so a failed or abandoned run leaves the target
// as it was.
OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !tempPath_.empty()) ::unlink(tempPath_.c_str());
}

void OutputFile::Write(std::string_view bytes) {
  // Large pieces go to the file without a copy in between.
  if (bytes.size() >= kOutputDirectBytes) {
    Spill(bytes);
    return;
  }
  bytes_ += bytes;
  // Appending first and checking after means the buffer can pass 8 MiB by up to one piece under 1
  // MiB before it is spilled.
  if (bytes_.size() >= kOutputSpillBytes) Spill();
}

// Lines never take the direct path; each adds its CR LF to the buffer and is spilled by the same 8
// MiB rule.
void OutputFile::WriteLine(const std::string& line) {
  bytes_ += line;
  bytes_ += "\r\n";
  if (bytes_.size() >= kOutputSpillBytes) Spill();
}

void OutputFile::Spill(std::string_view more) {
  // After the first error the bytes are dropped so memory stays bounded; error_ keeps that first
  // message for Commit.
  if (!error_.empty()) {
    bytes_.clear();
    return;
  }
  // A temporary file that exists but has no descriptor was closed by Park; O_APPEND continues it
  // where it ended.
  if (fd_ < 0 && !tempPath_.empty()) {
    fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd_ < 0) {
      error_ = "Unable to write " + path_ + ": " + SystemErrorText(errno);
      bytes_.clear();
      return;
    }
  } else if (fd_ < 0) {
    // First spill: the temporary file is made in the target's own folder, so the later rename
    // stays within one file system. For "out/report.txt" mkstemp replaces the Xs of
    // "out/.report.txt.XXXXXX" and creates the file with mode 0600.
    std::string folder = ExtractFileDir(path_);
    if (folder.empty()) folder = ".";
    std::string name = JoinPath(folder, "." + ExtractFileName(path_) + ".XXXXXX");
    fd_ = ::mkstemp(name.data());
    if (fd_ < 0) {
      error_ = "Unable to create a temporary file in " + folder + ": " + SystemErrorText(errno);
      bytes_.clear();
      return;
    }
    tempPath_ = name;
    // Keep the permissions of the file being replaced, else the usual 0644.
    struct stat st {};
    ::fchmod(fd_, ::stat(path_.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
  }
  // Buffered bytes go before `more`, matching the order in which they were written.
  if (!WriteAll(fd_, bytes_) || !WriteAll(fd_, more)) {
    error_ = "Unable to write " + path_ + ": " + SystemErrorText(errno);
  }
  written_ += static_cast<long long>(bytes_.size() + more.size());
  bytes_.clear();
  // The disk is given the bytes while the rest is still being made, so the
  // flush before the file is put in place has little left to wait for.
  if (written_ - flushStarted_ >= static_cast<long long>(kOutputSpillBytes)) {
    ::sync_file_range(fd_, flushStarted_, written_ - flushStarted_, SYNC_FILE_RANGE_WRITE);
    flushStarted_ = written_;
  }
}

void OutputFile::Park() {
  // After Prepare or Commit the descriptor is already closed and the file complete, so there is
  // nothing to park.
  if (committed_ || prepared_) return;
  Spill();
  // close can report a write error of its own, so its result is kept like any other first error.
  if (fd_ >= 0 && ::close(fd_) != 0 && error_.empty()) {
    error_ = "Unable to write " + path_ + ": " + SystemErrorText(errno);
  }
  fd_ = -1;
}

void OutputFile::Prepare() {
  if (committed_ || prepared_) return;
  Spill();
  // fsync is skipped after an error, which also covers a Spill that failed to open or create the
  // file and left fd_ at -1.
  if (error_.empty() && ::fsync(fd_) != 0) {
    error_ = "Unable to write " + path_ + ": " + SystemErrorText(errno);
  }
  if (fd_ >= 0 && ::close(fd_) != 0 && error_.empty()) {
    error_ = "Unable to write " + path_ + ": " + SystemErrorText(errno);
  }
  fd_ = -1;
  // From here Spill will not run again for this object, which lets Commit on another thread rely
  // on the file being complete.
  prepared_ = true;
}

void OutputFile::Commit(bool syncFolder) {
  if (committed_) return;
  std::string error;
  // Checked before anything, so a folder at the target's name fails with a clear message instead
  // of a rename error.
  if (DirectoryExists(path_)) FailInput(path_, "is a folder, not a file");
  // Fast path: nothing ever reached the disk and no Prepare ran, so the whole buffer is handed to
  // WriteFileAtomic and no temporary file of this class is involved.
  if (fd_ < 0 && tempPath_.empty() && error_.empty() && !prepared_) {
    if (!WriteFileAtomic(path_, bytes_, error)) FailInput(path_, Cp1252ToUtf8(error));
    committed_ = true;
    return;
  }
  // A no-op when Prepare already ran, for example on a worker thread.
  Prepare();
  // rename replaces the target in one step, so readers see either the old file or the complete new
  // one.
  if (error_.empty() && ::rename(tempPath_.c_str(), path_.c_str()) != 0) {
    error_ = "Unable to replace " + path_ + ": " + SystemErrorText(errno);
  }
  // On this throw committed_ stays false, so the destructor deletes the temporary file.
  if (!error_.empty()) FailInput(path_, Cp1252ToUtf8(error_));
  committed_ = true;
  // The rename only becomes durable once the folder entry is flushed; callers committing many
  // files pass false and call SyncFolder once.
  if (syncFolder) SyncFolder(ExtractFileDir(path_));
}

void SyncFolder(const std::string& folder) {
  // Failures are ignored: the files themselves are already flushed and put in place.
  const int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

bool IsAutomationFileName(const std::string& path) {
  // Only the last extension counts, upper-cased: "day.adt" gives ".ADT" and matches, "day.adt.bak"
  // gives ".BAK" and does not.
  const std::string ext = UpperCase(ExtractFileExt(path));
  return ext == ".LOG" || ext == ".ADT" || ext == ".DAT" || ext == ".FMT" || ext == ".MOD";
}

namespace {
// Checks every output against every input, each file looked at once.
void CheckOutputs(const std::vector<std::string>& outputs, const std::vector<std::string>& inputs,
                  bool automationRule, bool overwrite) {
  // Each input is stamped once; empty names and inputs that do not exist are dropped, as no output
  // can be them.
  std::vector<std::pair<FileStamp, const std::string*>> existing;
  for (const std::string& input : inputs) {
    if (input.empty()) continue;
    const FileStamp in = FileStampOf(input);
    if (in.Exists()) existing.emplace_back(in, &input);
  }
  for (const std::string& output : outputs) {
    const FileStamp out = FileStampOf(output);
    // An output that does not exist yet can neither be an input nor replace anything.
    if (!out.Exists()) continue;
    for (const auto& [in, input] : existing) {
      // Device and inode identify the file itself, so two different names for one file still
      // match.
      if (in.Device == out.Device && in.Inode == out.Inode) {
        FailUsage("the output " + Cp1252ToUtf8(output) + " is the input " + Cp1252ToUtf8(*input) +
                  "; an output never replaces an input, choose another file");
      }
    }
    // Tested after the identity check, so --overwrite never permits writing over an input.
    if (automationRule && !overwrite && IsAutomationFileName(output)) {
      FailUsage("the output " + Cp1252ToUtf8(output) +
                " exists and is named like an automation file; give --overwrite to replace it");
    }
  }
}
}  // namespace

void CheckOutputNotInputOrFail(const std::string& output, const std::vector<std::string>& inputs) {
  // The automation-name rule is off here, so only the identity check runs.
  CheckOutputs({output}, inputs, false, false);
}

void CheckOutputOrFail(const std::string& output, const std::vector<std::string>& inputs,
                       bool overwrite) {
  CheckOutputs({output}, inputs, true, overwrite);
}

void CheckOutputsOrFail(const std::vector<std::string>& outputs,
                        const std::vector<std::string>& inputs, bool overwrite) {
  CheckOutputs(outputs, inputs, true, overwrite);
}

void PrintLine(std::ostream& out, const std::string& cp1252Text) {
  // Ends with LF only, unlike WriteLine's CR LF, since this text goes to a stream rather than an
  // automation file.
  out << Cp1252ToUtf8(cp1252Text) << '\n';
}

// isatty returns 1 only for a terminal, so redirected or piped stderr gets no progress line.
bool StderrIsTerminal() { return ::isatty(2) == 1; }

}  // namespace tolvane::cli

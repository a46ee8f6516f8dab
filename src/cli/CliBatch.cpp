/*
 * Turns the station and range options of the day commands into checked values, then runs a batch.
 * RunBatch expands the stations and days into one entry per station's day, refuses clashing report
 * names and outputs that are also inputs, makes the folder, and hands the days to a RangeRunner.
 * Each worker runs BatchRun::Work and writes its report to a prepared file. The calling thread
 * commits those files, prints their lines in the run's order and collects the summary rows, which
 * are written as CSV at the end. ProgressLine keeps a redrawn counter on a terminal's stderr from
 * mixing with the other output. Callers go through AddBatchOptions, parsing,
 * CheckBatchOptionsOrFail, SelectBatchStationsOrFail, then RunBatch.
 */
#include "cli/CliBatch.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <utility>

#include "cli/CliStation.h"
#include "platform/Files.h"
#include "platform/RangeRunner.h"
#include "platform/Text.h"

namespace tolvane::cli {

bool BatchOptions::IsBatch() const {
  // endOption is null until AddBatchOptions has run. Until then, only the station count and
  // --all-stations decide.
  return (endOption != nullptr && endOption->count() > 0) || stations.size() > 1 || allStations;
}

void AddBatchOptions(CLI::App* cmd, BatchOptions& options) {
  // Each --station takes one name, and TakeAll keeps every occurrence in the order given.
  cmd->add_option("--station", options.stations,
                  "Station of the settings file (name or unique prefix); give it again for "
                  "more stations")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  cmd->add_flag("--all-stations", options.allStations,
                "Every station of the settings file, in the file's order");
  // The Option pointers are kept so the checks can tell whether an option was given at all,
  // through count(), rather than just left at its default.
  options.endOption =
      cmd->add_option("--end", options.end, "Last day YYYY-MM-DD of a range (with --station)");
  options.summaryOption = cmd->add_option(
      "--summary", options.summary, "Also write a CSV summary, one line per day written");
  options.jobsOption = cmd->add_option(
      "-j", options.jobs, "Days worked on at once (default: the number of processors)");
}

DateTime CheckBatchOptionsOrFail(const BatchOptions& options, DateTime date) {
  if (options.allStations && !options.stations.empty()) {
    FailUsage("give either --station or --all-stations, not both");
  }
  // A --summary given with an empty value is refused here.
  if (options.summaryOption->count() > 0 && options.summary.empty()) {
    FailUsage("--summary needs a file");
  }
  // jobs stays 0 when -j is not given, which means the processor count. Only a -j that was given
  // is checked.
  if (options.jobsOption->count() > 0 && options.jobs < 1) FailUsage("-j must be 1 or more");
  // Without --end, the run's last day is `date` itself.
  if (options.endOption->count() == 0) return date;
  if (!options.StationForm()) FailUsage("--end needs --station or --all-stations");
  const DateTime end = ParseDateOrFail("--end", options.end);
  // Only the calendar days are compared. An --end equal to --date gives a one-day range.
  if (DateOf(end) < DateOf(date)) FailUsage("--end must not be before --date");
  return end;
}

std::vector<StationSelection> SelectBatchStationsOrFail(const Context& ctx,
                                                        const BatchOptions& options,
                                                        DateTime date) {
  std::vector<StationSelection> stations;
  if (!options.allStations) {
    for (const std::string& name : options.stations) {
      stations.push_back(SelectStationOrFail(ctx, name, date));
    }
    return stations;
  }
  ctx.RequireSettingsFile();
  std::string message;
  if (!SelectAllStations(ctx.SettingsFile(), date, stations, message)) {
    // The message comes back in Windows-1252 and is turned into UTF-8 for the error.
    throw CliError(kExitIo, Cp1252ToUtf8(message));
  }
  if (stations.empty()) FailUsage(ctx.SettingsFile() + ": the settings file names no stations");
  return stations;
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    const std::string& f = fields[i];
    // A field without a comma, quote, CR or LF is copied as it is. Otherwise it is quoted with
    // each quote doubled: a"b becomes "a""b", and {"x","a,b"} becomes x,"a,b" followed by CR LF.
    if (f.find_first_of(",\"\r\n") == std::string::npos) {
      line += f;
      continue;
    }
    line += '"';
    for (char c : f) {
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  return line + "\r\n";
}

std::string SafeFileName(const std::string& name) {
  std::string safe = name;
  for (char& c : safe) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Bytes below 32 and the listed characters become '_', so "A/B:1" gives "A_B_1". Bytes of 128
    // and above are kept, so UTF-8 names survive.
    if (u < 32 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) c = '_';
  }
  return safe;
}

std::vector<std::string> SummaryRow(const std::string& stationName, DateTime day,
                                    const std::vector<std::string>& fields) {
  std::vector<std::string> row = {stationName, FormatDateTime("yyyy-mm-dd", day)};
  row.insert(row.end(), fields.begin(), fields.end());
  return row;
}

void WriteSummaryFile(const std::string& path, const std::vector<std::string>& header,
                      const std::vector<std::vector<std::string>>& rows) {
  OutputFile out(path);
  out.Write(CsvLine(header));
  for (const std::vector<std::string>& row : rows) out.Write(CsvLine(row));
  out.Commit();
}

namespace {

// "Validating: 12 of 366 days" on stderr when it is a terminal, redrawn in
// place; every other line of the run goes through it so the two never mix.
class ProgressLine {
 public:
  // Whether stderr is a terminal is decided once. When it is not, Update, Draw and Clear do
  // nothing, while Out and Err still print their lines.
  explicit ProgressLine(std::string title) : title_(std::move(title)), on_(StderrIsTerminal()) {}
  ~ProgressLine() { Clear(); }

  void Update(std::size_t done, std::size_t total) {
    if (!on_) return;
    text_ = title_ + ": " + std::to_string(done) + " of " + std::to_string(total) + " days";
    Draw();
  }
  void Out(const std::string& utf8Line) {
    Clear();
    // stdout is flushed before the progress line is redrawn on stderr, so the line printed lands
    // before the counter reappears.
    std::cout << utf8Line << '\n' << std::flush;
    Draw();
  }
  void Err(const std::string& utf8Line) {
    Clear();
    std::cerr << utf8Line << '\n';
    Draw();
  }
  void Clear() {
    if (!on_ || shown_ == 0) return;
    // The widest text drawn so far is overwritten with spaces, and the cursor goes back to the
    // start of the line.
    std::cerr << '\r' << std::string(shown_, ' ') << '\r' << std::flush;
    shown_ = 0;
  }

 private:
  void Draw() {
    if (!on_ || text_.empty()) return;
    std::cerr << '\r' << text_;
    // A shorter text is padded, for example 2 spaces when 30 characters were shown and the new
    // text has 28. shown_ keeps the maximum, so Clear blanks the widest text ever drawn.
    if (shown_ > text_.size()) std::cerr << std::string(shown_ - text_.size(), ' ');
    std::cerr << std::flush;
    shown_ = std::max(shown_, text_.size());
  }

  std::string title_;
  bool on_;
  std::string text_;
  std::size_t shown_ = 0;  // characters of the line on the terminal
};

// One station's day of the run.
struct BatchDay {
  std::size_t station = 0;  // index into BatchRun::Stations
  StationSelection files;   // the station with the day's files
  std::string output;       // the report's path
};

// The same file, by name: the folder of the run holds them side by side.
std::string NameKey(const std::string& name) { return UpperCase(name); }

std::string NormalPath(const std::string& path) {
  std::error_code ec;
  // weakly_canonical also handles paths whose end does not exist yet, such as an output still to
  // be written. On an error, the path is only normalized lexically. Both results are used only to
  // compare two paths.
  const std::filesystem::path p = std::filesystem::weakly_canonical(path, ec);
  return ec ? std::filesystem::path(path).lexically_normal().string() : p.string();
}

void MakeFolderOrFail(const std::string& folder) {
  struct stat st {};
  // An existing folder is used as it is. mkdir makes one level only, so a missing parent gives
  // ENOENT and that message.
  if (::stat(folder.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) FailInput(Utf8ToCp1252(folder), "is a file, not a folder");
    return;
  }
  if (::mkdir(folder.c_str(), 0777) != 0) {
    const int err = errno;
    FailInput(Utf8ToCp1252(folder),
              err == ENOENT ? "the folder cannot be made: its parent folder does not exist"
                            : "the folder cannot be made: " + SystemErrorText(err));
  }
}

}  // namespace

void CheckSummaryOrFail(const std::string& summary, const std::string& out,
                        const std::vector<std::string>& inputs, bool overwrite) {
  if (summary.empty()) return;
  // A summary that would replace the -o report is refused before the general output rules are
  // checked.
  if (NormalPath(summary) == NormalPath(out)) {
    FailUsage("--summary and -o name the same file; choose another");
  }
  CheckOutputOrFail(summary, inputs, overwrite);
}

void RunBatch(const BatchRun& run, Context& ctx) {
  // The days, station by station, each station's days ascending.
  std::vector<BatchDay> days;
  std::vector<std::string> stationSkips;
  // The settings file counts as an input, so no output may replace it.
  std::vector<std::string> inputs = {ctx.SettingsFile()};
  std::set<std::string> seenInputs;
  // Report names are keyed case-insensitively through NameKey. Two days whose names differ only in
  // case count as a clash.
  std::map<std::string, std::pair<std::size_t, std::string>> names;  // key -> (station, name)
  for (std::size_t s = 0; s < run.Stations.size(); ++s) {
    const StationSelection& station = run.Stations[s];
    // StationSkip is optional. Without it, no station is skipped.
    const std::string skip = run.StationSkip ? run.StationSkip(station) : std::string();
    if (!skip.empty()) {
      stationSkips.push_back("skipped " + Cp1252ToUtf8(station.Name) + ": " + skip);
      continue;
    }
    for (const DateTime day : run.Days) {
      BatchDay d;
      d.station = s;
      d.files = StationOnDay(station, day);
      const std::string name = Cp1252ToUtf8(run.FileName(d.files));
      // emplace fails when the key already exists. The stored station index tells whether the
      // clash is within one station or between two stations.
      const auto [it, fresh] = names.emplace(NameKey(name), std::make_pair(s, name));
      if (!fresh) {
        const StationSelection& other = run.Stations[it->second.first];
        if (it->second.first == s) {
          FailUsage("two days of station \"" + Cp1252ToUtf8(station.Name) +
                    "\" give the same report file name " + name + "; run them apart");
        }
        FailUsage("the stations \"" + Cp1252ToUtf8(other.Name) + "\" and \"" +
                  Cp1252ToUtf8(station.Name) + "\" give the same report file name " + name +
                  "; run them apart");
      }
      d.output = JoinPath(run.Folder, name);
      for (std::string& input : run.Inputs(d.files)) {
        // seenInputs drops inputs already listed, keeping the order in which each was first seen.
        if (seenInputs.insert(input).second) inputs.push_back(std::move(input));
      }
      days.push_back(std::move(d));
    }
  }

  std::vector<std::string> outputs;
  // The extra slot is room for the summary file.
  outputs.reserve(days.size() + 1);
  for (const BatchDay& d : days) outputs.push_back(d.output);
  if (!run.SummaryFile.empty()) {
    const std::string summary = NormalPath(run.SummaryFile);
    for (const BatchDay& d : days) {
      if (NormalPath(d.output) == summary) {
        FailUsage("the summary " + run.SummaryFile +
                  " is one of the day reports; choose another file");
      }
    }
    outputs.push_back(run.SummaryFile);
  }
  // All checks of names, inputs and outputs come before the folder is made. A usage error
  // therefore writes nothing.
  CheckOutputsOrFail(outputs, inputs, run.Overwrite);
  MakeFolderOrFail(run.Folder);

  ProgressLine progress(run.Title);
  // Skipped stations are reported before any day's line.
  for (const std::string& line : stationSkips) progress.Err(line);

  RangeRunner runner(run.Jobs);
  runner.OnProgress = [&progress](std::size_t done, std::size_t total) {
    progress.Update(done, total);
  };
  // The folder's new entries reach the disk once, however the run ends.
  struct FolderSync {
    const std::string& folder;
    bool any = false;
    ~FolderSync() {
      // The folder is synced only when at least one day's file was committed into it.
      if (any) SyncFolder(folder);
    }
  } folderSync{run.Folder};
  // summary, problems and progress are touched only by the second callback, which runs on the
  // calling thread.
  std::vector<std::vector<std::string>> summary;
  bool problems = false;
  // A day's report is written and flushed to a temporary file on the worker,
  // so the days' disk writes overlap; the calling thread puts the files in
  // place in the order of the run. A day not put in place leaves nothing.
  struct PreparedDay {
    DayResult result;
    std::unique_ptr<OutputFile> file;
  };
  RunInOrder<PreparedDay>(
      runner, days.size(),
      [&](std::size_t i) {
        const BatchDay& d = days[i];
        PreparedDay day;
        try {
          // An exception ends only this day. Its message becomes the skip reason, and the warnings
          // Work added before it stay in the result.
          run.Work(d.files, day.result);
        } catch (const CliError& e) {
          day.result.Skipped = e.what();
        } catch (const std::exception& e) {
          day.result.Skipped = e.what();
        }
        if (day.result.Skipped.empty()) {
          day.file = std::make_unique<OutputFile>(d.output);
          day.file->Write(day.result.Report);
          // Swapping with an empty string frees the report's memory once it is written. Days
          // waiting for their turn then hold only their file.
          std::string().swap(day.result.Report);
          day.file->Prepare();
        }
        return day;
      },
      [&](std::size_t i, PreparedDay& day) {
        const BatchDay& d = days[i];
        DayResult& result = day.result;
        const std::string date = FormatDateTime("yyyy-mm-dd", d.files.Date);
        const std::string station = Cp1252ToUtf8(d.files.Name);
        // Warnings are printed first, even for a day that is skipped.
        for (const std::string& w : result.Warnings) progress.Err("tolvane-cli: warning: " + w);
        if (!result.Skipped.empty()) {
          progress.Err("skipped " + date + " " + station + ": " + result.Skipped);
          return;
        }
        day.file->Commit(false);
        folderSync.any = true;
        std::string line = date + "\t" + station;
        // The day's line is the date, the station and the Work lines, joined by tabs and turned
        // into UTF-8.
        for (const std::string& l : result.Lines) line += "\t" + Cp1252ToUtf8(l);
        progress.Out(line);
        if (!run.SummaryFile.empty()) {
          summary.push_back(SummaryRow(d.files.Name, d.files.Date, result.Summary));
        }
        // Skipped days never set problems. Only a committed day with Problems does.
        problems = problems || result.Problems;
      });
  // The progress line is cleared before the summary is written and the status set, so it does not
  // remain on the terminal.
  progress.Clear();
  if (!run.SummaryFile.empty()) WriteSummaryFile(run.SummaryFile, run.SummaryHeader, summary);
  if (problems) ctx.status = kExitProblems;
}

}  // namespace tolvane::cli

// Batch runs of the commands that work on a station's day (validate,
// reconcile): several stations and a range of days, each day's report
// written into one folder under the name the windows propose, one line per
// day on stdout, a CSV summary, and several days worked on at once. The
// files, stdout and the summary come out the same whatever the number of
// days worked on at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/CliCommon.h"
#include "cli/CliStation.h"
#include "platform/DateTime.h"

namespace tolvane::cli {

// The options of stations and ranges a command adds with AddBatchOptions.
struct BatchOptions {
  std::vector<std::string> stations;  // --station, in the order given
  bool allStations = false;
  std::string end;
  std::string summary;
  int jobs = 0;
  CLI::Option* endOption = nullptr;
  CLI::Option* summaryOption = nullptr;
  CLI::Option* jobsOption = nullptr;

  // --end, more than one --station, or --all-stations.
  bool IsBatch() const;
  bool StationForm() const { return !stations.empty() || allStations; }
};

// Adds --station (repeatable), --all-stations, --end, --summary and -j.
void AddBatchOptions(CLI::App* cmd, BatchOptions& options);

// The usage checks of the options (both kinds of run): --all-stations with
// --station, --summary without a file, -j below 1, and for a batch run an
// --end before `date`. Returns the last day of the run (`date` without --end).
DateTime CheckBatchOptionsOrFail(const BatchOptions& options, DateTime date);

// The stations of a batch run (each with its files for `date`), in the
// order given, or every station of the settings file with --all-stations.
std::vector<StationSelection> SelectBatchStationsOrFail(const Context& ctx,
                                                        const BatchOptions& options,
                                                        DateTime date);

// What a day gave, made on a worker thread and written out on the calling
// thread in the order of the run.
struct DayResult {
  // Warnings about the inputs (UTF-8, without the "tolvane-cli: warning: "
  // prefix), printed before anything else of the day.
  std::vector<std::string> Warnings;
  // Set when the day is skipped: why (UTF-8), after "skipped YYYY-MM-DD NAME: ".
  std::string Skipped;
  std::string Report;               // the report file's bytes
  std::vector<std::string> Lines;   // the single run's stdout lines (Windows-1252)
  std::vector<std::string> Summary; // the summary fields after Station and Date (Windows-1252)
  bool Problems = false;            // problem rows or discrepancies (exit status 1)
};

// One line of a CSV file (RFC 4180): the fields joined by commas, a field
// quoted when it holds a comma, a quote or a line break; ended with CR LF.
std::string CsvLine(const std::vector<std::string>& fields);

// A file name as it can stand in a folder: characters that cannot be in a
// file name (controls, \ / : * ? " < > |) become '_'.
std::string SafeFileName(const std::string& name);

struct BatchRun {
  // "Validating" or "Reconciling": the progress line's title.
  std::string Title;
  std::vector<StationSelection> Stations;
  std::vector<DateTime> Days;
  std::string Folder;          // -o DIR
  std::string SummaryFile;     // --summary, may be empty
  std::vector<std::string> SummaryHeader;
  int Jobs = 0;                // 0: the processors
  bool Overwrite = false;
  // A station none of whose days can run: a non-empty reason skips it with
  // one line on stderr ("skipped NAME: <reason>").
  std::function<std::string(const StationSelection& station)> StationSkip;
  // The report's file name of a station's day (Windows-1252 is turned into
  // the file system's UTF-8).
  std::function<std::string(const StationSelection& day)> FileName;
  // The day's input files (for the rule that an output never replaces an input).
  std::function<std::vector<std::string>(const StationSelection& day)> Inputs;
  // The day's work into `result`; runs on a worker thread, so it must only
  // read what is shared. A failure (CliError or another exception) skips the
  // day with its message; the warnings found before it are kept.
  std::function<void(const StationSelection& day, DayResult& result)> Work;
};

// Runs the batch: usage checks first (two stations giving the same report
// name, an output that is an input), then the folder (created when missing;
// its parent must exist), then the days. Sets ctx.status to kExitProblems
// when a day written found problems; an output that cannot be written ends
// the run (status 3, days already written stay, no summary).
void RunBatch(const BatchRun& run, Context& ctx);

// The checks of a single run's --summary: not the same file as -o, and the
// rules of every output (usage errors).
void CheckSummaryOrFail(const std::string& summary, const std::string& out,
                        const std::vector<std::string>& inputs, bool overwrite);

// Writes the summary file of a run with the rows given.
void WriteSummaryFile(const std::string& path, const std::vector<std::string>& header,
                      const std::vector<std::vector<std::string>>& rows);

// The summary row of a day: station, date (YYYY-MM-DD), then the day's fields.
std::vector<std::string> SummaryRow(const std::string& stationName, DateTime day,
                                    const std::vector<std::string>& fields);

}  // namespace tolvane::cli

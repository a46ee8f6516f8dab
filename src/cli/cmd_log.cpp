// `log check` (load, load-time repair, optional repaired copy), `log show`
// (the log table's nine cells per item), `log hours` (the editor's hour
// totals) and `log insert-template` (the editor's template insertion).
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CliCommon.h"
#include "cli/CliLoad.h"
#include "files/StationLog.h"
#include "logeditor/LogEditor.h"
#include "logeditor/LogFileCommands.h"
#include "logeditor/LogSearch.h"
#include "logeditor/LogTable.h"
#include "logeditor/TemplateInsertion.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace tolvane::cli {
namespace {

// What stands in the way of writing `out`, in the tool's own words, before
// the log save is asked (its texts are the desktop program's questions).
void CheckFixTarget(const std::string& out, bool overwrite) {
  if (DirectoryExists(out)) FailInput(out, "is a folder, not a file");
  const std::string dir = ExtractFileDir(out).empty() ? "." : ExtractFileDir(out);
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) {
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR) FailInput(out, "the folder " + dir + " does not exist");
    FailInput(out, "the folder " + dir + " cannot be used: " + SystemErrorText(err));
  }
  if (!S_ISDIR(st.st_mode)) FailInput(out, dir + " is not a folder");
  if (FileExists(out) && !overwrite) {
    throw CliError(kExitIo, out + " exists; add --overwrite to replace it");
  }
  if (::access(dir.c_str(), W_OK) != 0) {
    FailInput(out, "the folder " + dir + " cannot be written: " + SystemErrorText(errno));
  }
}

// Writes a log the command made (a repaired copy, a log with a template in
// it) under a temporary name beside `out` and renames it into place, so an
// interrupted or failed run never leaves a shorter log that reads as valid:
// `out` is the whole new log, or what it was before (nothing, or with
// --overwrite the file it replaces).
void SaveRepaired(const std::string& out, const LogRecords& recs, bool oldStyle, bool overwrite) {
  CheckFixTarget(out, overwrite);
  OutputFile file(out);
  file.Write(LogFileBytes(recs, oldStyle));
  file.Commit();
}

// The check without a repaired copy: one pass over the file, no array kept.
void RunLogCheckOnly(const std::string& logPath, Context& ctx) {
  CheckInputFile(logPath);
  CheckInputKind(logPath, FileKind::fkLog);
  StationLog log;
  std::vector<std::string> rejected;
  std::vector<std::string> messages;
  LogCheckResult result;
  try {
    result = log.CheckFile(logPath, rejected, messages);
  } catch (const FileError& e) {
    FailInput(logPath, std::string("cannot be read: ") + e.what());
  }
  if (result.Accepted == 0) {
    FailInput(logPath, StrFormat("is not a station log: no acceptable line (%zu lines rejected)",
                                 rejected.size()));
  }
  for (const std::string& line : rejected) PrintLine(std::cout, line);
  for (const std::string& m : messages) PrintLine(std::cout, m);
  if (result.Stopped) {
    FailInput(logPath, "the repair stopped at a malformed spot length: " + result.StopText);
  }
  std::cout.flush();
  if (!result.Fixed) ctx.status = kExitProblems;
}

void RunLogCheck(const std::string& logPath, const std::string& fixPath, bool oldStyle,
                 bool overwrite, Context& ctx) {
  if (fixPath.empty()) {
    RunLogCheckOnly(logPath, ctx);
    return;
  }
  // The repaired copy never replaces the log it came from.
  if (!fixPath.empty()) CheckOutputNotInputOrFail(fixPath, {logPath});
  LogRecords recs;
  std::vector<std::string> rejected;
  LoadLogOrFail(logPath, recs, rejected);
  // A --fix target that cannot be written is said before anything is printed.
  if (!fixPath.empty()) CheckFixTarget(fixPath, overwrite);
  StationLog log;
  std::vector<std::string> messages;
  bool fixed = true;
  try {
    fixed = log.FixLogTimes(recs, messages, logPath);
  } catch (const ConvertError& e) {
    for (const std::string& line : rejected) PrintLine(std::cout, line);
    for (const std::string& m : messages) PrintLine(std::cout, m);
    FailInput(logPath, std::string("the repair stopped at a malformed spot length: ") + e.what());
  }
  for (const std::string& line : rejected) PrintLine(std::cout, line);
  for (const std::string& m : messages) PrintLine(std::cout, m);
  std::cout.flush();
  if (!fixPath.empty()) SaveRepaired(fixPath, recs, oldStyle, overwrite);
  if (!fixed) ctx.status = kExitProblems;
}

void RunLogShow(const std::string& logPath) {
  LogRecords recs;
  std::vector<std::string> rejected;
  LoadLogOrFail(logPath, recs, rejected);
  for (const std::string& line : rejected) Warn(Cp1252ToUtf8(logPath) + ": rejected " + Cp1252ToUtf8(line));
  // The editor's cells with log times shown and no inventory.
  LogTableContext ctx;
  ctx.SpotTimes = stLogTimes;
  const LogDisplayColors colors;
  for (std::size_t i = 1; i < recs.size(); ++i) {
    const LogTableRow row = BuildLogTableRow(recs, static_cast<int>(i), ctx, colors);
    std::string line;
    for (std::size_t k = 0; k < row.Cells.size(); ++k) {
      if (k > 0) line += '\t';
      line += row.Cells[k];
    }
    PrintLine(std::cout, line);
  }
}

// ---------------------------------------------------------------------------
// The log as the editor opens it: the loader, the load-time repair and the
// spot renumbering.

void OpenAsEditorOrFail(LogEditor& ed, const std::string& logPath) {
  LogRecords recs;
  std::vector<std::string> rejected;
  LoadLogOrFail(logPath, recs, rejected);
  bool pinned = false;
  std::string error;
  if (!AdoptLoadedLog(ed, std::move(recs), logPath, pinned, error)) {
    FailInput(logPath, OneLine(Cp1252ToUtf8(error)));
  }
}

void RunLogHours(const std::string& logPath, const std::string& invPath, Context& ctx) {
  LogEditor ed("tolvane-cli");
  InventoryRecords inv;
  if (!invPath.empty()) LoadInventoryOrFail(invPath, inv);
  OpenAsEditorOrFail(ed, logPath);
  if (!invPath.empty()) {
    ed.SetInventory(std::move(inv));
    ed.Session.UseInv = true;
    ed.Refresh();
  }
  const HourTotals& hours = ed.Hours();
  for (int h = 0; h < 24; ++h) PrintLine(std::cout, hours.Line(h));
  if (hours.AnyOver()) ctx.status = kExitProblems;
}

// "HH:MM" to seconds; -1 when it is not a time of day.
int ParseClockTime(const std::string& text) {
  if (text.size() != 5 || text[2] != ':') return -1;
  return StationLog::LogTimeToSecs(text, "hh:mm");
}

struct TemplateOptions {
  std::string log;
  std::string tmpl;
  int row = 0;
  std::string at;
  bool append = false;
  bool discard = false;
  std::string out;
  bool overwrite = false;
};

void RunInsertTemplate(const TemplateOptions& o, bool rowGiven, Context& ctx) {
  const int given = (rowGiven ? 1 : 0) + (o.at.empty() ? 0 : 1) + (o.append ? 1 : 0);
  if (given != 1) FailUsage("give exactly one of --row, --at and --append");
  int at = -1;
  if (!o.at.empty()) {
    at = ParseClockTime(o.at);
    if (at < 0) FailUsage("--at \"" + o.at + "\" is not a time HH:MM");
  }
  // The output never replaces an input, and an existing one only with --overwrite.
  CheckOutputNotInputOrFail(o.out, {o.log, o.tmpl});
  if ((FileExists(o.out) || DirectoryExists(o.out)) && !o.overwrite) {
    FailUsage(o.out + " exists; add --overwrite to replace it");
  }

  LogEditor ed("tolvane-cli");
  OpenAsEditorOrFail(ed, o.log);
  LogRecords tmpl;
  std::vector<std::string> rejected;
  LoadLogOrFail(o.tmpl, tmpl, rejected);

  const int count = ed.Count();
  int row = 0;
  EditMode mode = emInsert;
  if (rowGiven) {
    if (o.row < 1 || o.row > count - 1) {
      FailUsage(StrFormat("--row %d is outside the items of the log (1..%d)", o.row, count - 1));
    }
    row = o.row;
  } else if (at >= 0) {
    row = JumpToTime(ed.Records(), at);
    if (row < 0) FailUsage("no item of the log is at or after " + o.at);
  } else {
    if (!ed.HasItems()) FailUsage(kTemplateNoRow);
    mode = emAppend;
    row = count - 1;
    if (auto refusal = CheckTemplateMode(ed, mode)) FailUsage(refusal->Text);
  }
  CheckFixTarget(o.out, true);

  const bool discard = o.discard;
  const TemplateOutcome out =
      InsertLogTemplate(ed, row, mode, tmpl, [discard](const std::string&) { return discard; });
  for (const EditorMessage& m : out.Messages) Warn(Cp1252ToUtf8(o.tmpl) + ": " + OneLine(Cp1252ToUtf8(m.Text)));
  SaveRepaired(o.out, ed.Records(), false, true);
  PrintLine(std::cout, "Inserted: " + std::to_string(out.Inserted));
  PrintLine(std::cout, "Deleted: " + std::to_string(out.Deleted));
  if (ItemsPastMidnight(ed.Records()) > 0) ctx.status = kExitProblems;
}

struct LogOptions {
  std::string log;
  std::string fix;
  bool oldStyle = false;
  bool overwrite = false;
};

static CommandRegistrar reg(20, [](CLI::App& app, Context& ctx) {
  CLI::App* group = Group(app, "log", "Station logs");
  auto opts = std::make_shared<LogOptions>();

  CLI::App* check = group->add_subcommand(
      "check", "Load a log, run the load-time repair and list what was rejected or repaired");
  check->add_option("LOG", opts->log, "Station log file")->required();
  CLI::Option* fix = check->add_option("--fix", opts->fix, "Write the repaired log to this file");
  check->add_flag("--old-style-lengths", opts->oldStyle,
                  "Write spot lengths in the old four-character form")
      ->needs(fix);
  check->add_flag("--overwrite", opts->overwrite,
                  "Replace an existing --fix file (never the LOG itself)")
      ->needs(fix);
  check->callback([opts, &ctx]() {
    RunLogCheck(opts->log, opts->fix, opts->oldStyle, opts->overwrite, ctx);
  });

  CLI::App* show = group->add_subcommand("show", "One tab-separated line per log item");
  show->add_option("LOG", opts->log, "Station log file")->required();
  show->callback([opts]() { RunLogShow(opts->log); });

  auto inv = std::make_shared<std::string>();
  CLI::App* hours = group->add_subcommand(
      "hours", "The log editor's hour totals: 24 lines, exit 1 when an hour holds over 60 minutes");
  hours->add_option("LOG", opts->log, "Station log file")->required();
  hours->add_option("--inventory", *inv, "Cart inventory: carts count their air length");
  hours->callback([opts, inv, &ctx]() { RunLogHours(opts->log, *inv, ctx); });

  auto t = std::make_shared<TemplateOptions>();
  CLI::App* ins = group->add_subcommand(
      "insert-template", "Insert a log template into a log as the log editor does, and write the result");
  ins->add_option("LOG", t->log, "Station log file")->required();
  ins->add_option("TEMPLATE", t->tmpl, "Log template file")->required();
  CLI::Option* row = ins->add_option("--row", t->row, "Insert before item row N (1 = the first item)");
  CLI::Option* atOpt = ins->add_option("--at", t->at, "Insert before the first item at or after HH:MM");
  CLI::Option* appendOpt = ins->add_flag("--append", t->append, "Append after the last item");
  row->excludes(atOpt)->excludes(appendOpt);
  atOpt->excludes(appendOpt);
  ins->add_flag("--discard-overflow", t->discard, "Discard the items that end up beyond 23:59");
  ins->add_option("-o", t->out, "Output log file")->required();
  ins->add_flag("--overwrite", t->overwrite, "Replace an existing output file (never LOG or TEMPLATE)");
  ins->callback([t, row, &ctx]() { RunInsertTemplate(*t, row->count() > 0, ctx); });
});

}  // namespace
}  // namespace tolvane::cli

// `log check` (load, load-time repair, optional repaired copy) and `log show`
// (the log table's nine cells per item).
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
#include "platform/Files.h"
#include "platform/Text.h"

namespace tolvane::cli {
namespace {

// ---------------------------------------------------------------------------
// The save's questions answered from the command line: an existing file is
// replaced only with --overwrite; boxes become texts for the error message.

class CliSaveDialogs : public ISaveDialogs {
 public:
  explicit CliSaveDialogs(bool overwrite) : overwrite_(overwrite) {}
  bool AskOverwrite(const std::string&, bool) override { return overwrite_; }
  void ShowError(const std::string& text) override { errors_.push_back(text); }
  void ShowWarning(const std::string& text) override { warnings_.push_back(text); }
  const std::vector<std::string>& Warnings() const { return warnings_; }

 private:
  bool overwrite_;
  std::vector<std::string> errors_;
  std::vector<std::string> warnings_;
};

// A name beside `path` that does not exist yet.
std::string SiblingTempName(const std::string& path) {
  const std::string dir = ExtractFileDir(path);
  const std::string stem = "." + ExtractFileName(path) + ".fix";
  for (int i = 0; i < 1000; ++i) {
    const std::string candidate =
        JoinPath(dir.empty() ? "." : dir, stem + std::to_string(::getpid()) + "-" + std::to_string(i));
    if (!FileExists(candidate) && !DirectoryExists(candidate)) return candidate;
  }
  FailInput(path, "no temporary name is free beside the file");
}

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

// Writes the repaired log by the log save rules. A failure leaves no new file
// behind, and an existing file is either replaced whole (with --overwrite) or
// left unchanged.
void SaveRepaired(const std::string& out, const LogRecords& recs, bool oldStyle, bool overwrite) {
  CheckFixTarget(out, overwrite);
  StationLog log;
  CliSaveDialogs dialogs(overwrite);
  std::string message;
  if (!FileExists(out)) {
    if (!log.SaveToFile(out, recs, false, oldStyle, false, message, &dialogs)) {
      ::unlink(out.c_str());
      FailInput(out, OneLine(Cp1252ToUtf8(message)));
    }
    return;
  }
  // Replacing: the log is written beside the target and renamed over it, so a
  // failed write never leaves a half-written log in its place.
  const std::string temp = SiblingTempName(out);
  if (!log.SaveToFile(temp, recs, false, oldStyle, false, message, &dialogs)) {
    ::unlink(temp.c_str());
    FailInput(out, OneLine(Cp1252ToUtf8(message)));
  }
  struct stat st {};
  if (::stat(out.c_str(), &st) == 0) ::chmod(temp.c_str(), st.st_mode & 07777);
  if (::rename(temp.c_str(), out.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    FailInput(out, "cannot be replaced: " + SystemErrorText(err));
  }
}

void RunLogCheck(const std::string& logPath, const std::string& fixPath, bool oldStyle,
                 bool overwrite, Context& ctx) {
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

// ---------------------------------------------------------------------------
// The cells of the log table.

using namespace logfield;

std::string Field(const LogRecord& r, LogField field) { return DataField(r, field); }

// A length field: trimmed, left-padded with '0' to five, shown as MMM:SS.
std::string LengthCell(const std::string& field) {
  const std::string t = PadLeftTo(Trim(field), 5, false, '0');
  if (t.size() < 5) return t;
  return t.substr(0, 3) + ":" + t.substr(t.size() - 2);
}

bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Total of the spots after a load directive, from the log's own lengths
// (minutes are all but the last two digits); lengths that are not whole
// numbers add nothing.
std::string BlockTotal(const LogRecords& recs, std::size_t row) {
  long long secs = 0;
  for (std::size_t i = row + 1; i < recs.size(); ++i) {
    const LogRecordKind k = StationLog::GetRecKind(recs[i]);
    if (k != rkAudio && k != rkOpenAvail) break;
    const std::string len = Trim(Field(recs[i], kSpotLength));
    if (!AllDigits(len)) continue;
    const std::size_t cut = len.size() > 2 ? len.size() - 2 : 0;
    const long long minutes = cut > 0 ? std::stoll(len.substr(0, cut)) : 0;
    secs += minutes * 60 + std::stoll(len.substr(cut));
  }
  return StrFormat("%02lld:%02lld:%02lld", secs / 3600, secs / 60 % 60, secs % 60);
}

std::array<std::string, 9> LogCells(const LogRecords& recs, std::size_t row) {
  const LogRecord& r = recs[row];
  std::array<std::string, 9> c;
  const std::string time = LogRecTime(r);
  const std::string hhmm = time.substr(0, 2) + ":" + time.substr(2, 2);
  const LogRecordKind kind = StationLog::GetRecKind(r);
  switch (kind) {
    case rkAudio:
    case rkOpenAvail:
      c[0] = hhmm + Field(r, kSpotSeq);
      c[3] = Field(r, kSpotCartNo);
      c[4] = Trim(Field(r, kSpotDescription));
      c[5] = LengthCell(Field(r, kSpotLength));
      c[6] = Field(r, kSpotCommType);
      c[7] = Field(r, kSpotCustNo);
      c[8] = Field(r, kSpotProdCode);
      break;
    case rkDirective: {
      c[0] = hhmm;
      c[1] = "D";
      c[2] = Field(r, kDirCode);
      switch (StationLog::GetDirKind(r)) {
        case dkExecFunction:
          c[4] = Trim(Field(r, kExecFunctionText));
          c[7] = Trim(Field(r, kDirRelayNo));
          break;
        case dkLoadWindow:
          c[4] = Trim(Field(r, kDirDescription));
          c[7] = Trim(Field(r, kDirRelayNo));
          break;
        case dkLoadPlay:
        case dkLoadRequired:
        case dkLoadOptional:
          c[4] = Field(r, kDirDescription);
          c[5] = LengthCell(Field(r, kLoadLength));
          c[6] = BlockTotal(recs, row);
          break;
        case dkPlayCart:
          c[3] = Field(r, kPlayCartCartNo);
          c[4] = Trim(Field(r, kPlayCartShownDescription));
          c[5] = LengthCell(Field(r, kPlayCartLength));
          c[6] = Trim(Field(r, kPlayCartCommType));
          c[7] = Field(r, kPlayCartCustNo);
          c[8] = Field(r, kPlayCartProdCode);
          break;
        default:
          break;
      }
      break;
    }
    case rkLogNote:
      c[0] = hhmm;
      c[1] = "L";
      c[4] = Trim(Field(r, kNoteShownText)).substr(0, 24);
      break;
    case rkProgTitle:
      c[0] = hhmm;
      c[1] = "P";
      c[4] = Trim(Field(r, kTitle));
      c[5] = LengthCell(Field(r, kTitleLength));
      c[6] = Field(r, kTitleProgType);
      break;
    case rkBlank:
      c[0] = hhmm;
      c[1] = "B";
      break;
    default:
      c[0] = hhmm;
      break;
  }
  return c;
}

void RunLogShow(const std::string& logPath) {
  LogRecords recs;
  std::vector<std::string> rejected;
  LoadLogOrFail(logPath, recs, rejected);
  for (const std::string& line : rejected) Warn(Cp1252ToUtf8(logPath) + ": rejected " + Cp1252ToUtf8(line));
  for (std::size_t i = 1; i < recs.size(); ++i) {
    const auto cells = LogCells(recs, i);
    std::string line;
    for (std::size_t k = 0; k < cells.size(); ++k) {
      if (k > 0) line += '\t';
      line += cells[k];
    }
    PrintLine(std::cout, line);
  }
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
});

}  // namespace
}  // namespace tolvane::cli

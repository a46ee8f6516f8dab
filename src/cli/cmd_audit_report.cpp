// tolvane-cli audit report: the audit report rows of one day or of a range of
// days, with the filters, written in one of the report file formats.
//
//   audit report (--audit ADT --date D --zone KEY [--no-dst] [--call-letters C] |
//                 --station NAME --date D [--end D2])
//                [--template NAME | [--txn LIST] [--status LIST] [--channels LIST]]
//                [--show-unknown] [--hide-recid] [--cart-filter NAME]
//                [--view rvDefault|rvLoggedOnly]
//                [--format padded|tabbed|csv|traffic|music] [--header]
//                [--daily DIR [--suppress-date]] -o OUT
//
// Rows are written in file order (multi-day: day order, then file order).
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audit/ReportFiles.h"
#include "audit/AuditReportRows.h"
#include "audit/MultiDayReport.h"
#include "audit/AuditReportSettings.h"
#include "audit/ReportTemplates.h"
#include "audit/TransactionFilters.h"
#include "cli/CliCommon.h"
#include "cli/CliLoad.h"
#include "cli/CliStation.h"
#include "files/AuditLocalTime.h"
#include "files/AuditFile.h"
#include "files/StationFiles.h"
#include "platform/DateTime.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "settings/CartCategories.h"
#include "settings/TimeZones.h"

namespace tolvane::cli {
namespace {

// One name is given to the cart filter, the template choice, the fill options and the report info,
// so all of them treat the run as the same report window.
constexpr const char* kWindowName = "tolvane-cli audit report";

// Holds the raw option values as CLI11 parsed them; the Option pointers tell which options were
// given, since a default such as "rvDefault" cannot be told apart from the same value typed in.
struct AuditReportOptions {
  std::string audit;
  std::string date;
  std::string zone;
  bool noDst = false;
  std::string callLetters;
  std::string station;
  std::string end;
  std::string templateName;
  std::string txn;
  std::string status;
  std::string channels;
  bool showUnknown = false;
  bool hideRecId = false;
  std::string cartFilter;
  std::string view = "rvDefault";
  std::string format = "padded";
  bool header = false;
  std::string daily;
  bool suppressDate = false;
  std::string out;
  bool overwrite = false;
  // Which options were given.
  CLI::Option* callLettersOpt = nullptr;
  CLI::Option* viewOpt = nullptr;
  CLI::Option* cartFilterOpt = nullptr;
  CLI::Option* txnOpt = nullptr;
  CLI::Option* statusOpt = nullptr;
  CLI::Option* channelsOpt = nullptr;
  CLI::Option* zoneOpt = nullptr;
  CLI::Option* dailyOpt = nullptr;
  CLI::Option* outOpt = nullptr;
  CLI::Option* endOpt = nullptr;
};

// Tolerates null, as for options that were never given a pointer.
bool Given(const CLI::Option* o) { return o != nullptr && o->count() > 0; }

int WriterCodeOrFail(const std::string& format) {
  if (format == "padded") return kAdtWriterPadded;
  if (format == "tabbed") return kAdtWriterTabbed;
  if (format == "csv") return kAdtWriterCsv;
  if (format == "traffic") return kAdtWriterTraffic;
  if (format == "music") return kAdtWriterMusic;
  // FailUsage does not return, so no value is needed after it.
  FailUsage("unknown format \"" + format + "\" (padded, tabbed, csv, traffic or music)");
}

// A name as it is compared: lower case, without blanks and without the
// trailing "*" of the log-change names, so "Auto Off", "autooff" and
// "LOGCHNGD" all find theirs.
std::string NameKey(const std::string& name) {
  // Only ASCII A to Z are lowered. Example: "Log Chngd*" becomes "logchngd".
  std::string key;
  for (const char c : name) {
    if (c == ' ' || c == '*') continue;
    key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return key;
}

// "0 PlayCart, 1 LdRelayQ, ..." of codes 0..last, wrapped for --help.
std::string CodeNameList(const std::function<std::string(int)>& nameOf, int last) {
  // Each item is " <code> <name>," and a line is emitted before an item would take it past 78
  // characters; every line starts with a blank, and the last item has no comma.
  std::string text;
  std::string line = " ";
  for (int code = 0; code <= last; ++code) {
    const std::string item = " " + std::to_string(code) + " " + nameOf(code) + (code < last ? "," : "");
    if (line.size() + item.size() > 78) {
      text += line + "\n";
      line = " ";
    }
    line += item;
  }
  return text + line + "\n";
}

// A comma-separated list of codes 0..maxCode, or of the names of codes
// 0..lastNamed (case ignored), as the bits of a set.
uint64_t ParseCodeList(const std::string& option, const std::string& text, int maxCode,
                       const std::function<std::string(int)>& nameOf, int lastNamed) {
  uint64_t bits = 0;
  // An empty list gives no bits; because the callers assign the result, a given but empty option
  // clears that set.
  if (text.empty()) return bits;
  for (const std::string& raw : SplitText(text, ',')) {
    const std::string item = Trim(raw);
    long long code = -1;
    // A number is taken as a code before any name is tried, and names are searched only over codes
    // 0 to lastNamed.
    if (!TryStrToInt(item, code)) {
      code = -1;
      // With lastNamed -1 the loop never runs, so a null nameOf (the channel list) is never
      // called; an empty item skips the search and fails below.
      for (int c = 0; c <= lastNamed && !item.empty(); ++c) {
        if (NameKey(nameOf(c)) == NameKey(item)) {
          code = c;
          break;
        }
      }
    }
    // The range check keeps the shift below within 64 bits. Example: "2,5" gives bits 4 + 32 = 36;
    // a repeated code sets the same bit again.
    if (code < 0 || code > maxCode) {
      FailUsage("unknown " + option + " item \"" + item + "\" in \"" + text + "\" (codes 0.." +
                std::to_string(maxCode) +
                (lastNamed >= 0 ? " or names; see audit report --help)" : ")"));
    }
    bits |= uint64_t{1} << code;
  }
  return bits;
}

std::string TxnName(int code) { return AuditFile::TxnTypeName(code); }
std::string StatusNameOf(int code) { return AuditFile::StatusName(code); }

// The end of `audit report --help`: the names --txn and --status take.
std::string AuditReportFooter() {
  // Lists only the codes up to the last filtered ones, the same ranges ParseCodeList accepts by
  // name.
  return "Transaction types for --txn (codes or names, case ignored):\n" +
         CodeNameList(TxnName, kTxnLastFiltered) +
         "Statuses for --status (codes or names, case ignored):\n" +
         CodeNameList(StatusNameOf, kStatusLastFiltered) +
         "Channels for --channels: 1 to 8.\n"
         "The traffic and music formats are single-day formats (not with --end).\n";
}

// Applies --template, or the --txn/--status/--channels lists, to `settings`.
void ApplyFilters(const AuditReportOptions& o, const Context& ctx, bool multiDay,
                  const CartFilter& filter, AuditReportSettings& settings) {
  // A template replaces the --txn, --status and --channels lists; RunAuditReport has already
  // refused giving both.
  if (!o.templateName.empty()) {
    ReportTemplateList templates;
    std::string msg;
    bool damaged = false;
    const std::string folder = ctx.DataFolder();
    const std::string path = TemplateFilePath(folder);
    // The tool only reads templates: an old-version file is converted in
    // memory and left on disk as it is.
    if (!LoadTemplateArray(templates, folder, msg, &damaged, nullptr, false)) {
      FailInput(path, Cp1252ToUtf8(msg));
    }
    // A damaged template file still loaded, so the run goes on with a warning carrying the
    // loader's message.
    if (damaged) Warn(Cp1252ToUtf8(path) + ": " + Cp1252ToUtf8(msg));
    const std::string name = Utf8ToCp1252(o.templateName);
    // The name is compared in Windows-1252, the encoding the template file uses.
    if (FindTemplate(templates, name) < 0) {
      std::string known;
      for (const ReportTemplate& t : templates) {
        known += (known.empty() ? "" : ", ") + ("\"" + Cp1252ToUtf8(t.Name()) + "\"");
      }
      FailUsage("unknown --template \"" + o.templateName + "\": " +
                (known.empty() ? Cp1252ToUtf8(path) + " holds no templates"
                               : "the templates of " + Cp1252ToUtf8(path) + " are " + known));
    }
    // The view names differ between single-day and multi-day reports, so the template's view is
    // checked against the right list.
    ApplyTemplateChoice(settings, name, templates, AuditViewNames(multiDay), filter.Entries(),
                         kWindowName);
  } else {
    // Each list is applied only when given; otherwise the set keeps its default in
    // AuditReportSettings.
    if (Given(o.txnOpt)) {
      settings.Sets.TxnSet =
          static_cast<TxnTypeSet>(ParseCodeList("--txn", o.txn, 31, TxnName, kTxnLastFiltered));
    }
    if (Given(o.statusOpt)) {
      settings.Sets.StsSet.Bits = ParseCodeList("--status", o.status, StatusSet::kBitCount - 1,
                                                StatusNameOf, kStatusLastFiltered);
    }
    if (Given(o.channelsOpt)) {
      settings.Sets.ChannelSet =
          static_cast<ChannelNumberSet>(ParseCodeList("--channels", o.channels, 15, nullptr, -1));
    }
  }
  // Applied after the template, so --view and --cart-filter override what the template chose.
  if (Given(o.viewOpt)) settings.ViewName = o.view;
  if (Given(o.cartFilterOpt)) settings.CartFilterName = Utf8ToCp1252(o.cartFilter);
}

// The files besides the audits that a report reads: the settings file and,
// with --template, the template file.
std::vector<std::string> OtherInputs(const AuditReportOptions& o, const Context& ctx) {
  // The settings file is listed even when it does not exist; CheckOutputs skips names that are not
  // on the disk.
  std::vector<std::string> inputs = {ctx.SettingsFile()};
  if (!o.templateName.empty()) inputs.push_back(TemplateFilePath(ctx.DataFolder()));
  return inputs;
}

void PrintProgress(int percent, const std::string&) {
  // "\r" rewrites the same terminal line each time, and the flush shows it at once; the second
  // argument is not used.
  std::cerr << "\r" << kMultiDayProgressTitle << ": " << percent << "%" << std::flush;
}

void RunSingleDay(const AuditReportOptions& o, const Context& ctx, DateTime date, int code) {
  // The day: an audit file with its zone, or a station's day.
  std::string auditPath;
  std::string zoneKey;
  bool observeDst = true;
  std::string callLetters;
  std::string stationName;
  // The station form takes zone, DST rule and call letters from the settings file; the file form
  // takes them from the options, converted to Windows-1252.
  if (!o.station.empty()) {
    const StationSelection st = SelectStationOrFail(ctx, o.station, date);
    auditPath = st.AuditPath;
    zoneKey = st.ZoneKey;
    observeDst = st.ObserveDST;
    callLetters = st.CallLetters;
    stationName = st.Name;
  } else {
    auditPath = o.audit;
    zoneKey = Utf8ToCp1252(o.zone);
    observeDst = !o.noDst;
    callLetters = Utf8ToCp1252(o.callLetters);
  }
  TIME_ZONE_INFORMATION zone;
  // The zone is resolved for the report date's year, so its daylight-saving dates are those of
  // that year.
  if (!GetTimeZoneInfo(zoneKey, zone, DecodeDateTime(date).Year)) {
    FailUsage("unknown zone key \"" + Cp1252ToUtf8(zoneKey) + "\" (see tz list)");
  }
  std::vector<std::string> inputs = OtherInputs(o, ctx);
  inputs.push_back(auditPath);
  // The output is checked against every input before the filter, templates or audit are read.
  CheckOutputOrFail(o.out, inputs, o.overwrite);
  std::unique_ptr<CartFilter> filter = LoadCartFilterOrFail(ctx, CartFilterKind::cfAuditReport, kWindowName);
  AuditReportSettings settings;
  settings.ShowUnknown = o.showUnknown;
  settings.HideRecId = o.hideRecId;
  ApplyFilters(o, ctx, false, *filter, settings);
  // Run after ApplyFilters because a template may set the cart filter name; only a name typed with
  // --cart-filter is an error when unknown.
  SelectCartFilterEntry(*filter, settings.CartFilterName, Given(o.cartFilterOpt));

  AuditRecords recs;
  LoadAuditOrFail(auditPath, recs);

  DayZoneRule rule = BuildDayZoneRule(zone, date);
  // The station's or --no-dst choice overrides whatever BuildDayZoneRule set.
  rule.ObserveDaylight = observeDst ? 1 : 0;
  AuditReportRows rows;
  FillAuditView(recs, rule, FillOptions(settings, kWindowName, stationName, date), rows);
  // The records are no longer needed once the rows are filled; shrink_to_fit gives their memory
  // back before the text is built.
  recs.clear();
  recs.shrink_to_fit();

  const AuditViewDef* view = FindAuditView(settings.ViewName, false);
  // An unknown view name falls back to filter index 0.
  const int filterIndex = view != nullptr ? view->FilterIndex : 0;
  const std::vector<int> shown =
      AuditViewRows(rows, filterIndex, AuditGrouping::None, AuditCartMaskOf(*filter));
  AuditReportInfo info;
  info.WindowName = kWindowName;
  info.ReportDate = date;
  info.CallLetters = callLetters;
  info.TimePicture = kAuditTimePicture;
  OutputFile out(o.out);
  // A text of 1 MiB or more goes straight to the temporary file through OutputFile's direct path.
  out.Write(AuditReportText(rows, shown, code, o.header, info));
  out.Commit();
}

void RunMultiDay(const AuditReportOptions& o, const Context& ctx, DateTime begin, DateTime end,
                 int code) {
  // The station is selected with the first day; its zone rule is resolved for that day's year.
  const StationSelection st = SelectStationOrFail(ctx, o.station, begin);
  TIME_ZONE_INFORMATION zone;
  if (!GetTimeZoneInfo(st.ZoneKey, zone, DecodeDateTime(begin).Year)) {
    FailUsage("unknown zone key \"" + Cp1252ToUtf8(st.ZoneKey) + "\" of station \"" +
              Cp1252ToUtf8(st.Name) + "\" (see tz list)");
  }
  if (!o.daily.empty() && !DirectoryExists(o.daily)) {
    FailInput(Utf8ToCp1252(o.daily), "the folder does not exist");
  }
  // Every output (the report, or each day's file) against every input.
  std::vector<std::string> inputs = OtherInputs(o, ctx);
  // Every day's audit file name of the range counts as an input, whether it exists or not.
  for (long long d = DateOf(begin); d <= DateOf(end); ++d) {
    inputs.push_back(AdtFileName(st.LogFolder, st.StationNumber, static_cast<DateTime>(d)));
  }
  if (o.daily.empty()) {
    CheckOutputOrFail(o.out, inputs, o.overwrite);
  } else {
    const AdtReportFormat* format = AdtFormatByWriterCode(code);
    const std::string suffix = StationSuffix(st.StationNumber);
    std::vector<std::string> outputs;
    // With --daily each day's output name is checked, built the same way the sink builds it below.
    for (long long d = DateOf(begin); d <= DateOf(end); ++d) {
      outputs.push_back(
          JoinPath(o.daily, AdtDailyFileName(*format, static_cast<DateTime>(d), suffix)));
    }
    CheckOutputsOrFail(outputs, inputs, o.overwrite);
  }
  std::unique_ptr<CartFilter> filter = LoadCartFilterOrFail(ctx, CartFilterKind::cfMultiDayAudit, kWindowName);
  AuditReportSettings settings;
  settings.ShowUnknown = o.showUnknown;
  settings.HideRecId = o.hideRecId;
  ApplyFilters(o, ctx, true, *filter, settings);
  SelectCartFilterEntry(*filter, settings.CartFilterName, Given(o.cartFilterOpt));
  const AuditViewDef* found = FindAuditView(settings.ViewName, true);
  // Rows are written in day order, then file order: only the view's filter counts.
  const AuditViewDef view{settings.ViewName.c_str(), "", AuditGrouping::None,
                           found != nullptr ? found->FilterIndex : 0, kMultiDayTimePicture};

  MultiDayRequest request;
  request.WindowName = kWindowName;
  request.StationName = st.Name;
  request.LogFolder = st.LogFolder;
  request.StationNumber = st.StationNumber;
  request.ZoneKey = st.ZoneKey;
  request.ObserveDaylight = st.ObserveDST;
  request.BeginDate = begin;
  request.EndDate = end;
  request.Fill = FillOptions(settings, kWindowName, st.Name, begin);
  request.View = &view;
  request.CartMask = AuditCartMaskOf(*filter);
  const bool showProgress = StderrIsTerminal();
  if (showProgress) request.OnProgress = PrintProgress;

  MultiDayTextOptions textOptions;
  textOptions.WriterCode = code;
  textOptions.IncludeHeader = o.header;
  textOptions.Daily = !o.daily.empty();
  textOptions.SuppressDate = o.suppressDate;

  // The text goes to the files as it is made: the rows are never held. A
  // daily file is begun with its first row; the files of the days behind the
  // one being written rest on the disk, closed, until a late row of theirs.
  const AdtReportFormat* format = AdtFormatByWriterCode(code);
  const std::string suffix = StationSuffix(st.StationNumber);
  std::map<long long, std::unique_ptr<OutputFile>> files;
  // Called with each piece of text and its file day; the map holds one OutputFile per day key,
  // created on that day's first text.
  const auto sink = [&](DateTime fileDay, std::string_view text) {
    const long long d = DateOf(fileDay);
    std::unique_ptr<OutputFile>& file = files[d];
    if (!file) {
      file = std::make_unique<OutputFile>(
          textOptions.Daily ? JoinPath(o.daily, AdtDailyFileName(*format, fileDay, suffix)) : o.out);
      for (auto& [day, other] : files) {
        // When a new day begins, files older than the day before it are parked (day 10 parks day 8
        // and earlier), leaving the previous day open for late rows; a parked file reopens on its
        // next write.
        if (day < d - 1) other->Park();
      }
    }
    file->Write(text);
  };
  MultiDayResult result;
  std::string msg;
  const bool complete = StreamMultiDayAuditReport(request, textOptions, sink, result, msg);
  if (showProgress) std::cerr << '\n';
  for (const MultiDayLoadProblem& p : result.LoadProblems) {
    // An audit with no usable record ends the run before any file is committed, so the outputs are
    // left untouched.
    if (p.RecordsKept == 0) FailInput(p.Path, Cp1252ToUtf8(p.Message));
  }
  for (const MultiDayLoadProblem& p : result.LoadProblems) {
    // Reached only when every problem kept some records, so each is a damaged audit used up to its
    // damage.
    WarnDamagedAudit(p.Path, p.DamagedRecord, p.RecordsKept);
  }
  // The streamer's message may hold CRs, removed so the warning stays one clean line.
  if (!complete) Warn(Cp1252ToUtf8(StripChars(msg, "\r")));
  for (const DateTime day : result.MissingDays) {
    std::cerr << "no audit file for " << FormatDateTime("yyyy-mm-dd", day) << ": "
              << Cp1252ToUtf8(AdtFileName(st.LogFolder, st.StationNumber, day)) << '\n';
  }
  if (result.Displayed == 0) {
    std::cerr << kNoMatchingAuditData << '\n';
    // Returning without Commit lets each OutputFile's destructor delete its temporary file, so
    // nothing is written when no row matched.
    return;
  }
  // Each file is flushed to the disk; the folder once for them all.
  for (auto& [day, file] : files) file->Commit(false);
  SyncFolder(textOptions.Daily ? o.daily : ExtractFileDir(o.out));
}

void RunAuditReport(const AuditReportOptions& o, Context& ctx) {
  // Every usage check comes before any input is read.
  const bool fileForm = !o.audit.empty();
  const bool stationForm = !o.station.empty();
  if (fileForm && stationForm) FailUsage("give either --audit or --station, not both");
  if (!fileForm && !stationForm) {
    FailUsage("give --audit, --date and --zone, or --station and --date");
  }
  if (fileForm && !Given(o.zoneOpt)) FailUsage("--audit needs --zone");
  if (stationForm && (Given(o.zoneOpt) || o.noDst || Given(o.callLettersOpt))) {
    FailUsage("--zone, --no-dst and --call-letters go with --audit; a station has its own");
  }
  if (fileForm && Given(o.endOpt)) FailUsage("--end needs --station (multi-day reports)");
  const DateTime date = ParseDateOrFail("--date", o.date);
  const bool multiDay = Given(o.endOpt);
  DateTime end = date;
  if (multiDay) {
    end = ParseDateOrFail("--end", o.end);
    // An end equal to the start is accepted and gives a multi-day report of one day.
    if (DateOf(end) < DateOf(date)) FailUsage("The end date must be greater than the start date.");
  }
  if (!o.templateName.empty() && (Given(o.txnOpt) || Given(o.statusOpt) || Given(o.channelsOpt))) {
    FailUsage("give either --template or --txn/--status/--channels, not both");
  }
  if (Given(o.viewOpt) && o.view != "rvDefault" && o.view != "rvLoggedOnly") {
    FailUsage("unknown view \"" + o.view + "\" (rvDefault or rvLoggedOnly)");
  }
  const int code = WriterCodeOrFail(o.format);
  // The traffic and music formats are refused here for multi-day runs, so RunMultiDay only sees
  // formats valid for several days.
  if (multiDay && (code == kAdtWriterTraffic || code == kAdtWriterMusic)) {
    FailUsage("--format " + o.format + " is not available for multi-day reports (--end)");
  }
  const bool daily = Given(o.dailyOpt);
  if (daily && !multiDay) FailUsage("--daily needs --end (multi-day reports)");
  if (daily && Given(o.outOpt)) FailUsage("-o cannot be given with --daily");
  if (o.suppressDate && !daily) FailUsage("--suppress-date goes with --daily");
  // Every run needs exactly one destination: -o alone, or --daily with --end.
  if (!daily && !Given(o.outOpt)) FailUsage("give -o OUT (or --daily DIR with --end)");
  // Covers --daily given with an empty value, which Given alone does not catch.
  if (daily && o.daily.empty()) FailUsage("--daily needs a folder");

  if (multiDay) {
    RunMultiDay(o, ctx, date, end, code);
  } else {
    RunSingleDay(o, ctx, date, code);
  }
}

// Order 41 places this among the registered commands; the "audit" group is created by the first
// command that asks for it.
static CommandRegistrar reg(41, [](CLI::App& app, Context& ctx) {
  CLI::App* group = Group(app, "audit", "Audit files");
  // Shared so the options outlive this setup function: the callback below keeps them alive until
  // the command runs.
  auto o = std::make_shared<AuditReportOptions>();
  CLI::App* cmd = group->add_subcommand(
      "report", "Write the audit report of a day or of a range of days");
  cmd->add_option("--audit", o->audit,
                  "Audit file (with --date and --zone; an empty file is a day with no plays yet)");
  cmd->add_option("--date", o->date, "Report date, or first day with --end (YYYY-MM-DD)")
      ->required();
  o->zoneOpt = cmd->add_option("--zone", o->zone, "Zone key name (\"Eastern Standard Time\")");
  cmd->add_flag("--no-dst", o->noDst, "The station does not observe daylight-saving time");
  o->callLettersOpt =
      cmd->add_option("--call-letters", o->callLetters, "Call letters of the traffic title");
  cmd->add_option("--station", o->station, "Station of the settings file (name or unique prefix)");
  o->endOpt = cmd->add_option("--end", o->end, "Last day of a multi-day report (YYYY-MM-DD)");
  cmd->add_option("--template", o->templateName, "Report template of qdAudit.afb");
  o->txnOpt = cmd->add_option("--txn", o->txn,
                              "Transaction types, comma-separated codes or names (listed below)");
  o->statusOpt = cmd->add_option("--status", o->status,
                                 "Statuses, comma-separated codes or names (listed below)");
  o->channelsOpt = cmd->add_option("--channels", o->channels, "Channel numbers, comma-separated");
  cmd->add_flag("--show-unknown", o->showUnknown, "Show unknown transaction types and statuses");
  cmd->add_flag("--hide-recid", o->hideRecId, "Hide the record ID of plays");
  o->cartFilterOpt = cmd->add_option("--cart-filter", o->cartFilter, "Cart category name");
  o->viewOpt = cmd->add_option("--view", o->view, "rvDefault or rvLoggedOnly");
  cmd->add_option("--format", o->format,
                  "padded, tabbed, csv, traffic or music (traffic and music: single day only)");
  cmd->add_flag("--header", o->header, "Include the header line(s)");
  o->dailyOpt = cmd->add_option("--daily", o->daily, "Write one file per day into DIR");
  cmd->add_flag("--suppress-date", o->suppressDate, "Times without dates in daily files");
  o->outOpt = cmd->add_option("-o", o->out, "Report file to write");
  cmd->footer(AuditReportFooter());
  cmd->add_flag("--overwrite", o->overwrite, kOverwriteHelp);
  // The callback runs after parsing, so every option is filled and the given-checks above see the
  // real counts; ctx is held by reference and must outlive parsing.
  cmd->callback([o, &ctx] { RunAuditReport(*o, ctx); });
});

}  // namespace
}  // namespace tolvane::cli

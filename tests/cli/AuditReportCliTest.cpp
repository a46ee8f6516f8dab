// audit report: every report file format through the command-line tool,
// single-day and multi-day (one file and daily files), compared byte for
// byte with hand-checked expected files; and the usage errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "support/TestSupport.h"

namespace tolvane {
namespace {

using test::CliResult;
using test::DataPath;
using test::ExpectGolden;
using test::ReadBytes;
using test::RunCli;
using test::TempDir;
using test::WriteBytes;

// A data folder with a settings file naming the fixture station (audits of
// 03/07/26, 03/08/26 and 03/10/26 in tests/data/auditreport) and the
// template file.
class AuditReportCli : public ::testing::Test {
 protected:
  // SetUp writes a settings file whose one station reads its audits from the fixture folder. It
  // also copies the template file next to that settings file, since the CLI looks for the
  // templates there: the unknown-template message names dir_.File("qdAudit.afb").
  void SetUp() override {
    // The settings text uses CRLF line ends and holds one station (ID WTST, StnNo 1) and one cart
    // category, "Commercials", with mask C###. LogPath_00 is the only place
    // DataPath("auditreport") appears, and DailyFileTakesRowsThatComeDaysLater depends on that
    // when it finds and replaces it.
    const std::string ini =
        "[Stations]\r\nCount=1\r\nStnGUID_00={6B1D2C1E-0000-4000-8000-000000000001}\r\n"
        "StnName_00=WTST-FM Test\r\nStnID_00=WTST\r\nStnNo_00=1\r\nLogPath_00=" +
        DataPath("auditreport") +
        "\r\nUseInv_00=False\r\nInvFile_00=\r\nTimeZoneName_00=Eastern Standard Time\r\n"
        "TimeZoneText_00=(UTC-05:00) Eastern Time (US & Canada)\r\nObserveDST_00=True\r\n"
        "\r\n[Cart Masks]\r\nCount=1\r\nName0=Commercials\r\nColor0=clNavy\r\n"
        "BkColor0=clBtnFace\r\nMasks0=C###\r\n";
    WriteBytes(dir_.File("Tolvane.ini"), ini);
    WriteBytes(dir_.File("qdAudit.afb"), ReadBytes(DataPath("auditreport/qdAudit.afb")));
  }

  // Takes the arguments by value so the caller's vector stays unchanged. The global "--settings"
  // option goes before the "audit report" subcommand, so every call reads this fixture's settings.
  CliResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--settings", dir_.File("Tolvane.ini"), "audit", "report"});
    return RunCli(args);
  }

  // A fresh temporary folder for each test, holding the settings, the template file and most
  // outputs.
  TempDir dir_;
};

// Each case adds its own flags to the same station, day and output file. The output is named after
// its expected file, so a failing case is easy to find.
TEST_F(AuditReportCli, SingleDayFormatsMatchExpectedFiles) {
  struct Case {
    const char* expected;
    std::vector<std::string> args;
  };
  // The second case passes no --format, so padded is the default format, and without --header no
  // header line is written.
  const std::vector<Case> cases = {
      {"sd_padded_header.RPT", {"--header"}},
      {"sd_padded.RPT", {}},
      {"sd_tabbed_header.RPT", {"--format", "tabbed", "--header"}},
      {"sd_csv_header.CSV", {"--format", "csv", "--header"}},
      {"sd_traffic.RPT", {"--format", "traffic"}},
      {"sd_music.INP", {"--format", "music", "--header"}},
      {"sd_unknown_hiderecid_ch12.RPT",
       {"--format", "tabbed", "--show-unknown", "--hide-recid", "--channels", "1,2"}},
      {"sd_logged_commercials.RPT",
       {"--view", "rvLoggedOnly", "--cart-filter", "Commercials", "--header"}},
  };
  // SCOPED_TRACE tags every failure with the expected file's name. ASSERT_EQ inside the loop ends
  // the whole test at the first nonzero status.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::string out = dir_.File(c.expected);
    std::vector<std::string> args = {"--station", "WTST", "--date", "2026-03-08", "-o", out};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliResult r = Run(args);
    ASSERT_EQ(r.Status, 0) << r.Err;
    // A successful run must also write nothing to stderr.
    EXPECT_EQ(r.Err, "");
    ExpectGolden(std::string("auditreport/expected/") + c.expected, ReadBytes(out));
  }
}

// The "--audit" form names the audit file directly instead of a station. The time zone therefore
// comes from "--zone", and "Plays Logged" must be one of the templates in the copied qdAudit.afb.
TEST_F(AuditReportCli, AuditFileFormWithTemplate) {
  const std::string out = dir_.File("t.RPT");
  const CliResult r =
      Run({"--audit", DataPath("auditreport/030726S1.ADT"), "--date", "2026-03-07", "--zone",
           "Eastern Standard Time", "--template", "Plays Logged", "--format", "traffic", "-o", out});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // Without --call-letters the title starts with the blank before the date.
  ExpectGolden("auditreport/expected/sd_file_template_traffic.RPT", ReadBytes(out));
}

// "--txn 5" matches no row of 03/08. The padded format still creates the output file, but leaves
// it empty (0 bytes).
TEST_F(AuditReportCli, SingleDayWithoutRowsWritesHeaderLinesOnly) {
  const std::string padded = dir_.File("none.RPT");
  ASSERT_EQ(Run({"--station", "WTST", "--date", "2026-03-08", "--txn", "5", "-o", padded}).Status, 0);
  EXPECT_EQ(ReadBytes(padded), "");
  // The traffic format writes its four header lines even with no rows.
  const std::string traffic = dir_.File("none_traffic.RPT");
  ASSERT_EQ(Run({"--station", "WTST", "--date", "2026-03-08", "--txn", "5", "--format", "traffic",
                 "-o", traffic})
                .Status,
            0);
  const std::string text = ReadBytes(traffic);
  // Every line ends in CRLF, so counting '\n' counts lines: 4 here.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
  // The last line ends "WTST 03/08/26": that is 13 characters plus CRLF, 15 in all, which is why
  // the substring starts at size() - 15.
  EXPECT_EQ(text.substr(text.size() - 15), "WTST 03/08/26\r\n");
}

// One output file covers 03/07 through 03/10. 03/09 has no audit file, but the run still ends with
// status 0.
TEST_F(AuditReportCli, MultiDayFormatsMatchExpectedFiles) {
  struct Case {
    const char* expected;
    std::vector<std::string> args;
  };
  const std::vector<Case> cases = {
      {"md_padded_header.RPT", {"--header"}},
      {"md_csv.CSV", {"--format", "csv"}},
      {"md_tabbed_header.RPT", {"--format", "tabbed", "--header"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::string out = dir_.File(c.expected);
    std::vector<std::string> args = {"--station", "WTST", "--date", "2026-03-07",
                                     "--end",     "2026-03-10", "-o", out};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliResult r = Run(args);
    ASSERT_EQ(r.Status, 0) << r.Err;
    ExpectGolden(std::string("auditreport/expected/") + c.expected, ReadBytes(out));
  }
}

// "--daily" takes a folder and writes one file per day that has rows, named like the audits
// (MMDDYYS1) with .RPT. Starting at 03/06, a day with no rows, checks that such a day gets no
// file.
TEST_F(AuditReportCli, DailyFilesWithAndWithoutDates) {
  for (const bool suppress : {false, true}) {
    SCOPED_TRACE(suppress);
    TempDir out;
    std::vector<std::string> args = {"--station", "WTST", "--date", "2026-03-06", "--end",
                                     "2026-03-10", "--header", "--daily", out.Path()};
    // "--suppress-date" changes only the content: the file names stay the same and the expected
    // files differ by prefix.
    if (suppress) args.push_back("--suppress-date");
    const CliResult r = Run(args);
    ASSERT_EQ(r.Status, 0) << r.Err;
    // 03/06 has no rows; 03/07 takes the early row of 03/08's audit (still
    // 03/07 in local time); 03/09 has no audit.
    EXPECT_EQ(ListFiles(out.Path()),
              (std::vector<std::string>{"030726S1.RPT", "030826S1.RPT", "031026S1.RPT"}));
    const std::string prefix = suppress ? "daily_nodate_" : "daily_";
    for (const std::string& name : ListFiles(out.Path())) {
      ExpectGolden("auditreport/expected/" + prefix + name, ReadBytes(out.Path() + "/" + name));
    }
  }
}

TEST_F(AuditReportCli, DailyFileTakesRowsThatComeDaysLater) {
  // 03/11's audit holds 03/07's records again: they come after 03/07's file
  // was put aside for the days between, and still end up in it, after its
  // other rows and under its one header.
  TempDir logs;
  // Builds a private log folder, so a fourth audit can be added without touching the shared
  // fixtures.
  for (const char* name : {"030726S1.ADT", "030826S1.ADT", "031026S1.ADT"}) {
    WriteBytes(logs.File(name), ReadBytes(DataPath("auditreport/") + name));
  }
  // 03/11's audit is a byte copy of 03/07's, so it holds the same records.
  WriteBytes(logs.File("031126S1.ADT"), ReadBytes(DataPath("auditreport/030726S1.ADT")));
  std::string ini = ReadBytes(dir_.File("Tolvane.ini"));
  // Points LogPath_00 at the private folder. find returns the start of the one occurrence, and
  // replace swaps exactly that many characters.
  ini.replace(ini.find(DataPath("auditreport")), DataPath("auditreport").size(), logs.Path());
  WriteBytes(dir_.File("Tolvane.ini"), ini);
  TempDir out;
  const CliResult r = Run({"--station", "WTST", "--date", "2026-03-06", "--end", "2026-03-11",
                           "--header", "--daily", out.Path()});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(ListFiles(out.Path()),
            (std::vector<std::string>{"030726S1.RPT", "030826S1.RPT", "031026S1.RPT"}));
  const std::string seventh = ReadBytes(DataPath("auditreport/expected/daily_030726S1.RPT"));
  // Its own rows again after them (the lines after the header, without the
  // last, 03/08's early row), an hour later: 03/11 is in daylight time.
  const std::size_t headerEnd = seventh.find("\r\n") + 2;
  // Starting rfind at size() - 3 skips the final CRLF, so it finds the CRLF that ends the
  // next-to-last line. For "H\r\nA\r\nB\r\n" (size 9), rfind from 6 finds 4, so lastLine = 6 (the
  // start of "B") and headerEnd = 3, giving later = "A\r\n".
  const std::size_t lastLine = seventh.rfind("\r\n", seventh.size() - 3) + 2;
  std::string later = seventh.substr(headerEnd, lastLine - headerEnd);
  // These pairs shift the copied rows one hour, so "…26 06:" becomes "…26 07:". The first pair is
  // applied completely before the second, so no time is shifted twice. Because each replacement
  // has the same length, searching again from at + 1 stays in step.
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"26 06:", "26 07:"}, {"26 00:00:05", "26 01:00:05"}}) {
    for (std::size_t at = later.find(from); at != std::string::npos; at = later.find(from, at + 1)) {
      later.replace(at, from.size(), to);
    }
  }
  // The 03/07 file is the expected file followed by the shifted rows, with no second header.
  EXPECT_EQ(ReadBytes(out.File("030726S1.RPT")), seventh + later);
  // The other days' files are unaffected by the extra audit.
  for (const char* name : {"030826S1.RPT", "031026S1.RPT"}) {
    EXPECT_EQ(ReadBytes(out.File(name)),
              ReadBytes(DataPath("auditreport/expected/daily_") + name));
  }
}

// "--txn 5" matches nothing on any day. Unlike the single-day case, the multi-day run creates no
// output file at all. The missing 03/09 audit is reported before the summary line, and the status
// is still 0.
TEST_F(AuditReportCli, MultiDayWithoutRowsWritesNothing) {
  const std::string out = dir_.File("none.RPT");
  const CliResult r =
      Run({"--station", "WTST", "--date", "2026-03-07", "--end", "2026-03-10", "--txn", "5", "-o", out});
  EXPECT_EQ(r.Status, 0);
  // The day without an audit file is named first.
  EXPECT_EQ(r.Err, "no audit file for 2026-03-09: " + DataPath("auditreport") +
                       "/030926S1.ADT\nNo matching audit data was found.\n");
  EXPECT_FALSE(FileExists(out));
}

// Each case runs the same report twice, once with numeric codes and once with names. The two
// outputs must be byte-identical and have the expected line count.
TEST_F(AuditReportCli, NamesChooseWhatTheirCodesChoose) {
  struct Case {
    std::vector<std::string> codes;
    std::vector<std::string> names;
    std::size_t lines;  // header included
  };
  // Case is ignored, and so are blanks and the "*" of the log-change names.
  const std::vector<Case> cases = {
      {{"--txn", "0,11"}, {"--txn", "PlayCart, rmtplay"}, 6},
      {{"--txn", "9,22"}, {"--txn", "AUTOOFF,LogChngd"}, 1},
      {{"--status", "1,5"}, {"--status", "OK,timed_out"}, 8},
      {{"--status", "6,29,30"}, {"--status", "Date Conflict,cartmissing,AddLogItem*"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names[1]);
    std::vector<std::string> byCode = {"--station", "WTST", "--date", "2026-03-08", "--header",
                                       "-o", dir_.File("codes.RPT")};
    std::vector<std::string> byName = byCode;
    // byName is copied before the filters are appended, so its last element is still the "-o" path
    // and can be switched to names.RPT.
    byName.back() = dir_.File("names.RPT");
    byCode.insert(byCode.end(), c.codes.begin(), c.codes.end());
    byName.insert(byName.end(), c.names.begin(), c.names.end());
    // Only the status of the code run is checked; its file becomes the reference for the name run.
    ASSERT_EQ(Run(byCode).Status, 0);
    const CliResult r = Run(byName);
    ASSERT_EQ(r.Status, 0) << r.Err;
    const std::string text = ReadBytes(dir_.File("names.RPT"));
    EXPECT_EQ(text, ReadBytes(dir_.File("codes.RPT")));
    // For example, "PlayCart, rmtplay" (mixed case, a blank after the comma) must select the same
    // 6 lines, header included, as "0,11".
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), c.lines);
  }
}

// Runs without "--settings", so the help text needs no settings file. Each listed string must
// appear somewhere in stdout; "22 LogChngd*\n" also checks that this entry ends its line.
TEST_F(AuditReportCli, HelpListsTheNamesAndTheSingleDayFormats) {
  const CliResult r = RunCli({"audit", "report", "--help"});
  ASSERT_EQ(r.Status, 0);
  for (const char* text : {"Transaction types for --txn (codes or names, case ignored):",
                           "  0 PlayCart, 1 LdRelayQ,", "22 LogChngd*\n",
                           "Statuses for --status (codes or names, case ignored):",
                           "  0 TXN_STARTED, 1 ok,", "33 LogSplice*\n",
                           "The traffic and music formats are single-day formats (not with --end)."}) {
    EXPECT_NE(r.Out.find(text), std::string::npos) << text;
  }
}

// Every unknown name exits with status 2. The message has the "tolvane-cli: " prefix and a help
// hint, and no output file is created. The valid ranges quoted are 0..31 for --txn and 0..39 for
// --status.
TEST_F(AuditReportCli, UnknownNamesAreUsageErrorsListingTheKnownOnes) {
  const std::string out = dir_.File("x.RPT");
  const std::vector<std::string> day = {"--station", "WTST", "--date", "2026-03-07", "-o", out};
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--cart-filter", "Promos"},
       "unknown --cart-filter \"Promos\": the cart categories are \"Commercials\""},
      {{"--template", "Nope"}, "unknown --template \"Nope\": the templates of " +
                                   dir_.File("qdAudit.afb") + " are \"Plays Logged\", \"Spots\""},
      {{"--txn", "PlayCart,Nope"},
       "unknown --txn item \"Nope\" in \"PlayCart,Nope\" (codes 0..31 or names; see audit "
       "report --help)"},
      {{"--status", "Unknown"},
       "unknown --status item \"Unknown\" in \"Unknown\" (codes 0..39 or names; see audit report "
       "--help)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Copies the fixed day arguments so each case adds its own flags to a clean list.
    std::vector<std::string> args = day;
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliResult r = Run(args);
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Err, "tolvane-cli: " + c.message + "\nRun with --help for usage.\n");
    EXPECT_FALSE(FileExists(out));
  }
  // Without cart categories the message says so; validate and reconcile
  // refuse an unknown category the same way.
  WriteBytes(dir_.File("bare.ini"), "[General]\r\n");
  const CliResult none = RunCli({"--settings", dir_.File("bare.ini"), "reconcile", "--log",
                                 DataPath("cli/show.LOG"), "--audit", DataPath("cli/show.ADT"),
                                 "--date", "2026-03-02", "--zone", "Eastern Standard Time",
                                 "--cart-filter", "Promos", "-o", out});
  EXPECT_EQ(none.Status, 2);
  EXPECT_EQ(none.Err,
            "tolvane-cli: unknown --cart-filter \"Promos\": the settings file has no cart "
            "categories\nRun with --help for usage.\n");
  // validate reads the full fixture settings and lists "Commercials" in the same wording as audit
  // report.
  const CliResult validate = RunCli(
      {"--settings", dir_.File("Tolvane.ini"), "validate", "--log", DataPath("validate/030226S1.LOG"),
       "--inventory", DataPath("validate/CMINV01.DAT"), "--date", "2026-03-02", "--station-name",
       "X", "--cart-filter", "Promos", "-o", out});
  EXPECT_EQ(validate.Status, 2);
  EXPECT_NE(validate.Err.find("the cart categories are \"Commercials\""), std::string::npos)
      << validate.Err;
  EXPECT_FALSE(FileExists(out));
}

// Each case must exit with status 2 and create no "-o" file. The cases are: --daily without --end;
// --daily together with -o; traffic or music over a range; view rvHourGroup; month 13; an unknown
// station; an unknown zone; --template together with --txn; an unknown template; and a bad --txn
// item.
TEST_F(AuditReportCli, UsageErrorsWriteNothing) {
  const std::string out = dir_.File("x.RPT");
  const std::vector<std::vector<std::string>> cases = {
      {"--station", "WTST", "--date", "2026-03-07", "--daily", dir_.Path()},
      {"--station", "WTST", "--date", "2026-03-07", "--end", "2026-03-08", "--daily", dir_.Path(),
       "-o", out},
      {"--station", "WTST", "--date", "2026-03-07", "--end", "2026-03-08", "--format", "traffic",
       "-o", out},
      {"--station", "WTST", "--date", "2026-03-07", "--end", "2026-03-08", "--format", "music",
       "-o", out},
      {"--station", "WTST", "--date", "2026-03-07", "--view", "rvHourGroup", "-o", out},
      {"--station", "WTST", "--date", "2026-13-07", "-o", out},
      {"--station", "NOPE", "--date", "2026-03-07", "-o", out},
      {"--audit", DataPath("auditreport/030726S1.ADT"), "--date", "2026-03-07", "--zone",
       "Mars Standard Time", "-o", out},
      {"--station", "WTST", "--date", "2026-03-07", "--template", "Spots", "--txn", "0", "-o", out},
      {"--station", "WTST", "--date", "2026-03-07", "--template", "Nope", "-o", out},
      {"--station", "WTST", "--date", "2026-03-07", "--txn", "0,x", "-o", out},
  };
  for (const auto& args : cases) {
    // The trace shows the third- and second-to-last arguments, enough to tell the cases apart.
    SCOPED_TRACE(args[args.size() - 3] + " " + args[args.size() - 2]);
    const CliResult r = Run(args);
    EXPECT_EQ(r.Status, 2) << r.Err;
    EXPECT_FALSE(FileExists(out));
  }
}

}  // namespace
}  // namespace tolvane

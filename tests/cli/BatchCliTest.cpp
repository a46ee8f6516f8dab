// tolvane-cli validate and reconcile over ranges of days and several
// stations: the day reports, stdout and the CSV summary of a hand-built
// range (golden files), the same bytes for any number of workers, skipped
// days, exit statuses, usage errors and the progress line on a terminal.
//
// Fixture tests/data/batch/ (see make_fixtures.py): stations "WTST-AM" and
// 'KBAT/FM, "Gulf"' over 2026-03-02..2026-03-04; WTST has no log on 03/03,
// KBAT no audit on 03/04.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "support/TestSupport.h"

namespace tolvane::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string Fixtures() { return DataPath("batch"); }

// The fixture folder in a text replaced by "FIXTURES", so reports and
// messages that name the inputs compare the same on every machine.
std::string Portable(std::string text) {
  const std::string folder = Fixtures();
  for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at)) {
    text.replace(at, folder.size(), "FIXTURES");
  }
  return text;
}

// The names of the files in a folder, sorted.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class BatchCli : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("TOLVANE_FIXED_NOW", "2026-03-05 06:00:00", 1); }
  void TearDown() override { ::unsetenv("TOLVANE_FIXED_NOW"); }

  // The command on the fixture stations from 03/02 to 03/04.
  static std::vector<std::string> Args(const std::string& command,
                                       const std::vector<std::string>& extra,
                                       const std::string& settings = Fixtures() + "/Tolvane.ini") {
    std::vector<std::string> args = {"--settings", settings, command, "--date", "2026-03-02",
                                     "--end", "2026-03-04"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }

  TempDir dir_;
};

TEST_F(BatchCli, GoldenRangeOverTwoStationsWithMissingDays) {
  struct Case {
    std::string command;
    std::vector<std::string> stations;  // as given
    std::string out;                    // stdout
    std::string err;                    // stderr, fixture folder replaced
    std::vector<std::string> files;     // the day reports
  };
  const std::string kbat = "KBAT/FM, \"Gulf\"";
  const std::vector<Case> cases = {
      // Every station, in the settings file's order (not by name).
      {"validate",
       {"--all-stations"},
       "2026-03-02\tWTST-AM\tErrors: 1\tDisplayed: 1\n"
       "2026-03-04\tWTST-AM\tErrors: 0\tDisplayed: 0\n"
       "2026-03-02\t" + kbat + "\tErrors: 2\tDisplayed: 2\n"
       "2026-03-03\t" + kbat + "\tErrors: 0\tDisplayed: 0\n"
       "2026-03-04\t" + kbat + "\tErrors: 0\tDisplayed: 0\n",
       "tolvane-cli: warning: FIXTURES/WTST/030226S1.LOG: rejected Line 5: \"" +
           std::string(67, '?') + "  \"\n"
           "skipped 2026-03-03 WTST-AM: FIXTURES/WTST/030326S1.LOG not found\n",
       {"030226KBAT_FM, _Gulf__Validate.TXT", "030226WTST-AM_Validate.TXT",
        "030326KBAT_FM, _Gulf__Validate.TXT", "030426KBAT_FM, _Gulf__Validate.TXT",
        "030426WTST-AM_Validate.TXT"}},
      // Stations in the order given, by unique prefixes.
      {"reconcile",
       {"--station", "kbat", "--station", "WTST"},
       "2026-03-02\t" + kbat + "\tRecords: 3 of 3\tDiscreps: 2\n"
       "2026-03-03\t" + kbat + "\tRecords: 1 of 1\tDiscreps: 0\n"
       "2026-03-02\tWTST-AM\tRecords: 4 of 4\tDiscreps: 1\n"
       "2026-03-04\tWTST-AM\tRecords: 2 of 2\tDiscreps: 0\n",
       "tolvane-cli: warning: FIXTURES/KBAT/030326S2.ADT: record 2 is damaged or cut short; the "
       "1 records before it are used\n"
       "skipped 2026-03-04 " + kbat + ": FIXTURES/KBAT/030426S2.ADT not found\n"
       "tolvane-cli: warning: FIXTURES/WTST/030226S1.LOG: rejected Line 5: \"" +
           std::string(67, '?') + "  \"\n"
           "skipped 2026-03-03 WTST-AM: FIXTURES/WTST/030326S1.LOG not found\n",
       {"030226S1_Reconcile.TXT", "030226S2_Reconcile.TXT", "030326S2_Reconcile.TXT",
        "030426S1_Reconcile.TXT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    std::vector<std::string> firstFiles;
    for (const std::string jobs : {"1", "2"}) {
      SCOPED_TRACE("-j " + jobs);
      const std::string out = dir_.File(c.command + jobs);
      const std::string summary = dir_.File(c.command + jobs + ".csv");
      std::vector<std::string> extra = c.stations;
      extra.insert(extra.end(), {"-j", jobs, "--summary", summary, "-o", out});
      const CliResult r = RunCli(Args(c.command, extra));
      EXPECT_EQ(r.Status, 1) << r.Err;
      EXPECT_EQ(r.Out, c.out);
      EXPECT_EQ(Portable(r.Err), c.err);
      ASSERT_EQ(FilesIn(out), c.files);
      // The validation reports name their log with its folder.
      for (const std::string& name : c.files) {
        ExpectGolden("batch/expected/" + c.command + "/" + name,
                     Portable(ReadBytes(JoinPath(out, name))));
      }
      ExpectGolden("batch/expected/" + c.command + "_summary.csv", ReadBytes(summary));
    }
    // The same bytes with one worker and with two.
    for (const std::string& name : c.files) {
      EXPECT_EQ(ReadBytes(JoinPath(dir_.File(c.command + "1"), name)),
                ReadBytes(JoinPath(dir_.File(c.command + "2"), name)))
          << name;
    }
    EXPECT_EQ(ReadBytes(dir_.File(c.command + "1.csv")), ReadBytes(dir_.File(c.command + "2.csv")));
  }
}

TEST_F(BatchCli, SingleDaysExitStatusesAndSummaries) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string summary;  // the summary's lines after its header
  };
  const std::string settings = Fixtures() + "/Tolvane.ini";
  const std::string dayReport = dir_.File("day.txt");
  const std::vector<Case> cases = {
      // A range of one clean day is a batch run: status 0.
      {"clean day of a range",
       {"validate", "--station", "WTST", "--date", "2026-03-04", "--end", "2026-03-04"},
       0,
       "2026-03-04\tWTST-AM\tErrors: 0\tDisplayed: 0\n",
       "WTST-AM,2026-03-04,030426S1.LOG,2,0,0,0,0\r\n"},
      // A skipped day alone leaves the status alone; the summary has its header only.
      {"only a skipped day",
       {"reconcile", "--station", "WTST", "--date", "2026-03-03", "--end", "2026-03-03"},
       0,
       "",
       ""},
      // A single run writes the summary of its day too.
      {"single run",
       {"reconcile", "--station", "KBAT", "--date", "2026-03-02", "-o", dayReport},
       1,
       "Records: 3 of 3\nDiscreps: 2\n",
       "\"KBAT/FM, \"\"Gulf\"\"\",2026-03-02,030226S2.LOG,030226S2.ADT,2,1,1,1,0,2\r\n"},
      {"single run of files",
       {"validate", "--log", Fixtures() + "/WTST/030226S1.LOG", "--inventory",
        Fixtures() + "/CMINV01.DAT", "--station-name", "Test, Inc.", "--date", "2026-03-02",
        "-o", dayReport},
       1,
       "Errors: 1\nDisplayed: 1\n",
       "\"Test, Inc.\",2026-03-02,030226S1.LOG,4,1,0,0,1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string summary = dir_.File(std::string(c.what) + ".csv");
    std::vector<std::string> args = {"--settings", settings};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"--summary", summary});
    if (std::find(args.begin(), args.end(), "-o") == args.end()) {
      args.insert(args.end(), {"-o", dir_.File(std::string(c.what) + ".dir")});
    }
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.Status, c.status) << r.Err;
    EXPECT_EQ(r.Out, c.out);
    const std::string text = ReadBytes(summary);
    const std::size_t headerEnd = text.find("\r\n");
    ASSERT_NE(headerEnd, std::string::npos);
    EXPECT_EQ(text.substr(headerEnd + 2), c.summary);
  }
}

TEST_F(BatchCli, UsageErrorsWriteNothing) {
  // Stations whose report names clash, and one that validates against no inventory.
  const std::string settings = dir_.File("Tolvane.ini");
  const auto station = [](int i, const std::string& name, const std::string& number,
                          const std::string& folder, bool useInv) {
    const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
    return "StnName_" + n + "=" + name + "\r\nStnNo_" + n + "=" + number + "\r\nLogPath_" + n +
           "=" + folder + "\r\nUseInv_" + n + "=" + (useInv ? "True" : "False") + "\r\nInvFile_" +
           n + "=" + Fixtures() + "/CMINV01.DAT\r\nTimeZoneName_" + n +
           "=Eastern Standard Time\r\nObserveDST_" + n + "=True\r\n";
  };
  WriteBytes(settings, "[Stations]\r\nCount=4\r\n" +
                           station(0, "WTST:AM", "1", Fixtures() + "/WTST", true) +
                           station(1, "WTST?AM", "2", Fixtures() + "/KBAT", true) +
                           station(2, "Copy", "1", Fixtures() + "/KBAT", true) +
                           station(3, "No Inventory", "1", Fixtures() + "/WTST", false));
  const std::string out = dir_.File("out");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"end before date",
       {"validate", "--station", "WTST:", "--date", "2026-03-04", "--end", "2026-03-02"},
       2,
       "--end must not be before --date"},
      {"files in a batch run",
       {"reconcile", "--station", "WTST:", "--station", "Copy", "--date", "2026-03-02", "--zone",
        "Eastern Standard Time"},
       2,
       "go with a single day"},
      {"both ways of naming stations",
       {"validate", "--all-stations", "--station", "Copy", "--date", "2026-03-02"},
       2,
       "not both"},
      {"no workers", {"validate", "--all-stations", "--date", "2026-03-02", "-j", "0"}, 2, "-j"},
      {"same validate report name",
       {"validate", "--station", "WTST:", "--station", "WTST?", "--date", "2026-03-02"},
       2,
       "give the same report file name 030226WTST_AM_Validate.TXT"},
      {"same log name",
       {"reconcile", "--station", "WTST:", "--station", "Copy", "--date", "2026-03-02"},
       2,
       "give the same report file name 030226S1_Reconcile.TXT"},
      {"a station twice",
       {"reconcile", "--station", "Copy", "--station", "copy", "--date", "2026-03-02"},
       2,
       "same report file name"},
      {"unknown station",
       {"reconcile", "--station", "Copy", "--station", "KZZZ", "--date", "2026-03-02"},
       2,
       "Unknown station \"KZZZ\""},
      {"summary is a day report",
       {"validate", "--station", "WTST:", "--station", "Copy", "--date", "2026-03-02",
        "--summary", out + "/030226Copy_Validate.TXT"},
       2,
       "is one of the day reports"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = {"--settings", settings};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"-o", out});
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.Status, c.status) << r.Err;
    EXPECT_THAT(r.Err, HasSubstr(c.err));
    EXPECT_EQ(r.Out, "");
    EXPECT_FALSE(DirectoryExists(out));
  }

  // A station without an inventory is skipped with one line; the others run.
  const CliResult r = RunCli({"--settings", settings, "validate", "--station", "No Inv",
                              "--station", "WTST:", "--date", "2026-03-04", "-o", out});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "2026-03-04\tWTST:AM\tErrors: 0\tDisplayed: 0\n");
  EXPECT_EQ(r.Err,
            "skipped No Inventory: the station does not validate against an inventory file\n");
  EXPECT_EQ(FilesIn(out), std::vector<std::string>{"030426WTST_AM_Validate.TXT"});
}

TEST_F(BatchCli, OutputsThatCannotBeWritten) {
  // The folder's parent must exist; a file is no folder.
  const std::string orphan = dir_.File("missing/out");
  CliResult r = RunCli(Args("validate", {"--all-stations", "-o", orphan}));
  EXPECT_EQ(r.Status, 3);
  EXPECT_THAT(r.Err, HasSubstr("parent folder does not exist"));
  EXPECT_FALSE(DirectoryExists(dir_.File("missing")));
  WriteBytes(dir_.File("plain"), "x");
  r = RunCli(Args("validate", {"--all-stations", "-o", dir_.File("plain")}));
  EXPECT_EQ(r.Status, 3);
  EXPECT_THAT(r.Err, HasSubstr("is a file, not a folder"));

  // A day report that cannot be written ends the run: the days before it
  // stay, nothing of it is left half-written, no summary is written.
  const std::string out = dir_.File("out");
  ASSERT_TRUE(std::filesystem::create_directories(out + "/030426WTST-AM_Validate.TXT"));
  const std::string summary = dir_.File("summary.csv");
  r = RunCli(Args("validate", {"--all-stations", "-j", "2", "--summary", summary, "-o", out}));
  EXPECT_EQ(r.Status, 3);
  EXPECT_EQ(r.Out, "2026-03-02\tWTST-AM\tErrors: 1\tDisplayed: 1\n");
  EXPECT_THAT(r.Err, HasSubstr("030426WTST-AM_Validate.TXT"));
  EXPECT_EQ(FilesIn(out), (std::vector<std::string>{"030226WTST-AM_Validate.TXT",
                                                    "030426WTST-AM_Validate.TXT"}));
  EXPECT_FALSE(FileExists(summary));
}

// Runs the tool with stdout and stderr on a pseudo-terminal; returns what it printed.
std::string RunOnTerminal(const std::vector<std::string>& args) {
  int master = -1;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    std::vector<char*> argv;
    std::string exe = TOLVANE_CLI;
    argv.push_back(exe.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
  std::string text;
  if (pid < 0) return text;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) break;  // EIO once the tool has ended
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(master);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return text;
}

TEST_F(BatchCli, ProgressLineOnlyOnATerminal) {
  const std::string out = dir_.File("out");
  const std::string shown =
      RunOnTerminal(Args("reconcile", {"--all-stations", "-j", "2", "-o", out}));
  EXPECT_THAT(shown, HasSubstr("Reconciling: 6 of 6 days"));
  // The day lines are whole lines of their own, not appended to the progress line.
  EXPECT_THAT(shown, HasSubstr("\r2026-03-02\tWTST-AM\tRecords: 4 of 4\tDiscreps: 1\r\n"));
  const CliResult piped = RunCli(Args("reconcile", {"--all-stations", "-o", out}));
  EXPECT_THAT(piped.Err, Not(HasSubstr("days")));
  EXPECT_THAT(piped.Err, Not(HasSubstr("\r")));
}

}  // namespace
}  // namespace tolvane::test

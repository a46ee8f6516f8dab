// Outputs never destroy inputs, and inputs of the wrong kind are refused:
// an output that is one of the command's inputs is a usage error even with
// --overwrite; an existing output named like an automation file needs
// --overwrite; a file that is plainly another kind of file than the command
// reads ends the run with status 3 saying what it is not.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "support/TestSupport.h"

namespace tolvane::test {
namespace {

using ::testing::HasSubstr;

// A station folder with the day 03/02/26 of station "WTST" (number 1): its
// log, audit and inventory copied from the command-line fixtures.
class InputsAndOutputs : public ::testing::Test {
 protected:
  // The settings give station WTST its LogPath in this folder and its InvFile as the copied
  // inventory. That is how the cases that pass only --settings and --station reach the same log,
  // audit and inventory files.
  void SetUp() override {
    WriteBytes(Log(), ReadBytes(DataPath("cli/show.LOG")));
    WriteBytes(Audit(), ReadBytes(DataPath("cli/show.ADT")));
    WriteBytes(Inventory(), ReadBytes(DataPath("cli/show.DAT")));
    WriteBytes(Settings(),
               "[Stations]\r\nCount=1\r\nStnGUID_00={6B1D2C1E-0000-4000-8000-000000000001}\r\n"
               "StnName_00=WTST\r\nStnID_00=WTST-AM\r\nStnNo_00=1\r\nLogPath_00=" +
                   dir_.Path() + "\r\nUseInv_00=True\r\nInvFile_00=" + Inventory() +
                   "\r\nTimeZoneName_00=Eastern Standard Time\r\nObserveDST_00=True\r\n");
  }
  // Each path is rebuilt from dir_ on every call. The names carry the date 03/02/26 and station 1,
  // which commands resolving a station day look for.
  std::string Log() const { return dir_.File("030226S1.LOG"); }
  std::string Audit() const { return dir_.File("030226S1.ADT"); }
  std::string Inventory() const { return dir_.File("CMINV01.DAT"); }
  std::string Settings() const { return dir_.File("Tolvane.ini"); }

  // Every file of the folder with its bytes, to see that nothing changed.
  std::vector<std::pair<std::string, std::string>> Snapshot() const {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& e : std::filesystem::directory_iterator(dir_.Path())) {
      // Entries that are not regular files are still listed, with empty contents, so one appearing
      // or vanishing changes the snapshot.
      files.emplace_back(e.path().filename(), e.is_regular_file() ? ReadBytes(e.path()) : "");
    }
    // Sorting makes the comparison independent of the order the directory is iterated in.
    std::sort(files.begin(), files.end());
    return files;
  }

  // gtest builds a new fixture for each test, so every test works in a folder of its own.
  TempDir dir_;
};

// Every case runs twice, without and then with --overwrite. Each run must exit 2, name the
// clashing input, print nothing on stdout, and leave every file of the folder byte for byte as it
// was.
TEST_F(InputsAndOutputs, AnOutputThatIsAnInputIsRefusedEvenWithOverwrite) {
  const std::vector<std::string> day = {"--date", "2026-03-02", "--zone", "Eastern Standard Time"};
  // Taking a by value lets each case append the day options to a copy of its own argument list.
  auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::string linkToLog = dir_.File("report.txt");
  // The output is given as report.txt, a link to the log. The refusal must therefore see through
  // the link to the file it points at.
  std::filesystem::create_symlink(Log(), linkToLog);
  // The name of the day's daily report file, a link to the day's audit.
  std::filesystem::create_symlink(Audit(), dir_.File("030226S1.RPT"));
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string input;  // the input the message names
  };
  const std::vector<Case> cases = {
      {"validate onto the station's log",
       {"--settings", Settings(), "validate", "--station", "WTST", "--date", "2026-03-02", "-o", Log()},
       Log()},
      {"validate onto the inventory",
       {"validate", "--log", Log(), "--inventory", Inventory(), "--date", "2026-03-02", "--station-name",
        "X", "-o", Inventory()},
       Inventory()},
      {"audit report onto its audit", with({"audit", "report", "--audit", Audit(), "-o", Audit()}, day),
       Audit()},
      {"audit report of the station onto the settings file",
       {"--settings", Settings(), "audit", "report", "--station", "WTST", "--date", "2026-03-02", "-o",
        Settings()},
       Settings()},
      {"reconcile through a link to the log",
       with({"reconcile", "--log", Log(), "--audit", Audit(), "-o", linkToLog}, day), Log()},
      {"audit dump onto its audit", {"audit", "dump", Audit(), "-o", Audit()}, Audit()},
      {"daily report files onto the audits",
       {"--settings", Settings(), "audit", "report", "--station", "WTST", "--date", "2026-03-01",
        "--end", "2026-03-03", "--daily", dir_.Path()},
       Audit()},
      {"log check --fix onto its log", {"log", "check", Log(), "--fix", Log()}, Log()},
  };
  // The snapshot is taken after both links exist, so they are part of what must stay unchanged.
  const auto before = Snapshot();
  for (const Case& c : cases) {
    for (const bool overwrite : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (overwrite ? ", --overwrite" : ""));
      std::vector<std::string> args = c.args;
      if (overwrite) args.push_back("--overwrite");
      const CliResult r = RunCli(args);
      EXPECT_EQ(r.Status, 2) << r.Err;
      EXPECT_THAT(r.Err, HasSubstr("is the input " + c.input));
      EXPECT_EQ(r.Out, "");
      // Checked after every run, so a case that wrote something fails at that case, not at the
      // end.
      EXPECT_EQ(Snapshot(), before);
    }
  }
}

TEST_F(InputsAndOutputs, AnExistingAutomationNamedOutputNeedsOverwrite) {
  // The existing file stands for an older automation file. Only its name makes it protected.
  const std::string other = dir_.File("OTHER.adt");  // letter case ignored
  WriteBytes(other, "an older file");
  const std::string report = dir_.File("report.txt");
  WriteBytes(report, "an older report");

  // Without --overwrite the run is refused with status 2, and the old bytes must still be there.
  CliResult r = RunCli({"audit", "dump", Audit(), "-o", other});
  EXPECT_EQ(r.Status, 2) << r.Err;
  EXPECT_THAT(r.Err, HasSubstr("named like an automation file; give --overwrite"));
  EXPECT_EQ(ReadBytes(other), "an older file");

  // With --overwrite the same command succeeds, and the file now holds the dump.
  r = RunCli({"audit", "dump", Audit(), "-o", other, "--overwrite"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_THAT(ReadBytes(other), HasSubstr("RealTime"));

  // Other existing report files are replaced.
  r = RunCli({"audit", "dump", Audit(), "-o", report});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_THAT(ReadBytes(report), HasSubstr("RealTime"));

  // An automation name that does not exist yet is written.
  r = RunCli({"audit", "dump", Audit(), "-o", dir_.File("NEW.LOG")});
  EXPECT_EQ(r.Status, 0) << r.Err;
}

// Each case gives a file of another kind where the command expects a log, an audit or an
// inventory. The run must end with status 3 and "file: reason", print nothing on stdout, and
// create no output.
TEST_F(InputsAndOutputs, AnInputOfAnotherKindIsRefusedSayingWhatItIsNot) {
  const std::vector<std::string> day = {"--date", "2026-03-02", "--zone", "Eastern Standard Time"};
  auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // out.txt must never be created, and it is checked after every case.
  const std::string out = dir_.File("out.txt");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string file;
    std::string reason;
  };
  // The reasons tell the kinds apart: an audit read as a log, binary inventory data read as a log,
  // log lines read as an inventory, and so on. The validate, reconcile and report cases check only
  // the start of the reason.
  const std::vector<Case> cases = {
      {"log check of an audit", {"log", "check", Audit()}, Audit(),
       "is not a station log: it reads as an audit file"},
      {"log show of an inventory", {"log", "show", Inventory()}, Inventory(),
       "is not a station log: it holds binary data"},
      {"inventory show of a log", {"inventory", "show", Log()}, Log(),
       "is not an inventory: it reads as station log lines"},
      {"inventory show of an audit", {"inventory", "show", Audit()}, Audit(),
       "is not an inventory: it reads as an audit file"},
      {"audit dump of a log", {"audit", "dump", Log(), "-o", out}, Log(),
       "is not an audit file: it reads as station log lines"},
      {"validate with an audit for the log",
       {"validate", "--log", Audit(), "--inventory", Inventory(), "--date", "2026-03-02",
        "--station-name", "X", "-o", out},
       Audit(), "is not a station log"},
      {"validate with a log for the inventory",
       {"validate", "--log", Log(), "--inventory", Log(), "--date", "2026-03-02", "--station-name",
        "X", "-o", out},
       Log(), "is not an inventory"},
      {"reconcile with an audit for the log",
       with({"reconcile", "--log", Audit(), "--audit", Audit(), "-o", out}, day), Audit(),
       "is not a station log"},
      {"reconcile with a log for the audit",
       with({"reconcile", "--log", Log(), "--audit", Log(), "-o", out}, day), Log(),
       "is not an audit file"},
      {"audit report of a log", with({"audit", "report", "--audit", Log(), "-o", out}, day), Log(),
       "is not an audit file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CliResult r = RunCli(c.args);
    EXPECT_EQ(r.Status, 3) << r.Err;
    EXPECT_THAT(r.Err, HasSubstr(c.file + ": " + c.reason));
    EXPECT_EQ(r.Out, "");
    EXPECT_FALSE(FileExists(out));
  }
}

}  // namespace
}  // namespace tolvane::test

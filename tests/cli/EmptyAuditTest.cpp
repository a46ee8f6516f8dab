// An empty audit file is a day with no plays yet: the automation system
// creates the day's audit before anything has played. Every command that
// reads audits takes it as zero records; a file with bytes but no whole
// record is still unreadable.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliTestHelpers.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

namespace tolvane::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::vector<std::string> kDay = {"--date", "2026-03-08", "--zone", "Eastern Standard Time"};

std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(EmptyAudit, DumpWritesTheHeadingAndTheDashedLine) {
  TempDir dir;
  const std::string adt = dir.File("030826S1.ADT");
  WriteBytes(adt, "");
  const CliResult r = RunCli({"audit", "dump", adt, "-o", dir.File("out.txt")});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  EXPECT_EQ(r.Out, "Load of " + adt + " successful.\n");
  const std::vector<std::string> lines = Lines(ReadBytes(dir.File("out.txt")));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 15), "RealTime       ");
  EXPECT_EQ(lines[1], std::string(162, '-') + "\r");
}

// A single-day report of an empty audit is the report without rows: its
// header lines only, in every format.
TEST(EmptyAudit, SingleDayReportWritesTheHeaderLinesOfAReportWithoutRows) {
  TempDir dir;
  const std::string empty = dir.File("030826S1.ADT");
  WriteBytes(empty, "");
  const std::string full = DataPath("auditreport/030826S1.ADT");
  const std::vector<std::vector<std::string>> formats = {
      {"--header"}, {}, {"--format", "csv", "--header"}, {"--format", "traffic"},
      {"--format", "music", "--header"}};
  for (const auto& format : formats) {
    SCOPED_TRACE(format.empty() ? "padded" : format.back());
    // The same report of a full audit filtered down to no rows.
    const CliResult none = RunCli(With(With({"audit", "report", "--audit", full, "--txn", "5",
                                             "-o", dir.File("none.txt")},
                                            kDay),
                                       format));
    ASSERT_EQ(none.Status, 0) << none.Err;
    const CliResult r =
        RunCli(With(With({"audit", "report", "--audit", empty, "-o", dir.File("empty.txt")}, kDay),
                    format));
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    EXPECT_EQ(ReadBytes(dir.File("empty.txt")), ReadBytes(dir.File("none.txt")));
  }
}

// In a multi-day report a day with an empty audit is there, with no rows: it
// is not named as missing, and the report is the one without that day.
TEST(EmptyAudit, MultiDayReportTakesTheDayAsPresentWithoutRows) {
  TempDir dir;
  const std::string logs = dir.File("logs");
  std::filesystem::create_directory(logs);
  for (const char* name : {"030726S1.ADT", "030826S1.ADT", "031026S1.ADT"}) {
    WriteBytes(JoinPath(logs, name), ReadBytes(DataPath(std::string("auditreport/") + name)));
  }
  WriteBytes(JoinPath(logs, "030926S1.ADT"), "");
  WriteBytes(dir.File("Tolvane.ini"),
             "[Stations]\r\nCount=1\r\nStnGUID_00={6B1D2C1E-0000-4000-8000-000000000001}\r\n"
             "StnName_00=WTST-FM Test\r\nStnID_00=WTST\r\nStnNo_00=1\r\nLogPath_00=" +
                 logs +
                 "\r\nUseInv_00=False\r\nInvFile_00=\r\nTimeZoneName_00=Eastern Standard Time\r\n"
                 "ObserveDST_00=True\r\n");
  const CliResult r = RunCli({"--settings", dir.File("Tolvane.ini"), "audit", "report", "--station",
                              "WTST", "--date", "2026-03-07", "--end", "2026-03-10", "--header",
                              "-o", dir.File("md.RPT")});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_THAT(r.Err, Not(HasSubstr("2026-03-09")));
  EXPECT_EQ(r.Err, "");
  ExpectGolden("auditreport/expected/md_padded_header.RPT", ReadBytes(dir.File("md.RPT")));
}

// Bytes but no whole record: unreadable, as before.
TEST(EmptyAudit, BytesWithoutAWholeRecordAreStillRefused) {
  TempDir dir;
  const std::string adt = dir.File("ONEBYTE.ADT");
  for (const std::string& bytes : {std::string(1, '\x07'), std::string(16, '\x01')}) {
    SCOPED_TRACE(bytes.size());
    WriteBytes(adt, bytes);
    const CliResult r = RunCli({"audit", "dump", adt, "-o", dir.File("out.txt")});
    EXPECT_EQ(r.Status, 3);
    EXPECT_THAT(r.Err, HasSubstr("ONEBYTE.ADT"));
    EXPECT_THAT(r.Err, HasSubstr("no whole record"));
    EXPECT_FALSE(FileExists(dir.File("out.txt")));
  }
}

}  // namespace
}  // namespace tolvane::test

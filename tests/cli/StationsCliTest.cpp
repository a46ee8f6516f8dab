// stations list of the command-line tool.
#include <gtest/gtest.h>

#include <string>

#include "support/TestSupport.h"

namespace tolvane {
namespace {

using test::RunCli;

// The listing is sorted by station name rather than settings index, so entry 01 prints before
// entry 00, one tab-separated line each.
TEST(StationsCli, ListsTheSettingsFileStationsByName) {
  test::TempDir dir;
  const std::string ini = dir.File("Tolvane.ini");
  test::WriteBytes(ini,
                   "[Stations]\r\nCount=2\r\n"
                   "StnName_00=WXYZ FM\r\nStnID_00=WXYZ-FM\r\nStnNo_00=1\r\nLogPath_00=/logs/wxyz\r\n"
                   "TimeZoneName_00=Eastern Standard Time\r\nObserveDST_00=True\r\n"
                   "StnName_01=K\xC9" "CH AM\r\nStnID_01=KECH\r\nStnNo_01=22\r\nLogPath_01=/logs/kech\r\n"
                   "TimeZoneName_01=US Mountain Standard Time\r\nObserveDST_01=False\r\n");
  const test::CliResult r = RunCli({"--settings", ini, "stations", "list"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The single byte \xC9 in the settings file comes out as the two-byte UTF-8 sequence \xC3\x89 on
  // stdout.
  EXPECT_EQ(r.Out,
            "K\xC3\x89" "CH AM\tKECH\t22\t/logs/kech\tUS Mountain Standard Time\tFalse\n"
            "WXYZ FM\tWXYZ-FM\t1\t/logs/wxyz\tEastern Standard Time\tTrue\n");

  // A settings file without a [Stations] section lists nothing and still exits 0.
  test::WriteBytes(ini, "[General]\r\nDefaultStation=X\r\n");
  const test::CliResult none = RunCli({"--settings", ini, "stations", "list"});
  EXPECT_EQ(none.Status, 0);
  EXPECT_EQ(none.Out, "");
}

// An absent --settings file makes stations list exit 3 and name the file on stderr.
TEST(StationsCli, MissingSettingsFile) {
  test::TempDir dir;
  const test::CliResult r = RunCli({"--settings", dir.File("none.ini"), "stations", "list"});
  EXPECT_EQ(r.Status, 3);
  EXPECT_NE(r.Err.find("none.ini"), std::string::npos);
  EXPECT_EQ(r.Out, "");
}

}  // namespace
}  // namespace tolvane

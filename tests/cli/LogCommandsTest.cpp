// `log check` and `log show` through the real binary.
#include <gtest/gtest.h>

#include "cli/CliTestHelpers.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

namespace tolvane::test {
namespace {

// A log with one of each repair: a non-audio item at the time of the one
// before it, a rejected line, a lower-case execute-function code and a spot
// length written with a colon.
struct RepairLog {
  // Each line is built with LogLine from a type, a time and fields given as column, width and
  // text.
  std::string p = LogLine('P', "0600", {{1, 31, "MORNING SHOW"}, {32, 5, "06000"}});
  std::string lr = LogLine('D', "0600", {{1, 2, "LR"}, {3, 5, "00100"}, {27, 29, "BREAK ONE"}});
  std::string spot1 = LogLine('C', "0600", {{1, 3, ":01"}, {4, 4, "C100"}, {8, 24, "ACME"}, {34, 5, "00100"}});
  std::string junk = LogLine('x', "0605", {{1, 10, "NOT A LINE"}});
  std::string xf = LogLine('D', "0700", {{1, 2, "xf"}, {3, 4, "05"}, {27, 29, "LIGHTS"}});
  std::string spot2 = LogLine('C', "0700", {{1, 3, ":01"}, {4, 4, "C200"}, {8, 24, "BANK"}, {34, 5, "1:30"}});

  // The junk line sits between the two break groups. The repair report must therefore list it
  // first, although the repairs come before and after it in the log.
  std::string Bytes() const { return LogHeader() + p + lr + spot1 + junk + xf + spot2; }

  // The log as the repair leaves it, written by the save rules.
  std::string Repaired() const {
    // The repaired lines are derived from copies of the originals by offset. The time is at bytes
    // 1 to 4, and field column n lands at byte n+4, as the offsets 5 and 38 for columns 1 and 34
    // show.
    std::string lr2 = lr, spot12 = spot1, xf2 = xf, spot22 = spot2;
    // The break and its spot both move from 06:00 to 06:01, a minute past the program line at the
    // same time.
    lr2.replace(1, 4, "0601");
    spot12.replace(1, 4, "0601");
    xf2.replace(5, 2, "CR");
    // The colon length 1:30 is written as the five-digit 00130.
    spot22.replace(38, 5, "00130");
    // The rejected junk line is dropped from the written log.
    return LogHeader() + p + lr2 + spot12 + xf2 + spot22;
  }
};

TEST(LogCheck, ListsRejectedLinesThenRepairsInOrder) {
  TempDir dir;
  const RepairLog log;
  WriteBytes(dir.File("030226S1.LOG"), log.Bytes());
  const CliResult r = RunCli({"log", "check", dir.File("030226S1.LOG")});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  // Rejected lines are listed before the repairs. The repairs follow in log order: time move,
  // execute-function fix, then the length correction of record 5.
  const std::vector<std::string> expected = {
      "Line 5: \"" + log.junk.substr(0, 67) + "  \"",
      "Old time: 06:00 New time: 06:01 Type: D Info: " + log.lr.substr(5, 61),
      "Fixed malformed Execute Function at 07:00 Index: 4",
      "Record     5 07:00:01 had malformed cart length field. Corrected.",
  };
  EXPECT_EQ(Lines(r.Out), expected);
}

TEST(LogCheck, FixWritesTheRepairedLogBySaveRules) {
  TempDir dir;
  const RepairLog log;
  WriteBytes(dir.File("in.LOG"), log.Bytes());
  const CliResult r = RunCli({"log", "check", dir.File("in.LOG"), "--fix", dir.File("out.LOG")});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(ReadBytes(dir.File("out.LOG")), log.Repaired());
}

// With --old-style-lengths the length 00130 is written as four digits and a space. The avail line
// with "****" is written unchanged.
TEST(LogCheck, OldStyleLengthsWriteFourCharacters) {
  TempDir dir;
  const std::string spot = LogLine('C', "0600", {{1, 3, ":01"}, {4, 4, "C100"}, {34, 5, "00130"}});
  const std::string avail = LogLine('C', "0600", {{1, 3, ":02"}, {4, 4, "****"}});
  WriteBytes(dir.File("in.LOG"), LogHeader() + LogLine('P', "0600", {{1, 31, "SHOW"}}) + spot + avail);
  const CliResult r = RunCli(
      {"log", "check", dir.File("in.LOG"), "--fix", dir.File("out.LOG"), "--old-style-lengths"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  std::string oldSpot = spot;
  oldSpot.replace(38, 5, "0130 ");
  EXPECT_EQ(ReadBytes(dir.File("out.LOG")),
            LogHeader() + LogLine('P', "0600", {{1, 31, "SHOW"}}) + oldSpot + avail);
}

// Nothing can move past 23:59. The item stays at 23:59, the run exits 1, and the fix file is still
// written.
TEST(LogCheck, ItemPinnedAt2359ExitsOneAndStillWritesTheFix) {
  TempDir dir;
  const std::string note = LogLine('L', "2359", {{1, 24, "LATE NOTE"}});
  WriteBytes(dir.File("in.LOG"), LogHeader() + LogLine('P', "2359", {{1, 31, "LATE SHOW"}}) + note);
  const CliResult r = RunCli({"log", "check", dir.File("in.LOG"), "--fix", dir.File("out.LOG")});
  EXPECT_EQ(r.Status, 1) << r.Err;
  EXPECT_EQ(Lines(r.Out),
            std::vector<std::string>{"Old time: 23:59 New time would be invalid! Set to 23:59 "
                                     "Type: L Info: " +
                                     note.substr(5, 61)});
  EXPECT_TRUE(FileExists(dir.File("out.LOG")));
}

// An existing --fix target is refused with status 3 and kept. With --overwrite it is replaced, and
// only in.LOG and out.LOG remain in the folder.
TEST(LogCheck, ExistingFixTargetIsReplacedOnlyWithOverwrite) {
  TempDir dir;
  const RepairLog log;
  WriteBytes(dir.File("in.LOG"), log.Bytes());
  WriteBytes(dir.File("out.LOG"), "keep me");

  const CliResult refused = RunCli({"log", "check", dir.File("in.LOG"), "--fix", dir.File("out.LOG")});
  EXPECT_EQ(refused.Status, 3);
  EXPECT_NE(refused.Err.find("out.LOG"), std::string::npos) << refused.Err;
  EXPECT_EQ(ReadBytes(dir.File("out.LOG")), "keep me");

  const CliResult replaced = RunCli(
      {"log", "check", dir.File("in.LOG"), "--fix", dir.File("out.LOG"), "--overwrite"});
  EXPECT_EQ(replaced.Status, 0) << replaced.Err;
  EXPECT_EQ(ReadBytes(dir.File("out.LOG")), log.Repaired());
  EXPECT_EQ(ListFiles(dir.Path()).size(), 2u) << "no temporary file may stay behind";
}

// A length of "1:xx" cannot be read in either form. The run fails with status 3 naming the input
// and writes no fix file.
TEST(LogCheck, MalformedLengthThatCannotBeReadFailsWithoutOutput) {
  TempDir dir;
  WriteBytes(dir.File("in.LOG"),
             LogHeader() + LogLine('P', "0600", {{1, 31, "SHOW"}}) +
                 LogLine('C', "0600", {{1, 3, ":01"}, {4, 4, "C100"}, {34, 5, "1:xx"}}));
  const CliResult r = RunCli({"log", "check", dir.File("in.LOG"), "--fix", dir.File("out.LOG")});
  EXPECT_EQ(r.Status, 3);
  EXPECT_NE(r.Err.find("in.LOG"), std::string::npos) << r.Err;
  EXPECT_FALSE(FileExists(dir.File("out.LOG")));
}

TEST(LogShow, MatchesTheCheckedInTable) {
  const CliResult r = RunCli({"log", "show", DataPath("cli/show.LOG")});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  ExpectGolden("cli/show.LOG.expected.txt", r.Out);
}

TEST(LogShow, RejectedLinesAreWarnedAboutNotShown) {
  TempDir dir;
  // The garbage line is rejected. Only the B line appears in the table, while the warning goes to
  // stderr and the status stays 0.
  WriteBytes(dir.File("in.LOG"), LogHeader() + "garbage\r\n" + LogLine('B', "0100"));
  const CliResult r = RunCli({"log", "show", dir.File("in.LOG")});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, "01:00\tB\t\t\t\t\t\t\t\n");
  EXPECT_NE(r.Err.find("Line 2: \"garbage"), std::string::npos) << r.Err;
}

}  // namespace
}  // namespace tolvane::test

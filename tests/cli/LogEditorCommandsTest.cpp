// `log hours` and `log insert-template` through the real binary.
#include <gtest/gtest.h>

#include "cli/CliTestHelpers.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

namespace tolvane::test {
namespace {

// Status 1 in both runs comes from hour 7 being over 60 minutes. The second run also reads the
// inventory and is compared with its own golden file.
TEST(LogHours, TotalsAsTheEditorShowsThemWithAndWithoutInventory) {
  // hours.LOG: the repair moves a second item at 05:59 (and its spot) into
  // hour 6; hour 7 holds more than 60 minutes.
  CliResult r = RunCli({"log", "hours", DataPath("cli/hours.LOG")});
  EXPECT_EQ(r.Status, 1) << r.Err;
  EXPECT_EQ(r.Err, "");
  ExpectGolden("cli/hours.LOG.expected.txt", r.Out);

  r = RunCli({"log", "hours", DataPath("cli/hours.LOG"), "--inventory", DataPath("cli/show.DAT")});
  EXPECT_EQ(r.Status, 1) << r.Err;
  ExpectGolden("cli/hours.LOG.inventory.expected.txt", r.Out);
}

// Since 1:30 is written 00130, 06000 is a spot of exactly 60:00. An hour totalling 01:00:00 must
// not count as over, so the status is 0.
TEST(LogHours, AnHourOfExactlySixtyMinutesIsNoProblem) {
  TempDir dir;
  WriteBytes(dir.File("in.LOG"),
             LogHeader() + LogLine('D', "0100", {{1, 2, "LR"}}) +
                 LogLine('C', "0100", {{1, 3, ":01"}, {4, 4, "C100"}, {34, 5, "06000"}}));
  const CliResult r = RunCli({"log", "hours", dir.File("in.LOG")});
  EXPECT_EQ(r.Status, 0) << r.Err;
  const std::vector<std::string> lines = Lines(r.Out);
  // One line per hour. lines[1] is hour 01, the hour holding the 60-minute spot.
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[1], " 01 - 01:00:00");
}

// The cases are a missing log, a file with no log line, and a log given where the inventory goes.
// Each must exit 3 and print nothing on stdout.
TEST(LogHours, UnreadableInputsAreStatusThree) {
  TempDir dir;
  WriteBytes(dir.File("junk.LOG"), "no log line here\r\n");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"log", "hours", dir.File("missing.LOG")},
        std::vector<std::string>{"log", "hours", dir.File("junk.LOG")},
        std::vector<std::string>{"log", "hours", DataPath("cli/hours.LOG"), "--inventory",
                                 DataPath("cli/hours.LOG")}}) {
    const CliResult r = RunCli(args);
    // args[2] is the log path, which tells in a failure which case ran.
    EXPECT_EQ(r.Status, 3) << args[2];
    EXPECT_EQ(r.Out, "");
  }
}

// status is the expected exit code, out the expected stdout, and expected the golden log the
// output file must equal.
struct InsertCase {
  const char* name;
  const char* log;
  std::vector<std::string> options;
  int status;
  const char* out;
  const char* expected;
};

// Each case inserts the same template into a log by row, by time or by append, and compares the
// written log with a golden file. "Inserted: 4" holds in every case, while "Deleted" counts items
// dropped by --discard-overflow.
TEST(LogInsertTemplate, WritesTheLogTheEditorWouldHold) {
  const InsertCase cases[] = {
      // Before the note after the first break: the note and what follows are pushed.
      {"row",
       "insert.LOG",
       {"--row", "5"},
       0,
       "Inserted: 4\nDeleted: 0\n",
       "cli/insert.row5.expected.LOG"},
      {"at",
       "insert.LOG",
       {"--at", "06:30"},
       0,
       "Inserted: 4\nDeleted: 0\n",
       "cli/insert.at0630.expected.LOG"},
      {"append",
       "insert.LOG",
       {"--append"},
       0,
       "Inserted: 4\nDeleted: 0\n",
       "cli/insert.append.expected.LOG"},
      // Past 23:59: kept (exit 1) or discarded with the log's own last item.
      {"keep",
       "late.LOG",
       {"--row", "4"},
       1,
       "Inserted: 4\nDeleted: 0\n",
       "cli/late.keep.expected.LOG"},
      {"discard",
       "late.LOG",
       {"--row", "4", "--discard-overflow"},
       0,
       "Inserted: 4\nDeleted: 2\n",
       "cli/late.discard.expected.LOG"},
  };
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::vector<std::string> args = {"log", "insert-template",
                                     DataPath(std::string("cli/") + c.log),
                                     DataPath("cli/template.FMT")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    // -o goes last, after the placement options.
    args.insert(args.end(), {"-o", dir.File("out.LOG")});
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.Status, c.status) << r.Err;
    EXPECT_EQ(r.Out, c.out);
    // stderr stays empty even in the case that exits 1.
    EXPECT_EQ(r.Err, "");
    ExpectGolden(c.expected, ReadBytes(dir.File("out.LOG")));
  }
}

// Only the times of the template's items change: its spots keep their
// sequence seconds (:01, :03) and its break its own block total (00045);
// the log's break keeps the total the open gave it.
TEST(LogInsertTemplate, TheTemplateKeepsItsSpotNumbersAndBlockTotals) {
  TempDir dir;
  const CliResult r =
      RunCli({"log", "insert-template", DataPath("cli/insert.LOG"), DataPath("cli/template.FMT"),
              "--row", "5", "-o", dir.File("out.LOG")});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const std::string out = ReadBytes(dir.File("out.LOG"));
  auto line = [&](const std::string& text) {
    const std::size_t at = out.find(text);
    return at == std::string::npos ? std::string() : out.substr(at - at % 69, 69);
  };
  // The first 8 bytes are the type, the new time 06:16 and the spot's sequence seconds.
  EXPECT_EQ(line("TEMPLATE SPOT ONE").substr(0, 8), "C0616:01");
  EXPECT_EQ(line("TEMPLATE SPOT TWO").substr(0, 8), "C0616:03");
  EXPECT_EQ(line("TEMPLATE BREAK").substr(60, 5), "00045");
  EXPECT_EQ(line("BREAK ONE").substr(60, 5), "00130");
}

// Every refusal must leave out.LOG unwritten and stdout empty. Usage errors exit 2 and unreadable
// inputs exit 3, each with a message containing the given text.
TEST(LogInsertTemplate, RefusalsWriteNothing) {
  TempDir dir;
  WriteBytes(dir.File("exists.txt"), "keep");
  WriteBytes(dir.File("junk.FMT"), "no log line\r\n");
  const std::string log = DataPath("cli/insert.LOG");
  const std::string late = DataPath("cli/late.LOG");
  const std::string tmpl = DataPath("cli/template.FMT");
  const std::string out = dir.File("out.LOG");
  struct Refusal {
    std::vector<std::string> args;
    int status;
    std::string says;
  };
  const Refusal refusals[] = {
      {{log, tmpl, "-o", out}, 2, "exactly one of --row, --at and --append"},
      {{log, tmpl, "--row", "1", "--append", "-o", out}, 2, "excludes"},
      {{log, tmpl, "--row", "0", "-o", out}, 2, "--row 0 is outside"},
      {{log, tmpl, "--row", "8", "-o", out}, 2, "--row 8 is outside"},
      {{log, tmpl, "--at", "07:00", "-o", out}, 2, "no item of the log is at or after 07:00"},
      {{log, tmpl, "--at", "7pm", "-o", out}, 2, "is not a time"},
      {{late, tmpl, "--append", "-o", out}, 2, "You cannot append template items beyond 23:59"},
      {{log, tmpl, "--row", "1", "-o", dir.File("exists.txt")}, 2, "--overwrite"},
      {{log, tmpl, "--row", "1", "-o", log, "--overwrite"}, 2, ""},
      {{log, dir.File("junk.FMT"), "--row", "1", "-o", out}, 3, "junk.FMT"},
      {{log, dir.File("none.FMT"), "--row", "1", "-o", out}, 3, "none.FMT"},
      {{dir.File("none.LOG"), tmpl, "--row", "1", "-o", out}, 3, "none.LOG"},
  };
  for (const Refusal& f : refusals) {
    std::vector<std::string> args = {"log", "insert-template"};
    args.insert(args.end(), f.args.begin(), f.args.end());
    // args[3] is the template path and args[4] the first option, enough to tell the cases apart in
    // a failure.
    SCOPED_TRACE(args[3] + " " + args[4]);
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.Status, f.status) << r.Err;
    EXPECT_NE(r.Err.find(f.says), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out, "");
    EXPECT_FALSE(FileExists(out));
  }
  EXPECT_EQ(ReadBytes(dir.File("exists.txt")), "keep");
  // Only exists.txt and junk.FMT may remain: no output and no temporary file.
  EXPECT_EQ(ListFiles(dir.Path()).size(), 2u);
}

TEST(LogInsertTemplate, OverwriteReplacesAnExistingOutput) {
  TempDir dir;
  WriteBytes(dir.File("out.LOG"), "old");
  const CliResult r =
      RunCli({"log", "insert-template", DataPath("cli/insert.LOG"), DataPath("cli/template.FMT"),
              "--row", "5", "-o", dir.File("out.LOG"), "--overwrite"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(ReadBytes(dir.File("out.LOG")), ReadBytes(DataPath("cli/insert.row5.expected.LOG")));
  // The folder ends with out.LOG alone, with no temporary file left beside it.
  EXPECT_EQ(ListFiles(dir.Path()).size(), 1u);
}

}  // namespace
}  // namespace tolvane::test

// `inventory show`, `audit dump` and `audit decode` through the real binary.
#include <gtest/gtest.h>

#include "cli/CliTestHelpers.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

namespace tolvane::test {
namespace {

TEST(InventoryShow, MatchesTheCheckedInCsv) {
  const CliResult r = RunCli({"inventory", "show", DataPath("cli/show.DAT")});
  ASSERT_EQ(r.Status, 0) << r.Err;
  ExpectGolden("cli/show.DAT.expected.csv", r.Out);
}

// Each --sort key must give its own order of the four carts. The order is read from the first
// comma-separated column of every output line after the heading.
TEST(InventoryShow, SortOrders) {
  struct Case {
    const char* sort;
    std::vector<std::string> carts;
  };
  const Case cases[] = {
      {"cart", {"7001", "ABCDEFGHI", "C100", "C200"}},
      {"desc", {"C100", "C200", "7001", "ABCDEFGHI"}},
      {"begdate", {"7001", "C200", "C100", "ABCDEFGHI"}},
      {"enddate", {"ABCDEFGHI", "C100", "C200", "7001"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sort);
    const CliResult r = RunCli({"inventory", "show", DataPath("cli/show.DAT"), "--sort", c.sort});
    ASSERT_EQ(r.Status, 0) << r.Err;
    std::vector<std::string> carts;
    const auto lines = Lines(r.Out);
    // Starting at 1 skips the heading line. substr up to the first comma keeps the cart column, or
    // the whole line when it has no comma.
    for (std::size_t i = 1; i < lines.size(); ++i) carts.push_back(lines[i].substr(0, lines[i].find(',')));
    EXPECT_EQ(carts, c.carts);
  }
}

TEST(AuditDump, MatchesTheCheckedInExportAndReportsTheLoad) {
  TempDir dir;
  // The export goes to a file in the temporary folder, so stdout holds only the load report
  // checked next.
  const CliResult r = RunCli({"audit", "dump", DataPath("cli/show.ADT"), "-o", dir.File("out.txt")});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The fifth record's cart is nine characters long: kept, cut to eight.
  EXPECT_EQ(r.Out, "Bad record 5 at field 1\n");
  ExpectGolden("cli/show.ADT.expected.txt", ReadBytes(dir.File("out.txt")));
}

// Damage ends the load without failing the run. Status 0 is expected, with a warning on stderr
// that names the file and the first damaged record.
TEST(AuditDump, DamagedAuditWarnsAndKeepsTheRecordsBeforeTheDamage) {
  TempDir dir;
  const CliResult r = RunCli({"audit", "dump", DataPath("cli/damaged.ADT"), "-o", dir.File("out.txt")});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Err.find("damaged.ADT"), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("record 3"), std::string::npos) << r.Err;
  const auto lines = Lines(ReadBytes(dir.File("out.txt")));
  ASSERT_EQ(lines.size(), 4u);  // heading, dashes, two records
  // lines[2] is the first record after the heading and the dashes.
  EXPECT_EQ(lines[2].substr(0, 10), "1772452805");
  EXPECT_NE(lines[3].find("S4010400"), std::string::npos);
}

TEST(AuditDecode, PrintsOneDecodedLinePerMessage) {
  // The empty last argument is a message with no data at all. It must give its own failure line
  // rather than being skipped, so six arguments give six lines.
  const CliResult r = RunCli({"audit", "decode", "x000", "x51", "x55", "x3000A", "x100ZZZZ", ""});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const std::vector<std::string> expected = {
      "Switcher ID",
      "Query Bus B Status",
      "Unknown Bus F Query Bus Status",
      "Set Bus A Pulse Timing 10 ms",
      "Decode Fail: x100ZZZZ",
      "Decode Fail: No Data",
  };
  EXPECT_EQ(Lines(r.Out), expected);
}

}  // namespace
}  // namespace tolvane::test

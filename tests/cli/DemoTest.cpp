// The demo station through the real binary: deterministic, and every file it
// writes loads cleanly with the program's own loaders.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "cli/CliTestHelpers.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

namespace tolvane::test {
namespace {

// The week the demo writes, one stem per day from 2026-03-02 to 2026-03-08, each with its own log
// and audit; the 03/08 stem is the daylight change day tested below.
const std::vector<std::string> kWeekStems = {"030226S1", "030326S1", "030426S1", "030526S1",
                                             "030626S1", "030726S1", "030826S1"};

// One demo week shared by the tests of this file.
class DemoWeek : public ::testing::Test {
 protected:
  // The demo runs once for the whole suite. The TempDir is made with new because it is static and
  // must outlive every test, until TearDownTestSuite deletes it.
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    const CliResult r = RunCli({"demo", "-o", Folder()});
    ASSERT_EQ(r.Status, 0) << r.Err;
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  // The "station" subfolder does not exist before the demo runs, so the demo gets a fresh folder
  // and never meets the non-empty-folder refusal tested at the end.
  static std::string Folder() { return dir_->File("station"); }
  static std::string File(const std::string& name) { return JoinPath(Folder(), name); }

  static TempDir* dir_;
};
TempDir* DemoWeek::dir_ = nullptr;

TEST_F(DemoWeek, WritesTheStationsFilesForAWeek) {
  // The inventory, the settings file, the qdAudit.afb file and an audit and a log per stem, sorted
  // so the list compares in name order.
  std::vector<std::string> expected = {"CMINV01.DAT", "Tolvane.ini", "qdAudit.afb"};
  for (const auto& s : kWeekStems) {
    expected.push_back(s + ".ADT");
    expected.push_back(s + ".LOG");
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ListFiles(Folder()), expected);

  const std::string ini = ReadBytes(File("Tolvane.ini"));
  for (const std::string& line :
       {std::string("[Stations]"), std::string("Count=1"), std::string("StnNo_00=1"),
        std::string("StnID_00=WTLV-FM"), std::string("LogPath_00=."),
        std::string("InvFile_00=CMINV01.DAT"), std::string("UseInv_00=True"),
        std::string("TimeZoneName_00=Eastern Standard Time"), std::string("ObserveDST_00=True")}) {
    // Wrapping each key in CRLF on both sides matches only whole lines, so "Count=1" cannot match
    // inside "Count=10" and the CRLF line endings are checked too.
    EXPECT_NE(ini.find("\r\n" + line + "\r\n"), std::string::npos) << line;
  }
}

TEST_F(DemoWeek, SameSeedGivesTheSameBytesAndAnotherSeedOtherLogs) {
  TempDir other;
  const std::string again = other.File("again");
  // The suite's demo ran with no options, so matching bytes here show that its defaults are seed 1
  // and seven days.
  ASSERT_EQ(RunCli({"demo", "-o", again, "--seed", "1", "--days", "7"}).Status, 0);
  for (const std::string& name : ListFiles(Folder())) {
    SCOPED_TRACE(name);
    // The settings file too: its paths are relative to the folder.
    EXPECT_TRUE(ReadBytes(File(name)) == ReadBytes(JoinPath(again, name)));
  }
  const std::string seed2 = other.File("seed2");
  ASSERT_EQ(RunCli({"demo", "-o", seed2, "--seed", "2"}).Status, 0);
  // Only the first day's log is compared; one differing file is enough to show the seed is used.
  EXPECT_NE(ReadBytes(File("030226S1.LOG")), ReadBytes(JoinPath(seed2, "030226S1.LOG")));
}

TEST_F(DemoWeek, LogsLoadWithoutRejectsOrRepairsAndSaveByteIdentical) {
  TempDir out;
  for (const auto& stem : kWeekStems) {
    SCOPED_TRACE(stem);
    const std::string saved = out.File(stem + ".LOG");
    // With --fix the loaded log is saved again. Empty stdout means no rejects or repairs were
    // reported, and identical bytes show that loading and saving round-trips the file.
    const CliResult r = RunCli({"log", "check", File(stem + ".LOG"), "--fix", saved});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "");
    EXPECT_TRUE(ReadBytes(saved) == ReadBytes(File(stem + ".LOG")));
  }
}

TEST_F(DemoWeek, LogHasTheHourStructure) {
  const CliResult r = RunCli({"log", "show", File("030226S1.LOG")});
  ASSERT_EQ(r.Status, 0) << r.Err;
  std::set<std::string> kinds;  // line type + dir type
  bool openAvail = false;
  std::string lastNonAudioMinute;
  int expectSeq = 0;
  // Every row of "log show" has nine tab-separated cells. An empty second cell marks a spot, whose
  // time must repeat its item's minute with seconds counting 01, 02, and so on. For example, an
  // item at 06:12 is followed by 06:12:01 and 06:12:02.
  for (const std::string& line : Lines(r.Out)) {
    const auto cells = SplitText(line, '\t');
    ASSERT_EQ(cells.size(), 9u) << line;
    if (cells[1].empty()) {  // a spot: hh:mm:ss, numbered from :01 after its item
      EXPECT_EQ(cells[0].substr(0, 5), lastNonAudioMinute) << line;
      EXPECT_EQ(std::stoi(cells[0].substr(6)), ++expectSeq) << line;
      openAvail = openAvail || cells[3] == "****";
    } else {
      // Zero-padded "hh:mm" strings order the same as times. The first item is compared with the
      // empty string, so it always passes.
      EXPECT_GT(cells[0], lastNonAudioMinute) << "item minutes strictly increase: " << line;
      lastNonAudioMinute = cells[0];
      expectSeq = 0;
      kinds.insert(cells[1] + cells[2]);
    }
  }
  // Each of these line-type and dir-type pairs must occur at least once in the day.
  for (const char* k : {"P", "L", "B", "DCR", "DLR", "DLS", "DLP", "DPC"}) {
    EXPECT_TRUE(kinds.count(k)) << k;
  }
  EXPECT_TRUE(openAvail);
}

TEST_F(DemoWeek, DaylightChangeDayHasNoTwoOClockHour) {
  const CliResult r = RunCli({"log", "show", File("030826S1.LOG")});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The clock goes from 01:59 to 03:00 on this day, so no row starts with 02, and the 03:00 hour
  // still opens with its P line.
  EXPECT_EQ(r.Out.find("\n02:"), std::string::npos);
  EXPECT_NE(r.Out.find("\n03:00\tP"), std::string::npos);
}

TEST_F(DemoWeek, InventoryLoadsAndHoldsTheProblemCarts) {
  const CliResult r = RunCli({"inventory", "show", File("CMINV01.DAT"), "--sort", "cart"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const auto lines = Lines(r.Out);
  // One heading line plus one line per 55-byte inventory record. For example, 1100 bytes give 20
  // records and 21 lines; Lines adds no empty piece for the final newline.
  EXPECT_EQ(lines.size(), 1 + FileSizeOf(File("CMINV01.DAT")) / 55);
  std::string week;
  for (const auto& stem : kWeekStems) week += ReadBytes(File(stem + ".LOG"));
  // Used by the logs but missing from the inventory.
  for (const char* cart : {"C901", "C902"}) {
    EXPECT_NE(week.find(cart), std::string::npos) << cart;
    // The leading newline anchors the cart to the start of a row, so the cart is absent as a
    // record even though the logs use it.
    EXPECT_EQ(r.Out.find(std::string("\n") + cart + ","), std::string::npos) << cart;
  }
  // Expired before the week, valid only from its Thursday, and log length
  // different from the inventory's.
  EXPECT_NE(r.Out.find("\nC950,WINTER CLEARANCE EXPIRED,00030,"), std::string::npos);
  // 2026-03-02 is a Monday, so 03/05 is the week's Thursday. C952 has 00045 in the inventory but
  // 00030 in the logs.
  EXPECT_NE(r.Out.find(",02/27/2026\n"), std::string::npos);
  EXPECT_NE(r.Out.find("\nC951,EASTER BRUNCH FUTURE,00030,"), std::string::npos);
  EXPECT_NE(r.Out.find(",03/05/2026,"), std::string::npos);
  EXPECT_NE(r.Out.find("\nC952,FURNITURE SALE LONG CUT,00045,00:45.20,"), std::string::npos);
  EXPECT_NE(week.find("C952FURNITURE SALE LONG CUT   00030"), std::string::npos);
}

TEST_F(DemoWeek, AuditsLoadAndTheirSwitcherMessagesDecode) {
  TempDir out;
  std::set<std::string> messages;
  std::set<std::string> statuses;
  int nonLog = 0;
  bool unknownNames = false;
  for (const auto& stem : kWeekStems) {
    SCOPED_TRACE(stem);
    const std::string dump = out.File(stem + ".txt");
    const CliResult r = RunCli({"audit", "dump", File(stem + ".ADT"), "-o", dump});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "Load of " + File(stem + ".ADT") + " successful.\n");
    EXPECT_EQ(r.Err, "");
    const auto lines = Lines(ReadBytes(dump));
    // The first two lines of a dump are the heading and the dashed line. After them, fixed columns
    // are read: 15–29, the transaction at 30–38, the status at 54–68 and the message at 135–146.
    for (std::size_t i = 2; i < lines.size(); ++i) {
      const std::string& l = lines[i];
      if (l.find("Unknown:Failed") != std::string::npos) {
        unknownNames = true;  // wider than its column: the rest of the line moves
        continue;
      }
      const std::string txn = Trim(l.substr(30, 9));
      statuses.insert(Trim(l.substr(54, 15)));
      if (txn == "PcToSw" || txn == "SwToPc") messages.insert(Trim(l.substr(135, 12)));
      if (txn == "PlayCart" && Trim(l.substr(15, 15)) == "0") ++nonLog;
    }
  }
  EXPECT_GT(nonLog, 0);
  EXPECT_TRUE(statuses.count("ok") && statuses.count("Cart Missing") &&
              statuses.count("Date Conflict"));
  EXPECT_TRUE(unknownNames);
  // The distinct switcher messages from all seven audits are decoded in one run, and none may fail
  // or come out as unknown.
  std::vector<std::string> args = {"audit", "decode"};
  args.insert(args.end(), messages.begin(), messages.end());
  ASSERT_GE(messages.size(), 8u);
  const CliResult d = RunCli(args);
  ASSERT_EQ(d.Status, 0) << d.Err;
  for (const std::string& text : Lines(d.Out)) {
    EXPECT_EQ(text.find("Decode Fail"), std::string::npos) << text;
    EXPECT_EQ(text.find("Unknown"), std::string::npos) << text;
  }
}

TEST_F(DemoWeek, CopiedFolderReadsItsOwnFiles) {
  TempDir other;
  const std::string copy = other.File("copy");
  // The settings file keeps LogPath_00=., so after a recursive copy the listed folder is the
  // copy's own.
  std::filesystem::copy(Folder(), copy, std::filesystem::copy_options::recursive);
  const std::string ini = JoinPath(copy, "Tolvane.ini");
  const CliResult list = RunCli({"--settings", ini, "stations", "list"});
  ASSERT_EQ(list.Status, 0) << list.Err;
  EXPECT_EQ(list.Out, "WTLV-FM Demo\tWTLV-FM\t1\t" + copy + "\tEastern Standard Time\tTrue\n");
  // The copy's day is read, not the first folder's: without its log the
  // copy's validation names the copy's file.
  std::filesystem::remove(JoinPath(copy, "030326S1.LOG"));
  const std::string out = other.File("v.txt");
  const CliResult missing = RunCli(
      {"--settings", ini, "validate", "--station", "WTLV", "--date", "2026-03-03", "-o", out});
  // A missing log in a single-day run ends with status 3, and the message names the path that was
  // looked for.
  EXPECT_EQ(missing.Status, 3);
  EXPECT_NE(missing.Err.find(JoinPath(copy, "030326S1.LOG")), std::string::npos) << missing.Err;
  const CliResult ok = RunCli(
      {"--settings", ini, "validate", "--station", "WTLV", "--date", "2026-03-04", "-o", out});
  // Status 0 means no errors and 1 means errors were found; either way the report is written.
  EXPECT_LE(ok.Status, 1) << ok.Err;
  EXPECT_TRUE(FileExists(out));
}

// The demo stops with status 3 and names the folder. The file already there keeps its bytes and
// nothing is added beside it.
TEST(Demo, RefusesAFolderThatIsNotEmpty) {
  TempDir dir;
  WriteBytes(dir.File("030226S1.LOG"), "a real station's log");
  const CliResult r = RunCli({"demo", "-o", dir.Path()});
  EXPECT_EQ(r.Status, 3);
  EXPECT_NE(r.Err.find(dir.Path()), std::string::npos) << r.Err;
  EXPECT_EQ(ReadBytes(dir.File("030226S1.LOG")), "a real station's log");
  EXPECT_EQ(ListFiles(dir.Path()).size(), 1u);
}

}  // namespace
}  // namespace tolvane::test

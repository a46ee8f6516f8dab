// tolvane-cli reconcile: the saved report of a small hand-built day, exit
// statuses and the station form.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliTestHelpers.h"
#include "platform/Files.h"
#include "reconcile/ReconcileFixtures.h"
#include "support/TestSupport.h"

namespace tolvane::test {
namespace {

using ::testing::HasSubstr;

void Put(std::string& out, long long v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// One audit file record: the 17-byte fixed part and six texts ended by 255;
// a PlayCart record's fifth text is its channel byte.
std::string AdtBytes(const AuditRecord& a) {
  std::string out;
  Put(out, a.RealTime, 4);
  Put(out, a.TxnType, 2);
  Put(out, a.LogTime, 4);
  Put(out, a.Length, 4);
  Put(out, a.Status, 2);
  Put(out, 1, 1);
  const std::string sw = a.TxnType == 0 ? std::string(1, static_cast<char>(a.Ch)) : "";
  for (const std::string& t : {AdtCartNo(a), AdtCustNo(a), AdtDescription(a), AdtAgencyTape(a), sw,
                               std::string("MAIN")}) {
    out += t;
    out.push_back(static_cast<char>(0xFF));
  }
  return out;
}

class ReconcileCli : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string log;
    for (const std::string& line :
         {Header(), Title("0600"), Spot("0600", "01", "1001", "Acme Hardware", "00030", "C00042", "PR01"),
          Spot("0600", "02", "1002", "Bob's Diner", "00060", "C00043", "BD01"),
          Spot("0600", "03", "1003", "Cafe \xC9toile", "00015", "C00044", "CE01"),
          Spot("0600", "04", "****"), PlayCart("0615", "2001", "00010", "Station liner"),
          Note("0630"), PlayCart("0700", "2002", "00005", "Weather bed"),
          Spot("0700", "01", "1004", "Zed's Tires", "00030", "C00045", "ZT01")}) {
      log += line + "\r\n";
    }
    const std::vector<AuditRecord> audit = {
        Adt(0, At(6, 0, 1), At(6, 0, 5), "1001", 1, 3012, 1, "C00042", "Acme Hardware", "AG-ACME"),
        Adt(0, At(6, 3, 0), At(6, 3, 10), "1002X", 1, 6000, 2, "C00043", "Bob's Diner", "AG-BOB"),
        Adt(3, At(6, 0, 0), At(5, 59, 0), "BRK1", 1),  // a break load: no row
        Adt(0, At(6, 15, 0), At(6, 15, 2), "2001", 1, 1000, 1, "0", "Station liner", ""),
        Adt(0, At(7, 0, 1), At(7, 0, 30), "1004", 3, 0, 1, "C00045", "Zed's Tires", "AG-ZED"),
        Adt(0, 0, At(8, 0, 0), "9999", 1, 2950, 2, "0", "Hand played promo", ""),
        Adt(4, 0, At(8, 30, 0), "8888", 4, 0, 0, "C00099", "Dropped spot", "AG-X"),
        Adt(11, 0, At(8, 45, 0), "7777", 1),  // a remote play: no row
        Adt(0, At(23, 0, 0) - 86400, At(6, 30, 0), "5555", 1, 1500, 1, "C00050", "Yesterday's spot",
            "AG-Y"),
    };
    std::string adt;
    for (const AuditRecord& a : audit) adt += AdtBytes(a);
    WriteBytes(Log(), log);
    WriteBytes(Audit(), adt);
  }

  std::string Log() const { return dir_.File("011024S1.LOG"); }
  std::string Audit() const { return dir_.File("011024S1.ADT"); }
  std::string Out() const { return dir_.File("report.txt"); }
  std::string Settings() const { return dir_.File("Tolvane.ini"); }

  CliResult Run(const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--settings", Settings(), "reconcile", "--log", Log(),
                                     "--audit", Audit(), "--date", "2024-01-10", "--zone",
                                     "Eastern Standard Time", "-o", Out()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunCli(args);
  }

  TempDir dir_;
};

TEST_F(ReconcileCli, ReportOfAHandBuiltDay) {
  const CliResult r = Run({"--proximity", "time", "--offset", "5"});
  EXPECT_EQ(r.Status, 1) << r.Err;
  EXPECT_EQ(r.Out, "Records: 9 of 9\nDiscreps: 5\n");
  EXPECT_EQ(r.Err, "");
  ExpectGolden("reconcile/011024S1_Reconcile.TXT", ReadBytes(Out()));
}

TEST_F(ReconcileCli, ViewsCartFilterAndProximity) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
    int status;
  };
  const std::vector<Case> cases = {
      // Without proximity the spot of cart 1002 is missed too.
      {{"--proximity", "none"}, "Records: 9 of 9\nDiscreps: 6\n", 1},
      // The view counts its own rows; the exit status counts all rows.
      {{"--proximity", "time", "--offset", "5", "--view", "rvNonLoggedOnly"},
       "Records: 2 of 9\nDiscreps: 1\n", 1},
      {{"--proximity", "time", "--offset", "2", "--view", "rvLoggedDiscrepsOnly"},
       "Records: 5 of 9\nDiscreps: 5\n", 1},
      // An offset of 2 minutes does not reach 06:03:00 from 06:00:02.
      {{"--proximity", "time", "--offset", "2", "--view", "rvWrongDay"},
       "Records: 1 of 9\nDiscreps: 1\n", 1},
  };
  for (const Case& c : cases) {
    const CliResult r = Run(c.args);
    EXPECT_EQ(r.Status, c.status) << r.Err;
    EXPECT_EQ(r.Out, c.out) << c.args.back();
  }

  // A cart filter from the settings file's categories.
  WriteBytes(Settings(), "[Cart Masks]\r\nCount=1\r\nName0=Promos\r\nColor0=0\r\nBkColor0=16777215\r\n"
                         "Masks0=9###\r\n");
  const CliResult f = Run({"--cart-filter", "Promos", "--proximity", "none"});
  EXPECT_EQ(f.Status, 1) << f.Err;
  EXPECT_EQ(f.Out, "Records: 1 of 9\nDiscreps: 0\n");
  EXPECT_THAT(ReadBytes(Out()), HasSubstr("Hand played promo"));
}

TEST_F(ReconcileCli, SettingsGiveTheProximityDefaults) {
  WriteBytes(Settings(),
             "[LogReconcile]\r\nProximityType=1\r\nProximityTimeOffset=45\r\n"
             "ProximityPositionOffset=3\r\n");
  // Time, 45 minutes clamped to 30: cart 1002 is found.
  EXPECT_EQ(Run({}).Out, "Records: 9 of 9\nDiscreps: 5\n");
  // Position, 3 items: from 06:00:01 (item 2) to 06:15 (item 6).
  EXPECT_EQ(Run({"--proximity", "position"}).Out, "Records: 9 of 9\nDiscreps: 5\n");
  EXPECT_EQ(Run({"--proximity", "position", "--offset", "1"}).Out,
            "Records: 9 of 9\nDiscreps: 6\n");
}

TEST_F(ReconcileCli, CleanDayExitsZeroAndEmptyDayWritesHeader) {
  // A log of one spot that aired, an audit of that one play.
  WriteBytes(Log(), Header() + "\r\n" + Spot("0600", "01", "1001") + "\r\n");
  WriteBytes(Audit(), AdtBytes(Adt(0, At(6, 0, 1), At(6, 0, 1), "1001", 1)));
  CliResult r = Run({});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "Records: 1 of 1\nDiscreps: 0\n");

  // No rows at all: the report still has its two header lines.
  WriteBytes(Log(), Header() + "\r\n");
  WriteBytes(Audit(), AdtBytes(Adt(11, 0, At(6, 0, 1), "1001", 1)));
  r = Run({});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "Records: 0 of 0\nDiscreps: 0\n");
  const std::string text = ReadBytes(Out());
  EXPECT_EQ(text.size(), 2 * 139u);
  EXPECT_EQ(text.substr(139), std::string(137, '-') + "\r\n");
}

TEST_F(ReconcileCli, UsageAndInputErrors) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const std::string missing = dir_.File("missing.LOG");
  const std::vector<Case> cases = {
      {"unknown view", {"--view", "rvNope"}, 2, "unknown view"},
      {"bad proximity", {"--proximity", "near"}, 2, "--proximity"},
      {"offset out of range", {"--proximity", "position", "--offset", "21"}, 2, "--offset"},
      {"offset below range", {"--proximity", "time", "--offset", "0"}, 2, "--offset"},
      {"file and station forms", {"--station", "WTST"}, 2, "not both"},
  };
  for (const Case& c : cases) {
    const CliResult r = Run(c.args);
    EXPECT_EQ(r.Status, c.status) << c.what << ": " << r.Err;
    EXPECT_THAT(r.Err, HasSubstr(c.err)) << c.what;
    EXPECT_FALSE(FileExists(Out())) << c.what;
  }
  CliResult r = RunCli({"--settings", Settings(), "reconcile", "--log", Log(), "--audit", Audit(),
                        "--date", "2024-01-10", "--zone", "Nowhere Standard Time", "-o", Out()});
  EXPECT_EQ(r.Status, 2);
  EXPECT_THAT(r.Err, HasSubstr("unknown zone key"));
  r = RunCli({"reconcile", "--log", Log(), "--audit", Audit(), "--date", "2024-02-30", "--zone",
              "Eastern Standard Time", "-o", Out()});
  EXPECT_EQ(r.Status, 2);

  struct Input {
    const char* what;
    std::string logBytes;  // empty: the log file is removed
    std::string adtBytes;
    std::string named;
  };
  const std::string goodLog = ReadBytes(Log());
  const std::string goodAdt = ReadBytes(Audit());
  const std::vector<Input> inputs = {
      {"missing log", "", goodAdt, Log()},
      {"garbage log", "not a log\r\n", goodAdt, Log()},
      // Bytes but no whole record (an empty audit is a day without plays).
      {"audit of one byte", goodLog, std::string(1, '\x01'), Audit()},
      // A spot time that is not a time of day ends the comparison.
      {"bad item time", Header() + "\r\n" + Spot("0675", "01", "1001") + "\r\n", goodAdt, Log()},
  };
  for (const Input& in : inputs) {
    std::remove(Log().c_str());
    if (!in.logBytes.empty()) WriteBytes(Log(), in.logBytes);
    WriteBytes(Audit(), in.adtBytes);
    r = Run({});
    EXPECT_EQ(r.Status, 3) << in.what << ": " << r.Err;
    EXPECT_THAT(r.Err, HasSubstr(in.named)) << in.what;
    EXPECT_FALSE(FileExists(Out())) << in.what;
  }

  // An empty audit is a day with no plays yet: every spot and play-cart item
  // is missed (the unfilled open avail gives no row).
  WriteBytes(Log(), goodLog);
  WriteBytes(Audit(), "");
  r = Run({"--proximity", "none"});
  EXPECT_EQ(r.Status, 1) << r.Err;
  EXPECT_EQ(r.Err, "");
  EXPECT_EQ(r.Out, "Records: 6 of 6\nDiscreps: 6\n");
  const std::vector<std::string> lines = Lines(ReadBytes(Out()));
  ASSERT_EQ(lines.size(), 8u);  // heading, dashes, six rows
  for (std::size_t i = 2; i < lines.size(); ++i) EXPECT_THAT(lines[i], HasSubstr("Missed"));

  // A damaged audit: the records before the damage are used, with a warning.
  WriteBytes(Log(), goodLog);
  WriteBytes(Audit(), goodAdt.substr(0, goodAdt.size() - 3));
  r = Run({"--proximity", "none"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_THAT(r.Err, HasSubstr("warning"));
  EXPECT_THAT(r.Err, HasSubstr(Audit()));
  EXPECT_EQ(r.Out, "Records: 8 of 8\nDiscreps: 5\n");
}

TEST_F(ReconcileCli, StationFormOnTheDemoStation) {
  const std::string demo = dir_.File("demo");
  ASSERT_EQ(RunCli({"demo", "-o", demo, "--days", "1"}).Status, 0);
  const std::string out = dir_.File("demo.txt");
  const CliResult r = RunCli({"--settings", JoinPath(demo, "Tolvane.ini"), "reconcile", "--station",
                              "wtlv", "--date", "2026-03-02", "-o", out});
  EXPECT_TRUE(r.Status == 0 || r.Status == 1) << r.Err;
  EXPECT_THAT(r.Out, HasSubstr("Records: "));
  EXPECT_THAT(ReadBytes(out), HasSubstr(std::string(137, '-')));
  // A day without files: the missing log is named.
  const CliResult none = RunCli({"--settings", JoinPath(demo, "Tolvane.ini"), "reconcile",
                                 "--station", "wtlv", "--date", "2026-04-02", "-o", out + "2"});
  EXPECT_EQ(none.Status, 3);
  EXPECT_THAT(none.Err, HasSubstr("040226"));
  const CliResult unknown = RunCli({"--settings", JoinPath(demo, "Tolvane.ini"), "reconcile",
                                    "--station", "KXYZ", "--date", "2026-03-02", "-o", out + "3"});
  EXPECT_EQ(unknown.Status, 2);
}

}  // namespace
}  // namespace tolvane::test

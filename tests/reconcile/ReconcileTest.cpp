// The reconcile comparison: matching of spots and play-cart items, wrong-day
// and non-log rows, row contents, progress and diagnostic entries.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagnostics/DiagnosticLog.h"
#include "reconcile/Reconcile.h"
#include "reconcile/ReconcileFixtures.h"
#include "support/TestSupport.h"

namespace tolvane {
namespace {

using ::testing::HasSubstr;
using namespace tolvane::test;


// A reconcile of kDay in a zone 5 hours behind UTC without daylight time.
struct Recon {
  // The reconciler under test; tests read its rows, lookup count and audit marks through t.r after
  // a run, and some replace its callbacks or arrays before running.
  Reconciler r;
  // The name, log path, day and zone rule are always the same; callers choose only the log lines,
  // the audit, the proximity mode and the offset. These default to no proximity and an offset of
  // 10.
  Recon(const std::vector<std::string>& logLines, const AuditRecords& audit,
        ProximityKind mode = pmNone, int offset = 10) {
    r.Name = "Reconcile: WTST";
    // Progress begin reports this path as its name, as ProgressStepBySize checks.
    r.LogPath = "/data/011024S1.LOG";
    r.LogDate = kDay;
    // The zone is 5 hours behind UTC with no daylight time, so a local 10:15:30 on kDay is stored
    // in the audit as 15:15:30 UTC.
    r.ZoneRule = StandardRule();
    r.ProximityMode = mode;
    r.ProximityOffset = offset;
    // LogRecs and AdtRecords can be unset (reset) or emptied, which the abort tests rely on.
    r.LogRecs = Log(logLines);
    r.AdtRecords = audit;
  }
  // Fails the test with the message if the comparison reports failure. The returned reference is
  // to r.Rows, which the next run replaces, so a caller that keeps a result across runs must copy
  // it.
  const ReconcileRows& Run() {
    std::string msg;
    EXPECT_TRUE(r.DoReconcileCompare(msg)) << msg;
    return r.Rows;
  }
  // Reads the mark that the comparison left on audit record i, counted in the order the audit was
  // passed in; it is nonzero once the record matched a log item.
  bool Matched(int i) const { return (*r.AdtRecords)[static_cast<std::size_t>(i)].Matched != 0; }
};

// Columns 0..12 of a row as shown.
std::vector<std::string> Cells(const ReconcileRow& row) {
  std::vector<std::string> out;
  // Walks the fields in enum order, so index 0 is the row type, 1 the status and 12 the hour
  // column, as the expected lists below show.
  for (int f = 0; f < kReconcileFieldCount; ++f) {
    out.push_back(ReconcileFieldText(row, static_cast<ReconcileField>(f)));
  }
  return out;
}

using Cols = std::vector<std::string>;

// ---------------------------------------------------------------------------
// Row contents

TEST(ReconcileCompare, RowContentsOfEveryRowKind) {
  // Four records, one for each audit-driven case; Matched(0..3) below checks their marks in this
  // order.
  AuditRecords audit = {
      // Matched spot (exact time, status ok, channel 2).
      Adt(0, At(10, 15, 30), At(10, 15, 31), "1234X", 1, 3050, 2, "0", "Aired spot", "AG-1"),
      // Matched play-cart at 14:00 (status IGNORED, no channel).
      Adt(0, At(14, 0, 0), At(14, 0, 5), "9999", 4, 6000, 0, "C77", "Liner", "TAPE"),
      // Wrong day (yesterday), a DelFromQ.
      Adt(4, At(23, 0, 0) - kSecsPerDay, At(9, 0, 0), "5555", 1, 1500, 0, "", "Old", ""),
      // Non-log play.
      Adt(0, 0, At(11, 30, 0), "7777", 2, 0, 3, "C1", "Hand played", "AG"),
  };
  // Header, then two spots and two play-cart items; the 11:00 spot and the 15:00 item have no
  // audit record and so must come out Missed.
  Recon t({Header(),
           Spot("1015", "30", "1234", "Pizza Palace 30", "00030", "C00042", "PZ01"),
           Spot("1100", "01", "4321", "  Missed one  ", "130", "C00043", "MS01"),
           PlayCart("1400", "8888", "00100", "Top of hour liner"),
           PlayCart("1500", "6666", "00045", "Missed liner")},
          audit);
  const ReconcileRows& rows = t.Run();
  // Four Logged rows, one per log item in file order, come first, followed by one row for the
  // wrong-day record and one for the non-log record, in audit order; the two matched records add
  // no rows of their own.
  ASSERT_EQ(rows.size(), 6u);
  // Spot time 1015 with sequence 30 gives 10:15:30. The log length "00030" shows as 000:30, and
  // the aired 3050 shows as 00:30.50, read as hundredths of a second. Status 1 shows as ok,
  // channel 2 as "2", and the cart, description and agency come from the audit record.
  EXPECT_EQ(Cells(rows[0]), (Cols{"Logged", "ok", "10:15:30", "10:15:31", "1234X", "Aired spot",
                                  "000:30", "00:30.50", "", "PZ01", "AG-1", "2", "10"}));
  // A missed row keeps the log's cart, its trimmed description and its two code columns, and
  // leaves the air time, aired length, agency and channel empty; its hour column comes from the
  // log time.
  EXPECT_EQ(Cells(rows[1]), (Cols{"Logged", "Missed", "11:00:01", "", "4321", "Missed one",
                                  "001:30", "", "C00043", "MS01", "", "", "11"}));
  // The play-cart at 1400 matches only a record logged at exactly 14:00:00. The audit cart 9999
  // replaces the logged 8888, status 4 shows as IGNORED, channel 0 shows as "----" and 6000 shows
  // as 01:00.00.
  EXPECT_EQ(Cells(rows[2]), (Cols{"Logged", "IGNORED", "14:00:00", "14:00:05", "9999", "Liner",
                                  "001:00", "01:00.00", "C77", "", "TAPE", "----", "14"}));
  EXPECT_EQ(Cells(rows[3]), (Cols{"Logged", "Missed", "15:00:00", "", "6666", "Missed liner",
                                  "000:45", "", "", "", "", "", "15"}));
  // The hour column is 9, taken from the 09:00:00 air time rather than the 23:00 log time, and the
  // row has no log length because it comes from no log item.
  EXPECT_EQ(Cells(rows[4]), (Cols{"Wrong Day", "ok", "23:00:00", "09:00:00", "5555", "Old", "",
                                  "00:15.00", "", "", "", "----", "9"}));
  // Status 2 shows as NOT_COMPLETED, and with no log time the log-time cell is empty.
  EXPECT_EQ(Cells(rows[5]), (Cols{"Non-Log", "NOT_COMPLETED", "", "11:30:00", "7777",
                                  "Hand played", "", "", "C1", "", "AG", "3", "11"}));
  // Only the two records matched to log items are marked; wrong-day and non-log records stay
  // unmarked.
  EXPECT_TRUE(t.Matched(0));
  EXPECT_TRUE(t.Matched(1));
  EXPECT_FALSE(t.Matched(2));
  EXPECT_FALSE(t.Matched(3));
  // The wrong-day row's Log Time is the previous day's time, kept as a date-time.
  EXPECT_LT(*rows[4].LogTime, kDay);
}

// The last two characters are seconds and the rest are minutes padded to three digits. Blanks
// count as zero and trailing blanks are dropped, so "130  " gives 001:30. Longer fields keep every
// minute digit, so "1234567" gives 12345:67.
TEST(ReconcileCompare, LengthTexts) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"00030", "000:30"}, {"     ", "000:00"}, {"130  ", "001:30"},
      {" 1234", "012:34"}, {"1234567", "12345:67"}};
  for (const auto& [field, text] : cases) EXPECT_EQ(FmtLogLength(field), text) << field;
}

// ---------------------------------------------------------------------------
// Matching

TEST(ReconcileCompare, ExactMatchIgnoresCartWithoutProximity) {
  // The record is found by log time alone; its cart 5678 differs from the logged 1234, yet without
  // proximity it still matches and the row shows the audit's cart.
  Recon t({Header(), Spot("1015", "30", "1234")}, {Adt(0, At(10, 15, 30), At(10, 15, 30), "5678", 1)});
  const ReconcileRows& rows = t.Run();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].RType, "Logged");
  EXPECT_EQ(rows[0].CartNo, "5678");
  EXPECT_EQ(rows[0].RStatus, "ok");
  EXPECT_TRUE(t.Matched(0));
  // No proximity mode means no proximity lookups, even when the carts differ.
  EXPECT_EQ(t.r.ProximityLookupCount, 0);
}

// The spot is at 10:15:30 and the offset is 5 minutes, so the window runs from 10:10:30 to
// 10:20:30 with both ends inclusive. A record at 10:19:00 is inside it and one at 10:21:00 is
// outside.
TEST(ReconcileCompare, ProximityByTime) {
  struct Case {
    const char* what;
    AuditRecords audit;
    std::string status;  // of the spot's row
    std::string cart;
    // Counts proximity searches, including ones that find nothing.
    int lookups;
  };
  // The lookup count is 0 only when the exact record's first four characters equal the logged cart
  // (1234ZZ against 1234). In the replacement case the 10:12 record has status 3, so the row shows
  // CANCELED.
  const std::vector<Case> cases = {
      {"unmatched record 3.5 minutes later is taken",
       {Adt(0, At(10, 19, 0), At(10, 19, 2), "1234", 1)}, "ok", "1234", 1},
      {"5.5 minutes later is outside the window",
       {Adt(0, At(10, 21, 0), At(10, 21, 0), "1234", 1)}, "Missed", "1234", 1},
      {"the window's edge is inside",
       {Adt(0, At(10, 20, 30), At(10, 20, 30), "1234", 1)}, "ok", "1234", 1},
      {"exact record of another cart is replaced by the cart found nearby",
       {Adt(0, At(10, 15, 30), At(10, 15, 30), "5678", 1),
        Adt(0, At(10, 12, 0), At(10, 12, 0), "1234", 3)},
       "CANCELED", "1234", 1},
      {"exact record of another cart stays when nothing is nearby",
       {Adt(0, At(10, 15, 30), At(10, 15, 30), "5678", 1)}, "ok", "5678", 1},
      {"exact record of the same cart needs no lookup",
       {Adt(0, At(10, 15, 30), At(10, 15, 30), "1234ZZ", 1)}, "ok", "1234ZZ", 0},
      {"the first four characters must equal exactly",
       {Adt(0, At(10, 16, 0), At(10, 16, 0), "123", 1)}, "Missed", "1234", 1},
  };
  for (const Case& c : cases) {
    // With pmTime the offset counts minutes, as the diagnostic entry in DiagnosticEntries states.
    Recon t({Header(), Spot("1015", "30", "1234")}, c.audit, pmTime, 5);
    const ReconcileRows& rows = t.Run();
    ASSERT_EQ(rows.size(), 1u) << c.what;
    EXPECT_EQ(rows[0].RStatus, c.status) << c.what;
    EXPECT_EQ(rows[0].CartNo, c.cart) << c.what;
    EXPECT_EQ(t.r.ProximityLookupCount, c.lookups) << c.what;
  }
}

TEST(ReconcileCompare, ProximitySkipsRecordsAlreadyMatched) {
  // Both spots look for cart 1234 nearby; the first takes the earlier record
  // in file order, the second the other one, and a third finds nothing.
  Recon t({Header(), Spot("1015", "01", "1234"), Spot("1015", "02", "1234"),
           Spot("1015", "03", "1234")},
          {Adt(0, At(10, 18, 0), At(10, 18, 0), "1234", 1),
           Adt(0, At(10, 14, 0), At(10, 14, 0), "1234", 3)},
          pmTime, 5);
  // None of the spots has a record at its exact time, so each one runs a lookup. That makes three
  // lookups, and the third finds both records already marked.
  const ReconcileRows& rows = t.Run();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].RStatus, "ok");
  // The second record has status 3, which shows as CANCELED.
  EXPECT_EQ(rows[1].RStatus, "CANCELED");
  EXPECT_EQ(rows[2].RStatus, "Missed");
  EXPECT_EQ(t.r.ProximityLookupCount, 3);
}

TEST(ReconcileCompare, SameTimeSpotsShareTheExactRecord) {
  // The exact lookup does not skip marked records, unlike the proximity search, so both identical
  // spots take the one record.
  Recon t({Header(), Spot("1015", "30", "1234"), Spot("1015", "30", "1234")},
          {Adt(0, At(10, 15, 30), At(10, 15, 30), "1234", 1)});
  const ReconcileRows& rows = t.Run();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(Cells(rows[0]), Cells(rows[1]));
  EXPECT_EQ(rows[0].RStatus, "ok");
}

// Items are counted from the header as 0. With pmPosition the offset counts log items, and each
// bound is the time of the item that many positions away. A blank line gives a bound of 0: as an
// upper bound it admits nothing, as a lower bound every earlier time.
TEST(ReconcileCompare, ProximityByPositionBounds) {
  // Items 1..7: spot at 10:00:01 for cart A, note 10:05, title 10:10, blank,
  // note 10:20, spot 10:25:01 (cart B), note 10:30.
  const std::vector<std::string> log = {
      Header(),         Spot("1000", "01", "AAAA"), Note("1005"), Title("1010"), Blank(),
      Note("1020"),     Spot("1025", "01", "BBBB"), Note("1030")};
  struct Case {
    const char* what;
    AuditRecord record;
    int offset;
    bool spotAMatched;
    bool spotBMatched;
  };
  // The first case matches through the exact lookup at 10:00:01, which needs no window, so spot A
  // is ok even though its window is empty.
  const std::vector<Case> cases = {
      // Spot A (index 1): lower = its own time, upper = item 4 (blank) with
      // offset 3: bound 0 admits nothing.
      {"blank line as upper bound admits nothing", Adt(0, At(10, 0, 1), 1, "AAAA", 1), 3, true,
       false},
      {"blank line as upper bound: nearby record not found",
       Adt(0, At(10, 3, 0), 1, "AAAA", 1), 3, false, false},
      // Offset 2: upper = item 3 (10:10).
      {"upper bound from the item 2 below", Adt(0, At(10, 9, 0), 1, "AAAA", 1), 2, true, false},
      {"record before the item's own time is outside",
       Adt(0, At(9, 59, 0), 1, "AAAA", 1), 2, false, false},
      // Spot B (index 6) with offset 3: lower = item 3 (10:10), upper = the
      // last record (10:30) since 6 + 3 >= 8.
      {"upper bound clamps to the last record", Adt(0, At(10, 30, 0), 1, "BBBB", 1), 3, false,
       true},
      {"past the last record's time", Adt(0, At(10, 31, 0), 1, "BBBB", 1), 3, false, false},
      {"lower bound from the item 3 above", Adt(0, At(10, 10, 0), 1, "BBBB", 1), 3, false, true},
      // Offset 2 for spot B: lower = item 4, the blank line: bound 0 admits
      // every earlier time.
      {"blank line as lower bound admits every earlier time",
       Adt(0, At(1, 0, 0), 1, "BBBB", 1), 2, false, true},
  };
  // Each case gets a fresh reconciler holding a single record, so no mark carries over between
  // cases.
  for (const Case& c : cases) {
    Recon t(log, {c.record}, pmPosition, c.offset);
    const ReconcileRows& rows = t.Run();
    ASSERT_EQ(rows.size(), 2u) << c.what;
    EXPECT_EQ(rows[0].RStatus == "ok", c.spotAMatched) << c.what;
    EXPECT_EQ(rows[1].RStatus == "ok", c.spotBMatched) << c.what;
  }
}

TEST(ReconcileCompare, NonLogRecordIsNeverMatchedByProximity) {
  // A lower bound of 0 would admit a record without a log time; such a play
  // came from no log and stays a Non-Log row only.
  Recon t({Header(), Blank(), Note("1000"), Spot("1000", "01", "AAAA")},
          {Adt(0, 0, At(10, 0, 2), "AAAA", 1)}, pmPosition, 2);
  // Spot 3 with offset 2 takes its lower bound from item 1, the blank line, so the bound is 0.
  const ReconcileRows& rows = t.Run();
  ASSERT_EQ(rows.size(), 2u);
  // The spot stays Missed and the record stays unmarked; the record then appears as a Non-Log row
  // after the logged rows.
  EXPECT_EQ(rows[0].RStatus, "Missed");
  EXPECT_EQ(rows[1].RType, "Non-Log");
  EXPECT_FALSE(t.Matched(0));
}

TEST(ReconcileCompare, OpenAvails) {
  // An unfilled "****" avail writes no Missed row. The only record is a RmtPlay with no log time,
  // which writes no row either, so the result is empty.
  Recon missed({Header(), Spot("1000", "01", "****")}, {Adt(11, 0, At(9, 0, 0), "1", 1)});
  EXPECT_TRUE(missed.Run().empty());

  Recon filled({Header(), Spot("1000", "01", "****")},
               {Adt(0, At(10, 0, 1), At(10, 0, 1), "4444", 1)});
  const ReconcileRows& rows = filled.Run();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].RType, "Logged");
  EXPECT_EQ(rows[0].CartNo, "4444");
  EXPECT_TRUE(filled.Matched(0));
}

TEST(ReconcileCompare, PlayCartMatchesOnlyTheExactMinute) {
  struct Case {
    int32_t logTime;
    const char* status;
  };
  // The item at 1400 is 14:00:00 exactly; one second either side misses even with a 30-minute
  // window, because play-cart items get no proximity lookup.
  const std::vector<Case> cases = {{At(14, 0, 0), "ok"}, {At(14, 0, 1), "Missed"},
                                   {At(13, 59, 59), "Missed"}};
  for (const Case& c : cases) {
    // Proximity does not apply to play-cart items.
    Recon t({Header(), PlayCart("1400", "PCPC")}, {Adt(0, c.logTime, c.logTime, "OTHER", 1)},
            pmTime, 30);
    const ReconcileRows& rows = t.Run();
    // Only the first row is checked; it is the play-cart item's row.
    ASSERT_GE(rows.size(), 1u);
    EXPECT_EQ(rows[0].RStatus, c.status) << c.logTime;
    EXPECT_EQ(t.r.ProximityLookupCount, 0);
  }
  // "pc" is not a play-cart directive: D1-D2 are compared exactly.
  Recon lower({Header(), Line('D', "1400", "pc00100PCPC")}, {Adt(0, At(14, 0, 0), 1, "X", 1)});
  EXPECT_TRUE(lower.Run().empty());
}

TEST(ReconcileCompare, WrongDayAndNonLogRows) {
  struct Case {
    const char* what;
    AuditRecord record;
    const char* type;  // "" for no row
  };
  // The first two cases show that both ends of the day count as inside it. Only transaction types
  // 0, 4 and 20 give a Non-Log row when there is no log time.
  const std::vector<Case> cases = {
      {"last second of the day", Adt(1, At(23, 59, 59), At(10, 0, 0), "1", 1), ""},
      {"first second of the day", Adt(1, At(0, 0, 0), At(10, 0, 0), "1", 1), ""},
      {"midnight of the next day", Adt(1, At(0, 0, 0) + kSecsPerDay, At(10, 0, 0), "1", 1),
       "Wrong Day"},
      {"previous day", Adt(1, At(23, 59, 59) - kSecsPerDay, At(10, 0, 0), "1", 1), "Wrong Day"},
      {"PlayCart without log time", Adt(0, 0, At(10, 0, 0), "1", 1), "Non-Log"},
      {"DelFromQ without log time", Adt(4, 0, At(10, 0, 0), "1", 1), "Non-Log"},
      {"DateErr without log time", Adt(20, 0, At(10, 0, 0), "1", 1), "Non-Log"},
      {"RmtPlay without log time", Adt(11, 0, At(10, 0, 0), "1", 1), ""},
      {"LdBreak without log time", Adt(3, 0, At(10, 0, 0), "1", 1), ""},
  };
  for (const Case& c : cases) {
    Recon t({Header()}, {c.record});
    const ReconcileRows& rows = t.Run();
    // An empty type string means no row is expected.
    if (*c.type == 0) {
      EXPECT_TRUE(rows.empty()) << c.what;
    } else {
      ASSERT_EQ(rows.size(), 1u) << c.what;
      EXPECT_EQ(rows[0].RType, c.type) << c.what;
    }
  }
  // A wrong-day row is written even when a spot matched the record.
  Recon t({Header(), Spot("2359", "59", "1111")},
          {Adt(0, At(23, 59, 59) + kSecsPerDay, At(1, 0, 0), "1111", 1)}, pmTime, 30);
  // The 30-minute window around 23:59:59 does not reach the next day's 23:59:59, so the spot finds
  // nothing.
  const ReconcileRows& rows = t.Run();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].RStatus, "Missed");
  EXPECT_EQ(rows[1].RType, "Wrong Day");
}

TEST(ReconcileCompare, DayBoundsHoldOnEveryDayOfAYear) {
  // A date-time double of a day's last second can round past the day's end;
  // the bounds must hold on every day.
  for (int d = 0; d < 366; ++d) {
    // 2024 is a leap year, so the loop covers every day of it, from Jan 1 to Dec 31.
    const DateTime day = EncodeDate(2024, 1, 1) + d;
    // Turns a local day offset and clock time into UTC seconds by adding kTestBias minutes, the
    // standard rule's bias.
    auto u = [&](int dayOffset, int h, int m, int s) {
      return static_cast<int32_t>(DateTimeToUnix(day + dayOffset + EncodeTime(h, m, s)) +
                                  kTestBias * 60);
    };
    Reconciler r;
    r.LogDate = day;
    r.ZoneRule = StandardRule();
    r.LogRecs = Log({Header()});
    // Two records are at the day's first and last seconds and must write no row; the next-day and
    // previous-day records become Wrong Day rows in audit order.
    r.AdtRecords = AuditRecords{Adt(1, u(0, 0, 0, 0), 1, "IN", 1), Adt(1, u(0, 23, 59, 59), 1, "IN", 1),
                            Adt(1, u(1, 0, 0, 0), 1, "NEXT", 1),
                            Adt(1, u(-1, 23, 59, 59), 1, "PREV", 1)};
    std::string msg;
    ASSERT_TRUE(r.DoReconcileCompare(msg));
    // Naming the day in the failure message shows which date-time rounded across its bound.
    ASSERT_EQ(r.Rows.size(), 2u) << FormatDateTime("yyyy-mm-dd", day);
    EXPECT_EQ(r.Rows[0].CartNo, "NEXT");
    EXPECT_EQ(r.Rows[1].CartNo, "PREV");
  }
}

TEST(ReconcileCompare, DaylightStartDayConvertsEachSideOfTheChange) {
  // 2024-03-10, US Eastern: 02:00 standard becomes 03:00 daylight (07:00 UTC).
  Reconciler r;
  r.LogDate = EncodeDate(2024, 3, 10);
  r.ZoneRule = EasternRule(r.LogDate, true);
  // 07:00 UTC is 02:00 local standard time. A record at change - 1 is 06:59:59 UTC, which is
  // 01:59:59 standard; a record at change is 03:00:00 daylight.
  const long long change = DateTimeToUnix(EncodeDateTime(2024, 3, 10, 7, 0, 0));
  r.LogRecs = Log({Header(), Spot("0159", "59", "AAAA"), Spot("0300", "00", "BBBB")});
  r.AdtRecords = AuditRecords{Adt(0, static_cast<int32_t>(change - 1), 1, "AAAA", 1),
                          Adt(0, static_cast<int32_t>(change), 1, "BBBB", 1)};
  std::string msg;
  ASSERT_TRUE(r.DoReconcileCompare(msg));
  ASSERT_EQ(r.Rows.size(), 2u);
  EXPECT_EQ(r.Rows[0].RStatus, "ok");
  EXPECT_EQ(r.Rows[1].RStatus, "ok");

  // Without the station's daylight flag both convert with the standard bias.
  r.ZoneRule = EasternRule(r.LogDate, false);
  // The same reconciler is run again; the first run's rows and marks do not affect this one.
  ASSERT_TRUE(r.DoReconcileCompare(msg));
  EXPECT_EQ(r.Rows[0].RStatus, "ok");
  EXPECT_EQ(r.Rows[1].RStatus, "Missed");
}

// ---------------------------------------------------------------------------
// Progress, errors and diagnostic entries

TEST(ReconcileCompare, ProgressStepBySize) {
  struct Case {
    int records;  // log records including the header
    int step;
  };
  // Fewer than 100 records step by 2, 100 to 500 by 20, and more than 500 by 50. For example, 99
  // records report 2, 4, ..., 98 at h*100/99, which gives 2, 4, ..., 98 percent.
  for (const Case& c : std::vector<Case>{{99, 2}, {100, 20}, {500, 20}, {501, 50}}) {
    std::vector<std::string> lines = {Header()};
    while (static_cast<int>(lines.size()) < c.records) lines.push_back(Note("1000"));
    // A single non-log record makes the second pass report once, for record 0.
    Recon t(lines, {Adt(0, 0, At(10, 0, 0), "1", 1)});
    std::vector<int> percents;
    int begins = 0;
    std::vector<std::pair<int, bool>> ends;
    t.r.OnProgressBegin = [&](const void*, int p, bool saving, const std::string& name) {
      ++begins;
      EXPECT_EQ(p, 0);
      EXPECT_FALSE(saving);
      EXPECT_EQ(name, "/data/011024S1.LOG");
    };
    t.r.OnProgress = [&](const void*, int p) { percents.push_back(p); };
    t.r.OnProgressEnd = [&](const void*, int p, bool ok) { ends.emplace_back(p, ok); };
    t.Run();
    std::vector<int> expected;
    // h starts at 1 because the header at index 0 reports no progress.
    for (int h = 1; h < c.records; ++h) {
      if (h % c.step == 0) expected.push_back(h * 100 / c.records);
    }
    expected.push_back(0);  // between the passes
    expected.push_back(0);  // audit record 0
    expected.push_back(100);
    // After the log pass come a 0 between the passes, a 0 for the only audit record and a final
    // 100.
    EXPECT_EQ(percents, expected) << c.records;
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, (std::vector<std::pair<int, bool>>{{100, true}}));
  }
}

TEST(ReconcileCompare, InvalidItemTimeStopsWithRowsSoFar) {
  struct Case {
    std::string badLine;
    ProximityKind mode;
    int item;  // the item whose time stops the comparison
    std::size_t rows;
  };
  // The bad line is item 3, after two good spots, so the first two rows survive. "99 9" is a note,
  // not a matched item, so with pmNone it raises no error and all four rows are built: three
  // Missed spots and a Non-Log row.
  const std::vector<Case> cases = {
      {Spot("1075", "01", "BBBB"), pmNone, 3, 2},   // minutes out of range
      {Spot("1010", "6x", "BBBB"), pmNone, 3, 2},   // sequence not a number
      {Spot("1010", " 01", "BBBB"), pmNone, 3, 2},  // no colon (shifted sequence)
      {PlayCart("2400", "CCCC"), pmNone, 3, 2},     // hour out of range
      {Note("99 9"), pmNone, 0, 4},                 // not a matched item: no error
      // As a bounding item of the position window of item 2.
      {Note("99 9"), pmPosition, 2, 1},
  };
  for (const Case& c : cases) {
    Recon t({Header(), Spot("1000", "01", "AAAA"), Spot("1005", "01", "AAAA"), c.badLine,
             Spot("1020", "01", "DDDD")},
            {Adt(0, 0, At(10, 0, 0), "1", 1)}, c.mode, 1);
    bool endOk = true;
    t.r.OnProgressEnd = [&](const void*, int, bool ok) { endOk = ok; };
    std::string msg;
    bool ok = true;
    std::string logged = CaptureLog(0, [&] { ok = t.r.DoReconcileCompare(msg); });
    // Only the note case without proximity succeeds, and progress end reports the same result as
    // the return value.
    EXPECT_EQ(ok, c.item == 0) << c.badLine;
    EXPECT_EQ(endOk, c.item == 0) << c.badLine;
    if (c.item > 0) {
      EXPECT_THAT(msg, HasSubstr(StrFormat("log item %d:", c.item))) << c.badLine;
    }
    // Rows built before the bad item stay; no second pass.
    EXPECT_EQ(t.r.Rows.size(), c.rows) << c.badLine;
    // The lookup count is logged even when the comparison stops early.
    EXPECT_THAT(logged, HasSubstr("Proximity lookup count: "));
  }
}

TEST(ReconcileCompare, DiagnosticEntries) {
  struct Case {
    ProximityKind mode;
    int offset;
    std::string entry;
  };
  const std::vector<Case> cases = {
      {pmNone, 7, "[Tolvane] Proximity matching disabled. [pDoReconcileCompare]\r\n"},
      {pmTime, 7,
       "[Tolvane] Proximity matching by Time. +/-Offset: 7 minutes. [pDoReconcileCompare]\r\n"},
      {pmPosition, 12,
       "[Tolvane] Proximity matching by Log Position. +/-Offset: 12 log items. "
       "[pDoReconcileCompare]\r\n"},
  };
  for (const Case& c : cases) {
    // The record matches spot 1 exactly but with another cart, and spot 2 has no exact record. In
    // either proximity mode each spot therefore runs one lookup, which gives 2, against 0 without
    // proximity.
    Recon t({Header(), Spot("1000", "01", "AAAA"), Spot("1001", "01", "BBBB")},
            {Adt(0, At(10, 0, 1), 1, "ZZZZ", 1)}, c.mode, c.offset);
    const std::string logged = CaptureLog(0, [&] { t.Run(); });
    EXPECT_THAT(logged, HasSubstr(c.entry));
    const std::string count = c.mode == pmNone ? "0" : "2";
    EXPECT_THAT(logged,
                HasSubstr("[Tolvane] Proximity lookup count: " + count + " [pDoReconcileCompare]\r\n"));
  }
}

TEST(ReconcileCompare, MissingArraysOrAnEmptyLogAbortWithoutTouchingRows) {
  struct Case {
    bool assignLog, assignAudit, emptyLog;
    std::string entry;
  };
  const std::vector<Case> cases = {
      {false, true, false,
       "[Tolvane] Reconcile: WTST - ReconcileCompare aborted. Log or audit array not assigned. "
       "[pDoReconcileCompare]\r\n"},
      {true, false, false,
       "[Tolvane] Reconcile: WTST - ReconcileCompare aborted. Log or audit array not assigned. "
       "[pDoReconcileCompare]\r\n"},
      {true, true, true,
       "[Tolvane] Reconcile: WTST - ReconcileCompare aborted. Log or audit array has no records. "
       "[pDoReconcileCompare]\r\n"},
  };
  for (const Case& c : cases) {
    // The row preset below shows that an abort leaves Rows untouched.
    Recon t({Header(), Spot("1000", "01", "AAAA")}, {Adt(0, 0, 1, "X", 1)});
    t.r.Rows.assign(1, ReconcileRow{});
    if (!c.assignLog) t.r.LogRecs.reset();
    if (!c.assignAudit) t.r.AdtRecords.reset();
    // The log is emptied while the audit keeps its record, so the "has no records" entry comes
    // from the empty log.
    if (c.emptyLog) t.r.LogRecs->clear();
    bool progressed = false;
    t.r.OnProgressBegin = [&](const void*, int, bool, const std::string&) { progressed = true; };
    std::string msg;
    const std::string logged = CaptureLog(0, [&] { EXPECT_FALSE(t.r.DoReconcileCompare(msg)); });
    EXPECT_THAT(logged, HasSubstr(c.entry));
    // An abort logs neither the mode entry nor the lookup count, and it never begins progress.
    EXPECT_THAT(logged, ::testing::Not(HasSubstr("Proximity")));
    EXPECT_EQ(t.r.Rows.size(), 1u);
    EXPECT_FALSE(progressed);
  }
}

TEST(ReconcileCompare, RerunStartsFromNothing) {
  // With a 5-minute window, spot 1 at 10:00:01 takes the 10:03 record and spot 2 at 10:00:02 then
  // finds it already marked.
  Recon t({Header(), Spot("1000", "01", "AAAA"), Spot("1000", "02", "AAAA")},
          {Adt(0, At(10, 3, 0), At(10, 3, 0), "AAAA", 1)}, pmTime, 5);
  const ReconcileRows first = t.Run();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].RStatus, "ok");
  EXPECT_EQ(first[1].RStatus, "Missed");
  // Marks of the first run do not survive into the second.
  EXPECT_EQ(t.Run(), first);
  // Without proximity no exact record exists at 10:00:01, so both spots miss. The record's mark
  // from the earlier runs is cleared, and being on the day with a log time it writes no row.
  t.r.ProximityMode = pmNone;
  EXPECT_EQ(t.Run().size(), 2u);
  EXPECT_EQ(t.r.Rows[0].RStatus, "Missed");
  EXPECT_FALSE(t.Matched(0));
}

TEST(ReconcileCompare, LoadLogFailureIsLogged) {
  TempDir dir;
  Reconciler r;
  r.Name = "Reconcile: WTST";
  const std::string missing = dir.File("010124S1.LOG");
  std::string msg;
  // A missing file fails with a message and a diagnostic entry, and leaves LogRecs unset.
  const std::string logged = CaptureLog(0, [&] { EXPECT_FALSE(r.LoadLog(missing, msg)); });
  EXPECT_FALSE(msg.empty());
  EXPECT_FALSE(r.LogRecs.has_value());
  EXPECT_THAT(logged,
              HasSubstr("Reconcile: WTST Unable to open log - " + missing + " [fLoadLog]\r\n"));

  const std::string good = dir.File("010224S1.LOG");
  WriteBytes(good, Header() + "\r\n" + Spot("1000", "01", "AAAA") + "\r\n");
  ASSERT_TRUE(r.LoadLog(good, msg)) << msg;
  ASSERT_EQ(r.LogRecs->size(), 2u);
  // The second line, after the header, gets LoadSeq 100001.
  EXPECT_EQ((*r.LogRecs)[1].LoadSeq, 100001);
}

// An empty audit is a day with no plays yet: every scheduled item is missed.
TEST(ReconcileCompare, AnEmptyAuditMissesEverySpot) {
  // An empty audit is still assigned, so unlike an empty log it does not abort the run.
  Recon t({Header(), Spot("1000", "01", "AAAA"), Spot("1000", "02", "BBBB")}, {});
  const ReconcileRows& rows = t.Run();
  ASSERT_EQ(rows.size(), 2u);
  for (const ReconcileRow& row : rows) {
    EXPECT_EQ(Cells(row)[0], "Logged");
    EXPECT_EQ(Cells(row)[1], "Missed");
    EXPECT_TRUE(IsDiscrepancy(row));
  }
}

// ---------------------------------------------------------------------------
// A new reconcile of a station's day

TEST(ReconcileDay, EachStepOfANewReconcile) {
  TempDir dir;
  ReconcileStation station;
  station.GUID = "{00000000-0000-0000-0000-000000000001}";
  station.Name = "WTST-FM";
  station.LogFolder = dir.Path();
  station.Number = "1";
  station.ZoneKey = "Eastern Standard Time";
  station.ObserveDST = true;
  // File names carry the day as month, day and two-digit year, so kDay's files are 011024S1.LOG
  // and .ADT.
  const std::string log = dir.File("011024S1.LOG");
  const std::string adt = dir.File("011024S1.ADT");
  WriteBytes(log, Header() + "\r\n" + Spot("1000", "01", "AAAA") + "\r\n" +
                      Spot("1100", "01", "BBBB") + "\r\n");
  // One audit record at 10:00:01 for cart AAAA, so the 10:00 spot matches and the 11:00 spot
  // misses.
  WriteBytes(adt, AdtFileRecord(At(10, 0, 5), 0, At(10, 0, 1), "AAAA"));

  Reconciler r;
  r.Name = "frmReconcileLog_1";
  ReconcileDayResult res;
  const std::string entries = CaptureLog(0, [&] { res = r.DoNewLogReconcile(station, kDay); });
  ASSERT_EQ(res.Step, ReconcileDayStep::Done) << res.Message;
  EXPECT_TRUE(res.CompareOk);
  EXPECT_TRUE(res.AuditDamage.empty());
  EXPECT_EQ(r.LogPath, log);
  EXPECT_EQ(r.AuditPath, adt);
  EXPECT_EQ(r.StationName, "WTST-FM");
  // Copied from the station's ObserveDST.
  EXPECT_EQ(r.ZoneRule.ObserveDaylight, 1);
  ASSERT_EQ(r.Rows.size(), 2u);
  EXPECT_EQ(r.Rows[0].RStatus, "ok");
  EXPECT_EQ(r.Rows[1].RStatus, "Missed");
  EXPECT_THAT(entries, HasSubstr("frmReconcileLog_1 pDoNewLogReconcile completed. [ WTST-FM - "
                                 "01/10/2024 ]"));

  // Every failure leaves the loaded day as it was.
  const ReconcileRows before = r.Rows;
  // kDay+1 has a file that is not a log, and kDay+2 has a valid empty log but a 3-byte audit.
  WriteBytes(dir.File("011124S1.LOG"), "not a log at all\r\n");
  WriteBytes(dir.File("011124S1.ADT"), "");
  WriteBytes(dir.File("011224S1.LOG"), Header() + "\r\n");
  WriteBytes(dir.File("011224S1.ADT"), std::string(3, '\x07'));
  struct Case {
    std::string Zone;
    DateTime Day;
    ReconcileDayStep Step;
    std::string Message;
    bool Warning;
  } cases[] = {
      {"Nowhere Standard Time", kDay, ReconcileDayStep::ZoneInfo,
       "Unable to retrieve time zone information.", true},
      {station.ZoneKey, kDay + 10, ReconcileDayStep::NoLogFile,
       "Log file for 01/20/2024 does not exist.", false},
      {station.ZoneKey, kDay + 1, ReconcileDayStep::LogLoad,
       "Unable to open log. [ " + dir.File("011124S1.LOG") + " ]", true},
      {station.ZoneKey, kDay + 2, ReconcileDayStep::AuditLoad,
       "Unable to load audit data. [ " + dir.File("011224S1.ADT") + " ]", true},
  };
  for (const Case& c : cases) {
    ReconcileStation st = station;
    st.ZoneKey = c.Zone;
    const ReconcileDayResult bad = r.DoNewLogReconcile(st, c.Day);
    EXPECT_EQ(bad.Step, c.Step) << c.Message;
    EXPECT_EQ(bad.Message, c.Message);
    EXPECT_EQ(bad.Warning, c.Warning);
    // After each failure the reconciler still holds kDay's paths, date, rows and records, with 3
    // log records and 1 audit record.
    EXPECT_EQ(r.LogPath, log);
    EXPECT_EQ(r.LogDate, kDay);
    EXPECT_EQ(r.Rows, before);
    EXPECT_EQ(r.LogRecs->size(), 3u);
    EXPECT_EQ(r.AdtRecords->size(), 1u);
  }
  WriteBytes(dir.File("011324S1.LOG"), Header() + "\r\n");
  // The log exists for kDay+3 but the audit does not.
  EXPECT_EQ(r.DoNewLogReconcile(station, kDay + 3).Message,
            "Audit file for 01/13/2024 does not exist.");

  // An audit damaged part way: the records before the damage are the day.
  WriteBytes(adt, AdtFileRecord(At(10, 0, 5), 0, At(10, 0, 1), "AAAA") +
                      AdtFileRecord(At(11, 0, 5), 0, At(11, 0, 1), "BBBB").substr(0, 12));
  // The second record is cut to 12 bytes, so only the first is read. The run still completes and
  // reports where the damage is.
  const ReconcileDayResult damaged = r.DoNewLogReconcile(station, kDay);
  EXPECT_EQ(damaged.Step, ReconcileDayStep::Done);
  EXPECT_EQ(damaged.AuditDamage, "The audit file is damaged at record 2; the 1 records before it "
                                 "were reconciled.\r\n[ " + adt + " ]");
  // The one surviving record is the same AAAA record as before, so the rows equal the first run's.
  EXPECT_EQ(r.Rows, before);
}

}  // namespace
}  // namespace tolvane

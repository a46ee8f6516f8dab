// The reconcile window's data views, status counts, proximity controls and
// the saved reconcile report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reconcile/Reconcile.h"

namespace tolvane {
namespace {

// Fills only the fields that the view, sort, strip and report code read in these tests. Optional
// times left as {} stay unset, which the sort tests need for their "unset first" and "unset last"
// cases.
ReconcileRow Row(const std::string& type, const std::string& status, const std::string& cart = "",
                  std::optional<DateTime> logTime = {}, std::optional<DateTime> realTime = {},
                  int hour = 0) {
  ReconcileRow r;
  r.RType = type;
  r.RStatus = status;
  r.CartNo = cart;
  r.LogTime = logTime;
  r.ActualTime = realTime;
  r.HourField = hour;
  return r;
}

// Every time falls on one fixed day. Subtracting 1 from a T value, as the rows marked "yesterday"
// do, gives the same clock time one day earlier.
DateTime T(int h, int m, int s) { return EncodeDate(2024, 1, 10) + EncodeTime(h, m, s); }

// Filter indexes 0 to 6 are run against every row. Status is compared after trimming, so row 2's "
// ok " counts as ok. A Wrong Day row is a discrepancy even with status ok (row 3), while a Non-Log
// row is one only when its status is not ok (row 6, not row 5).
TEST(ReconcileViews, FilterIndexes) {
  const ReconcileRows rows = {
      Row("Logged", "ok"),          // 0
      Row("Logged", "Missed"),      // 1
      Row("Logged", " ok "),        // 2: ok once trimmed
      Row("Wrong Day", "ok"),       // 3
      Row("Wrong Day", "CANCELED"), // 4
      Row("Non-Log", "ok"),         // 5
      Row("Non-Log", "IGNORED"),    // 6
  };
  const std::vector<std::vector<int>> expected = {
      {0, 1, 2, 3, 4, 5, 6},  // 0 all rows
      {1, 3, 4},              // 1 logged discrepancies and wrong day
      {1, 3, 4, 6},           // 2 all discrepancies
      {6},                    // 3 non-log discrepancies
      {0, 1, 2, 3, 4},        // 4 logged and wrong day
      {5, 6},                 // 5 non-log
      {3, 4},                 // 6 wrong day
  };
  // Passing an empty mask list leaves the view's own filter as the only test.
  for (int f = 0; f < 7; ++f) {
    std::vector<int> shown;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      if (ReconcileRowVisible(rows[static_cast<std::size_t>(i)], f, {})) shown.push_back(i);
    }
    EXPECT_EQ(shown, expected[static_cast<std::size_t>(f)]) << "filter index " << f;
  }
  // These expectations match the rule above: rows 1, 3, 4 and 6 are discrepancies; the plain ok
  // rows and the ok non-log row are not.
  const std::vector<bool> discrepancy = {false, true, false, true, true, false, true};
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(IsDiscrepancy(rows[i]), discrepancy[i]);
}

// Only the first four cart characters are matched against the masks. A row with no cart number is
// never hidden by a mask.
TEST(ReconcileViews, CartFilterKeepsRowsWithoutCart) {
  const std::vector<std::string> masks = {"12##", "AB??"};
  struct Case {
    std::string cart;
    bool shown;
  };
  for (const Case& c : std::vector<Case>{{"1234", true},
                                         {"12345678", true},  // first four characters
                                         {"1X34", false},
                                         {"ABCD", true},
                                         {"", true}}) {
    EXPECT_EQ(ReconcileRowVisible(Row("Logged", "ok", c.cart), 0, masks), c.shown) << c.cart;
    // With no masks, every row passes filter 0, whatever its cart.
    EXPECT_TRUE(ReconcileRowVisible(Row("Logged", "ok", c.cart), 0, {})) << c.cart;
  }
  // The cart filter applies after the view's own filter.
  EXPECT_FALSE(ReconcileRowVisible(Row("Non-Log", "ok", "1234"), 6, masks));
}

// The table must list views in enum order: the test checks that the name lookup of each entry
// gives the value equal to its position.
TEST(ReconcileViews, ViewTable) {
  struct Case {
    const char* name;
    const char* title;
    int filter;
    ReconcileSort sort;
  };
  const std::vector<Case> cases = {
      {"rvDefault", "----All Data----", 0, ReconcileSort::LogTime},
      {"rvAllDataByHour", "All Data by Hour", 0, ReconcileSort::ByHour},
      {"rvAllDiscreps", "All Discrepancies", 2, ReconcileSort::LogTime},
      {"rvAllDiscrepsByHour", "All Discreps by Hour", 2, ReconcileSort::ByHour},
      {"rvLoggedOnly", "Logged Data Only", 4, ReconcileSort::LogTime},
      {"rvLoggedOnlyByHour", "Logged Data Only by Hour", 4, ReconcileSort::ByHour},
      {"rvLoggedDiscrepsOnly", "Logged Discreps Only", 1, ReconcileSort::LogTime},
      {"rvLoggedDiscrepsOnlyByHour", "Logged Discreps Only by Hour", 1, ReconcileSort::ByHour},
      {"rvNonLoggedOnly", "Non-Logged Data Only", 5, ReconcileSort::RealTime},
      {"rvNonLoggedDiscrepsOnly", "Non-Logged Discreps Only", 3, ReconcileSort::RealTime},
      {"rvWrongDay", "Wrong Day Items", 6, ReconcileSort::LogTime},
  };
  // Stops the loop if a view is added to the enum without a row here, since the indexes below
  // would then run past the table.
  ASSERT_EQ(static_cast<int>(cases.size()), kReconcileViewCount);
  for (int i = 0; i < kReconcileViewCount; ++i) {
    const Case& c = cases[static_cast<std::size_t>(i)];
    ReconcileView view = ReconcileView::rvDefault;
    ASSERT_TRUE(ReconcileViewByName(c.name, view)) << c.name;
    EXPECT_EQ(static_cast<int>(view), i);
    const ReconcileViewInfo& info = ReconcileViewInfoOf(view);
    EXPECT_STREQ(info.Title, c.title);
    EXPECT_EQ(info.FilterIndex, c.filter) << c.name;
    EXPECT_EQ(info.Sort, c.sort) << c.name;
  }
  ReconcileView view = ReconcileView::rvWrongDay;
  // Name lookup is exact and case-sensitive, so the lowercased "rvdefault" and the empty name both
  // fail.
  EXPECT_FALSE(ReconcileViewByName("rvdefault", view));
  EXPECT_FALSE(ReconcileViewByName("", view));
}

// By Log Time, rows 1 and 4 have no log time and come first in row order. Row 5 (yesterday 23:00)
// comes next, then row 2 (9:00), then rows 0 and 3, tied at 11:00 and kept in row order. By hour:
// 7 (row 5), 8 (row 4), 9 (rows 1 and 2 in row order), 10 (row 3), 11 (row 0). Descending Real
// Time: 11:00:05, 10:59, 9:30, 8:00, 7:00, then row 2, which has no real time.
TEST(ReconcileViews, SortOrders) {
  const ReconcileRows rows = {
      Row("Logged", "ok", "A001", T(11, 0, 0), T(11, 0, 5), 11),    // 0
      Row("Non-Log", "ok", "B001", {}, T(9, 30, 0), 9),             // 1
      Row("Logged", "Missed", "C001", T(9, 0, 0), {}, 9),           // 2
      Row("Logged", "ok", "D001", T(11, 0, 0), T(10, 59, 0), 10),   // 3 same Log Time as 0
      Row("Non-Log", "IGNORED", "E001", {}, T(8, 0, 0), 8),         // 4
      Row("Wrong Day", "ok", "F001", T(23, 0, 0) - 1, T(7, 0, 0), 7),  // 5 yesterday
  };
  // By Log Time: unset first (in row order), ties in row order.
  EXPECT_EQ(ReconcileViewRows(rows, ReconcileView::rvDefault),
            (std::vector<int>{1, 4, 5, 2, 0, 3}));
  // By Real Time.
  EXPECT_EQ(ReconcileViewRows(rows, ReconcileView::rvNonLoggedOnly), (std::vector<int>{4, 1}));
  // Grouped by hour, then in row order.
  EXPECT_EQ(ReconcileViewRows(rows, ReconcileView::rvAllDataByHour),
            (std::vector<int>{5, 4, 1, 2, 3, 0}));
  // Of the discrepancies, row 5 (wrong day) is in hour 7, row 4 (IGNORED) in hour 8 and row 2
  // (Missed) in hour 9.
  EXPECT_EQ(ReconcileViewRows(rows, ReconcileView::rvAllDiscrepsByHour),
            (std::vector<int>{5, 4, 2}));
  // The user's sort: descending Real Time (unset last).
  EXPECT_EQ(ReconcileViewRows(rows, ReconcileView::rvDefault, {},
                              static_cast<int>(ReconcileField::RvActualTime), true),
            (std::vector<int>{0, 3, 1, 4, 5, 2}));
  // With a cart filter.
  EXPECT_EQ(ReconcileViewRows(rows, ReconcileView::rvDefault, {"A###", "D###"}),
            (std::vector<int>{0, 3}));
}

// RecordsText counts the shown rows against all rows, and DiscrepsText counts discrepancies among
// the shown rows only. The logged view shows 12 rows and 3 discrepancies, although the 5 canceled
// non-log rows make 8 in all.
TEST(ReconcileViews, StatusCounts) {
  // 40 rows: 12 logged (3 missed) and 28 non-log (5 not ok).
  ReconcileRows rows;
  for (int i = 0; i < 12; ++i) rows.push_back(Row("Logged", i < 3 ? "Missed" : "ok"));
  for (int i = 0; i < 28; ++i) rows.push_back(Row("Non-Log", i < 5 ? "CANCELED" : "ok"));
  const ReconcileStatus s =
      ReconcileStatusOf(rows, ReconcileViewRows(rows, ReconcileView::rvLoggedOnly));
  EXPECT_EQ(s.RecordsText, "Records: 12 of 40");
  EXPECT_EQ(s.DiscrepsText, "Discreps: 3");
  // State 2 is the case where the shown rows hold at least one discrepancy.
  EXPECT_EQ(s.State, 2);

  const ReconcileStatus clean =
      ReconcileStatusOf(rows, ReconcileViewRows(rows, ReconcileView::rvWrongDay));
  EXPECT_EQ(clean.RecordsText, "Records: 0 of 40");
  // State 0 is the case where the view shows no rows at all; none of the 40 rows is Wrong Day.
  EXPECT_EQ(clean.State, 0);
  ReconcileRows ok = {Row("Logged", "ok")};
  const ReconcileStatus one = ReconcileStatusOf(ok, {0});
  EXPECT_EQ(one.DiscrepsText, "Discreps: 0");
  // State 1 is the case where rows are shown but none is a discrepancy.
  EXPECT_EQ(one.State, 1);
}

// The stored offset is clamped to 1 through 20 in position mode and 1 through 30 in time mode. For
// example 25 becomes 20, 0 becomes 1, 45 becomes 30 and -3 becomes 1. The hint keeps the plural
// unit even for 1.
TEST(ReconcileViews, ProximityControls) {
  struct Case {
    ProximityKind mode;
    long long stored;
    int position;
    std::string hint;
  };
  const std::vector<Case> cases = {
      {pmPosition, 25, 20, "+/- 20 Positions"}, {pmPosition, 10, 10, "+/- 10 Positions"},
      {pmPosition, 0, 1, "+/- 1 Positions"},    {pmTime, 45, 30, "+/- 30 Minutes"},
      {pmTime, 10, 10, "+/- 10 Minutes"},       {pmTime, -3, 1, "+/- 1 Minutes"},
  };
  for (const Case& c : cases) {
    const int pos = ClampProximityOffset(c.mode, c.stored);
    EXPECT_EQ(pos, c.position) << c.stored;
    EXPECT_EQ(ProximityHint(c.mode, pos), c.hint);
  }
  EXPECT_EQ(ProximityMaxOffset(pmTime), 30);
  EXPECT_EQ(ProximityMaxOffset(pmPosition), 20);
  // A number outside the known modes, such as 7, maps to pmNone.
  EXPECT_EQ(ProximityModeOf(2), pmPosition);
  EXPECT_EQ(ProximityModeOf(7), pmNone);
  EXPECT_STREQ(ProximityModeName(pmTime), "Time");
}

// These rows differ from SortOrders: row 3 is in hour 11, and row 6 is a TIMED_OUT logged row.
// Type descending gives "Wrong Day", "Non-Log", "Logged". Within each type, carts descend: E001
// before B001, and G001, D001, C001, A001. That gives 5, 4, 1, 6, 3, 2, 0.
TEST(ReconcileViews, SortKeysGroupsAndStrip) {
  const ReconcileRows rows = {
      Row("Logged", "ok", "A001", T(11, 0, 0), T(11, 0, 5), 11),         // 0
      Row("Non-Log", "ok", "B001", {}, T(9, 30, 0), 9),                  // 1
      Row("Logged", "Missed", "C001", T(9, 0, 0), {}, 9),                // 2
      Row("Logged", "ok", "D001", T(11, 0, 0), T(10, 59, 0), 11),        // 3
      Row("Non-Log", "IGNORED", "E001", {}, T(8, 0, 0), 8),              // 4
      Row("Wrong Day", "ok", "F001", T(23, 0, 0) - 1, T(7, 0, 0), 7),    // 5
      Row("Logged", "TIMED_OUT", "G001", T(11, 30, 0), T(11, 31, 0), 11),  // 6
  };
  const int type = static_cast<int>(ReconcileField::rvRType);
  const int cart = static_cast<int>(ReconcileField::rvCartNo);
  // Type descending, then cart descending.
  EXPECT_EQ(ReconcileViewRows(rows, ReconcileView::rvDefault, {},
                              SortKeys{{type, true}, {cart, true}}),
            (std::vector<int>{5, 4, 1, 6, 3, 2, 0}));
  // The grouped views keep their hours first; the keys order within an hour.
  const RowOrder byHour = ReconcileViewOrder(rows, ReconcileView::rvAllDataByHour, {},
                                             SortKeys{{cart, true}});
  // Inside hour 9, carts descend, so C001 (row 2) comes before B001 (row 1). Hour 11 gives G001,
  // D001, A001, that is rows 6, 3, 0.
  EXPECT_EQ(byHour.Shown, (std::vector<int>{5, 4, 2, 1, 6, 3, 0}));
  // Each group here reads as the hour label, the position of its first row in Shown, and its row
  // count. Hour 11 starts at position 4 with rows 6, 3 and 0.
  EXPECT_EQ(byHour.Groups, (std::vector<RowGroup>{{"7", 0, 1}, {"8", 1, 1}, {"9", 2, 2},
                                                  {"11", 4, 3}}));
  EXPECT_EQ(ReconcileGroupText(byHour.Groups[3]), "Hour: 11   (3 rows)");
  // A view that is not grouped by hour returns no groups.
  EXPECT_TRUE(ReconcileViewOrder(rows, ReconcileView::rvDefault).Groups.empty());
  // With no user keys, the caption names the view's built-in sort. With a key, it names that key's
  // field.
  EXPECT_EQ(ReconcileSortCaption(ReconcileView::rvDefault, {}), "Log Time");
  EXPECT_EQ(ReconcileSortCaption(ReconcileView::rvNonLoggedOnly, {}), "Real Time");
  EXPECT_EQ(ReconcileSortCaption(ReconcileView::rvAllDataByHour, {}), "Hour");
  EXPECT_EQ(ReconcileSortCaption(ReconcileView::rvDefault, SortKeys{{cart, true}}), "CartNo");

  // The strip counts the view's rows by their Hour and kind.
  const std::vector<int> shown = ReconcileViewRows(rows, ReconcileView::rvDefault);
  // Counts are indexed by the row's HourField. Hour 11 has rows 0 and 3 as logged ok, and
  // TIMED_OUT row 6 as an other discrepancy. The IGNORED non-log row 4 counts as Non-log, not as
  // an other discrepancy.
  const DayStrip strip = ReconcileDayStrip(rows, shown);
  EXPECT_EQ(strip.Series, (std::vector<std::string>{"Logged ok", "Missed", "Wrong day", "Non-log",
                                                    "Other discrepancies"}));
  EXPECT_EQ(strip.Counts[11], (std::vector<int>{2, 0, 0, 0, 1}));
  EXPECT_EQ(strip.Counts[9], (std::vector<int>{0, 1, 0, 1, 0}));
  EXPECT_EQ(strip.Counts[8], (std::vector<int>{0, 0, 0, 1, 0}));
  EXPECT_EQ(strip.Counts[7], (std::vector<int>{0, 0, 1, 0, 0}));
  // Every row falls into exactly one series, so the counts add up to the seven rows shown.
  EXPECT_EQ(strip.Total(), static_cast<int>(rows.size()));
  // The first row of an hour in the view: hour 9's is the non-log row 1 (no
  // log time, so first in the view), hour 11's row 0 after rows 1, 4, 5, 2.
  EXPECT_EQ(strip.FirstShown[9], 0);
  EXPECT_EQ(strip.FirstShown[11], 4);
  // It follows the view and the cart filter.
  EXPECT_EQ(ReconcileDayStrip(rows, ReconcileViewRows(rows, ReconcileView::rvAllDiscreps,
                                                      {"C###", "E###"}))
                .Total(),
            2);
  // The date is written as the full month name, a two-digit day and a comma with no space before
  // the year.
  EXPECT_EQ(ReconcilePrintTitle("WTST-FM", EncodeDate(2024, 1, 5)),
            "WTST-FM Reconcile Report for January 05,2024");
}

// The proposal drops any directory, whether separated by '/' or '\', and the extension if there is
// one, then appends "_Reconcile.TXT".
TEST(ReconcileReport, FileNameProposal) {
  EXPECT_EQ(ReconcileReportFileName("/stations/wtst/070119S1.LOG"), "070119S1_Reconcile.TXT");
  EXPECT_EQ(ReconcileReportFileName("C:\\Logs\\070119S1.LOG"), "070119S1_Reconcile.TXT");
  EXPECT_EQ(ReconcileReportFileName("070119S1"), "070119S1_Reconcile.TXT");
}

// Columns are fixed-width, 137 characters wide in total: Type 10, Log Time 9, Real Time 13, Status
// 11, CartNo 8, Description 29, Log Len 9, Act Len 9, CustNo 8, ProdCode 9, Agency 17, Chnl 5.
// Every line, the last one included, ends in CRLF.
TEST(ReconcileReport, Layout) {
  ReconcileRow logged = Row("Logged", "ok", "1234", T(10, 15, 30), T(10, 15, 31));
  logged.Desc = "Pizza Palace";
  logged.LogLen = "000:30";
  logged.ActualLength = "00:30.50";
  logged.CustNo = "C00042";
  logged.ProdCode = "PZ01";
  logged.Agency = "AG";
  logged.Channel = "2";
  ReconcileRow missed = Row("Logged", "Missed", "4321", T(11, 0, 1));
  missed.Desc = "A description longer than its 29 columns";
  ReconcileRows rows = {logged, missed};
  // Lines follow the order of the index list, not the order of the rows vector, so the missed row
  // is written first.
  const std::string text = ReconcileReportText(rows, {1, 0});
  const std::string header =
      "Type      Log Time Real Time    Status     CartNo  Description                  "
      "Log Len  Act Len  CustNo  ProdCode Agency           Chnl \r\n";
  // One dash for each of the 137 column characters.
  const std::string dashes = std::string(137, '-') + "\r\n";
  // A longer text is not cut: the rest of the line moves right.
  const std::string line1 = "Logged    11:00:01              Missed     4321    "
                            "A description longer than its 29 columns" +
                            std::string(57, ' ') + "\r\n";
  // Unset fields are written as blanks of their column's width, like the missed row's Real Time
  // and its trailing 57 blanks from Log Len to Chnl.
  const std::string line2 =
      "Logged    10:15:30 10:15:31       ok       1234    Pizza Palace                 "
      "000:30   00:30.50 C00042  PZ01     AG               2    \r\n";
  EXPECT_EQ(text, header + dashes + line1 + line2);
  // 137 column characters plus CRLF. Only the overlong description line is longer than this.
  EXPECT_EQ(header.size(), 139u);
  EXPECT_EQ(line2.size(), 139u);
  // No rows: the two header lines only.
  EXPECT_EQ(ReconcileReportText(rows, {}), header + dashes);
}

}  // namespace
}  // namespace tolvane

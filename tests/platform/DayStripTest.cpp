// The day strip's counts and texts, and the row order's group runs and
// printout lines.
#include <gtest/gtest.h>

#include "platform/DayStrip.h"
#include "platform/RowOrder.h"

namespace tolvane {
namespace {

TEST(DayStrip, CountsFirstRowsAndTexts) {
  // (hour, series) of seven view positions; position 3 has no readable hour.
  const std::vector<std::pair<int, int>> rows = {{10, 0}, {10, 1}, {3, 0}, {-1, 0},
                                                 {10, 0}, {23, 2}, {3, 2}};
  const DayStrip strip = BuildDayStrip({"Ok", "Missed", "Late"}, static_cast<int>(rows.size()),
                                       [&](int pos, int& hour, int& series) {
                                         hour = rows[static_cast<std::size_t>(pos)].first;
                                         series = rows[static_cast<std::size_t>(pos)].second;
                                         return hour >= 0;
                                       });
  EXPECT_EQ(strip.Counts[10], (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(strip.Counts[3], (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(strip.Counts[0], (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(strip.FirstShown[10], 0);
  EXPECT_EQ(strip.FirstShown[3], 2);
  EXPECT_EQ(strip.FirstShown[23], 5);
  EXPECT_EQ(strip.FirstShown[0], -1);
  EXPECT_EQ(strip.Total(), 6);
  EXPECT_EQ(strip.MaxHourTotal(), 3);
  EXPECT_EQ(strip.SeriesTotal(2), 2);

  EXPECT_EQ(DayStripHourText(strip, 10), "10:00 - 10:59: 3 rows\n  Ok: 2\n  Missed: 1");
  EXPECT_EQ(DayStripHourText(strip, 23), "23:00 - 23:59: 1 row\n  Late: 1");
  EXPECT_EQ(DayStripHourText(strip, 0), "00:00 - 00:59: 0 rows");
  EXPECT_EQ(DayStripHourText(strip, 24), "");
  EXPECT_EQ(DayStripLegendText(strip, 0), "Ok (3)");
  EXPECT_EQ(DayStripLegendText(strip, 3), "");
  EXPECT_EQ(DayStrip().MaxHourTotal(), 0);
}

TEST(RowOrder, GroupRunsAndPrintLines) {
  const std::vector<std::string> keys = {"A", "A", "B", "C", "C", "C"};
  const std::vector<RowGroup> groups =
      GroupRuns({4, 0, 2, 1, 3, 5}, [&](int row) { return keys[static_cast<std::size_t>(row)]; });
  // Rows 4 and 0 are "C" and "A": every change of key starts a run.
  const std::vector<RowGroup> expected = {{"C", 0, 1}, {"A", 1, 1}, {"B", 2, 1},
                                          {"A", 3, 1}, {"C", 4, 2}};
  EXPECT_EQ(groups, expected);
  EXPECT_TRUE(GroupRuns({}, [](int) { return std::string(); }).empty());

  EXPECT_EQ(ReportViewLine("Default", "Time", false), "[ Default View - Sorted on Time ]");
  EXPECT_EQ(ReportViewLine("Wrong Day Items", "Real Time", true),
            "[ Wrong Day Items View - Sorted on Real Time (Descending) ]");
  EXPECT_EQ(ReportCartFilterLine("--- (All Carts) ---"), "Cart Filter: --- (All Carts) ---");
}

TEST(RowOrder, SortKeysAfterHeadingClicks) {
  const SortKey byTime{1, false};
  struct Case {
    SortKeys Current;
    int Column;
    bool Add;
    SortKeys Expected;
  } cases[] = {
      {{}, 1, false, {{1, true}}},                          // the view's own key turns
      {{}, 2, false, {{2, false}}},                         // another column alone
      {{{2, false}}, 2, false, {{2, true}}},
      {{{2, true}, {3, false}}, 2, false, {{2, false}}},    // a plain click drops the others
      {{{2, true}, {3, false}}, 3, false, {{3, false}}},
      {{}, 3, true, {{1, false}, {3, false}}},              // shift adds to the view's key
      {{{2, false}, {3, false}}, 3, true, {{2, false}, {3, true}}},
      {{{2, false}}, 4, true, {{2, false}, {4, false}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SortKeysAfterClick(c.Current, c.Column, c.Add, byTime), c.Expected)
        << c.Column << (c.Add ? " shift" : "");
  }
  // A view without a sort of its own.
  EXPECT_EQ(SortKeysAfterClick({}, 3, true, SortKey{}), (SortKeys{{3, false}}));
}

}  // namespace
}  // namespace tolvane

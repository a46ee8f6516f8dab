// The texts around the rows of a report view: group headings of the grouped
// views and the header and footer of a printed report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audit/AuditPrintTexts.h"
#include "audit/AuditReportRows.h"
#include "platform/DateTime.h"

namespace tolvane {
namespace {

// Rows 0 to 2 fall on one date and rows 3 and 4 on the next, because the day offset is 1 only for
// i >= 3; the hours run 5, 5, 7, 5, 9.
TEST(ReportViewTexts, GroupsAreRunsOfTheShownRows) {
  AuditReportRows rows(5);
  const int hours[] = {5, 5, 7, 5, 9};
  for (int i = 0; i < 5; ++i) {
    rows[static_cast<std::size_t>(i)].HourField = static_cast<uint8_t>(hours[i]);
    rows[static_cast<std::size_t>(i)].DateField = EncodeDate(2026, 3, 2 + (i >= 3 ? 1 : 0));
  }
  // By hour, the three hour-5 rows come first in their own order 0, 1, 3, then row 2 (hour 7),
  // then row 4 (hour 9).
  const std::vector<int> byHour = AuditViewRows(rows, 0, AuditGrouping::ByHour, AuditCartMask{});
  EXPECT_EQ(byHour, (std::vector<int>{0, 1, 3, 2, 4}));
  // Groups are runs of equal key along the given order: hours 5, 5, 5, 7, 9 make three groups
  // keyed 5, 7 and 9.
  const std::vector<AuditGroup> groups = AuditViewGroups(rows, byHour, AuditGrouping::ByHour);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].Key, 5);
  EXPECT_EQ(groups[0].Rows, (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(groups[2].Rows, (std::vector<int>{4}));
  // In plain row order the day groups split at row 3, where the date moves on by one day.
  const std::vector<AuditGroup> days =
      AuditViewGroups(rows, {0, 1, 2, 3, 4}, AuditGrouping::ByDay);
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[1].Rows, (std::vector<int>{3, 4}));
  EXPECT_TRUE(AuditViewGroups(rows, byHour, AuditGrouping::None).empty());

  // The hour is padded to two digits, and the noun is singular only for a count of one.
  EXPECT_EQ(AuditGroupText(AuditGrouping::ByHour, 5, 3), "Hour: 05 (3 records)");
  EXPECT_EQ(AuditGroupText(AuditGrouping::ByHour, 14, 1), "Hour: 14 (1 record)");
  // A day group's key is the value DateOf gives for the row date, and the count takes thousands
  // separators: 12345 prints as 12,345.
  EXPECT_EQ(AuditGroupText(AuditGrouping::ByDay, DateOf(EncodeDate(2026, 3, 2)), 12345),
            "Date: 03/02/2026 (12,345 records)");
}

TEST(ReportViewTexts, PrintHeaderOfABuiltInViewAndOfACustomTitle) {
  AuditPrintRequest r;
  r.StationName = "WTLV-FM Demo";
  r.ReportDate = EncodeDate(2026, 3, 2);
  r.ViewTitle = "Group By Hour";
  r.SortCaption = "Real Time";
  // Channel n is bit n of the set, so clearing bit 3 leaves 3 out of the list in Line3.
  r.Sets.ChannelSet = static_cast<ChannelNumberSet>(r.Sets.ChannelSet & ~(1u << 3));
  r.CartFilterName = "--- (All Carts) ---";
  r.FilePath = "/data/030226S1.ADT";
  // The print time 14:07 shows in Line1Right on a 12-hour clock as 2:07 PM.
  r.PrintTime = EncodeDateTime(2026, 3, 3, 14, 7, 0);
  AuditPrintTexts t = MakeAuditPrintTexts(r);
  EXPECT_EQ(t.Line1, "WTLV-FM Demo Audit Report for March 02,2026");
  EXPECT_EQ(t.Line1Right, "03/03/2026 2:07 PM");
  EXPECT_EQ(t.Line2, "[ Group By Hour View - Sorted on Real Time ]");
  EXPECT_EQ(t.Line3,
            "Selected Txn Types: 23, Selected Sts Types: 34, Selected Channel Numbers: "
            "1,2,4,5,6,7,8, Cart Filter: --- (All Carts) ---");
  EXPECT_EQ(t.FooterLeft, "/data/030226S1.ADT");
  EXPECT_EQ(t.FooterCentre, "Tolvane");

  // A custom title replaces the station line, leaves the view title out of Line2, and empties
  // Line3 and the file path in the footer.
  r.CustomTitle = true;
  r.Title = "Late plays";
  r.SortCaption = "Late";
  r.SortDescending = true;
  t = MakeAuditPrintTexts(r);
  EXPECT_EQ(t.Line1, "Late plays [March 02,2026]");
  EXPECT_EQ(t.Line2, "[ Sorted on Late (Descending) ]");
  EXPECT_EQ(t.Line3, "");
  EXPECT_EQ(t.FooterLeft, "");

  // A multi-day report names both ends of its date range in Line1 and also prints no file path.
  r.CustomTitle = false;
  r.MultiDay = true;
  r.BeginDate = EncodeDate(2026, 3, 2);
  r.EndDate = EncodeDate(2026, 3, 8);
  r.ViewTitle = "Default";
  t = MakeAuditPrintTexts(r);
  EXPECT_EQ(t.Line1, "WTLV-FM Demo Multi-Day Audit Report for March 02,2026 - March 08,2026");
  EXPECT_EQ(t.FooterLeft, "");

  EXPECT_EQ(AuditPageText(3), "Page: 3");
  EXPECT_EQ(AuditPrintedEntry("frmAuditRV_1", false, "WTLV", "/d/a.ADT"),
            "frmAuditRV_1: Audit report printed. [ WTLV: /d/a.ADT ]");
  EXPECT_EQ(AuditPrintedEntry("frmAuditRV_1", true, "WTLV", "/d/a.ADT"),
            "frmAuditRV_1: Selected items report printed. [ WTLV: /d/a.ADT ]");
}

}  // namespace
}  // namespace tolvane

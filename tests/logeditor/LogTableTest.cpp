// The log table's cells and colours, block totals, hour totals and labels.
#include <gtest/gtest.h>

#include "logeditor/LogEditor.h"
#include "logeditor/LogEditorFixtures.h"
#include "logeditor/LogTable.h"
#include "settings/CartCategories.h"

namespace tolvane::test {
namespace {

// Default context: log times for spots and a 24-hour clock.
LogTableContext Context(SpotTimeMode mode = stLogTimes, bool amPm = false) {
  LogTableContext c;
  c.SpotTimes = mode;
  c.AmPmTimes = amPm;
  return c;
}

TEST(LogTableCells, EveryKindInLogicalColumnOrder) {
  const LogRecords recs =
      Recs({Hdr(), Title("0600", "MORNING SHOW", "06000"), Note("0601", "LIVE READ"),
            Xf("0602", "07", "NETWORK JOIN"), Xf("0603", "12", "WINDOW A", "LW"),
            Dir("LR", "0615", "BREAK ONE", "00200"), Spot("0615", ":01", "C100", "ACME", "00100"),
            Avail("0615", ":02"), PlayCart("0629", "N001", "00010", "NEWS INTRO"), Blank("0650"),
            Line('D', "0656", "ZZ")});
  const LogDisplayColors colors;
  std::vector<std::string> rows;
  // Starts at 1 to skip the header, so expected row k is record k + 1.
  for (int i = 1; i < static_cast<int>(recs.size()); ++i) {
    const LogTableRow row = BuildLogTableRow(recs, i, Context(), colors);
    std::string line;
    for (const std::string& cell : row.Cells) line += cell + "|";
    rows.push_back(line);
  }
  // Cells are time, kind letter, directive code, cart, description, length as mmm:ss, type code
  // and so on; "06000" shows as "060:00", the LR row shows its spots' total, 00:01:00, in the
  // type-code cell, and the unknown code ZZ gets only its code.
  const std::vector<std::string> expected = {
      "06:00|P|||MORNING SHOW|060:00|M   |||",
      "06:01|L|||LIVE READ|||||",
      "06:02|D|CR||NETWORK JOIN|||07||",
      "06:03|D|LW||WINDOW A|||12||",
      "06:15|D|LR||BREAK ONE                    |002:00|00:01:00|||",
      "06:15:01|||C100|ACME|001:00|CM  |      |    |",
      "06:15:02|||****||000:00|    |      |    |",
      "06:29|D|PC|N001|NEWS INTRO|000:10|NEWS|      |    |",
      "06:50|B||||||||",
      "06:56|D|ZZ|||||||",
  };
  EXPECT_EQ(rows, expected);
}

TEST(LogTableCells, TimeInTwelveHourFormAndTheSpotModes) {
  LogRecord dir = MakeLogRec(Dir("LR", "1315"));
  LogRecord spot = MakeLogRec(Spot("0005", ":07", "C1"));
  // EstAirTime is a fraction of a day: 12:03:04 is 43384 / 86400.
  spot.EstAirTime = (12 * 3600 + 3 * 60 + 4) / 86400.0;
  EXPECT_EQ(TimeCell(dir, stLogTimes, false), "13:15");
  EXPECT_EQ(TimeCell(dir, stLogTimes, true), "01:15 PM");
  // Hour 0 shows as 12 with AM.
  EXPECT_EQ(TimeCell(spot, stLogTimes, true), "12:05:07 AM");
  // stNone hides a spot's time, though a note's time still shows.
  EXPECT_EQ(TimeCell(spot, stNone, true), "");
  // stEstAirTimes shows EstAirTime with seconds in place of the log time.
  EXPECT_EQ(TimeCell(spot, stEstAirTimes, false), "12:03:04");
  EXPECT_EQ(TimeCell(spot, stEstAirTimes, true), "12:03:04 PM");
  EXPECT_EQ(TimeCell(MakeLogRec(Note("1159")), stNone, true), "11:59 AM");
  // An hour that is not 0-23 stays as it is, without a suffix.
  EXPECT_EQ(TimeCell(MakeLogRec(Note("2415")), stNone, true), "24:15");
}

TEST(LogTableCells, HourLabels) {
  EXPECT_EQ(HourLabel(0), "12 am");
  EXPECT_EQ(HourLabel(11), "11 am");
  EXPECT_EQ(HourLabel(12), "12 Noon");
  EXPECT_EQ(HourLabel(13), "1 pm");
  // 24 lies outside the day and gives an empty label.
  EXPECT_EQ(HourLabel(24), "");
  EXPECT_EQ(RecordHour(MakeLogRec(Note("0715"))), 7);
  // A header has no hour, so -1.
  EXPECT_EQ(RecordHour(MakeLogRec(Hdr())), -1);
}

TEST(LogTableBlocks, LoadDirectiveShorterThanItsSpotsShowsItsTotalInRed) {
  // The LR directive is 2 minutes, 120 s; the spots add 60 + 60 + 30 + 0, the "1:3x" length
  // counting nothing, for 150 s.
  LogRecords recs =
      Recs({Hdr(), Dir("LR", "1000", "BREAK", "00200"), Spot("1000", ":01", "A", "", "00100"),
            Spot("1000", ":02", "B", "", "00060"), Spot("1000", ":03", "C", "", "00030"),
            Spot("1000", ":04", "D", "", "1:3x"), Note("1005")});
  LogDisplayColors colors;
  LogTableRow row = BuildLogTableRow(recs, 1, Context(), colors);
  // The total shows in the type-code cell as 00:02:30; 150 > 120 raises the alert in red.
  EXPECT_EQ(row.Cells[lcTypeCode], "00:02:30");
  EXPECT_TRUE(row.TypeCodeAlert);
  EXPECT_EQ(row.TypeCodeText, clRed);
  // On a red directive background the alert text turns white instead.
  colors.DirectiveBG = clRed;
  EXPECT_EQ(BuildLogTableRow(recs, 1, Context(), colors).TypeCodeText, clWhite);
  // StoreBlockTotals writes the same 150 s into the directive's data columns 56 to 60 as "00230".
  StoreBlockTotals(recs, Context());
  EXPECT_EQ(DataField(recs[1], 56, 5), "00230");
  // A block as long as its directive is drawn normally.
  recs[2] = MakeLogRec(Spot("1000", ":01", "A", "", "00030"));
  EXPECT_FALSE(BuildLogTableRow(recs, 1, Context(), colors).TypeCodeAlert);
}

TEST(LogTableRows, ColoursByKindCategoryAndProblem) {
  // The category list is global; it is set here and reset at the end so other tests never see the
  // Promos category.
  CategoryList = std::make_unique<CartCategoryList>();
  // Promos gives white text on purple to carts matching "7###".
  CategoryList->Add({"Promos", clWhite, clPurple, "7###"});
  const InventoryRecords inv = {
      InvRec("7001", "PROMO", 1500, InvDate(2026, 1, 1), InvDate(2026, 1, 31)),
      InvRec("C100", "ACME", 3000)};
  CartLookup lookup(inv);
  const LogRecords recs =
      Recs({Hdr(), Dir("LR", "1000"), Spot("1000", ":01", "7001"), Spot("1000", ":02", "C100"),
            Spot("1000", ":03", "X999"), Note("1005"), Blank("1006")});
  LogTableContext ctx = Context();
  ctx.Inventory = &inv;
  ctx.Lookup = &lookup;
  ctx.UseInv = true;
  ctx.CartStatusShown = true;
  // The log date 2026-03-02 is after cart 7001's end date of 2026-01-31.
  ctx.LogDate = EncodeDate(2026, 3, 2);
  LogDisplayColors colors;
  colors.ProbCartBold = true;

  const LogTableRow promo = BuildLogTableRow(recs, 2, ctx, colors);
  // A cart past its dates shows *DATE* in the product-code cell with the problem background, bold
  // because ProbCartBold is set.
  EXPECT_EQ(promo.Cells[lcProdCode], "*DATE*");
  EXPECT_EQ(promo.Background, colors.ProbCartBG);
  EXPECT_TRUE(promo.Bold);
  const LogTableRow missing = BuildLogTableRow(recs, 4, ctx, colors);
  // X999 is not in the inventory and shows *MISS*.
  EXPECT_EQ(missing.Cells[lcProdCode], "*MISS*");
  const LogTableRow fine = BuildLogTableRow(recs, 3, ctx, colors);
  EXPECT_FALSE(fine.Problem);

  // A template has no date check; the category colours show instead.
  ctx.Kind = lkTemplate;
  // As a template the date check is gone, so 7001 shows its category colours.
  const LogTableRow templ = BuildLogTableRow(recs, 2, ctx, colors);
  EXPECT_FALSE(templ.Problem);
  EXPECT_EQ(templ.Background, clPurple);
  EXPECT_EQ(templ.Text, clWhite);
  // Marks off: no lookups.
  ctx.CartStatusShown = false;
  // With the marks off, the missing cart's cell is four blanks.
  EXPECT_EQ(BuildLogTableRow(recs, 4, ctx, colors).Cells[lcProdCode], "    ");

  const LogTableRow dir = BuildLogTableRow(recs, 1, ctx, colors);
  EXPECT_EQ(dir.Background, colors.DirectiveBG);
  EXPECT_TRUE(dir.Bold);
  // Blank rows use a button-face background with navy text and are never bold here.
  const LogTableRow blank = BuildLogTableRow(recs, 6, ctx, colors);
  EXPECT_EQ(blank.Background, clBtnFace);
  EXPECT_EQ(blank.Text, clNavy);
  EXPECT_FALSE(blank.Bold);
  CategoryList.reset();
}

TEST(HourTotals, FirstAudioOfAnHourAirsAtTheTopOfTheHour) {
  // Lengths: A 90 s, B 60 s, the play cart 30 s, C 45 s.
  LogRecords recs =
      Recs({Hdr(), Title("0500"), Dir("LR", "0510"), Spot("0510", ":01", "A", "", "00130"),
            Spot("0510", ":02", "B", "", "00100"), Note("0515"), PlayCart("0520", "N001", "00030"),
            Dir("LR", "0600", "B", "00200"), Spot("0600", ":01", "C", "", "00045")});
  const HourTotals t = GetHourTotals(recs, Context());
  // Hours with no audio still get a line, formatted " hh - hh:mm:ss".
  for (int h = 0; h < 5; ++h) EXPECT_EQ(t.Line(h), StrFormat(" %02d - 00:00:00", h));
  EXPECT_EQ(t.Line(5),
            " 05 - 00:03:00");  // 90 + 60 + 30; the load directive's own length is not audio
  EXPECT_EQ(t.Line(6), " 06 - 00:00:45");
  // Turns a day fraction back into whole seconds, rounded to the nearest.
  auto est = [&](int i) {
    return static_cast<long long>(recs[static_cast<std::size_t>(i)].EstAirTime * 86400.0 + 0.5);
  };
  EXPECT_EQ(est(3), 5 * 3600);  // the first spot of hour 5 at 05:00:00
  // The second spot airs 90 s after the first.
  EXPECT_EQ(est(4), 5 * 3600 + 90);
  EXPECT_EQ(est(5), 5 * 3600 + 150);  // a note gets the running clock
  // Hour 6 restarts at its top, 21600, not at the running clock of 05:03:00.
  EXPECT_EQ(est(8), 6 * 3600);
}

TEST(HourTotals, BoldRedAboveAnHour) {
  // "06000" is 60:00, 3600 s; "06001" is 3601 s.
  LogRecords recs = Recs({Hdr(), Dir("LR", "0100"), Spot("0100", ":01", "A", "", "06000"),
                          Dir("LR", "0200"), Spot("0200", ":01", "B", "", "06001")});
  const HourTotals t = GetHourTotals(recs, Context());
  EXPECT_EQ(t.Secs[1], 3600);
  // Over means strictly above 3600: exactly an hour is not over, one second more is.
  EXPECT_FALSE(t.Over(1));
  EXPECT_EQ(t.Secs[2], 3601);
  EXPECT_TRUE(t.Over(2));
  EXPECT_TRUE(t.AnyOver());
}

TEST(HourTotals, InventoryAirLengthsAndTheirFallbacks) {
  // In hundredths: 2950 is 29.50 s and 40 is 0.40 s.
  const InventoryRecords inv = {InvRec("A001", "HALF", 2950), InvRec("Z000", "ZERO", 40)};
  CartLookup lookup(inv);
  LogRecords recs =
      Recs({Hdr(), Dir("LR", "0300"), Spot("0300", ":01", "A001", "", "00010"),
            Spot("0300", ":02", "M999", "", "00020"), Spot("0300", ":03", "Z000", "", "00005"),
            Spot("0300", ":04", "X000", "", "0:1x")});
  // Inventory and lookup are present but go unused until UseInv is set.
  LogTableContext ctx = Context();
  ctx.Inventory = &inv;
  ctx.Lookup = &lookup;
  EXPECT_EQ(GetHourTotals(recs, ctx).Secs[3], 10 + 20 + 5);  // UseInv off: the log's lengths
  ctx.UseInv = true;
  // 29.50 s counts 30; a cart the inventory lacks, and one shorter than a
  // second, count their log lengths; a length that is not a number counts 0.
  EXPECT_EQ(GetHourTotals(recs, ctx).Secs[3], 30 + 20 + 5);
}

TEST(HourTotals, AnHourMetAgainAddsToItsLine) {
  // The spot at 0300 after the 0400 block and the spot with hour "xx" both add to hour 3: 60 + 60
  // + 60 = 180.
  LogRecords recs =
      Recs({Hdr(), Dir("LR", "0300"), Spot("0300", ":01", "A", "", "00100"), Dir("LR", "0400"),
            Spot("0400", ":01", "B", "", "00100"), Spot("0300", ":02", "C", "", "00100"),
            Spot("xx00", ":03", "D", "", "00100")});
  const HourTotals t = GetHourTotals(recs, Context());
  EXPECT_EQ(t.Secs[3], 180);  // the item without an hour counts in the hour before it
  EXPECT_EQ(t.Secs[4], 60);
}

TEST(HourTotals, EmptyLogShowsEveryHourAtZero) {
  // Only the header, so no item adds any seconds.
  LogRecords recs = Recs({Hdr()});
  const HourTotals t = GetHourTotals(recs, Context());
  EXPECT_EQ(t.Line(0), " 00 - 00:00:00");
  EXPECT_EQ(t.Line(23), " 23 - 00:00:00");
  EXPECT_FALSE(t.AnyOver());
}

}  // namespace
}  // namespace tolvane::test

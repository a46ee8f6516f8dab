// The log validation check, its data views, status texts and saved report.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "files/StationLog.h"
#include "files/CartInventory.h"
#include "platform/DateTime.h"
#include "platform/Text.h"
#include "validation/ValidationReport.h"
#include "validation/LogValidation.h"
#include "support/TestSupport.h"

namespace tolvane {
namespace {

// Every test log describes this one day. Cart begin and end dates are day offsets from it, so -60
// gives 01/01/2026 and -1 gives 03/01/2026 in the rows below.
const DateTime kLogDate = EncodeDate(2026, 3, 2);  // a Monday

// One 67-character log line: kind letter, "hhmm", data columns D1..D62.
std::string Line(char kind, const std::string& hhmm, const std::string& data) {
  // FixedWidth makes the data part 62 characters wide, so kind letter plus time plus data is 1 + 4
  // + 62 = 67 characters.
  return std::string(1, kind) + hhmm + FixedWidth(data, 62);
}

// The spot data columns are sequence (3, e.g. ":01"), cart (4), description (24), two spaces,
// length (5), type (4) and customer (6), which is 48 of the 62 data columns. The defaults give a
// 'C' spot of type "COM " for customer C00042.
std::string SpotLine(const std::string& hhmm, const std::string& seq, const std::string& cart,
                     const std::string& desc, const std::string& length,
                     const std::string& type = "COM ", const std::string& cust = "C00042",
                     char kind = 'C') {
  return Line(kind, hhmm,
              seq + FixedWidth(cart, 4) + FixedWidth(desc, 24) + "  " + FixedWidth(length, 5) +
                  FixedWidth(type, 4) + FixedWidth(cust, 6));
}

// The header record has kind 'I' and a blank time. It counts as a log element ("Log Elements: 2"
// for header plus one spot), but no row ever comes from it.
std::string HeaderLine() { return Line('I', "    ", "       WXYZ-FM                     tv0.1.0"); }

LogRecords Log(const std::vector<std::string>& lines) {
  LogRecords recs;
  // Record numbers start at 100000 and rise by one per line, so the header is 100000 and the first
  // spot 100001.
  for (const std::string& l : lines) recs.push_back(MakeLogRec(l, 100000 + (int)recs.size()));
  return recs;
}

// A date field whose day is `day` (noon UTC keeps it on that day after the
// file format's 8-hour shift).
int32_t DateField(DateTime day) {
  return static_cast<int32_t>(DateTimeToUnix(day) + 12 * 3600);
}

// The default cart is valid from 30 days before to 30 days after the log date, with AuxMark 3000
// and Length 50 more. The tests read AuxMark as hundredths of a second: 4100 shows as 00:41.00 and
// 9012 as 01:30.12 in the Length column.
InventoryRecord Cart(const std::string& cart, int32_t auxMark = 3000, int begOffset = -30,
             int endOffset = 30) {
  InventoryRecord r = EmptyInvRec();
  SetFieldText(r.Cart, sizeof r.Cart, cart);
  SetFieldText(r.Description, sizeof r.Description, "Desc " + cart);
  SetFieldText(r.LogLength, sizeof r.LogLength, "00030");
  r.Length = auxMark + 50;
  r.AuxMark = auxMark;
  r.BegDate = DateField(kLogDate + begOffset);
  r.EndDate = DateField(kLogDate + endOffset);
  return r;
}

// The clock is fixed at 10:00:00 on the log date, so the started and complete times in status
// texts and reports are predictable. Tolerance is in seconds, and 0 turns the length check off.
LogValidation Checker(int tolerance) {
  LogValidation v;
  v.Name = "frmValidate1";
  v.CaptionPrefix = "Validate Log:";
  v.LogPath = "/logs/030226S1.LOG";
  v.StationName = "WXYZ-FM";
  v.LogDate = kLogDate;
  v.Tolerance = tolerance;
  v.Clock = [] { return EncodeDateTime(2026, 3, 2, 10, 0, 0); };
  return v;
}

// --- The problem rules --------------------------------------------------------

struct RuleCase {
  const char* Name;
  std::string SpotLine;
  bool InInventory;
  // AuxMark and the two offsets are used only when InInventory puts K100 into the inventory.
  int32_t AuxMark;
  int BegOffset;
  int EndOffset;
  int Tolerance;
  const char* Problem;  // "" = no row
  // LengthText is the expected Length column of the single row, unused when Problem is empty.
  const char* LengthText;
};

TEST(ValidateRules, OneSpotAgainstOneCart) {
  // A spot yields at most one problem. "date beats length" has a 99 s cart that ended yesterday,
  // and only Date is reported. Length compares whole seconds, AuxMark / 100 truncated: 4099 gives
  // 40, within 30 + 10; 1999 gives 19, below 30 - 10. " 130 " is read as 1:30, i.e. 90 s, against
  // a 30 s cart. A lower-case 'c' still marks a spot, and the row shows the cart as "K100".
  const std::vector<RuleCase> cases = {
      {"missing cart", SpotLine("1000", ":01", "K100", "Spot", "00030"), false, 0, 0, 0, 10,
       "Missing", "000:30"},
      {"date beats length", SpotLine("1000", ":01", "K100", "Spot", "00030"), true, 9900, -30, -1,
       10, "Date", "000:30"},
      {"begins tomorrow", SpotLine("1000", ":01", "K100", "Spot", "00030"), true, 3000, 1, 30, 10,
       "Date", "000:30"},
      {"valid only on the log date", SpotLine("1000", ":01", "K100", "Spot", "00030"), true, 3000,
       0, 0, 10, "", ""},
      {"41 s against 30 +/- 10", SpotLine("1000", ":01", "K100", "Spot", "00030"), true, 4100,
       -30, 30, 10, "Length", "000:30 (00:41.00)"},
      {"40 s against 30 +/- 10", SpotLine("1000", ":01", "K100", "Spot", "00030"), true, 4000,
       -30, 30, 10, "", ""},
      {"40.99 s is 40 whole seconds", SpotLine("1000", ":01", "K100", "Spot", "00030"), true,
       4099, -30, 30, 10, "", ""},
      {"19.99 s is 19 whole seconds", SpotLine("1000", ":01", "K100", "Spot", "00030"), true,
       1999, -30, 30, 10, "Length", "000:30 (00:19.99)"},
      {"20 s against 30 +/- 10", SpotLine("1000", ":01", "K100", "Spot", "00030"), true, 2000,
       -30, 30, 10, "", ""},
      {"tolerance 0 checks no length", SpotLine("1000", ":01", "K100", "Spot", "00030"), true,
       90000, -30, 30, 0, "", ""},
      {"blank length is not checked", SpotLine("1000", ":01", "K100", "Spot", "     "), true,
       90000, -30, 30, 10, "", ""},
      {"unreadable length is not checked", SpotLine("1000", ":01", "K100", "Spot", "0003x"), true,
       90000, -30, 30, 10, "", ""},
      {"short length is padded", SpotLine("1000", ":01", "K100", "Spot", " 130 "), true, 3000,
       -30, 30, 5, "Length", "001:30 (00:30.00)"},
      {"lower-case c and cart", SpotLine("1000", ":01", "k100", "Spot", "00030", "COM ", "C00042",
                                         'c'),
       false, 0, 0, 0, 10, "Missing", "000:30"},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.Name);
    LogRecords log = Log({HeaderLine(), c.SpotLine});
    // A000 and Z999 sort on either side of K100, so the lookup must find the cart between other
    // records.
    InventoryRecords inv = {Cart("A000"), Cart("Z999")};
    if (c.InInventory) inv.push_back(Cart("K100", c.AuxMark, c.BegOffset, c.EndOffset));
    LogValidation v = Checker(c.Tolerance);
    ASSERT_TRUE(v.ValidateLog(log, inv, true));
    // An empty Problem means the spot passes: no row and zero errors.
    if (std::string(c.Problem).empty()) {
      EXPECT_EQ(v.ErrorCount, 0);
      EXPECT_TRUE(v.Rows.empty());
      continue;
    }
    // One failing spot gives exactly one row and adds one to ErrorCount.
    ASSERT_EQ(v.Rows.size(), 1u);
    EXPECT_EQ(v.ErrorCount, 1);
    EXPECT_EQ(v.Rows[0].Cols[vcProblem], c.Problem);
    EXPECT_EQ(v.Rows[0].Cols[vcCartNo], "K100");
    EXPECT_EQ(v.Rows[0].Cols[vcLength], c.LengthText);
  }
}

TEST(ValidateRules, RowColumnsOfEachProblem) {
  // Three spots at one time, one for each problem kind. M1 is absent, D200 ended yesterday, and
  // L300 runs 90.12 s against a logged 60 s with tolerance 15.
  LogRecords log = Log({HeaderLine(), SpotLine("0905", ":01", "M1", "Missing cart", "00130"),
                      SpotLine("0905", ":02", "D200", "Old cart", "00030", "PRO ", "777777"),
                      SpotLine("0905", ":03", "L300", "Long cart", "00060", "COM ", "123456")});
  InventoryRecords inv = {Cart("D200", 3000, -60, -1), Cart("L300", 9012, 0, 0)};
  LogValidation v = Checker(15);
  v.ValidateLog(log, inv, true);
  ASSERT_EQ(v.Rows.size(), 3u);
  using Cols = std::array<std::string, kValidationColumnCount>;
  // Cart and description keep their padded widths ("M1  "), and the time "0905" shows as "09:05".
  // A Missing row leaves both date columns empty.
  EXPECT_EQ(v.Rows[0].Cols, (Cols{"Missing", "09:05", "M1  ", "Missing cart            ",
                                  "001:30", "COM ", "C00042", "", ""}));
  EXPECT_EQ(v.Rows[1].Cols, (Cols{"Date", "09:05", "D200", "Old cart                ", "000:30",
                                  "PRO ", "777777", "01/01/2026", "03/01/2026"}));
  // The Length column writes the log length "00060" as "000:60", unnormalised, with the cart's own
  // length in parentheses.
  EXPECT_EQ(v.Rows[2].Cols, (Cols{"Length", "09:05", "L300", "Long cart               ",
                                  "000:60 (01:30.12)", "COM ", "123456", "03/02/2026",
                                  "03/02/2026"}));
}

TEST(ValidateRules, OnlySpotsAreChecked) {
  // An empty inventory would make every checked cart "Missing": only the two
  // spots may appear, never the open avail, the play-cart directive, notes or
  // the header.
  LogRecords log = Log({HeaderLine(), Line('P', "1000", "Morning Show"),
                      SpotLine("1000", ":01", "K100", "Spot", "00030"),
                      Line('C', "1000", ":02****"), Line('D', "1001", "PC00030P555COM"),
                      Line('L', "1002", "Note"), Line('B', "1003", ""),
                      SpotLine("1003", ":01", "K101", "Spot", "00030")});
  // Both an untouched vector and one passed through ClearInventory must give the same two Missing
  // rows.
  for (bool zeroRecord : {false, true}) {
    SCOPED_TRACE(zeroRecord ? "cleared inventory" : "no records");
    InventoryRecords inv;
    if (zeroRecord) CartInventory().ClearInventory(inv);
    LogValidation v = Checker(10);
    v.ValidateLog(log, inv, true);
    ASSERT_EQ(v.Rows.size(), 2u);
    EXPECT_EQ(v.Rows[0].CartNo(), "K100");
    EXPECT_EQ(v.Rows[1].CartNo(), "K101");
    EXPECT_EQ(v.Rows[0].Problem(), "Missing");
    EXPECT_EQ(v.Rows[1].Problem(), "Missing");
  }
}

// B200 and C300 exist only out of cart order in the given array, so zero errors proves that the
// lookup ran on sorted data.
TEST(ValidateRules, InventoryIsSortedByCartBeforeLookup) {
  LogRecords log = Log({HeaderLine(), SpotLine("1000", ":01", "B200", "Spot", "00030"),
                      SpotLine("1000", ":02", "C300", "Spot", "00030")});
  const InventoryRecords fileOrder = {Cart("Z900"), Cart("C300"), Cart("A100"), Cart("B200")};
  InventoryRecords given = fileOrder;
  LogValidation v = Checker(10);
  v.ValidateLog(log, given, true);
  EXPECT_EQ(v.ErrorCount, 0);
  // The copy was sorted; the caller's array is untouched.
  ASSERT_EQ(v.InvRecords.size(), 4u);
  EXPECT_EQ(InvCart(v.InvRecords[0]), "A100");
  EXPECT_EQ(InvCart(v.InvRecords[3]), "Z900");
  EXPECT_EQ(InvCart(given[0]), "Z900");
  // A re-run with a changed tolerance checks the window's own arrays again.
  v.Tolerance = 5;
  // AuxMark 5000 is 50 s, outside 30 +/- 5, so the re-run reports B200 under Length.
  v.InvRecords[1].AuxMark = 5000;  // B200 now 50 s
  // The no-argument form re-checks the LogRecs and InvRecords the window already holds, not the
  // caller's arrays.
  v.ValidateLog();
  ASSERT_EQ(v.Rows.size(), 1u);
  EXPECT_EQ(v.Rows[0].Problem(), "Length");
}

// --- Status text, statistics, progress and notifications ----------------------

TEST(ValidateRun, StatusTextStatisticsAndNotifications) {
  // The header plus four spots of the same cart gives "Log Elements: 5".
  std::vector<std::string> lines = {HeaderLine()};
  for (int i = 1; i <= 4; ++i) {
    lines.push_back(SpotLine("1000", StrFormat(":%02d", i), "K100", "Spot", "00030"));
  }
  LogRecords log = Log(lines);
  // K100 ended the day before the log date, so each of the four spots is a Date error.
  InventoryRecords inv = {Cart("K100", 3000, -30, -1)};
  LogValidation v = Checker(10);
  int clockCalls = 0;
  // Each clock read adds a second. The start shows 10:00:00 and the complete time 10:00:01, so the
  // finishing read is the second call.
  v.Clock = [&clockCalls] {
    return EncodeDateTime(2026, 3, 2, 10, 0, clockCalls++);
  };
  std::vector<std::string> events;
  // Each progress callback receives the LogValidation itself as its sender. Begin reports position
  // 0, not saving, and the log path.
  v.OnProgressBegin = [&](const void* s, int p, bool saving, const std::string& name) {
    EXPECT_EQ(s, &v);
    events.push_back(StrFormat("begin %d %d ", p, saving ? 1 : 0) + name);
  };
  v.OnProgress = [&](const void*, int p) { events.push_back(StrFormat("progress %d", p)); };
  v.OnProgressEnd = [&](const void*, int p, bool ok) {
    events.push_back(StrFormat("end %d %d", p, ok ? 1 : 0));
  };
  v.OnValidationDone = [&](const std::string& m) { events.push_back("done " + m); };
  // The beep follows the done message here; with zero errors there is no beep (see
  // LogWithoutSpots).
  v.OnBeep = [&] { events.push_back("beep"); };
  ASSERT_TRUE(v.ValidateLog(log, inv, true));

  EXPECT_EQ(v.ErrorCount, 4);
  // The status caption uses the short date "Mar 02, 2026"; the window caption adds the prefix and
  // the weekday.
  EXPECT_EQ(v.StatusCaption, "Log Validation Status [ WXYZ-FM - Mar 02, 2026 ]");
  EXPECT_EQ(v.Caption, "Validate Log: WXYZ-FM Monday Mar 02, 2026");
  const std::vector<std::string> expected = {
      "  Validation started 03/02/2026 10:00:00",
      "  Log: /logs/030226S1.LOG",
      "",
      "  Log Elements: 5",
      "  Inventory Count: 1",
      "",
      "  Validation Errors: 4",
      "",
      "  Log validation has found carts missing or out-of-date. ",
      "  See validation error list below.",
      "  ",
      "  Validation Complete: 03/02/2026 10:00:01",
  };
  EXPECT_EQ(v.StatusText, expected);
  EXPECT_EQ(v.Stats.LogRecords, "5");
  EXPECT_EQ(v.Stats.InventoryRecords, "1");
  EXPECT_EQ(v.Stats.StartTime, "03/02/2026 10:00:00");
  EXPECT_EQ(v.Stats.EndTime, "03/02/2026 10:00:01");
  EXPECT_EQ(v.Stats.ErrorCount, "4");
  EXPECT_EQ(v.Stats.LengthCheck, "10 seconds (+/-)");
  // 5 records: step 2, progress at records 2 and 4.
  const std::vector<std::string> expectedEvents = {
      "begin 0 0 /logs/030226S1.LOG", "progress 40", "progress 80", "end 100 1",
      "done Validation complete.", "beep"};
  // Progress is the record position times 100 over the record count: 2 * 100 / 5 = 40 and 4 * 100
  // / 5 = 80. The end call reports 100 with success.
  EXPECT_EQ(events, expectedEvents);
}

TEST(ValidateRun, LogWithoutSpots) {
  LogRecords log = Log({HeaderLine(), Line('P', "1000", "Morning Show")});
  InventoryRecords inv = {Cart("K100")};
  LogValidation v = Checker(0);
  bool beeped = false;
  v.OnBeep = [&] { beeped = true; };
  v.ValidateLog(log, inv, true);
  EXPECT_EQ(v.ErrorCount, 0);
  EXPECT_TRUE(v.Rows.empty());
  EXPECT_FALSE(beeped);
  // Tolerance 0 is reported as "None" in the statistics.
  EXPECT_EQ(v.Stats.LengthCheck, "None");
  // With no errors the blank line and the two "found carts" lines are left out, so 12 status lines
  // shrink to 9 and "  " comes right after the error count.
  ASSERT_EQ(v.StatusText.size(), 9u);
  EXPECT_EQ(v.StatusText[6], "  Validation Errors: 0");
  EXPECT_EQ(v.StatusText[7], "  ");
}

TEST(ValidateRun, InterruptedWalkStillClosesTheRun) {
  LogRecords log = Log({HeaderLine(), SpotLine("1000", ":01", "K100", "Spot", "00030"),
                      SpotLine("1000", ":02", "K101", "Spot", "00030")});
  InventoryRecords inv;
  LogValidation v = Checker(0);
  bool ended = false;
  bool done = false;
  // The first progress call throws, as a cancelled progress dialog might.
  v.OnProgress = [](const void*, int) { throw std::runtime_error("cancelled"); };
  v.OnProgressEnd = [&](const void*, int, bool) { ended = true; };
  v.OnValidationDone = [&](const std::string&) { done = true; };
  // The exception reaches the caller, but only after the end and done callbacks have run.
  EXPECT_THROW(v.ValidateLog(log, inv, true), std::runtime_error);
  EXPECT_TRUE(ended);
  EXPECT_TRUE(done);
  // With 3 records the step is 2, so the throw comes at the third record: after K100 was found
  // missing, before K101 is checked.
  EXPECT_EQ(v.ErrorCount, 1);  // the spot before the interruption
}

TEST(ValidateHelpers, LengthTextCheckTextAndProgressStep) {
  // The 5-character length field is trimmed and right-aligned, then split into minutes (first
  // three digits) and seconds (last two). " 130 " and "0130 " both give "001:30", and blank gives
  // "000:00".
  const std::vector<std::pair<std::string, std::string>> lengths = {
      {"00130", "001:30"}, {" 130 ", "001:30"}, {"     ", "000:00"}, {"0130 ", "001:30"},
      {"99959", "999:59"}};
  for (const auto& [field, text] : lengths) {
    EXPECT_EQ(ValidationLogLengthText(field), text) << field;
  }
  EXPECT_EQ(ValidationLengthCheckText(0), "None");
  EXPECT_EQ(ValidationLengthCheckText(30), "30 seconds (+/-)");
  EXPECT_EQ(ValidationLengthCheckText(60), "60 seconds (+/-)");
  // Under 100 records the step is 2, from 100 to 500 it is 20, and above 500 it is 50.
  const std::vector<std::pair<int, int>> steps = {{1, 2}, {99, 2}, {100, 20}, {500, 20}, {501, 50}};
  for (const auto& [count, step] : steps) EXPECT_EQ(ValidationProgressStep(count), step) << count;
}

// --- Data views and status bar --------------------------------------------------

ValidationRow Row(const std::string& problem, const std::string& time, const std::string& cart) {
  // Only problem, time and cart vary; the other columns are fixed filler, with both dates empty.
  ValidationRow r;
  r.Cols = {problem, time, cart, "Desc", "000:30", "COM ", "C00001", "", ""};
  return r;
}

// 3 "Date" and 2 "Missing" rows in check order (times ascending, as a log is).
std::vector<ValidationRow> FiveRows() {
  // K200 appears twice with different problems, and two rows share 08:00. The cart and time sorts
  // below need these ties.
  return {Row("Missing", "06:00", "Z900"), Row("Date", "06:10", "K200"),
          Row("Date", "07:00", "A100"), Row("Missing", "08:00", "K200"),
          Row("Date", "08:00", "B300")};
}

TEST(ValidateViews, RowsAndOrderOfEachView) {
  const auto rows = FiveRows();
  // Filter views keep check order. rvLengthOnly is empty because no row is a Length problem.
  // Grouped views sort by the group key and keep check order inside a group: by cart A100(2),
  // B300(4), K200(1, 3), Z900(0).
  const std::vector<std::pair<ValidationView, std::vector<int>>> cases = {
      {rvDefault, {0, 1, 2, 3, 4}},      {rvDateOnly, {1, 2, 4}},
      {rvLengthOnly, {}},                {rvMissingOnly, {0, 3}},
      {rvGroupByEType, {1, 2, 4, 0, 3}}, {rvGroupByCart, {2, 4, 1, 3, 0}},
  };
  for (const auto& [view, expected] : cases) {
    EXPECT_EQ(ValidationViewRows(rows, view), expected) << ValidationViewName(view);
  }
  // The user's sort column and direction within the view's row set.
  EXPECT_EQ(ValidationViewRows(rows, rvDateOnly, {}, vcCartNo, true), (std::vector<int>{1, 4, 2}));
  EXPECT_EQ(ValidationViewRows(rows, rvDefault, {}, vcLogTime, true),
            (std::vector<int>{3, 4, 2, 1, 0}));
}

TEST(ValidateViews, StatusBarTexts) {
  const auto rows = FiveRows();
  const auto shown = ValidationViewRows(rows, rvDateOnly);
  // State is 2 when there are errors, 1 for none, and 0 for a negative count, which also leaves
  // the error text empty.
  auto t = ValidationStatusTextsFor(static_cast<int>(rows.size()), static_cast<int>(shown.size()));
  EXPECT_EQ(t.Errors, "Errors: 5");
  EXPECT_EQ(t.Displayed, "Displayed: 3");
  EXPECT_EQ(t.State, 2);

  t = ValidationStatusTextsFor(0, 0);
  EXPECT_EQ(t.Errors, "No Errors.");
  EXPECT_EQ(t.Displayed, "");
  EXPECT_EQ(t.State, 1);

  t = ValidationStatusTextsFor(-1, 0);
  EXPECT_EQ(t.Errors, "");
  EXPECT_EQ(t.State, 0);

  t = ValidationStatusTextsFor(12345, 1234);
  // Counts get comma thousands separators.
  EXPECT_EQ(t.Errors, "Errors: 12,345");
  EXPECT_EQ(t.Displayed, "Displayed: 1,234");
}

TEST(ValidateViews, CartFilterAppliesToEveryView) {
  const auto rows = FiveRows();
  const CartRowTest onlyK = [](const std::string& cart) {
    return !cart.empty() && cart[0] == 'K';
  };
  // The filter is applied inside the view, so only rows 1 and 3 (both K200) survive rvDefault.
  EXPECT_EQ(ValidationViewRows(rows, rvDefault, onlyK), (std::vector<int>{1, 3}));
  EXPECT_EQ(ValidationViewRows(rows, rvDateOnly, onlyK), (std::vector<int>{1}));
  // A filter that matches none of the carts empties the view; the error count stays.
  const CartRowTest none = [](const std::string&) { return false; };
  const auto shown = ValidationViewRows(rows, rvDefault, none);
  EXPECT_TRUE(shown.empty());
  const auto t = ValidationStatusTextsFor(5, static_cast<int>(shown.size()));
  EXPECT_EQ(t.Errors, "Errors: 5");
  EXPECT_EQ(t.Displayed, "Displayed: 0");
}

TEST(ValidateViews, ViewNames) {
  ValidationView v = rvDefault;
  // Names match the enum spelling exactly and by case; a failed lookup leaves v unchanged.
  EXPECT_TRUE(ValidationViewByName("rvGroupByCart", v));
  EXPECT_EQ(v, rvGroupByCart);
  EXPECT_STREQ(ValidationViewTitle(v), "Group by Cart Number");
  EXPECT_FALSE(ValidationViewByName("rvdefault", v));
  EXPECT_FALSE(ValidationViewByName("", v));
  EXPECT_EQ(v, rvGroupByCart);
}

// --- Saved report --------------------------------------------------------------

const std::string kDashes(85, '-');
// The column heading lines up with the fixed widths of the row lines in the saved report.
const std::string kHeading =
    "Problem  Time  Cart Description              Length Type CustNo Beg Date   End Date";

TEST(ValidateReport, LogWithoutProblems) {
  LogRecords log = Log({HeaderLine(), SpotLine("1000", ":01", "K100", "Spot", "00030")});
  InventoryRecords inv = {Cart("K100")};
  LogValidation v = Checker(10);
  v.ValidateLog(log, inv, true);
  ASSERT_EQ(v.ErrorCount, 0);
  const std::string title = "Log Validatation Report: Monday Mar 02, 2026 for WXYZ-FM";
  // The title is 56 characters, centred in the 85 dash columns with 14 spaces before and 15 after.
  // Every line ends in CRLF, and with no rows the report ends at the heading's closing dashes.
  const std::string expected = kDashes + "\r\n" + std::string(14, ' ') + title +
                               std::string(15, ' ') + "\r\n" + kDashes + "\r\n" +
                               "  Validation started 03/02/2026 10:00:00\r\n"
                               "  Log: /logs/030226S1.LOG\r\n"
                               "\r\n"
                               "  Log Elements: 2\r\n"
                               "  Inventory Count: 1\r\n"
                               "\r\n"
                               "  Validation Errors: 0\r\n"
                               "  \r\n"
                               "  Validation Complete: 03/02/2026 10:00:00\r\n" +
                               kDashes + "\r\n" + kHeading + "\r\n" + kDashes + "\r\n";
  EXPECT_EQ(v.ReportText(rvDefault), expected);
}

TEST(ValidateReport, RowsOfTheViewInReverseOrder) {
  ValidationReportInfo info;
  info.LogDate = kLogDate;
  info.StationName = "KQRS \xC9t\xE9";  // Windows-1252 bytes stay as they are
  info.StatusText = {"  status"};
  std::vector<ValidationRow> rows = {Row("Date", "06:10", "K200"),
                                      Row("Missing", "06:20", "Z9  ")};
  rows[0].Cols[vcLength] = "000:30 (00:41.00)";
  rows[0].Cols[vcBegDate] = "01/01/2026";
  rows[0].Cols[vcEndDate] = "03/01/2026";
  // The third argument lists the shown rows in view order. Rows are written from the last to the
  // first, so row 1 (06:20) comes before row 0.
  const std::string text = ValidationReportText(info, rows, {0, 1});
  const std::string desc = "Desc" + std::string(21, ' ');
  // The description takes 25 columns and the length 7. A longer length text is written whole, and
  // empty dates become 11 spaces.
  const std::string tail = kHeading + "\r\n" + kDashes + "\r\n" + "Missing  06:20 Z9   " + desc +
                           "000:30 COM  C00001 " + std::string(11, ' ') + "\r\n" +
                           "Date     06:10 K200 " + desc +
                           "000:30 (00:41.00)COM  C00001 01/01/2026 03/01/2026\r\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  EXPECT_NE(text.find("for KQRS \xC9t\xE9"), std::string::npos);
  // Only the rows the view shows.
  const std::string one = ValidationReportText(info, rows, {1});
  EXPECT_EQ(one.find("06:10"), std::string::npos);
  EXPECT_NE(one.find("06:20"), std::string::npos);
}

TEST(ValidateReport, ProposedFileName) {
  // The name is MMDDYY, then the station, then "_Validate.TXT".
  EXPECT_EQ(ValidationReportFileName(kLogDate, "WXYZ-FM"), "030226WXYZ-FM_Validate.TXT");
  EXPECT_EQ(ValidationReportFileName(EncodeDate(1999, 12, 31), "K1"), "123199K1_Validate.TXT");
  // A station name cannot lead the name out of the chosen folder.
  EXPECT_EQ(ValidationReportFileName(kLogDate, "../A\\B:C"), "030226.._A_B_C_Validate.TXT");
}

}  // namespace
}  // namespace tolvane

// --- The window's order, groups and day strip ---------------------------------

namespace tolvane {
namespace {

TEST(ValidateOrder, SortKeysInTurn) {
  const auto rows = FiveRows();
  // Problem descending, then cart ascending.
  EXPECT_EQ(ValidationViewRows(rows, rvDefault, {},
                               SortKeys{{vcProblem, true}, {vcCartNo, false}}),
            (std::vector<int>{3, 0, 2, 4, 1}));
  // Keys outside the row are ignored; a grouped view keeps its groups first.
  EXPECT_EQ(ValidationViewRows(rows, rvGroupByEType, {}, SortKeys{{42, true}, {vcCartNo, true}}),
            (std::vector<int>{1, 4, 2, 0, 3}));
  // No keys: the view's own sort, as the single-column form gives it.
  EXPECT_EQ(ValidationViewRows(rows, rvDefault, {}, SortKeys{}), ValidationViewRows(rows, rvDefault));
}

TEST(ValidateOrder, GroupsOfTheGroupedViews) {
  const auto rows = FiveRows();
  const RowOrder byError = ValidationViewOrder(rows, rvGroupByEType);
  EXPECT_EQ(byError.Shown, (std::vector<int>{1, 2, 4, 0, 3}));
  // Each group holds its key, its first position in Shown and its row count.
  EXPECT_EQ(byError.Groups, (std::vector<RowGroup>{{"Date", 0, 3}, {"Missing", 3, 2}}));
  // The count takes "rows" or "row" to match its number.
  EXPECT_EQ(ValidationGroupText(rvGroupByEType, byError.Groups[0]), "Problem: Date   (3 rows)");

  const RowOrder byCart = ValidationViewOrder(rows, rvGroupByCart);
  EXPECT_EQ(byCart.Groups.size(), 4u);
  // K200 starts at position 2 of the cart view and covers two rows.
  EXPECT_EQ(byCart.Groups[2], (RowGroup{"K200", 2, 2}));
  EXPECT_EQ(ValidationGroupText(rvGroupByCart, byCart.Groups[0]), "Cart: A100   (1 row)");
  EXPECT_TRUE(ValidationViewOrder(rows, rvDefault).Groups.empty());

  // Without user keys the caption names the view's own sort; with keys it names the first key's
  // column.
  EXPECT_EQ(ValidationSortCaption(rvDefault, {}), "Time");
  EXPECT_EQ(ValidationSortCaption(rvGroupByCart, {}), "Cart");
  EXPECT_EQ(ValidationSortCaption(rvDefault, SortKeys{{vcDesc, true}}), "Description");
}

TEST(ValidateOrder, DayStripCountsTheShownRows) {
  auto rows = FiveRows();
  rows.push_back(Row("Length", "23:59", "L100"));
  rows.push_back(Row("Length", "xx:00", "L200"));  // no readable hour: left out
  const std::vector<int> shown = ValidationViewRows(rows, rvDefault);
  const DayStrip strip = ValidationDayStrip(rows, shown);
  // Counts are indexed by the hour of the time column, with one entry per series in the order
  // Missing, Date, Length.
  EXPECT_EQ(strip.Series,
            (std::vector<std::string>{"Missing carts", "Date problems", "Length problems"}));
  EXPECT_EQ(strip.Counts[6], (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(strip.Counts[8], (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(strip.Counts[23], (std::vector<int>{0, 0, 1}));
  // Of the 7 rows, "xx:00" has no readable hour, so the total is 6.
  EXPECT_EQ(strip.Total(), 6);
  // The first row of an hour is its first position in the view (08:00 comes
  // after 06:00, 06:10 and 07:00).
  EXPECT_EQ(strip.FirstShown[8], 3);
  // It follows the view and the cart filter.
  const std::vector<int> dates = ValidationViewRows(rows, rvDateOnly, [](const std::string& c) {
    // Date rows for K carts leave only row 1, so the strip counts 1.
    return c[0] == 'K';
  });
  EXPECT_EQ(ValidationDayStrip(rows, dates).Total(), 1);
}

TEST(ValidateDay, LoadFailureKeepsTheEarlierDay) {
  test::TempDir dir;
  const std::string log = dir.File("030226S1.LOG");
  // The log is written with CRLF line ends.
  test::WriteBytes(log, HeaderLine() + "\r\n" + SpotLine("1000", ":01", "K100", "Spot", "00030") +
                            "\r\n");
  unsigned char bytes[kInvRecSize];
  // The inventory file holds a single record of kInvRecSize bytes.
  InvRecToBytes(Cart("K100"), bytes);
  test::WriteBytes(dir.File("CMINV01.DAT"),
                   std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
  LogValidation v = Checker(0);
  std::string message;
  ASSERT_TRUE(v.LoadDay(log, dir.File("CMINV01.DAT"), "WXYZ-FM", kLogDate, message)) << message;
  EXPECT_TRUE(v.Loaded());
  EXPECT_EQ(v.LogRecs.size(), 2u);
  EXPECT_EQ(v.InvRecords.size(), 1u);

  struct Case {
    std::string Log, Inventory, Message;
  } cases[] = {
      {dir.File("missing.LOG"), dir.File("CMINV01.DAT"),
       "Unable to load log: \r\n" + dir.File("missing.LOG")},
      {log, dir.File("CMINV02.DAT"), "Unable to load inventory: \r\n" + dir.File("CMINV02.DAT")},
  };
  for (const Case& c : cases) {
    // Each failure returns false with the message naming the file. The station, date, path and
    // records of the loaded day stay as they were, even when the log itself was readable.
    EXPECT_FALSE(v.LoadDay(c.Log, c.Inventory, "Other", kLogDate + 1, message));
    EXPECT_EQ(message, c.Message);
    EXPECT_EQ(v.LogPath, log);
    EXPECT_EQ(v.StationName, "WXYZ-FM");
    EXPECT_EQ(v.LogDate, kLogDate);
    EXPECT_EQ(v.LogRecs.size(), 2u);
    EXPECT_EQ(v.InvRecords.size(), 1u);
  }
}

}  // namespace
}  // namespace tolvane

// Searches shared between editor windows, and the jumps.
#include <gtest/gtest.h>

#include "logeditor/LogEditorFixtures.h"
#include "logeditor/LogSearch.h"
#include "settings/IniFile.h"
#include "support/TestSupport.h"

namespace tolvane::test {
namespace {

// The search state is one object shared by all windows, so each test starts and ends with a fresh
// LogSearchState; otherwise a LastFound or Confirmed text from one test would steer the next.
class LogSearch : public ::testing::Test {
 protected:
  void SetUp() override { SharedLogSearch() = LogSearchState{}; }
  void TearDown() override { SharedLogSearch() = LogSearchState{}; }
};

TEST_F(LogSearch, FindStartsAtTheTopAndFindAgainAfterTheLastHitInAnyWindow) {
  // Index 0 is the header; the records holding "acme" are the spot at 2, the note at 3 and the
  // spot at 4.
  const LogRecords first =
      Recs({Hdr(), Dir("LR", "0600", "MORNING BREAK"), Spot("0600", ":01", "C100", "ACME AUTO"),
            Note("0610", "call acme back"), Spot("0610", ":01", "C200", "ACME FOODS")});
  // Only record 6 here holds "ACME".
  const LogRecords second =
      Recs({Hdr(), Note("0700"), Note("0701"), Note("0702"), Note("0703"),
            Spot("0703", ":01", "C300", "NOT HERE"), Spot("0703", ":02", "C400", "ACME AGAIN")});
  LogSearchState& s = SharedLogSearch();
  s.Type = kSearchDescription;
  s.FieldText = " acme ";
  // Confirming copies the field text unchanged, blanks included, into Confirmed; the blanks are
  // dropped only when searching.
  ASSERT_TRUE(ConfirmSearchDialog(s).Ok);
  EXPECT_EQ(s.Confirmed, " acme ");

  SearchOutcome hit = FindInLog(s, first);  // trimmed, case ignored
  EXPECT_EQ(hit.Found, 2);
  EXPECT_TRUE(hit.ClearStatus);
  // FindAgain searches for the Confirmed text, so it is set directly here.
  s.Confirmed = "ACME";
  EXPECT_EQ(FindAgain(s, first).Found, 3);  // the note's text is searched too
  // Another window continues after the same index.
  EXPECT_EQ(FindAgain(s, second).Found, 6);
  // The first log has no record after index 6.
  const SearchOutcome none = FindAgain(s, first);
  EXPECT_EQ(none.Found, -1);
  EXPECT_EQ(none.StatusText, "\"ACME\" not found.");
  EXPECT_TRUE(none.Beep);
  EXPECT_EQ(s.LastFound, 6);                // a miss leaves the last hit where it was
  EXPECT_EQ(FindInLog(s, first).Found, 2);  // "Find" always starts over
}

TEST_F(LogSearch, DialogChecksLimitsAndInvalidTypes) {
  LogSearchState& s = SharedLogSearch();
  // Text limits are 4 for a cart search and 25 for a description search.
  EXPECT_EQ(SearchTextLimit(kSearchCart), 4);
  EXPECT_EQ(SearchTextLimit(kSearchDescription), 25);
  s.Type = kSearchNone;
  s.FieldText = "X";
  // With no type chosen, confirming fails with an info message and moves the focus to the type.
  ItemCheck c = ConfirmSearchDialog(s);
  EXPECT_EQ(c.Message, InfoMessage("You must select a search type."));
  EXPECT_EQ(c.Focus, ItemField::Type);
  // Find and Find Again report an invalid type with different warning texts.
  EXPECT_EQ(FindInLog(s, Recs({Hdr()})).Message, WarningMessage("Invalid search type selected."));
  EXPECT_EQ(FindAgain(s, Recs({Hdr()})).Message, WarningMessage("Invalid search type."));
  s.Type = kSearchCart;
  s.FieldText.clear();
  // An empty field keeps Enter from closing the dialog.
  EXPECT_FALSE(SearchEnterCloses(s));
  c = ConfirmSearchDialog(s);
  EXPECT_EQ(c.Message, InfoMessage("You must enter search text."));
  EXPECT_EQ(c.Focus, ItemField::Description);
  // "Find Again" with an empty field does nothing, even with a confirmed text.
  s.Confirmed = "C100";
  // Record 1 holds C100 and would match, yet the empty field stops the search and the status is
  // not cleared.
  const SearchOutcome nothing = FindAgain(s, Recs({Hdr(), Spot("0600", ":01", "C100")}));
  EXPECT_EQ(nothing.Found, -1);
  EXPECT_FALSE(nothing.ClearStatus);
}

// Reading the settings back puts the stored type and the confirmed text into Type and FieldText,
// and leaves Confirmed as it was.
TEST_F(LogSearch, SettingsKeepTheTypeAndTheConfirmedText) {
  TempDir dir;
  // The settings go to a file in a temporary directory.
  IniFile ini(dir.File("Tolvane.ini"));
  LogSearchState s;
  s.Type = kSearchDescription;
  s.FieldText = "typed";
  s.Confirmed = "confirmed";
  ASSERT_TRUE(WriteSearchSettings(ini, s));
  LogSearchState back;
  back.Confirmed = "kept";
  ReadSearchSettings(ini, back);
  EXPECT_EQ(back.Type, kSearchDescription);
  EXPECT_EQ(back.FieldText, "confirmed");
  EXPECT_EQ(back.Confirmed, "kept");
}

TEST_F(LogSearch, JumpsToTimesKindsAndHours) {
  const LogRecords recs = Recs({Hdr(), Dir("LR", "1015"), Avail("1015", ":01"), Note("1045"),
                                Dir("LP", "1100"), Avail("1100", ":01")});
  // 10:30 lands on the note at 10:45, the first item past that time; no item is at 12:00 or later,
  // so -1.
  EXPECT_EQ(JumpToTime(recs, 10 * 3600 + 30 * 60), 3);
  EXPECT_EQ(JumpToTime(recs, 12 * 3600), -1);
  // The search starts beside the given row: forward from 1 passes the avail and note to the LP
  // directive at 4, and backward from 1 meets only the header.
  EXPECT_EQ(GotoRecKind(recs, rkDirective, 1, false), 4);
  EXPECT_EQ(GotoRecKind(recs, rkDirective, 4, false), -1);  // no wrap-around
  EXPECT_EQ(GotoRecKind(recs, rkDirective, 1, true), -1);
  // Backward from 5 passes the LP directive and the note to find the avail at 2.
  EXPECT_EQ(GotoRecKind(recs, rkOpenAvail, 5, true), 2);
  EXPECT_EQ(GotoHour(recs, 11, "w"), 4);
  // A missed hour returns -1 and logs the window name passed in together with the hour.
  std::string log = CaptureLog(2, [&] { EXPECT_EQ(GotoHour(recs, 7, "frmLE"), -1); });
  EXPECT_NE(log.find("[pGotoHour] frmLE Jump to hour: [ 7 ]"), std::string::npos) << log;
}

}  // namespace
}  // namespace tolvane::test

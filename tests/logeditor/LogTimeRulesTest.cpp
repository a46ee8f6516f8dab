// The time bounds of log editing and the renumbering of spots.
#include <gtest/gtest.h>

#include "logeditor/LogEditorFixtures.h"
#include "logeditor/LogTimeRules.h"

namespace tolvane::test {
namespace {

// 1 LR 10:00, 2-3 spots, 4 note 10:05, 5 spot, 6 title 10:30
LogRecords Sample() {
  return Recs({Hdr(), Dir("LR", "1000"), Spot("1000", ":01", "C100"), Spot("1000", ":02", "C200"),
               Note("1005"), Spot("1005", ":01", "C300"), Title("1030")});
}

// PrevItemTime is the time of the record just before row r, a spot counted to its second; the
// insert bounds look at the non-audio items before r and at r or after, while the edit bounds
// leave out row r itself.
TEST(LogTimeRules, BoundsAroundEachRow) {
  const LogRecords recs = Sample();
  struct Row {
    int r;
    int prevItem, prevInsert, nextInsert, prevEdit, nextEdit;
  };
  // 36000, 36300 and 37800 seconds are 10:00, 10:05 and 10:30.
  const int t1000 = 36000, t1005 = 36300, t1030 = 37800;
  // Row 4, the note: inserting before it is capped by the note itself at 10:05, while editing it
  // is capped by the title at 10:30; row 7 is one past the last record.
  const Row rows[] = {
      {1, 0, kNoEarlierItem, t1000, kNoEarlierItem, t1005},
      {2, t1000, t1000, t1005, t1000, t1005},
      {3, t1000 + 1, t1000, t1005, t1000, t1005},
      {4, t1000 + 2, t1000, t1005, t1000, t1030},
      {5, t1005, t1005, t1030, t1005, t1030},
      {6, t1005 + 1, t1005, t1030, t1005, kNoLaterItem},
      {7, t1030, t1030, kNoLaterItem, t1030, kNoLaterItem},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.r);
    EXPECT_EQ(PrevItemTime(recs, row.r), row.prevItem);
    EXPECT_EQ(PrevNonAudioTime(recs, row.r, emInsert), row.prevInsert);
    EXPECT_EQ(NextNonAudioTime(recs, row.r, emInsert), row.nextInsert);
    EXPECT_EQ(PrevNonAudioTime(recs, row.r, emEdit), row.prevEdit);
    EXPECT_EQ(NextNonAudioTime(recs, row.r, emEdit), row.nextEdit);
  }
  // Append works from the last record itself, a spot's minute included.
  EXPECT_EQ(PrevNonAudioTime(recs, 6, emAppend), t1030);
  const LogRecords endsWithSpot = Recs({Hdr(), Note("1005"), Spot("1005", ":01", "C300")});
  // The spot at 10:05:01 gives 36300, its minute, not 36301.
  EXPECT_EQ(PrevNonAudioTime(endsWithSpot, 2, emAppend), t1005);
}

TEST(LogTimeRules, NothingGoesBeforeAnItemAtMidnight) {
  const LogRecords recs = Recs({Hdr(), Dir("LR", "0000"), Spot("0000", ":01", "C100")});
  // The LR at 00:00 leaves no earlier minute for an item placed before it.
  EXPECT_FALSE(CanInsertAt(recs, 1));
  EXPECT_TRUE(CanInsertAt(recs, 2));  // before a spot: the next non-audio item is none
  // A log with only the header accepts an insert at 1.
  EXPECT_TRUE(CanInsertAt(Recs({Hdr()}), 1));
}

TEST(LogTimeRules, MinutesStepFromTheEnds) {
  // With no earlier item the next minute is 00:00; otherwise 60 s are added.
  EXPECT_EQ(NextMinute(kNoEarlierItem), 0);
  EXPECT_EQ(NextMinute(600), 660);
  // With no later item the bound is 86340, 23:59:00.
  EXPECT_EQ(PrevMinute(kNoLaterItem), 86340);
  EXPECT_EQ(PrevMinute(660), 600);
}

TEST(LogTimeRules, ItemsPastMidnightCountAsNoRoomBeforeAndNoLimitAfter) {
  // "2415" is what a template pushed past 23:59 leaves.
  const LogRecords recs = Recs({Hdr(), Note("2350"), Note("2415"), Spot("2415", ":01", "C1")});
  // The note at "2415" before row 3 counts as kLastMinute, leaving no room; after row 2 it counts
  // as no later item at all.
  EXPECT_EQ(PrevNonAudioTime(recs, 3, emInsert), kLastMinute);
  EXPECT_EQ(NextNonAudioTime(recs, 2, emInsert), kNoLaterItem);
}

TEST(LogTimeRules, RenumberingRollsIntoTheNextMinuteAndReportsAnOverrun) {
  // Spots are rows 2 to 4, the note at 10:17 is row 5.
  LogRecords recs = Recs({Hdr(), Dir("LR", "1015"), Spot("1015", ":58", "A"),
                          Spot("1015", ":59", "B"), Spot("1015", ":59", "C"), Note("1017")});
  // From 10:15:57, 36957, the spots become :58, :59 and then 10:16:00, still before 10:17, so -1
  // reports no overrun.
  EXPECT_EQ(RenumberSpotsAfter(recs, 1, 36900 + 57), -1);
  EXPECT_EQ(Times(recs),
            (std::vector<std::string>{"1015", "1015:58", "1015:59", "1016:00", "1017"}));
  // Spots that reach the next item's minute must be repaired.
  EXPECT_EQ(RenumberSpotsAfter(recs, 1, 36900 + 117), 5);
  EXPECT_EQ(Times(recs)[3], "1017:00");
}

TEST(LogTimeRules, SpotTimesNeverPassTheLastSecondOfTheDay) {
  LogRecord r = MakeLogRec(Spot("2359", ":58", "A"));
  // 86399 is 23:59:59.
  SetSpotTime(r, 86399);
  EXPECT_EQ(LogRecTime(r) + DataField(r, 1, 3), "2359:59");
  // 86400 would be the next day; the spot stays in minute 23:59 with second 00.
  SetSpotTime(r, 86400);
  EXPECT_EQ(LogRecTime(r) + DataField(r, 1, 3), "2359:00");
}

}  // namespace
}  // namespace tolvane::test

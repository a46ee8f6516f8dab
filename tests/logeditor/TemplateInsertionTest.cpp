// Inserting and appending log templates: start time, push-back, overflow.
#include <gtest/gtest.h>

#include "logeditor/LogEditorFixtures.h"
#include "logeditor/TemplateInsertion.h"
#include "support/TestSupport.h"

namespace tolvane::test {
namespace {

// Builds the callback that InsertLogTemplate calls when it needs a yes or no. Each call checks
// that the question is the template discard question, bumps the counter when one is given and
// returns the fixed answer, so a test can both pick the reply and count how often it was asked.
AskYesNo Answer(bool yes, int* asked = nullptr) {
  return [yes, asked](const std::string& q) {
    EXPECT_EQ(q, kTemplateDiscardQuestion);
    if (asked) ++*asked;
    return yes;
  };
}

// A template of a title, a break with two spots and a note, from 00:00.
LogRecords Template() {
  // Five records follow the header, at offsets 0000, 0001, 0001:01, 0001:02 and 0002. From a start
  // of 10:16 they land at 10:16, 10:17, 10:17:01, 10:17:02 and 10:18.
  return Recs({Hdr(), Title("0000", "TEMPLATE SHOW"), Dir("LR", "0001"), Spot("0001", ":01", "T1"),
               Spot("0001", ":02", "T2"), Note("0002", "TEMPLATE NOTE")});
}

// Row 0 holds the header and a header-only log has no row 1, so both are refused. On row 2, the
// last record, the plan asks for insert or append, but on row 1 it does not. Appending after a
// record at 23:59 draws a warning that inserting does not.
TEST(TemplateInsert, WhereItCanGo) {
  LogEditor ed;
  Load(ed, {Hdr()});
  EXPECT_EQ(PlanTemplateInsert(ed, 1).Refusal, InfoMessage(kTemplateNoRow));
  Load(ed, {Hdr(), Note("1000"), Dir("LR", "2359")});
  EXPECT_EQ(PlanTemplateInsert(ed, 0).Refusal, InfoMessage(kTemplateNoRow));
  EXPECT_FALSE(PlanTemplateInsert(ed, 1).AskInsertOrAppend);
  EXPECT_TRUE(PlanTemplateInsert(ed, 2).AskInsertOrAppend);
  EXPECT_EQ(CheckTemplateMode(ed, emAppend), WarningMessage(kTemplateBeyond2359));
  EXPECT_FALSE(CheckTemplateMode(ed, emInsert).has_value());
}

// The spot at 10:15:01 is audio and is passed over, so the start is one minute after the 10:15
// directive: 10:16. Index 3, after the header, directive and spot, is then the template's title.
TEST(TemplateInsert, FirstItemLandsAMinuteAfterThePreviousNonAudioItem) {
  LogEditor ed;
  Load(ed, {Hdr(), Dir("LR", "1015"), Spot("1015", ":01", "A"), Note("1030")});
  const TemplateOutcome out = InsertLogTemplate(ed, 3, emInsert, Template(), Answer(false));
  EXPECT_TRUE(out.Changed);
  EXPECT_EQ(out.Inserted, 5);
  EXPECT_EQ(out.Deleted, 0);
  EXPECT_EQ(Times(ed.Records()), (std::vector<std::string>{"1015", "1015:01", "1016", "1017",
                                                           "1017:01", "1017:02", "1018", "1030"}));
  EXPECT_EQ(Trim(DataField(ed.Records()[3], 1, 31)), "TEMPLATE SHOW");
  EXPECT_EQ(ed.UndoText(), "Undo Insert Log Template");
}

// The only record above row 1 is a spot, so there is no non-audio item to count from and the
// template starts at 00:00.
TEST(TemplateInsert, WithoutANonAudioItemAboveItStartsAtMidnight) {
  LogEditor ed;
  Load(ed, {Hdr(), Spot("0000", ":01", "A"), Note("0500")});
  InsertLogTemplate(ed, 1, emInsert, Template(), Answer(false));
  EXPECT_EQ(Times(ed.Records()).front(), "0000");
}

// The first template item is at 20:00 and must land at 06:01, a minute after the 06:00 note. The
// second keeps its five-minute gap and lands at 06:06.
TEST(TemplateInsert, ALaterTemplateMovesEarlierToTheStartTime) {
  LogEditor ed;
  Load(ed, {Hdr(), Note("0600"), Note("0900")});
  const LogRecords later = Recs({Hdr(), Note("2000"), Note("2005")});
  InsertLogTemplate(ed, 2, emInsert, later, Answer(false));
  EXPECT_EQ(Times(ed.Records()), (std::vector<std::string>{"0600", "0601", "0606", "0900"}));
}

// Appending counts from the last record even when it is a spot, so 10:15:01 gives a start of
// 10:16.
TEST(TemplateInsert, AppendingStartsAMinuteAfterTheLastRecordEvenASpot) {
  LogEditor ed;
  Load(ed, {Hdr(), Dir("LR", "1015"), Spot("1015", ":01", "A")});
  const TemplateOutcome out = InsertLogTemplate(ed, 2, emAppend, Template(), Answer(false));
  EXPECT_EQ(out.Inserted, 5);
  EXPECT_EQ(Times(ed.Records()), (std::vector<std::string>{"1015", "1015:01", "1016", "1017",
                                                           "1017:01", "1017:02", "1018"}));
  EXPECT_EQ(ed.UndoText(), "Undo Append Log Template");
}

TEST(TemplateInsert, ReachingTheNextItemPushesItAndEverythingAfterIt) {
  LogEditor ed;
  Load(ed, {Hdr(), Dir("LR", "1015"), Spot("1015", ":01", "A"), Note("1017", "NEXT"),
            Spot("1017", ":01", "B"), Note("1030", "LATER")});
  InsertLogTemplate(ed, 3, emInsert, Template(), Answer(false));
  // The template ends at 10:18; NEXT goes to 10:19 and LATER keeps its
  // distance (10:30 + 2 minutes).
  EXPECT_EQ(Times(ed.Records()),
            (std::vector<std::string>{"1015", "1015:01", "1016", "1017", "1017:01", "1017:02",
                                      "1018", "1019", "1019:01", "1032"}));
  // Index 8 counts the header, the directive, spot A and the five template records ahead of NEXT;
  // spot B moves with NEXT to 10:19:01.
  EXPECT_EQ(Trim(DataField(ed.Records()[8], 1, 24)), "NEXT");
}

TEST(TemplateInsert, OverflowIsDiscardedOnYesAndKeptOnNo) {
  const std::vector<std::string> log = {Hdr(), Note("2300"), Dir("LR", "2358"),
                                        Spot("2358", ":01", "A"), Note("2359", "LOG END")};
  {
    LogEditor ed;
    Load(ed, log);
    int asked = 0;
    // Inserted before LOG END, the template starts at 23:59, a minute after the 23:58 directive.
    // Four of its five records therefore fall past 23:59, and the question is asked once.
    const TemplateOutcome out =
        InsertLogTemplate(ed, 4, emInsert, Template(), Answer(false, &asked));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(out.Overflowed);
    EXPECT_EQ(out.Deleted, 0);
    // 23:59, then the hours run on past midnight; the log's own last item follows.
    EXPECT_EQ(Times(ed.Records()),
              (std::vector<std::string>{"2300", "2358", "2358:01", "2359", "2400", "2400:01",
                                        "2400:02", "2401", "2359"}));
    EXPECT_EQ(ItemsPastMidnight(ed.Records()), 4);
  }
  {
    LogEditor ed;
    Load(ed, log);
    const std::string entries = CaptureLog(0, [&] {
      const TemplateOutcome out = InsertLogTemplate(ed, 4, emInsert, Template(), Answer(true));
      // Five is the four template records past 23:59 plus LOG END; the title at 23:59 stays.
      EXPECT_EQ(out.Deleted, 5);
    });
    // Everything from the first item past 23:59 to the end goes, the log's
    // own last item with it.
    EXPECT_EQ(Times(ed.Records()), (std::vector<std::string>{"2300", "2358", "2358:01", "2359"}));
    EXPECT_EQ(Trim(DataField(ed.Records()[4], 1, 31)), "TEMPLATE SHOW");
    EXPECT_EQ(ItemsPastMidnight(ed.Records()), 0);
    // Each deletion is logged, with a count line and one line per record giving its kind, time and
    // text.
    EXPECT_NE(entries.find("Deleted record count: 5."), std::string::npos) << entries;
    EXPECT_NE(entries.find("Record deleted. [Log Note 2359 LOG END]"), std::string::npos);
  }
}

TEST(TemplateInsert, APushPastMidnightAsksForTheLogsOwnLastItems) {
  LogEditor ed;
  Load(ed, {Hdr(), Note("2350"), Note("2352"), Note("2359", "PUSHED")});
  const LogRecords tmpl = Recs({Hdr(), Note("0000"), Note("0008")});
  int asked = 0;
  // The template fits at 23:51 and 23:59, so Overflowed stays false. Its end still reaches the
  // 23:52 note, which is pushed to 24:00, and PUSHED moves by the same eight minutes to 24:07.
  // Those two log records past midnight are what the yes answer deletes.
  const TemplateOutcome out = InsertLogTemplate(ed, 2, emInsert, tmpl, Answer(true, &asked));
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(out.Overflowed);
  EXPECT_EQ(out.Deleted, 2);
  EXPECT_EQ(Times(ed.Records()), (std::vector<std::string>{"2350", "2351", "2359"}));
}

// Only the times change: the template's spots keep their sequence seconds,
// nothing is renumbered (a log spot left behind the template keeps its time)
// and no load directive's block total is recomputed; undo and redo put the
// records back byte for byte.
TEST(TemplateInsert, SpotsKeepTheirSequenceAndBlockTotalsStayAsTheyWere) {
  LogEditor ed;
  Load(ed, {Hdr(), Dir("LR", "1015"), Spot("1015", ":01", "A"), Note("1030")});
  const std::string logTotal = DataField(ed.Records()[1], logfield::kLoadBlockLength);
  EXPECT_EQ(logTotal, "00100");
  LogRecords tmpl = Recs({Hdr(), Dir("LR", "0000", "TEMPLATE BREAK"), Spot("0000", ":05", "T1"),
                          Spot("0000", ":09", "T2"), Note("0001")});
  // A total different from the log directive's 00100 lets the checks below tell the two directives
  // apart.
  SetDataField(tmpl[1], logfield::kLoadBlockLength, "00045");
  // Before the log's spot: the template goes between the break and its spot.
  const TemplateOutcome out = InsertLogTemplate(ed, 2, emInsert, tmpl, Answer(false));
  ASSERT_TRUE(out.Changed);
  const LogRecords after = ed.Records();
  // The template starts at 10:16 and ends at 10:17, before the 10:30 note, so nothing is pushed.
  // Spot A, now after the template, keeps 10:15:01.
  EXPECT_EQ(Times(after), (std::vector<std::string>{"1015", "1016", "1016:05", "1016:09", "1017",
                                                    "1015:01", "1030"}));
  EXPECT_EQ(DataField(after[1], logfield::kLoadBlockLength), logTotal);
  EXPECT_EQ(DataField(after[2], logfield::kLoadBlockLength), "00045");
  EXPECT_TRUE(ed.Problems.empty());
  ASSERT_TRUE(ed.Undo());
  ASSERT_TRUE(ed.Redo());
  EXPECT_TRUE(SameBytes(ed.Records(), after));
}

TEST(TemplateInsert, EmptyTemplateChangesNothing) {
  LogEditor ed;
  Load(ed, {Hdr(), Note("1000")});
  // A template holding only its header has no records to insert.
  const TemplateOutcome out = InsertLogTemplate(ed, 1, emInsert, Recs({Hdr()}), Answer(false));
  EXPECT_FALSE(out.Changed);
  EXPECT_EQ(out.Inserted, 0);
  EXPECT_FALSE(ed.IsModified());
}

TEST(TemplateInsert, UndoGivesTheRecordsBackByteForByte) {
  LogEditor ed;
  Load(ed, {Hdr(), Dir("LR", "1015"), Spot("1015", ":01", "A"), Note("1017"),
            Spot("1017", ":01", "B"), Note("2358")});
  const LogRecords before = ed.Records();
  // The insert before the 10:17 note shifts it and everything after by two minutes, taking the
  // 23:58 note to 24:00. The yes answer therefore also deletes it, and undo must restore that
  // deletion as well as remove the template.
  InsertLogTemplate(ed, 3, emInsert, Template(), Answer(true));
  const LogRecords after = ed.Records();
  ASSERT_TRUE(ed.Undo());
  EXPECT_TRUE(SameBytes(ed.Records(), before));
  ASSERT_TRUE(ed.Redo());
  EXPECT_TRUE(SameBytes(ed.Records(), after));
}

TEST(TemplateInsert, LoadingAMissingTemplateLeavesTheLogAlone) {
  TempDir dir;
  LogEditor ed;
  Load(ed, {Hdr(), Note("1000")});
  // The explicit length of 16 keeps the bytes after the embedded zero byte in the written file.
  WriteBytes(dir.File("bad.fmt"), std::string("\x01\x02\x00\xff binary junk", 16));
  const TemplateLoad t = LoadTemplate(ed, 1, emInsert, dir.File("bad.fmt"));
  EXPECT_FALSE(t.Ok);
  ASSERT_EQ(t.Messages.size(), 2u);
  // Only the fixed prefix up to the carriage return is compared; the rest of the loader's text is
  // not checked.
  EXPECT_EQ(t.Messages[0].Text.substr(0, 22), "Unable to load file: \r");
  EXPECT_EQ(t.Messages[1], WarningMessage("Unable to open log template " + dir.File("bad.fmt") +
                                          " - template insert aborted."));
  // The failed load leaves the log unmodified.
  EXPECT_FALSE(ed.IsModified());
}

}  // namespace
}  // namespace tolvane::test

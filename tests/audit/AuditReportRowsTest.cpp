// Audit report rows: the three filter tests, same-second offsets, the column
// rules per transaction type, the two toggles, the views with the cart mask,
// status texts and the copied text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audit/AuditReportRows.h"
#include "diagnostics/DiagnosticLog.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

namespace tolvane {
namespace {

using test::CaptureLog;

using test::ReadBytes;
using test::TempDir;

// 2026-01-05 06:00:00 UTC; the zone rule is a plain UTC-5 without daylight time.
constexpr int32_t kSixUtc = 1767592800;

// The zone rule for these tests: a bias of 300 minutes, five hours, so kSixUtc (06:00 UTC) shows
// as 01:00:00 local time.
DayZoneRule Est() {
  DayZoneRule r;
  r.Bias = 300;
  return r;
}

// Builds one record from an empty one. Status 1 is shown as "ok" and channel 0 counts as no
// channel. The window name is what several types show as Function.
AuditRecord Rec(int type, int32_t real, int status = 1, const std::string& cart = "",
            const std::string& window = "WIN", uint8_t ch = 0) {
  AuditRecord a = EmptyAdtRec();
  a.TxnType = static_cast<uint16_t>(type);
  a.RealTime = real;
  a.Status = static_cast<uint16_t>(status);
  a.Ch = ch;
  SetFieldText(a.CartNo, kAdtCartNoLen, cart);
  SetFieldText(a.WindowName, kAdtWindowNameLen, window);
  return a;
}

// Appends the records' rows to a fresh set under the Est rule, so each test sees only its own
// records.
AuditReportRows Build(const AuditRecords& recs, const AuditFillOptions& o = {}) {
  AuditReportRows rows;
  AddAuditRows(recs, Est(), o, rows);
  return rows;
}

TEST(AuditRows, SameSecondRecordsGetRisingMillisecondOffsets) {
  const AuditRecords recs = {Rec(8, kSixUtc), Rec(8, kSixUtc), Rec(8, kSixUtc), Rec(8, kSixUtc + 1),
                         Rec(8, kSixUtc + 1)};
  const AuditReportRows rows = Build(recs);
  ASSERT_EQ(rows.size(), 5u);
  // DateTime counts days, so one millisecond is 1/86400000 of a day; each check allows a tenth of
  // that.
  const double ms = 1.0 / 86400000.0;
  // 06:00 UTC less five hours gives 01:00:00 on the same day.
  const DateTime base = EncodeDateTime(2026, 1, 5, 1, 0, 0);
  EXPECT_NEAR(rows[0].RealTime, base, ms / 10);
  EXPECT_NEAR(rows[1].RealTime - rows[0].RealTime, ms, ms / 10);
  EXPECT_NEAR(rows[2].RealTime - rows[0].RealTime, 2 * ms, ms / 10);
  // The fourth record is one second (1/86400 of a day) after base with no offset, because the
  // millisecond count restarts at each new second.
  EXPECT_NEAR(rows[3].RealTime - base, 1.0 / 86400, ms / 10);  // a new second starts at 0
  EXPECT_NEAR(rows[4].RealTime - rows[3].RealTime, ms, ms / 10);
  // The offsets stay out of the shown text: all three same-second rows read 01:00:00.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[static_cast<std::size_t>(i)].Text(acRealTime), "01:00:00");
  EXPECT_EQ(rows[0].HourField, 1);
}

TEST(AuditRows, OffsetsFollowTheRecordShownBefore) {
  // A hidden record between two of the same second does not break the run.
  AuditFillOptions o;
  // Clears bit 9 of the type set, so the type 9 record is left out.
  o.Sets.TxnSet &= ~(TxnTypeSet{1} << 9);
  const AuditReportRows rows = Build({Rec(8, kSixUtc), Rec(9, kSixUtc), Rec(8, kSixUtc)}, o);
  ASSERT_EQ(rows.size(), 2u);
  // The third record gets +1 ms, not +2, because only shown rows advance the same-second count.
  EXPECT_NEAR((rows[1].RealTime - rows[0].RealTime) * 86400000.0, 1.0, 0.01);
}

TEST(AuditRows, ChannelFilter) {
  AuditFillOptions o;
  // Every channel in AllChannels except 3.
  o.Sets.ChannelSet = static_cast<ChannelNumberSet>(AuditFile::AllChannels() & ~(1u << 3));
  struct Case {
    const char* what;
    AuditRecord rec;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"PlayCart on channel 3, not in the set", Rec(0, kSixUtc, 1, "C1", "W", 3), false},
      {"PlayCart on channel 2", Rec(0, kSixUtc, 1, "C1", "W", 2), true},
      {"PlayCart without a channel", Rec(0, kSixUtc, 1, "C1", "W", 0), false},
      {"PlayCart on channel 16 never passes", Rec(0, kSixUtc, 1, "C1", "W", 16), false},
      {"AutoOn is not judged by channel", Rec(8, kSixUtc, 1, "", "W", 3), true},
      {"RmtPlay carries no channel and is shown", Rec(11, kSixUtc, 1, "R1", "W", 0), true},
      {"RmtPlay with a channel outside the set", Rec(11, kSixUtc, 1, "R1", "W", 3), false},
      {"RmtPlay with a channel in the set", Rec(11, kSixUtc, 1, "R1", "W", 4), true},
  };
  // The single-record test and the rows AddAuditRows builds must agree for every case.
  for (const Case& c : cases) {
    EXPECT_EQ(AuditRecordPasses(c.rec, o), c.shown) << c.what;
    EXPECT_EQ(Build({c.rec}, o).size(), c.shown ? 1u : 0u) << c.what;
  }
}

TEST(AuditRows, UnknownTypesAndStatusesNeedTheToggle) {
  // Type 23 and status 34 are unknown codes. Only the third record, type 8 with status 1, passes
  // without the toggle.
  const AuditRecords recs = {Rec(23, kSixUtc), Rec(8, kSixUtc, 34), Rec(8, kSixUtc, 1)};
  AuditFillOptions o;
  EXPECT_EQ(Build(recs, o).size(), 1u);
  o.ShowUnknown = true;
  const AuditReportRows rows = Build(recs, o);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Action(), "Unknown");
  EXPECT_EQ(rows[1].StatusText(), "Unknown");
  // The sets still judge the named codes.
  o.Sets.StsSet.Exclude(1);
  EXPECT_EQ(Build(recs, o).size(), 1u);
}

TEST(AuditRows, ColumnRulesPerType) {
  AuditRecord play = Rec(0, kSixUtc, 1, "C100", "REC 17", 2);
  // A log time one minute earlier than the real time shows as 00:59:00 in the second column.
  play.LogTime = kSixUtc - 60;
  // Length counts hundredths of a second: 3050 shows as 00:30.50.
  play.Length = 3050;
  play.Seq = 3;
  // A customer number of "0" shows as an empty CustNo column.
  SetFieldText(play.CustNo, kAdtCustNoLen, "0");
  SetFieldText(play.Description, kAdtDescriptionLen, "ACME AUTO");
  SetFieldText(play.AgencyTape, kAdtAgencyTapeLen, "AGENCY");
  AuditRecord cfg = Rec(21, kSixUtc, 1, "CFG1", "SETUP");
  AuditRecord zoz = Rec(18, kSixUtc, 1, "ABCD", "ZOZ");
  SetFieldText(zoz.CustNo, kAdtCustNoLen, "12345");
  SetFieldText(zoz.Description, kAdtDescriptionLen, "Begin");
  AuditRecord zozLong = Rec(18, kSixUtc, 1, "ABCDEFGH", "ZOZ");
  SetFieldText(zozLong.CustNo, kAdtCustNoLen, "1234567");
  SetFieldText(zozLong.Description, kAdtDescriptionLen, "0123456789012345678901234");
  AuditRecord sw = Rec(16, kSixUtc, 1, "", "SWITCHER");
  SetFieldText(sw.SwMsg, kAdtSwMsgLen, "S4010400");
  SetFieldText(sw.AgencyTape, kAdtAgencyTapeLen, "IGNORED");
  AuditRecord auto_ = Rec(8, kSixUtc, 1, "", "MAIN LOG");

  const AuditReportRows rows = Build({play, cfg, zoz, zozLong, sw, auto_});
  ASSERT_EQ(rows.size(), 6u);
  const auto texts = [](const AuditReportRow& r) {
    std::vector<std::string> t;
    for (int c = 0; c < kAuditTextColumnCount; ++c) t.push_back(r.Text(c));
    return t;
  };
  using V = std::vector<std::string>;
  // The column order is RealTime, Log Time, Action, Function, Seq, CartNo, Description, Length,
  // Agency, CustNo, Chnl, Status.
  EXPECT_EQ(texts(rows[0]), (V{"01:00:00", "00:59:00", "PlayCart", "REC 17", "3", "C100",
                               "ACME AUTO", "00:30.50", "AGENCY", "", "2", "ok"}));
  // The config record shows its cart number as Function and leaves the other columns empty. Its
  // channel 0 shows as "----".
  EXPECT_EQ(texts(rows[1]), (V{"01:00:00", "", "cfgChngd", "CFG1", "", "", "", "", "", "", "----",
                               "ok"}));
  // Type 18 joins cart, customer number and description into Desc, and empties CartNo and CustNo.
  EXPECT_EQ(rows[2].Desc(), "ABCD12345Begin");
  EXPECT_EQ(rows[2].CartNo(), "");
  EXPECT_EQ(rows[2].CustNo(), "");
  EXPECT_EQ(rows[3].Desc(), "ABCDEFGH1234567" "0123456789012345678901234");
  // 8 + 7 + 25 characters: the joined text keeps every part whole.
  EXPECT_EQ(rows[3].Desc().size(), 40u);
  // The switcher record decodes its message into Desc and shows the raw message as Agency in place
  // of its agency tape.
  EXPECT_EQ(rows[4].Desc(), AuditFile::DecodeSwMsg("S4010400"));
  EXPECT_EQ(rows[4].Agency(), "S4010400");
  EXPECT_EQ(rows[5].Function(), "MAIN LOG");
}

// A row taken out of its set, by move or by copy, keeps its texts after the
// set is gone; so does a copy of the set after the original is cleared.
TEST(AuditRows, RowsKeepTheirTextsAfterTheirSetIsGone) {
  AuditRecord play = Rec(0, kSixUtc, 1, "C100", "REC 17", 2);
  SetFieldText(play.Description, kAdtDescriptionLen, "ACME AUTO");
  AuditReportRow moved;
  AuditReportRow copied;
  AuditReportRows copy;
  {
    AuditReportRows rows = Build({play, Rec(8, kSixUtc, 1, "", "MAIN LOG")});
    ASSERT_EQ(rows.size(), 2u);
    // The copy is taken while the set still holds both rows.
    copy = rows;
    copied = rows[1];
    moved = std::move(rows[0]);
    // Clearing the set must leave the texts of the rows that were copied or moved out of it.
    rows.clear();
  }
  EXPECT_EQ(moved.CartNo(), "C100");
  EXPECT_EQ(moved.Desc(), "ACME AUTO");
  EXPECT_EQ(moved.Function(), "REC 17");
  EXPECT_EQ(copied.Function(), "MAIN LOG");
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy[1].Function(), "MAIN LOG");
  // the copy adds texts of its own without touching the shared ones
  AddAuditRows({Rec(8, kSixUtc, 1, "", "LATER")}, Est(), {}, copy);
  EXPECT_EQ(copy[2].Function(), "LATER");
  EXPECT_EQ(copy[0].Desc(), "ACME AUTO");
  AuditReportRow own;
  // A row whose texts are set directly, not by a set, keeps them through a move as well.
  own.SetTexts("F", "", "D", "", "");
  AuditReportRow ownMoved = std::move(own);
  EXPECT_EQ(ownMoved.Desc(), "D");
}

TEST(AuditRows, HideRecIdEmptiesPlayAndLogChangeFunctions) {
  const AuditRecords recs = {Rec(0, kSixUtc, 1, "C1", "REC 1", 1), Rec(22, kSixUtc, 1, "", "REC 2"),
                         Rec(8, kSixUtc, 1, "", "MAIN LOG"), Rec(21, kSixUtc, 1, "CFG", "X")};
  AuditFillOptions o;
  // HideRecId empties Function for the type 0 and type 22 rows only. AutoOn keeps its window name
  // and the config row keeps its cart number.
  o.HideRecId = true;
  const AuditReportRows rows = Build(recs, o);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].Function(), "");
  EXPECT_EQ(rows[1].Function(), "");
  EXPECT_EQ(rows[2].Function(), "MAIN LOG");
  EXPECT_EQ(rows[3].Function(), "CFG");
}

TEST(AuditRows, FillWritesTheLevelTwoEntry) {
  AuditFillOptions o;
  o.WindowName = "AdtRV1";
  o.StationName = "WTST";
  o.ReportDate = EncodeDate(2026, 1, 5);
  // The set starts with three default rows, so the size check shows that FillAuditView replaces
  // rows rather than appends them.
  AuditReportRows rows(3);
  // The captured level-2 entry names the window, then the station and the report date as 1/5/26.
  const std::string log = CaptureLog(2, [&] { FillAuditView({Rec(8, kSixUtc)}, Est(), o, rows); });
  EXPECT_EQ(rows.size(), 1u);  // replaced, not appended
  EXPECT_NE(log.find("AdtRV1: Audit data view updated. [ WTST 1/5/26 ]"), std::string::npos) << log;
  // With no records and a level-1 capture, the log has no "view updated" entry.
  EXPECT_EQ(CaptureLog(1, [&] { FillAuditView({}, Est(), o, rows); }).find("view updated"),
            std::string::npos);
}

TEST(AuditViews, LoggedOnlyAndCartMasks) {
  AuditRecord logged = Rec(0, kSixUtc, 1, "C100", "W", 1);
  // Only this record has a log time, so rvLoggedOnly keeps row 0 alone.
  logged.LogTime = kSixUtc;
  const AuditRecords recs = {logged,                              // 0 logged commercial
                         Rec(0, kSixUtc, 1, "7001", "W", 1),  // 1 promo, no log time
                         Rec(0, kSixUtc, 29, "", "W", 1),     // 2 cart missing, no cart
                         Rec(8, kSixUtc, 1, "", "W"),         // 3 ok, no cart
                         Rec(0, kSixUtc, 1, "C1", "W", 1)};   // 4 cart shorter than a mask
  const AuditReportRows rows = Build(recs);
  const AuditCartMask all;
  AuditCartMask commercials;
  // "C###" matches C100. It does not match 7001 or the two-character C1.
  commercials.Masks = {"C###"};
  commercials.Selected = true;
  AuditCartMask emptyCategory;
  emptyCategory.Selected = true;
  using V = std::vector<int>;
  EXPECT_EQ(AuditViewRows(rows, *FindAuditView("rvDefault", false), all), (V{0, 1, 2, 3, 4}));
  EXPECT_EQ(AuditViewRows(rows, *FindAuditView("rvLoggedOnly", false), all), (V{0}));
  // Under the mask, row 0 passes on its cart and row 3, with no cart, stays. Rows 1, 2 and 4 are
  // hidden.
  EXPECT_EQ(AuditViewRows(rows, *FindAuditView("rvDefault", false), commercials), (V{0, 3}));
  // A selected category without masks hides only row 2, the cart-missing row with no cart.
  EXPECT_EQ(AuditViewRows(rows, *FindAuditView("rvDefault", false), emptyCategory),
            (V{0, 1, 3, 4}));
  // With filter index 7 the mask is not applied.
  EXPECT_TRUE(AuditRowVisible(rows[2], 7, commercials));  // other indexes show everything
}

TEST(AuditViews, DefinitionsAndGrouping) {
  // There are four single-day views and four multi-day views.
  ASSERT_EQ(AuditReportViews().size(), 4u);
  ASSERT_EQ(MultiDayReportViews().size(), 4u);
  const AuditViewDef* hour = FindAuditView("rvLoggedByHour", false);
  ASSERT_NE(hour, nullptr);
  EXPECT_STREQ(hour->Title, "Logged Items by Hour");
  EXPECT_EQ(hour->FilterIndex, 1);
  EXPECT_EQ(FindAuditView("rvDayGroup", false), nullptr);
  // In multi-day reports rvDefault adds the date to its time picture, while rvLoggedByDay shows
  // the time alone.
  EXPECT_STREQ(FindAuditView("rvDefault", true)->TimePicture, "mm-dd-yy hh:nn:ss");
  EXPECT_STREQ(FindAuditView("rvLoggedByDay", true)->TimePicture, "hh:nn:ss");
  EXPECT_EQ(AuditViewFilterIndex("rvLoggedOnly"), 1);
  // A name that is not one of the views gets filter index 0.
  EXPECT_EQ(AuditViewFilterIndex("My View"), 0);

  // Hours 02, 01, 02, 01 in file order: grouped by hour, file order kept inside.
  const AuditReportRows rows = Build({Rec(8, kSixUtc + 3600), Rec(8, kSixUtc), Rec(8, kSixUtc + 3601),
                                 Rec(8, kSixUtc + 5)});
  // The hour 1 rows are indexes 1 and 3 and the hour 2 rows are 0 and 2. Each group keeps file
  // order.
  EXPECT_EQ(AuditViewRows(rows, *FindAuditView("rvHourGroup", false), {}),
            (std::vector<int>{1, 3, 0, 2}));
}

TEST(AuditViews, StatusTexts) {
  const AuditStatusTexts none = AuditStatusTextsFor(false, 0, 0, false);
  // With no report loaded the state is 0.
  EXPECT_EQ(none.State, 0);
  const AuditStatusTexts t = AuditStatusTextsFor(true, 12345, 12, false);
  EXPECT_EQ(t.Records, "Records: 12345");
  EXPECT_EQ(t.Displayed, "Displayed: 12");
  EXPECT_EQ(t.State, 1);
  // Setting the fourth argument turns the state from 1 to 3.
  EXPECT_EQ(AuditStatusTextsFor(true, 1, 1, true).State, 3);
}

TEST(AuditCopy, LabelsWidthsAndLineEnds) {
  AuditRecord play = Rec(0, kSixUtc, 1, "C100", "REC 1", 2);
  SetFieldText(play.Description, kAdtDescriptionLen, "A DESCRIPTION LONGER THAN 29");
  const AuditReportRows rows = Build({play, Rec(8, kSixUtc)});
  // The order {1, 0} puts the AutoOn row first.
  const std::string text = AuditCopyText(rows, {1, 0});
  // Each title is padded to its column width, which includes one separating space. The header line
  // ends in CR LF like every row.
  const std::string header =
      "RealTime Log Time Action   Function    Seq CartNo  Description                  Length   "
      "Agency           CustNo  Chnl Status         \r\n";
  ASSERT_EQ(text.substr(0, header.size()), header);
  const std::vector<std::string> lines = SplitText(text.substr(header.size()), '\n');
  ASSERT_EQ(lines.size(), 3u);  // two rows and the empty rest after the last CR LF
  // AutoOn has no log time, so its column is 9 blanks. Seq, CartNo, Description, Length, Agency
  // and CustNo are blank runs of their column widths (4, 8, 29, 9, 17, 8). Chnl shows "----".
  EXPECT_EQ(lines[0], "01:00:00 " + std::string(9, ' ') + "AutoOn   " + "WIN         " +
                          std::string(4 + 8 + 29 + 9 + 17 + 8, ' ') + "---- " + "ok" +
                          std::string(13, ' ') + "\r");
  // A longer text is never cut: the description (25 characters kept) fits, the
  // line keeps its columns.
  EXPECT_EQ(lines[1].substr(0, 51), "01:00:00          PlayCart REC 1           C100    ");
  // With its CR, the row line is exactly as long as the header without its LF.
  EXPECT_EQ(lines[1].size(), header.size() - 1);
  // Dated times get columns wide enough for the date.
  const std::string dated = AuditCopyText(rows, {1}, kMultiDayTimePicture);
  EXPECT_EQ(dated.substr(0, 36), PadRight("RealTime", 18) + PadRight("Log Time", 18));
  EXPECT_EQ(dated.substr(dated.find('\n') + 1, 19), "01-05-26 01:00:00  ");
}

}  // namespace
}  // namespace tolvane

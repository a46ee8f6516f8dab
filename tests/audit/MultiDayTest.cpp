// The multi-day generation loop: missing days, day zone rules per day across
// the change to daylight time, damaged files, zone failures and the finish.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "audit/MultiDayReport.h"
#include "audit/ReportFiles.h"
#include "diagnostics/DiagnosticLog.h"
#include "platform/Text.h"
#include "settings/TimeZones.h"
#include "support/TestSupport.h"

namespace tolvane {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Appends v as four bytes, least significant first.
void Put32(std::string& b, int32_t v) {
  for (int i = 0; i < 4; ++i) b += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}
// Appends v as two bytes, least significant first.
void Put16(std::string& b, uint16_t v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>(v >> 8);
}

// One file record: the 17-byte fixed part and six texts ended by byte 255.
std::string FileRec(int32_t real, int type, const std::string& cart, uint8_t ch = 1) {
  // The fixed part is built in order: real time (4 bytes), type (2), a zero log time (4), then the
  // constants 3000 (4), 1 (2) and a zero byte. That makes 17 bytes.
  std::string b;
  Put32(b, real);
  Put16(b, static_cast<uint16_t>(type));
  Put32(b, 0);
  Put32(b, 3000);
  Put16(b, 1);
  b += '\0';
  const std::string end = "\xff";
  // These are the cart, an empty text, "DESC" and an empty text, each ended by 255.
  b += cart + end + end + "DESC" + end + end;
  // Only type 0 records put the channel number as the single byte of the fifth text. Other types
  // leave that text empty.
  if (type == 0) b += static_cast<char>(ch);
  b += end + "WIN" + end;
  return b;
}

// Treats the civil date and time as UTC and returns Unix seconds, truncated to 32 bits as the
// record stores them.
int32_t Utc(int y, int m, int d, int h, int n) {
  return static_cast<int32_t>(DateTimeToUnix(EncodeDateTime(y, m, d, h, n, 0)));
}

using test::CaptureLog;

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  // The search resumes one character past each hit, so overlapping occurrences are counted too.
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// Builds a request for window "MDAdt1", station "WTST" and station number "1". It reads logs from
// the temp folder under Eastern time with daylight saving.
MultiDayRequest Request(const TempDir& dir, DateTime begin, DateTime end) {
  MultiDayRequest r;
  r.WindowName = "MDAdt1";
  r.StationName = "WTST";
  r.LogFolder = dir.Path();
  r.StationNumber = "1";
  r.ZoneKey = "Eastern Standard Time";
  r.ObserveDaylight = true;
  r.BeginDate = begin;
  r.EndDate = end;
  return r;
}

TEST(MultiDay, SevenDaysWithThreeFilesAndFourMissing) {
  TempDir dir;
  for (int d : {1, 2, 5}) {
    // File names are MMDDYY, then "S" and the station number, then ".ADT". For example,
    // "060126S1.ADT" is June 1, 2026.
    WriteBytes(dir.File(StrFormat("06%02d26S1.ADT", d)),
               FileRec(Utc(2026, 6, d, 14, 0), 0, "C100") + FileRec(Utc(2026, 6, d, 15, 0), 8, ""));
  }
  MultiDayRequest req = Request(dir, EncodeDate(2026, 6, 1), EncodeDate(2026, 6, 7));
  std::vector<int> progress;
  req.OnProgress = [&progress](int percent, const std::string&) { progress.push_back(percent); };
  AuditReportRows rows;
  MultiDayResult result;
  std::string msg;
  const std::string log =
      CaptureLog([&] { EXPECT_TRUE(GenerateMultiDayReport(req, rows, result, msg)) << msg; });

  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(result.DayCount, 7);
  EXPECT_EQ(result.DaysProcessed, 7);
  EXPECT_EQ(result.LoadedFiles.size(), 3u);
  EXPECT_EQ(result.MissingDays.size(), 4u);
  EXPECT_EQ(result.AuditRecords, 6u);
  // The percent after day n of 7 is n*100/7 truncated: 100/7 = 14.28 gives 14, 200/7 = 28.57 gives
  // 28, and the seventh day gives exactly 100.
  EXPECT_EQ(progress, (std::vector<int>{14, 28, 42, 57, 71, 85, 100}));
  // Day order, then file order; each row carries its file's day.
  EXPECT_EQ(rows[0].DateField, EncodeDate(2026, 6, 1));
  EXPECT_EQ(rows[1].DateField, EncodeDate(2026, 6, 1));
  EXPECT_EQ(rows[4].DateField, EncodeDate(2026, 6, 5));
  // 14:00 UTC on June 1 is 10:00 Eastern daylight time (UTC-4).
  EXPECT_EQ(rows[0].RealTimeText(kMultiDayTimePicture), "06-01-26 10:00:00");
  // Three groups in "Group By Day".
  const std::vector<int> shown = AuditViewRows(rows, *FindAuditView("rvDayGroup", true), {});
  // A group starts at the first shown row and wherever the day changes from the row shown before
  // it.
  int groups = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (i == 0 || rows[static_cast<std::size_t>(shown[i])].DateField !=
                      rows[static_cast<std::size_t>(shown[i - 1])].DateField) {
      ++groups;
    }
  }
  EXPECT_EQ(groups, 3);

  // Days 3, 4, 6 and 7 have no file, so there is one "does not exist" entry each.
  EXPECT_EQ(Count(log, "[ExecRpt] MDAdt1 Audit file for "), 4);
  EXPECT_NE(log.find("[ExecRpt] MDAdt1 Audit file for 06/03/2026 does not exist."), std::string::npos);
  EXPECT_EQ(Count(log, "[pLoadRV] MDAdt1 Reportview cleared."), 1);
  EXPECT_NE(log.find("[ExecRpt] MDAdt1 First audit data: " + dir.File("060126S1.ADT")),
            std::string::npos);
  EXPECT_NE(log.find("[ExecRpt] MDAdt1 Added " + dir.File("060526S1.ADT") + " to report."),
            std::string::npos);
  EXPECT_NE(log.find("[ExecRpt] MDAdt1 WTST - Jun 1, 2026 thru Jun 7, 2026"), std::string::npos);
  EXPECT_EQ(result.Caption, "Multi-Day Adt Rpt:  WTST - Jun 1, 2026 thru Jun 7, 2026");
  EXPECT_EQ(result.Displayed, 6u);
  EXPECT_EQ(result.FinishMessage, "");
}

TEST(MultiDay, EachDayUsesItsOwnZoneRule) {
  // Daylight time starts on 03/08/26 at 02:00: 12:00 UTC is 07:00 the day
  // before and 08:00 from that day on; the day's own early record is still EST.
  TempDir dir;
  // 12:00 UTC on 03/07 is 07:00 EST (UTC-5).
  WriteBytes(dir.File("030726S1.ADT"), FileRec(Utc(2026, 3, 7, 12, 0), 8, ""));
  WriteBytes(dir.File("030826S1.ADT"),
             FileRec(Utc(2026, 3, 8, 6, 30), 8, "") + FileRec(Utc(2026, 3, 8, 12, 0), 8, ""));
  WriteBytes(dir.File("030926s1.adt"), FileRec(Utc(2026, 3, 9, 12, 0), 8, ""));  // letter case
  AuditReportRows rows;
  MultiDayResult result;
  std::string msg;
  ASSERT_TRUE(GenerateMultiDayReport(Request(dir, EncodeDate(2026, 3, 7), EncodeDate(2026, 3, 9)),
                                      rows, result, msg));
  std::vector<std::string> times;
  for (const AuditReportRow& r : rows) times.push_back(r.RealTimeText(kMultiDayTimePicture));
  EXPECT_EQ(times, (std::vector<std::string>{"03-07-26 07:00:00", "03-08-26 01:30:00",
                                             "03-08-26 08:00:00", "03-09-26 08:00:00"}));
  ASSERT_EQ(result.DayRules.size(), 3u);
  EXPECT_EQ(result.DayRules[0].DayKind, dzStandard);
  EXPECT_EQ(result.DayRules[1].DayKind, dzDaylightStarts);
  EXPECT_EQ(result.DayRules[2].DayKind, dzDaylight);
  // The file is found despite its lower-case name, and LoadedFiles keeps the name as it is on
  // disk.
  EXPECT_EQ(result.LoadedFiles[2], dir.File("030926s1.adt"));
}

TEST(MultiDay, NoFilesEndsWithNoMatchingData) {
  TempDir dir;
  // Two rows left from an earlier report must be cleared even when no file loads.
  AuditReportRows rows(2);  // an earlier report's rows
  MultiDayResult result;
  std::string msg;
  ASSERT_TRUE(GenerateMultiDayReport(Request(dir, EncodeDate(2026, 6, 1), EncodeDate(2026, 6, 3)),
                                      rows, result, msg));
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(result.Displayed, 0u);
  EXPECT_EQ(result.FinishMessage, "No matching audit data was found.");
}

TEST(MultiDay, OneDayRangeAndFilteredOutRowsGiveNoMatchingData) {
  TempDir dir;
  WriteBytes(dir.File("060126S1.ADT"), FileRec(Utc(2026, 6, 1, 14, 0), 8, ""));
  MultiDayRequest req = Request(dir, EncodeDate(2026, 6, 1), EncodeDate(2026, 6, 1));
  int last = 0;
  req.OnProgress = [&last](int percent, const std::string&) { last = percent; };
  AuditReportRows rows;
  MultiDayResult result;
  std::string msg;
  ASSERT_TRUE(GenerateMultiDayReport(req, rows, result, msg));
  EXPECT_EQ(last, 100);
  EXPECT_EQ(rows.size(), 1u);
  // The single record has a zero log time, so this view drops it and nothing is left to show.
  req.View = FindAuditView("rvLoggedOnly", true);  // the row has no log time
  ASSERT_TRUE(GenerateMultiDayReport(req, rows, result, msg));
  EXPECT_EQ(result.FinishMessage, "No matching audit data was found.");
}

TEST(MultiDay, DamagedFileKeepsItsRecordsBeforeTheDamage) {
  TempDir dir;
  const std::string good = FileRec(Utc(2026, 6, 1, 14, 0), 8, "") + FileRec(Utc(2026, 6, 1, 15, 0), 8, "");
  // The third record is cut to 20 bytes, which is inside its 17-byte fixed part plus texts.
  WriteBytes(dir.File("060126S1.ADT"), good + FileRec(Utc(2026, 6, 1, 16, 0), 8, "").substr(0, 20));
  AuditReportRows rows;
  MultiDayResult result;
  std::string msg;
  ASSERT_TRUE(GenerateMultiDayReport(Request(dir, EncodeDate(2026, 6, 1), EncodeDate(2026, 6, 1)),
                                      rows, result, msg));
  EXPECT_EQ(rows.size(), 2u);
  ASSERT_EQ(result.LoadProblems.size(), 1u);
  // The damaged record is numbered from 1: the third record, after two whole ones are kept.
  EXPECT_EQ(result.LoadProblems[0].DamagedRecord, 3);
  EXPECT_EQ(result.LoadProblems[0].RecordsKept, 2u);
}

TEST(MultiDay, ZoneFailureEndsTheLoopKeepingLoadedDays) {
  TempDir dir;
  WriteBytes(dir.File("123126S1.ADT"), FileRec(Utc(2026, 12, 31, 14, 0), 8, ""));
  WriteBytes(dir.File("010127S1.ADT"), FileRec(Utc(2027, 1, 1, 14, 0), 8, ""));
  MultiDayRequest req = Request(dir, EncodeDate(2026, 12, 31), EncodeDate(2027, 1, 2));
  // The zone lookup succeeds only for 2026, so the first 2027 day (01/01) fails. The loop then
  // stops after 12/31, and the message names the zone key and the year.
  req.ZoneInfo = [](const std::string& key, TIME_ZONE_INFORMATION& info, int year) {
    return year == 2026 && GetTimeZoneInfo(key, info, year);
  };
  AuditReportRows rows;
  MultiDayResult result;
  std::string msg;
  EXPECT_FALSE(GenerateMultiDayReport(req, rows, result, msg));
  EXPECT_TRUE(result.ZoneFailed);
  EXPECT_EQ(msg, "Unable to retrieve time zone information.\r\nEastern Standard Time\r\nYear: 2027");
  EXPECT_EQ(rows.size(), 1u);
  EXPECT_EQ(result.DaysProcessed, 1);
  // The caption is still set for the day that did load.
  EXPECT_FALSE(result.Caption.empty());
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

TEST(MultiDay, CancelKeepsTheDaysLoadedBeforeIt) {
  TempDir dir;
  for (int d = 1; d <= 4; ++d) {
    WriteBytes(dir.File(StrFormat("06%02d26S1.ADT", d)), FileRec(Utc(2026, 6, d, 14, 0), 0, "C100"));
  }
  MultiDayRequest req = Request(dir, EncodeDate(2026, 6, 1), EncodeDate(2026, 6, 4));
  int asked = 0;
  // The third call to Cancelled returns true. Days 1 and 2 stay loaded, and the log names 06/03 as
  // the first day skipped.
  req.Cancelled = [&asked] { return ++asked == 3; };  // the user cancels during day 2
  AuditReportRows rows;
  MultiDayResult result;
  std::string msg;
  std::string log;
  const bool ok = [&] {
    bool r = false;
    log = CaptureLog(0, [&] { r = GenerateMultiDayReport(req, rows, result, msg); });
    return r;
  }();
  EXPECT_FALSE(ok);
  EXPECT_TRUE(result.Cancelled);
  EXPECT_EQ(msg, kMultiDayCancelled);
  EXPECT_EQ(result.DaysProcessed, 2);
  EXPECT_EQ(result.LoadedFiles.size(), 2u);
  EXPECT_EQ(rows.size(), 2u);
  EXPECT_EQ(result.Displayed, 2u);
  EXPECT_NE(log.find("MDAdt1 Report cancelled before 06/03/2026."), std::string::npos);
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// A file record with all six texts (cart, customer, description, agency,
// switcher message, window) and a log time.
std::string FullRec(int32_t real, int type, int32_t logTime, const std::vector<std::string>& texts) {
  // Same fixed layout as FileRec, but with a caller-given log time and final byte 2. Each text
  // from the list is ended by 255 with no special channel handling.
  std::string b;
  Put32(b, real);
  Put16(b, static_cast<uint16_t>(type));
  Put32(b, logTime);
  Put32(b, 3000);
  Put16(b, 1);
  b += '\x02';
  for (const std::string& t : texts) b += t + "\xff";
  return b;
}

// The report of the kept rows, as the window saves it: one text per file day.
std::map<long long, std::string> KeptRowsText(const MultiDayRequest& req,
                                              const MultiDayTextOptions& o, std::string& log,
                                              MultiDayResult& result) {
  // Loads every day, applies the request's view and cart mask, then renders either one file dated
  // BeginDate or one text per day.
  AuditReportRows rows;
  std::string msg;
  log = CaptureLog(0, [&] { GenerateMultiDayReport(req, rows, result, msg); });
  const std::vector<int> shown = AuditViewRows(rows, *req.View, req.CartMask);
  std::map<long long, std::string> files;
  if (!o.Daily) {
    std::size_t taken = 0;
    files[DateOf(req.BeginDate)] = MultiDayReportText(rows, shown, o.WriterCode, req.BeginDate,
                                                      false, false, o.IncludeHeader, taken);
    // A single file with no taken rows is dropped, so an empty report gives an empty map rather
    // than an entry holding only the header.
    if (taken == 0) files.clear();
    return files;
  }
  // Walks whole day numbers from the first to the last day, inclusive. Days whose text took no
  // rows get no entry.
  for (long long d = DateOf(req.BeginDate); d <= DateOf(req.EndDate); ++d) {
    std::size_t taken = 0;
    const std::string text = MultiDayReportText(rows, shown, o.WriterCode, static_cast<DateTime>(d),
                                                o.SuppressDate, true, o.IncludeHeader, taken);
    if (taken > 0) files[d] = text;
  }
  return files;
}

// The report's own diagnostic entries, without their times.
std::vector<std::string> ReportEntries(const std::string& log) {
  std::vector<std::string> entries;
  for (const std::string& line : SplitText(log, '\n')) {
    // Everything before the first " [" (the entry's time) is cut off, so logs taken at different
    // moments compare equal.
    const std::size_t tag = line.find(" [");
    if (tag == std::string::npos) continue;
    const std::string entry = line.substr(tag + 1);
    // Keeps entries whose tag starts with the window name and entries whose message starts with it
    // after the tag.
    if (entry.rfind("[MDAdt1", 0) == 0 || entry.find("] MDAdt1") != std::string::npos) {
      entries.push_back(entry);
    }
  }
  return entries;
}

// Streams the report and checks it against the kept rows' report: the same
// files byte for byte, the same result and the same diagnostic entries.
void ExpectStreamedEqualsKept(const MultiDayRequest& req, bool expectComplete) {
  // 3 writers × 3 forms × 3 thread counts gives 27 comparisons. The header is left out only when
  // threads is 3, so both header settings are covered.
  for (const int code : {kAdtWriterPadded, kAdtWriterCsv, kAdtWriterTabbed}) {
    for (const int form : {0, 1, 2}) {  // one file, daily files, daily files without dates
      for (const int threads : {1, 2, 3}) {
        SCOPED_TRACE("writer " + std::to_string(code) + " form " + std::to_string(form) +
                     " threads " + std::to_string(threads));
        MultiDayTextOptions o;
        o.WriterCode = code;
        o.IncludeHeader = threads != 3;
        o.Daily = form > 0;
        o.SuppressDate = form == 2;
        o.Threads = threads;
        std::string keptLog;
        MultiDayResult kept;
        const std::map<long long, std::string> expected = KeptRowsText(req, o, keptLog, kept);

        std::map<long long, std::string> files;
        std::map<long long, int> pieces;
        MultiDayResult result;
        std::string msg;
        bool complete = false;
        const std::string log = CaptureLog(0, [&] {
          complete = StreamMultiDayAuditReport(
              req, o,
              [&](DateTime day, std::string_view text) {
                // Pieces for one day are joined in arrival order. The result must equal that day's
                // whole text.
                files[DateOf(day)] += text;
                ++pieces[DateOf(day)];
              },
              result, msg);
        });
        EXPECT_EQ(complete, expectComplete) << msg;
        EXPECT_EQ(files, expected);
        // The streamed run must log the same window entries, in the same order, as the run that
        // keeps rows.
        EXPECT_EQ(ReportEntries(log), ReportEntries(keptLog));
        EXPECT_FALSE(ReportEntries(log).empty());
        EXPECT_EQ(result.LoadedFiles, kept.LoadedFiles);
        EXPECT_EQ(result.MissingDays, kept.MissingDays);
        ASSERT_EQ(result.LoadProblems.size(), kept.LoadProblems.size());
        for (std::size_t i = 0; i < kept.LoadProblems.size(); ++i) {
          EXPECT_EQ(result.LoadProblems[i].RecordsKept, kept.LoadProblems[i].RecordsKept);
          EXPECT_EQ(result.LoadProblems[i].DamagedRecord, kept.LoadProblems[i].DamagedRecord);
        }
        EXPECT_EQ(result.AuditRecords, kept.AuditRecords);
        EXPECT_EQ(result.DaysProcessed, kept.DaysProcessed);
        EXPECT_EQ(result.Displayed, kept.Displayed);
        EXPECT_EQ(result.Caption, kept.Caption);
        EXPECT_EQ(result.ZoneFailed, kept.ZoneFailed);
      }
    }
  }
}

TEST(MultiDayStream, WritesWhatTheKeptRowsWrite) {
  // Across the change to daylight time, with a missing day, a damaged day,
  // a row of one day's file that falls on the next day, switcher messages
  // that repeat, records of one second and a cart mask.
  TempDir dir;
  // Texts in FullRec order. The fifth text of a play record is the single channel byte, here
  // channel 1.
  const std::vector<std::string> play = {"C100", "AC1", "SPOT \"ONE\"", "AGY", "\x01", "MAIN"};
  const std::vector<std::string> sw = {"", "0", "", "", "S4010400", "SWITCHER"};
  const std::vector<std::string> sw2 = {"", "0", "", "", "RF110240", "SWITCHER"};
  const std::vector<std::string> promo = {"P200", "", "PROMO", "", "\x02", "MAIN"};
  // Day 9 has no file, so it is the missing day.
  for (int d : {6, 7, 8, 10}) {
    std::string bytes;
    bytes += FullRec(Utc(2026, 3, d, 13, 0), kTxnPlayCart, Utc(2026, 3, d, 13, 0), play);
    bytes += FullRec(Utc(2026, 3, d, 13, 0), kTxnPcToSw, 0, sw);
    bytes += FullRec(Utc(2026, 3, d, 13, 0), kTxnSwToPc, 0, sw2);
    bytes += FullRec(Utc(2026, 3, d, 14, 5), kTxnPcToSw, 0, sw);
    bytes += FullRec(Utc(2026, 3, d, 15, 0), kTxnPlayCart, 0, promo);
    // 00:30 local of the next day, still in this day's file.
    bytes += FullRec(Utc(2026, 3, d + 1, 5, 30), kTxnPlayCart, Utc(2026, 3, d + 1, 5, 30), play);
    // Only day 10's file ends in a record cut to 25 bytes, which makes it the damaged day.
    if (d == 10) bytes += FullRec(Utc(2026, 3, d, 16, 0), 8, 0, play).substr(0, 25);
    WriteBytes(dir.File(StrFormat("03%02d26S1.ADT", d)), bytes);
  }
  MultiDayRequest req = Request(dir, EncodeDate(2026, 3, 6), EncodeDate(2026, 3, 10));
  const AuditViewDef all = MultiDayReportViews()[0];
  req.View = &all;
  ExpectStreamedEqualsKept(req, true);

  const AuditViewDef logged = MultiDayReportViews()[2];
  req.View = &logged;
  req.CartMask.Masks = {"C???"};
  req.CartMask.Selected = true;
  ExpectStreamedEqualsKept(req, true);

  // Nothing to show: no file at all.
  req.Fill.Sets.TxnSet = 0;
  MultiDayResult result;
  std::string msg;
  int calls = 0;
  EXPECT_TRUE(StreamMultiDayAuditReport(
      req, MultiDayTextOptions{}, [&calls](DateTime, std::string_view) { ++calls; }, result, msg));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(result.Displayed, 0u);
  EXPECT_EQ(result.FinishMessage, kNoMatchingAuditData);
}

TEST(MultiDayStream, ZoneFailureKeepsTheDaysBeforeIt) {
  TempDir dir;
  WriteBytes(dir.File("123126S1.ADT"), FileRec(Utc(2026, 12, 31, 14, 0), 0, "C100"));
  WriteBytes(dir.File("010127S1.ADT"), FileRec(Utc(2027, 1, 1, 14, 0), 0, "C200"));
  // The range starts on 12/30, which has no file. 12/31 loads, then 01/01/2027 fails its zone
  // lookup, so the stream must report incomplete.
  MultiDayRequest req = Request(dir, EncodeDate(2026, 12, 30), EncodeDate(2027, 1, 2));
  req.ZoneInfo = [](const std::string& key, TIME_ZONE_INFORMATION& info, int year) {
    return year == 2026 && GetTimeZoneInfo(key, info, year);
  };
  const AuditViewDef all = MultiDayReportViews()[0];
  req.View = &all;
  ExpectStreamedEqualsKept(req, false);
}

}  // namespace
}  // namespace tolvane

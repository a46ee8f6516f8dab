// Audit report files: headers per format, the traffic and music reconcile
// layouts, CSV quoting, and the multi-day writer with daily files.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audit/ReportFiles.h"
#include "diagnostics/DiagnosticLog.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

namespace tolvane {
namespace {

using test::ReadBytes;
using test::TempDir;

constexpr int32_t kSixUtc = 1767592800;  // 2026-01-05 06:00:00 UTC = 01:00:00 at UTC-5

// A bias of 300 minutes, so kSixUtc shows as 01:00:00.
DayZoneRule Est() {
  DayZoneRule r;
  r.Bias = 300;
  return r;
}

// Builds a PlayCart record whose log time equals its real time. It is on channel 2, 30.50 seconds
// long, has customer number 100200 and window "REC 1" as Function.
AuditRecord Play(int32_t real, int status, const std::string& cart, const std::string& desc) {
  AuditRecord a = EmptyAdtRec();
  a.TxnType = 0;
  a.RealTime = real;
  a.LogTime = real;
  a.Status = static_cast<uint16_t>(status);
  a.Ch = 2;
  a.Length = 3050;
  SetFieldText(a.CartNo, kAdtCartNoLen, cart);
  SetFieldText(a.CustNo, kAdtCustNoLen, "100200");
  SetFieldText(a.Description, kAdtDescriptionLen, desc);
  SetFieldText(a.WindowName, kAdtWindowNameLen, "REC 1");
  return a;
}

// Returns every row index in file order, as the shown list for a writer that takes all rows.
std::vector<int> All(const AuditReportRows& rows) {
  std::vector<int> v;
  for (std::size_t i = 0; i < rows.size(); ++i) v.push_back(static_cast<int>(i));
  return v;
}

// Splits a report into lines and drops the empty piece after the last line end. It checks that
// each line ends in CR and strips it.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines = SplitText(text, '\n');
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  for (std::string& l : lines) {
    EXPECT_EQ(l.back(), '\r');
    l.pop_back();
  }
  return lines;
}

using test::CaptureLog;

class AuditWriters : public ::testing::Test {
 protected:
  void SetUp() override {
    // Sets up two rows: C100 with status ok at 01:00:00, and C200 with status 2 at 01:01:00, which
    // the traffic layout shows as NOT_COMPLETED.
    AddAuditRows({Play(kSixUtc, 1, "C100", "ACME"), Play(kSixUtc + 60, 2, "C200", "MISSED ONE")},
                  Est(), AuditFillOptions{}, rows_);
    info_.WindowName = "AdtRV1";
    info_.ReportDate = EncodeDate(2026, 1, 5);
    info_.CallLetters = "WTST";
  }
  AuditReportRows rows_;
  AuditReportInfo info_;
};

TEST_F(AuditWriters, HeaderLinesPerFormat) {
  struct Case {
    int code;
    bool header;
    std::size_t headerLines;
  };
  // The header flag adds one title line for the padded, tabbed and CSV formats. The traffic layout
  // always has four header lines and the music layout never has one.
  const std::vector<Case> cases = {
      {kAdtWriterPadded, false, 0}, {kAdtWriterPadded, true, 1},  {kAdtWriterTabbed, true, 1},
      {kAdtWriterCsv, false, 0},    {kAdtWriterCsv, true, 1},     {kAdtWriterTraffic, false, 4},
      {kAdtWriterTraffic, true, 4}, {kAdtWriterMusic, true, 0},   {kAdtWriterMusic, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StrFormat("code %d header %d", c.code, c.header));
    const std::vector<std::string> lines =
        Lines(AuditReportText(rows_, All(rows_), c.code, c.header, info_));
    // The header lines plus the fixture's two rows.
    ASSERT_EQ(lines.size(), c.headerLines + 2);
    // The first line after the header lines is the first row.
    EXPECT_NE(lines[c.headerLines].find("C100"), std::string::npos);
  }
  // The tabbed title line ends in a trailing tab.
  EXPECT_EQ(AuditHeaderLines(kAdtWriterTabbed, info_)[0],
            "RealTime\tLog Time\tAction\tFunction\tSeq\tCartNo\tDescription\tLength\tAgency\tCustNo"
            "\tChnl\tStatus\t");
  // The CSV title line has no trailing separator, unlike the tabbed one.
  EXPECT_EQ(AuditHeaderLines(kAdtWriterCsv, info_)[0],
            "\"RealTime\",\"Log Time\",\"Action\",\"Function\",\"Seq\",\"CartNo\",\"Description\","
            "\"Length\",\"Agency\",\"CustNo\",\"Chnl\",\"Status\"");
  // Seq and Agency are empty because Play sets neither; the length keeps its hundredths.
  EXPECT_EQ(AuditRowLine(rows_[0], kAdtWriterTabbed, kAuditTimePicture),
            "01:00:00\t01:00:00\tPlayCart\tREC 1\t\tC100\tACME\t00:30.50\t\t100200\t2\tok");
}

TEST_F(AuditWriters, TrafficReconcileLayout) {
  const std::vector<std::string> lines =
      Lines(AuditReportText(rows_, All(rows_), kAdtWriterTraffic, false, info_));
  // A rule, the column titles and a rule, then the call letters with the date as mm/dd/yy, then
  // the two rows.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], std::string(130, '-'));
  EXPECT_EQ(lines[1],
            "RealTime Log Time  Action  CartNum        Description        Length   CustNo     Status"
            "       Chnl ");
  EXPECT_EQ(lines[2], std::string(130, '-'));
  EXPECT_EQ(lines[3], "WTST 01/05/26");
  // Both rows are 99 characters; only the status moves.
  EXPECT_EQ(lines[4], "01:00:00 01:00:00 PlayCart C100    ACME                      00:30.50 100200  "
                      "    ok             2 ");
  EXPECT_EQ(lines[5], "01:01:00 01:01:00 PlayCart C200    MISSED ONE                00:30.50 100200  "
                      "NOT_COMPLETED      2 ");
  // Both row lines are 99 characters whatever their status text.
  EXPECT_EQ(lines[4].size(), 99u);
  EXPECT_EQ(lines[5].size(), 99u);
}

TEST_F(AuditWriters, MusicReconcileLayout) {
  const std::vector<std::string> lines =
      Lines(AuditReportText(rows_, All(rows_), kAdtWriterMusic, true, info_));
  ASSERT_EQ(lines.size(), 2u);
  const std::string blanks(30, ' ');
  // A fixed layout: the real time, the cart padded to 11, the length in whole seconds (00:30.50
  // becomes 00:30), 30 blanks, the description padded to 24, "S", the air time, the length again
  // and 30 blanks.
  EXPECT_EQ(lines[0], "01:00:00" + PadRight("C100", 11) + "00:30" + blanks + PadRight("ACME", 24) +
                          "S" + "01:00:00" + "00:30" + blanks);
  // A row that did not air has no air time.
  EXPECT_EQ(lines[1], "01:01:00" + PadRight("C200", 11) + "00:30" + blanks +
                          PadRight("MISSED ONE", 24) + "S" + std::string(8, ' ') + "00:30" + blanks);
}

TEST_F(AuditWriters, CsvDoublesQuotesInsideFields) {
  AuditReportRows rows;
  AddAuditRows({Play(kSixUtc, 1, "C1", "THE \"BIG\" SALE")}, Est(), AuditFillOptions{}, rows);
  // Every field is quoted, empty ones too, and each quote inside a field is doubled.
  EXPECT_EQ(AuditRowLine(rows[0], kAdtWriterCsv, kAuditTimePicture),
            "\"01:00:00\",\"01:00:00\",\"PlayCart\",\"REC 1\",\"\",\"C1\",\"THE \"\"BIG\"\" SALE\","
            "\"00:30.50\",\"\",\"100200\",\"2\",\"ok\"");
}

TEST_F(AuditWriters, SingleDayWriterSavesWholeFileAndLogs) {
  TempDir dir;
  const std::string path = dir.File("010526S1");
  std::string msg;
  const std::string log = CaptureLog([&] {
    ASSERT_TRUE(WriteAuditReport(rows_, All(rows_), info_, path, kAdtWriterPadded, true, msg)) << msg;
  });
  // The saved file holds exactly the text AuditReportText builds from the same arguments.
  EXPECT_EQ(ReadBytes(path), AuditReportText(rows_, All(rows_), kAdtWriterPadded, true, info_));
  EXPECT_NE(log.find("AdtRV1: Audit report saved: " + path), std::string::npos);
  // Format code 9 matches none of the writers, so the call fails and no file is created.
  EXPECT_FALSE(WriteAuditReport(rows_, All(rows_), info_, dir.File("x"), 9, true, msg));
  EXPECT_FALSE(FileExists(dir.File("x")));
}

// Rows of 01/05, 01/06 (none shown: the cart filter hides them here by
// leaving them out of `shown`) and 01/07.
TEST(MultiDayWriter, DailyFilesSkipDaysWithoutRows) {
  AuditReportRows rows;
  // Three days with one record each, 86400 seconds apart, each added with its own day's date.
  AddAuditRows({Play(kSixUtc, 1, "C100", "DAY ONE")}, Est(), {}, rows, EncodeDate(2026, 1, 5));
  AddAuditRows({Play(kSixUtc + 86400, 1, "C200", "DAY TWO")}, Est(), {}, rows,
                EncodeDate(2026, 1, 6));
  AddAuditRows({Play(kSixUtc + 2 * 86400, 1, "C300", "DAY THREE")}, Est(), {}, rows,
                EncodeDate(2026, 1, 7));
  // Index 1, the 01/06 row, is left out of the shown list.
  const std::vector<int> shown = {0, 2};
  AuditReportInfo info;
  info.WindowName = "MDAdt1";
  TempDir dir;
  std::vector<std::string> written;
  const std::string log = CaptureLog([&] {
    for (int d = 5; d <= 7; ++d) {
      const std::string name = dir.File(StrFormat("01%02d26S1.RPT", d));
      std::string msg;
      bool wrote = false;
      // The call succeeds even for a day with nothing to write; wrote tells whether a file was
      // created.
      ASSERT_TRUE(SaveAdt(rows, shown, info, name, kAdtWriterPadded, EncodeDate(2026, 1, d), false,
                           true, true, msg, &wrote))
          << msg;
      if (wrote) written.push_back(ExtractFileName(name));
    }
  });
  // No file exists for 01/06, and the directory holds only the two written files.
  EXPECT_EQ(written, (std::vector<std::string>{"010526S1.RPT", "010726S1.RPT"}));
  EXPECT_EQ(ListFiles(dir.Path()), written);
  // The skipped day is logged with its full date.
  EXPECT_NE(log.find("[pSaveAdt] MDAdt1 No daily audit data for 01/06/2026."), std::string::npos)
      << log;
  EXPECT_NE(log.find("[pSaveAdt] MDAdt1 Audit report saved: " + dir.File("010526S1.RPT")),
            std::string::npos);
  const std::vector<std::string> day1 = Lines(ReadBytes(dir.File("010526S1.RPT")));
  ASSERT_EQ(day1.size(), 2u);
  EXPECT_EQ(day1[0].substr(0, 36), PadRight("RealTime", 18) + PadRight("Log Time", 18));
  // These daily files keep the date in both time columns, each 18 characters wide.
  EXPECT_EQ(day1[1].substr(0, 45), "01-05-26 01:00:00 01-05-26 01:00:00 PlayCart ");
}

TEST(MultiDayWriter, SuppressedDatesUseNineWideTimes) {
  AuditReportRows rows;
  AddAuditRows({Play(kSixUtc, 1, "C100", "DAY ONE")}, Est(), {}, rows, EncodeDate(2026, 1, 5));
  std::size_t taken = 0;
  // taken reports how many rows went into the text: here 1.
  const std::string text = MultiDayReportText(rows, {0}, kAdtWriterPadded, EncodeDate(2026, 1, 5),
                                               true, true, true, taken);
  EXPECT_EQ(taken, 1u);
  const std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 2u);
  // With all three flags set, the times drop their date and the columns narrow to nine characters.
  EXPECT_EQ(lines[0].substr(0, 27), "RealTime Log Time Action   ");
  EXPECT_EQ(lines[1].substr(0, 27), "01:00:00 01:00:00 PlayCart ");
  // The suppress box only counts for daily files; one file keeps the dates.
  const std::string whole =
      MultiDayReportText(rows, {0}, kAdtWriterCsv, EncodeDate(2026, 1, 9), true, false, false, taken);
  EXPECT_EQ(whole.substr(0, 21), "\"01-05-26 01:00:00\",\"");
}

TEST(MultiDayWriter, OnlyTheFirstThreeFormatsAndNothingWithoutRows) {
  AuditReportRows rows;
  AddAuditRows({Play(kSixUtc, 1, "C100", "DAY ONE")}, Est(), {}, rows, EncodeDate(2026, 1, 5));
  TempDir dir;
  AuditReportInfo info;
  for (int code : {kAdtWriterTraffic, kAdtWriterMusic}) {
    std::string msg;
    // The traffic and music formats are refused with this message and the call returns false.
    EXPECT_FALSE(SaveAdt(rows, {0}, info, dir.File("a"), code, 0, false, false, true, msg));
    EXPECT_EQ(msg, "Report type not supported in multi-day reports.");
  }
  std::string msg;
  bool wrote = true;
  // An empty shown list is not an error: the call returns true, writes nothing and leaves a
  // message that starts with a space.
  EXPECT_TRUE(SaveAdt(rows, {}, info, dir.File("b"), kAdtWriterCsv, 0, false, false, true, msg, &wrote));
  EXPECT_FALSE(wrote);
  EXPECT_EQ(msg, " No audit data to save.");
  EXPECT_TRUE(ListFiles(dir.Path()).empty());
}

}  // namespace
}  // namespace tolvane

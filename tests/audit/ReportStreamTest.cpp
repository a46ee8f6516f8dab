// The report writers that append cells in place and hand large files over in
// pieces must give exactly the texts of the cell-by-cell forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "audit/ReportFiles.h"
#include "audit/AuditReportRows.h"
#include "files/AuditFile.h"
#include "platform/DateTime.h"
#include "platform/Text.h"

namespace tolvane {
namespace {

// Rows that reach every branch of the cell texts: times with same-second
// offsets and the day's first and last second, no log time, lengths of 0,
// under a minute, over an hour and negative, no channel and no sequence,
// a CSV quote, texts that fill their columns.
AuditReportRows SampleRows() {
  AuditReportRows rows;
  const DateTime day = EncodeDate(2026, 3, 8);
  struct Sample {
    DateTime real, log;
    int32_t length;
    uint8_t seq, ch;
    uint16_t txn, status;
    const char* desc;
  };
  const Sample samples[] = {
      {day + EncodeTime(0, 0, 0), 0, 0, 0, 0, 8, 1, ""},
      {day + EncodeTime(1, 59, 59) + 1.0 / 86400000, day + EncodeTime(1, 59, 0), 3050, 7, 3, 0, 1,
       "Say \"hello\", twice"},
      {day + EncodeTime(3, 0, 0, 2), day + EncodeTime(3, 0, 0), 6000, 0, 8, 0, 3,
       "A description of 25 char"},
      {day + EncodeTime(23, 59, 59), day - 1 + EncodeTime(23, 0, 0), 987654, 255, 0, 17, 34,
       "Query Bus B Status"},
      {day + EncodeTime(12, 30, 0), day + EncodeTime(12, 30, 0), -4550, 12, 1, 22, 33, "x"},
  };
  for (const Sample& s : samples) {
    AuditReportRow& r = rows.emplace_back();
    r.RealTime = s.real;
    r.LogTime = s.log;
    r.Length = s.length;
    r.Seq = s.seq;
    r.Ch = s.ch;
    r.TxnType = s.txn;
    r.Status = s.status;
    r.DateField = day;
    r.SetTexts("Main Window Name", "12345678", s.desc, "AGENCY/TAPE-0001", "1234567");
  }
  return rows;
}

// The line as the cells give it, one text per cell.
std::string CellByCellLine(const AuditReportRow& row, int code, std::string_view picture,
                           std::size_t timeWidth) {
  std::array<std::size_t, kAuditTextColumnCount> widths = AuditColumnWidths();
  widths[acRealTime] = widths[acLogTime] = timeWidth;
  std::string line;
  for (int c = 0; c < kAuditTextColumnCount; ++c) {
    const std::string cell = row.Text(c, picture);
    if (code == kAdtWriterPadded) {
      line += PadRight(cell, widths[static_cast<std::size_t>(c)]);
    } else if (code == kAdtWriterTabbed) {
      if (c > 0) line += '\t';
      line += cell;
    } else {
      if (c > 0) line += ',';
      std::string quoted;
      for (char ch : cell) {
        if (ch == '"') quoted += '"';
        quoted += ch;
      }
      line += "\"" + quoted + "\"";
    }
  }
  return line;
}

TEST(ReportStream, RowLinesEqualTheCellByCellTexts) {
  const AuditReportRows rows = SampleRows();
  struct Case {
    int code;
    const char* picture;
    std::size_t width;
  };
  const Case cases[] = {
      {kAdtWriterPadded, kAuditTimePicture, 9},      {kAdtWriterPadded, kMultiDayTimePicture, 18},
      {kAdtWriterCsv, kAuditTimePicture, 9},         {kAdtWriterCsv, kMultiDayTimePicture, 18},
      {kAdtWriterTabbed, kDayGroupTimePicture, 9},   {kAdtWriterTabbed, "mm/dd/yyyy hh:nn", 18},
  };
  for (const Case& k : cases) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(std::to_string(k.code) + " " + k.picture + " row " + std::to_string(i));
      EXPECT_EQ(AuditRowLine(rows[i], k.code, k.picture, k.width),
                CellByCellLine(rows[i], k.code, k.picture, k.width));
    }
  }
  // Spot checks of the texts themselves.
  EXPECT_EQ(rows[1].Text(acLength), "00:30.50");
  EXPECT_EQ(AuditRowLine(rows[2], kAdtWriterTabbed, kMultiDayTimePicture).substr(0, 35),
            "03-08-26 03:00:00\t03-08-26 03:00:00");
}

TEST(ReportStream, PiecesMakeTheWholeMultiDayFile) {
  // Enough rows for several pieces of about 1 MB.
  const AuditReportRows sample = SampleRows();
  AuditReportRows rows;
  for (int i = 0; i < 12000; ++i) rows.push_back(sample[static_cast<std::size_t>(i) % sample.size()]);
  std::vector<int> shown;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) shown.push_back(i);
  const DateTime day = EncodeDate(2026, 3, 8);
  for (int code : {kAdtWriterPadded, kAdtWriterCsv, kAdtWriterTabbed}) {
    for (bool daily : {false, true}) {
      SCOPED_TRACE(std::to_string(code) + (daily ? " daily" : ""));
      std::size_t taken = 0;
      const std::string whole = MultiDayReportText(rows, shown, code, day, true, daily, true, taken);
      std::string joined;
      int pieces = 0;
      const std::size_t streamed =
          StreamMultiDayReport(rows, shown, code, day, true, daily, true, [&](std::string_view t) {
            joined += t;
            ++pieces;
          });
      EXPECT_EQ(streamed, taken);
      EXPECT_EQ(joined, whole);
      EXPECT_GT(pieces, 1);
      // The header line, then one line per taken row.
      EXPECT_EQ(static_cast<std::size_t>(std::count(whole.begin(), whole.end(), '\n')), taken + 1);
    }
  }
  // A day without rows hands nothing over, not even the header.
  int calls = 0;
  EXPECT_EQ(StreamMultiDayReport(rows, shown, kAdtWriterCsv, day + 5, false, true, true,
                                  [&](std::string_view) { ++calls; }),
            0u);
  EXPECT_EQ(calls, 0);
  // Formats the multi-day report does not write give nothing.
  EXPECT_EQ(StreamMultiDayReport(rows, shown, kAdtWriterTraffic, day, false, false, true,
                                  [&](std::string_view) { ++calls; }),
            0u);
  EXPECT_EQ(calls, 0);
}

TEST(ReportStream, AuditTextExportWritesEveryFieldInItsColumn) {
  AuditRecords recs(2, EmptyAdtRec());
  recs[0].RealTime = 1772800000;
  recs[0].LogTime = 0;
  recs[0].TxnType = 0;
  recs[0].Length = -150;
  recs[0].Status = 1;
  recs[0].Seq = 255;
  recs[0].Ch = 8;
  SetFieldText(recs[0].CartNo, sizeof recs[0].CartNo, "ABCDEFGH");  // fills its field
  SetFieldText(recs[0].WindowName, sizeof recs[0].WindowName, "A window name of thirty chars!");
  recs[1].RealTime = -5;
  recs[1].TxnType = 99;
  recs[1].Status = 200;
  std::string text;
  AuditFile::StreamAuditText(recs, [&](std::string_view t) { text += t; });
  const std::string heading = PadRight("RealTime", 15) + PadRight("Log Time", 15) +
                              PadRight("Txn Type", 9) + PadRight("Length", 15) +
                              PadRight("Status", 15) + "Seq " + "Ch " + PadRight("CartNo", 9) +
                              PadRight("CustNo", 8) + PadRight("Description", 25) +
                              PadRight("AgencyTape", 17) + PadRight("SwMsg", 12) +
                              PadRight("WindowName", 15) + "\r\n";
  const std::string dashes = std::string(162, '-') + "\r\n";
  // A value longer than its column is written whole.
  const std::string line1 = PadRight("1772800000", 15) + PadRight("0", 15) +
                            PadRight("PlayCart", 9) + PadRight("-150", 15) + PadRight("ok", 15) +
                            "255 " + "8  " + "ABCDEFGH " + std::string(8 + 25 + 17 + 12, ' ') +
                            "A window name of thirty chars!" + "\r\n";
  const std::string line2 = PadRight("-5", 15) + PadRight("0", 15) + "Unknown:Failed" +
                            PadRight("0", 15) + PadRight("Unknown:Failed", 15) + "0   " + "0  " +
                            std::string(9 + 8 + 25 + 17 + 12 + 15, ' ') + "\r\n";
  EXPECT_EQ(text, heading + dashes + line1 + line2);
}

}  // namespace
}  // namespace tolvane

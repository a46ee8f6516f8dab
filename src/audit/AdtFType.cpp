/*
 * Turns audit report rows into text in one of several writer layouts (padded columns, quoted CSV,
 * tab-separated, a traffic layout and a music layout) and writes that text to a file.
 * fAuditHeaderLines and fAuditRowLine pick the layout by writer code. fAuditReportText and
 * fMultiDayReportText walk a list of row indexes, skip indexes that fall outside the rows, and end
 * each line with CR LF. pWriteAuditReport and pSaveAdt check the writer code before building any
 * text, write the file with WriteFileAtomic and log a level-0 entry on success. The multi-day path
 * accepts only the padded, CSV and tabbed layouts.
 */
#include "audit/AdtFType.h"

#include <array>

#include "diagnostics/qd_Log_Thread.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace tolvane {

namespace {

// The widths of the padded columns with the time columns set to `timeWidth`.
std::array<std::size_t, kAuditTextColumnCount> PaddedWidths(std::size_t timeWidth) {
  // Starts from the shared column widths, so only the two time columns change. For example, a
  // timeWidth of 18 widens both of them from 9 to 18 while the other columns keep their widths.
  std::array<std::size_t, kAuditTextColumnCount> widths = AuditColumnWidths();
  widths[acRealTime] = timeWidth;
  widths[acLogTime] = timeWidth;
  return widths;
}

// Wraps the field in double quotes and doubles each quote inside it, so ab"c becomes "ab""c".
// Commas or quotes inside a description therefore cannot split the field.
void AppendCsvField(std::string& out, std::string_view field) {
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// Builds one fixed-width traffic line. Each field is padded to its own width, and the length and
// channel are right-aligned.
std::string TrafficRow(const TAuditRow& row, std::string_view picture) {
  std::string s;
  s.reserve(100);
  s += PadRight(row.RealTimeText(picture), 9);
  s += PadRight(row.LogTimeText(picture), 9);
  s += PadRight(row.Action(), 9);
  s += PadRight(row.CartNo(), 8);
  s += PadRight(row.Desc(), 25);
  s += PadLeftTo(row.LengthText(), 9);
  s += ' ';
  s += PadRight(row.CustNo(), 8);
  const std::string status = row.StatusText();
  // An "ok" status is centred in 10 characters and followed by four spaces, while any other status
  // is centred in 14. Both cases fill the same 14 characters before the channel column.
  if (status == "ok") {
    s += CenterIn(status, 10);
    s += "    ";
  } else {
    s += CenterIn(status, 14);
  }
  s += ' ';
  s += PadLeftTo(row.ChannelText(), 5);
  s += ' ';
  return s;
}

// Builds one music-log line from the log time, the cart, the length cut to its first five
// characters, the description, and the real time. The two 30-blank runs and the literal S keep
// fixed places in the line.
std::string MusicRow(const TAuditRow& row, std::string_view picture) {
  const std::string length = row.LengthText().substr(0, 5);
  const std::string blanks(30, ' ');
  std::string s;
  s.reserve(124);
  s += PadRight(row.LogTimeText(picture), 8);
  s += PadRight(row.CartNo(), 11);
  s += PadRight(length, 5);
  s += blanks;
  s += PadRight(row.Desc(), 24);
  s += 'S';
  // A row whose status is not "ok" gets eight blanks in place of the real time, so the columns
  // that follow stay aligned.
  s += row.StatusText() == "ok" ? PadRight(row.RealTimeText(picture), 8) : std::string(8, ' ');
  s += PadRight(length, 5);
  s += blanks;
  return s;
}

// Every line, the last one included, ends with CR LF.
void AppendLines(std::string& out, const std::vector<std::string>& lines) {
  for (const std::string& l : lines) {
    out += l;
    out += "\r\n";
  }
}

}  // namespace

// Accepts any code in the closed range from the padded writer to the music writer.
// pWriteAuditReport rejects every other code before it builds any text.
bool fKnownAuditWriter(int writerCode) {
  return writerCode >= kAdtWriterPadded && writerCode <= kAdtWriterMusic;
}

// Returns one header line for the padded, CSV and tabbed layouts. The traffic layout gets four
// lines: a rule, the column titles, a rule, then the call letters and the report date. The music
// layout and unknown codes get no lines.
std::vector<std::string> fAuditHeaderLines(int writerCode, const TAuditReportInfo& info,
                                           std::size_t timeWidth) {
  const auto& labels = AuditColumnLabels();
  switch (writerCode) {
    case kAdtWriterPadded: {
      const auto widths = PaddedWidths(timeWidth);
      std::string line;
      // The labels use the same widths as the padded rows, so the header lines up with
      // fAuditRowLine's output for the same timeWidth.
      for (std::size_t c = 0; c < labels.size(); ++c) line += PadRight(labels[c], widths[c]);
      return {line};
    }
    case kAdtWriterCsv: {
      std::string line;
      for (std::size_t c = 0; c < labels.size(); ++c) {
        if (c > 0) line += ',';
        AppendCsvField(line, labels[c]);
      }
      return {line};
    }
    case kAdtWriterTabbed: {
      std::string line;
      // Each label is followed by a tab, the last one included.
      for (const char* label : labels) {
        line += label;
        line += '\t';
      }
      return {line};
    }
    case kAdtWriterTraffic: {
      const std::string rule(kTrafficRuleWidth, '-');
      std::string columns;
      columns += PadRight("RealTime", 9);
      columns += PadRight("Log Time", 9);
      columns += CenterIn("Action", 9);
      columns += PadRight("CartNum", 8);
      columns += CenterIn("Description", 25);
      columns += CenterIn("Length", 9);
      columns += ' ';
      columns += PadRight("CustNo", 8);
      columns += CenterIn("Status", 12);
      columns += "   ";
      columns += PadLeftTo("Chnl", 5);
      columns += ' ';
      // The closing line takes the call letters and the report date, as mm/dd/yy, from info.
      return {rule, columns, rule,
              info.CallLetters + " " + FormatDateTime("mm/dd/yy", info.ReportDate)};
    }
    default:
      return {};
  }
}

// Returns one row in the chosen layout with no line ending. The padded, CSV and tabbed layouts
// call row.Text for each column in order, so the time columns follow timePicture. An unknown code
// gives an empty string.
std::string fAuditRowLine(const TAuditRow& row, int writerCode, std::string_view timePicture,
                          std::size_t timeWidth) {
  switch (writerCode) {
    case kAdtWriterPadded: {
      const auto widths = PaddedWidths(timeWidth);
      std::string line;
      line.reserve(160);
      for (int c = 0; c < kAuditTextColumnCount; ++c) {
        line += PadRight(row.Text(c, timePicture), widths[static_cast<std::size_t>(c)]);
      }
      return line;
    }
    case kAdtWriterCsv: {
      std::string line;
      line.reserve(160);
      for (int c = 0; c < kAuditTextColumnCount; ++c) {
        if (c > 0) line += ',';
        AppendCsvField(line, row.Text(c, timePicture));
      }
      return line;
    }
    case kAdtWriterTabbed: {
      std::string line;
      line.reserve(140);
      for (int c = 0; c < kAuditTextColumnCount; ++c) {
        if (c > 0) line += '\t';
        line += row.Text(c, timePicture);
      }
      return line;
    }
    case kAdtWriterTraffic:
      return TrafficRow(row, timePicture);
    case kAdtWriterMusic:
      return MusicRow(row, timePicture);
    default:
      return std::string();
  }
}

std::string fAuditReportText(const TAuditRows& rows, const std::vector<int>& shown, int writerCode,
                             bool includeHeader, const TAuditReportInfo& info) {
  // The time column width follows the time picture, so a time-only picture and a dated one produce
  // different padded widths.
  const std::size_t timeWidth = fAuditTimeWidth(info.TimePicture);
  std::string out;
  // Reserves about 130 bytes per shown row plus room for the header; this is only a size estimate.
  out.reserve(shown.size() * 130 + 600);
  // The traffic layout always gets its header and the music layout never does. The other layouts
  // get one only when includeHeader is set.
  if (writerCode == kAdtWriterTraffic || (includeHeader && writerCode != kAdtWriterMusic)) {
    AppendLines(out, fAuditHeaderLines(writerCode, info, timeWidth));
  }
  for (int index : shown) {
    // Indexes outside rows are skipped rather than failing the report.
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) continue;
    out += fAuditRowLine(rows[static_cast<std::size_t>(index)], writerCode, info.TimePicture,
                         timeWidth);
    out += "\r\n";
  }
  return out;
}

// Returns false with msg set when the writer code is unknown or the write fails. On success msg is
// replaced by the saved message, which is also logged at level 0.
bool pWriteAuditReport(const TAuditRows& rows, const std::vector<int>& shown,
                       const TAuditReportInfo& info, const std::string& fileName, int writerCode,
                       bool includeHeader, std::string& msg) {
  if (!fKnownAuditWriter(writerCode)) {
    msg = "Unknown report type: " + std::to_string(writerCode);
    return false;
  }
  const std::string text = fAuditReportText(rows, shown, writerCode, includeHeader, info);
  // On failure msg is left as WriteFileAtomic set it.
  if (!WriteFileAtomic(fileName, text, msg)) return false;
  msg = info.WindowName + ": Audit report saved: " + fileName;
  WriteLogEntry("pWriteAuditReport", msg, 0);
  return true;
}

// Builds the multi-day text and reports through taken how many rows went into it. Any layout other
// than padded, CSV or tabbed returns an empty string with taken 0.
std::string fMultiDayReportText(const TAuditRows& rows, const std::vector<int>& shown,
                                int writerCode, TDateTime day, bool suppressDate, bool daily,
                                bool includeHeader, std::size_t& taken) {
  taken = 0;
  if (writerCode != kAdtWriterPadded && writerCode != kAdtWriterCsv &&
      writerCode != kAdtWriterTabbed) {
    return std::string();
  }
  // Only a daily report with dates suppressed shows the time alone, in a 9-wide column. Every
  // other case uses the dated picture in an 18-wide column.
  const bool timeOnly = daily && suppressDate;
  const std::string_view picture = timeOnly ? kDayGroupTimePicture : kMultiDayTimePicture;
  const std::size_t timeWidth = timeOnly ? 9 : 18;
  const long long dayNumber = DateOf(day);
  std::string body;
  body.reserve((daily ? shown.size() / 4 : shown.size()) * 140 + 200);
  for (int index : shown) {
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) continue;
    const TAuditRow& row = rows[static_cast<std::size_t>(index)];
    // A daily report keeps only rows whose real time falls on the same calendar date as day, so a
    // row from 23:59 of the day before is dropped.
    if (daily && DateOf(row.RealTime) != dayNumber) continue;
    body += fAuditRowLine(row, writerCode, picture, timeWidth);
    body += "\r\n";
    ++taken;
  }
  // An empty result gets no header, so taken alone tells the caller that there is nothing to save.
  if (taken == 0) return std::string();
  std::string out;
  // These layouts do not read the report info, so a default TAuditReportInfo is passed. The header
  // is added only after the body is known to be non-empty.
  if (includeHeader) AppendLines(out, fAuditHeaderLines(writerCode, TAuditReportInfo{}, timeWidth));
  out += body;
  return out;
}

// Saves a multi-day report. When written is given, *written becomes true only after a file has
// actually been written.
bool pSaveAdt(const TAuditRows& rows, const std::vector<int>& shown, const TAuditReportInfo& info,
              const std::string& fileName, int writerCode, TDateTime day, bool suppressDate,
              bool daily, bool includeHeader, std::string& msg, bool* written) {
  if (written != nullptr) *written = false;
  if (writerCode != kAdtWriterPadded && writerCode != kAdtWriterCsv &&
      writerCode != kAdtWriterTabbed) {
    msg = kMultiDayTypeNotSupported;
    return false;
  }
  std::size_t taken = 0;
  const std::string text =
      fMultiDayReportText(rows, shown, writerCode, day, suppressDate, daily, includeHeader, taken);
  // Having nothing to save counts as success: msg explains why, a log entry is written and
  // *written stays false.
  if (taken == 0) {
    msg = daily ? " No daily audit data for " + FormatDateTime("mm/dd/yyyy", day) + "."
                : std::string(" No audit data to save.");
    WriteLogEntry("pSaveAdt", info.WindowName + msg, 0);
    return true;
  }
  if (!WriteFileAtomic(fileName, text, msg)) return false;
  msg = " Audit report saved: " + fileName;
  WriteLogEntry("pSaveAdt", info.WindowName + msg, 0);
  if (written != nullptr) *written = true;
  return true;
}

}  // namespace tolvane

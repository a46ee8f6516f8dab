#include "audit/ReportFiles.h"

#include <array>
#include <cstdio>

#include "diagnostics/DiagnosticLog.h"
#include "files/AuditFile.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace tolvane {

namespace {

// The widths of the padded columns with the time columns set to `timeWidth`.
std::array<std::size_t, kAuditTextColumnCount> PaddedWidths(std::size_t timeWidth) {
  std::array<std::size_t, kAuditTextColumnCount> widths = AuditColumnWidths();
  widths[acRealTime] = timeWidth;
  widths[acLogTime] = timeWidth;
  return widths;
}

void AppendCsvField(std::string& out, std::string_view field) {
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// --- Cells appended without a text of their own --------------------------------

void AppendTwo(std::string& out, int v) {
  out.push_back(static_cast<char>('0' + v / 10 % 10));
  out.push_back(static_cast<char>('0' + v % 10));
}

void AppendDecimal(std::string& out, long long v) {
  char buf[24];
  const int n = std::snprintf(buf, sizeof buf, "%lld", v);
  out.append(buf, static_cast<std::size_t>(n));
}

// A time column: the report pictures are formatted directly, any other
// picture by FormatDateTime.
void AppendTime(std::string& out, DateTime t, std::string_view picture) {
  const bool timeOnly = picture == "hh:mm:ss" || picture == "hh:nn:ss";
  if (!timeOnly && picture != "mm-dd-yy hh:nn:ss") {
    out += FormatDateTime(picture, t);
    return;
  }
  const DateParts p = DecodeDateTime(t);
  const char sep = DefaultFormatSettings().TimeSeparator;
  if (!timeOnly) {
    AppendTwo(out, p.Month);
    out.push_back('-');
    AppendTwo(out, p.Day);
    out.push_back('-');
    AppendTwo(out, p.Year % 100);
    out.push_back(' ');
  }
  AppendTwo(out, p.Hour);
  out.push_back(sep);
  AppendTwo(out, p.Minute);
  out.push_back(sep);
  AppendTwo(out, p.Second);
}

// mm:ss.ss as FmtAdtLength writes it (empty for 0).
void AppendLength(std::string& out, int32_t hundredths) {
  if (hundredths <= 0 || hundredths >= 6000 * 100) {
    out += AuditFile::FmtAdtLength(hundredths);
    return;
  }
  AppendTwo(out, hundredths / 6000);
  out.push_back(':');
  const int rest = hundredths % 6000;
  AppendTwo(out, rest / 100);
  out.push_back('.');
  AppendTwo(out, rest % 100);
}

// The displayed text of column 0..11 (AuditReportRow::Text) appended to `out`.
void AppendCell(std::string& out, const AuditReportRow& row, int column, std::string_view picture) {
  switch (column) {
    case acRealTime: AppendTime(out, row.RealTime, picture); break;
    case acLogTime:
      if (row.HasLogTime()) AppendTime(out, row.LogTime, picture);
      break;
    case acAction: out += AuditFile::TxnTypeName(row.TxnType); break;
    case acFunction: out += row.Function(); break;
    case acSeq:
      if (row.Seq != 0) AppendDecimal(out, row.Seq);
      break;
    case acCartNo: out += row.CartNo(); break;
    case acDesc: out += row.Desc(); break;
    case acLength: AppendLength(out, row.Length); break;
    case acAgency: out += row.Agency(); break;
    case acCustNo: out += row.CustNo(); break;
    case acChannel:
      if (row.Ch != 0) {
        AppendDecimal(out, row.Ch);
      } else {
        out += kNoChannelText;
      }
      break;
    case acStatus: out += AuditFile::StatusName(row.Status); break;
    default: break;
  }
}

std::string TrafficRow(const AuditReportRow& row, std::string_view picture) {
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

std::string MusicRow(const AuditReportRow& row, std::string_view picture) {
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
  s += row.StatusText() == "ok" ? PadRight(row.RealTimeText(picture), 8) : std::string(8, ' ');
  s += PadRight(length, 5);
  s += blanks;
  return s;
}

void AppendLines(std::string& out, const std::vector<std::string>& lines) {
  for (const std::string& l : lines) {
    out += l;
    out += "\r\n";
  }
}

}  // namespace

bool KnownAuditWriter(int writerCode) {
  return writerCode >= kAdtWriterPadded && writerCode <= kAdtWriterMusic;
}

std::vector<std::string> AuditHeaderLines(int writerCode, const AuditReportInfo& info,
                                           std::size_t timeWidth) {
  const auto& labels = AuditColumnLabels();
  switch (writerCode) {
    case kAdtWriterPadded: {
      const auto widths = PaddedWidths(timeWidth);
      std::string line;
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
      return {rule, columns, rule,
              info.CallLetters + " " + FormatDateTime("mm/dd/yy", info.ReportDate)};
    }
    default:
      return {};
  }
}

void AppendAuditRowLine(std::string& out, const AuditReportRow& row, int writerCode,
                        std::string_view timePicture, std::size_t timeWidth) {
  switch (writerCode) {
    case kAdtWriterPadded: {
      const auto widths = PaddedWidths(timeWidth);
      for (int c = 0; c < kAuditTextColumnCount; ++c) {
        const std::size_t start = out.size();
        AppendCell(out, row, c, timePicture);
        const std::size_t width = widths[static_cast<std::size_t>(c)];
        const std::size_t len = out.size() - start;
        if (len < width) out.append(width - len, ' ');
      }
      break;
    }
    case kAdtWriterCsv: {
      std::string cell;
      cell.reserve(64);
      for (int c = 0; c < kAuditTextColumnCount; ++c) {
        if (c > 0) out += ',';
        cell.clear();
        AppendCell(cell, row, c, timePicture);
        AppendCsvField(out, cell);
      }
      break;
    }
    case kAdtWriterTabbed:
      for (int c = 0; c < kAuditTextColumnCount; ++c) {
        if (c > 0) out += '\t';
        AppendCell(out, row, c, timePicture);
      }
      break;
    case kAdtWriterTraffic:
      out += TrafficRow(row, timePicture);
      break;
    case kAdtWriterMusic:
      out += MusicRow(row, timePicture);
      break;
    default:
      break;
  }
}

std::string AuditRowLine(const AuditReportRow& row, int writerCode, std::string_view timePicture,
                          std::size_t timeWidth) {
  std::string line;
  line.reserve(160);
  AppendAuditRowLine(line, row, writerCode, timePicture, timeWidth);
  return line;
}

std::string AuditReportText(const AuditReportRows& rows, const std::vector<int>& shown, int writerCode,
                             bool includeHeader, const AuditReportInfo& info) {
  const std::size_t timeWidth = AuditTimeWidth(info.TimePicture);
  std::string out;
  out.reserve(shown.size() * 130 + 600);
  if (writerCode == kAdtWriterTraffic || (includeHeader && writerCode != kAdtWriterMusic)) {
    AppendLines(out, AuditHeaderLines(writerCode, info, timeWidth));
  }
  for (int index : shown) {
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) continue;
    AppendAuditRowLine(out, rows[static_cast<std::size_t>(index)], writerCode, info.TimePicture,
                       timeWidth);
    out += "\r\n";
  }
  return out;
}

bool WriteAuditReport(const AuditReportRows& rows, const std::vector<int>& shown,
                       const AuditReportInfo& info, const std::string& fileName, int writerCode,
                       bool includeHeader, std::string& msg) {
  if (!KnownAuditWriter(writerCode)) {
    msg = "Unknown report type: " + std::to_string(writerCode);
    return false;
  }
  const std::string text = AuditReportText(rows, shown, writerCode, includeHeader, info);
  if (!WriteFileAtomic(fileName, text, msg)) return false;
  msg = info.WindowName + ": Audit report saved: " + fileName;
  WriteLogEntry("pWriteAuditReport", msg, 0);
  return true;
}

std::size_t StreamMultiDayReport(const AuditReportRows& rows, const std::vector<int>& shown,
                                  int writerCode, DateTime day, bool suppressDate, bool daily,
                                  bool includeHeader, const ReportTextSink& sink) {
  if (writerCode != kAdtWriterPadded && writerCode != kAdtWriterCsv &&
      writerCode != kAdtWriterTabbed) {
    return 0;
  }
  const bool timeOnly = daily && suppressDate;
  const std::string_view picture = timeOnly ? kDayGroupTimePicture : kMultiDayTimePicture;
  const std::size_t timeWidth = timeOnly ? 9 : 18;
  const long long dayNumber = DateOf(day);
  const auto takes = [&](int index) {
    return index >= 0 && static_cast<std::size_t>(index) < rows.size() &&
           (!daily || DateOf(rows[static_cast<std::size_t>(index)].RealTime) == dayNumber);
  };
  // The header only above a file that has rows.
  std::size_t first = 0;
  while (first < shown.size() && !takes(shown[first])) ++first;
  if (first == shown.size()) return 0;

  constexpr std::size_t kPiece = 1 << 20;
  std::string piece;
  piece.reserve(kPiece + 1024);
  if (includeHeader) AppendLines(piece, AuditHeaderLines(writerCode, AuditReportInfo{}, timeWidth));
  std::size_t taken = 0;
  for (std::size_t i = first; i < shown.size(); ++i) {
    if (!takes(shown[i])) continue;
    AppendAuditRowLine(piece, rows[static_cast<std::size_t>(shown[i])], writerCode, picture,
                       timeWidth);
    piece += "\r\n";
    ++taken;
    if (piece.size() >= kPiece) {
      sink(piece);
      piece.clear();
    }
  }
  if (!piece.empty()) sink(piece);
  return taken;
}

std::string MultiDayReportText(const AuditReportRows& rows, const std::vector<int>& shown,
                                int writerCode, DateTime day, bool suppressDate, bool daily,
                                bool includeHeader, std::size_t& taken) {
  std::string out;
  taken = StreamMultiDayReport(rows, shown, writerCode, day, suppressDate, daily, includeHeader,
                                [&out](std::string_view text) { out += text; });
  return out;
}

bool SaveAdt(const AuditReportRows& rows, const std::vector<int>& shown, const AuditReportInfo& info,
              const std::string& fileName, int writerCode, DateTime day, bool suppressDate,
              bool daily, bool includeHeader, std::string& msg, bool* written) {
  if (written != nullptr) *written = false;
  if (writerCode != kAdtWriterPadded && writerCode != kAdtWriterCsv &&
      writerCode != kAdtWriterTabbed) {
    msg = kMultiDayTypeNotSupported;
    return false;
  }
  std::size_t taken = 0;
  const std::string text =
      MultiDayReportText(rows, shown, writerCode, day, suppressDate, daily, includeHeader, taken);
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

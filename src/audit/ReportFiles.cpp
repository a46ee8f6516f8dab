/*
 * Turns audit report rows into text lines in the padded, CSV, tabbed, traffic and music formats,
 * and writes or streams that text. AuditHeaderLines gives each format's label lines, and
 * AuditLineWriter appends one row at a time. For padded and tabbed lines with a known time
 * picture, AuditLineWriter builds the whole line in a stack buffer; every other case goes through
 * per-cell strings. AuditReportText and WriteAuditReport join the rows picked by `shown` indices.
 * StreamMultiDayReport hands the text to a sink in pieces of about a megabyte, and
 * MultiDayReportText and SaveAdt gather that text and save it. A writer caches the text of the
 * last date it wrote, so it is reused across the rows of one writer.
 */
#include "audit/ReportFiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "diagnostics/DiagnosticLog.h"
#include "files/AuditFile.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace tolvane {

namespace {

// The widths of the padded columns with the time columns set to `timeWidth`.
std::array<std::size_t, kAuditTextColumnCount> PaddedWidths(std::size_t timeWidth) {
  // The shared column widths are copied with both time columns set to the caller's width, for
  // example 9 for times alone or 18 with dates.
  std::array<std::size_t, kAuditTextColumnCount> widths = AuditColumnWidths();
  widths[acRealTime] = timeWidth;
  widths[acLogTime] = timeWidth;
  return widths;
}

// Each field is quoted and every inner quote is doubled, so a"b becomes "a""b".
void AppendCsvField(std::string& out, std::string_view field) {
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// --- Cells appended without a text of their own --------------------------------

// Every cell text fits in this: stored texts are cut to 255 characters,
// names, numbers and the report pictures' times are shorter.
constexpr std::size_t kCellRoom = 256;

// Kept out of line: with the bound of the cut known, the compiler inlines
// the copy as a string instruction that is slow to start for short texts.
[[gnu::noinline]] char* CopyBytes(char* p, const char* text, std::size_t n) {
  if (n == 0) return p;  // an empty text may have no data pointer
  std::memcpy(p, text, n);
  return p + n;
}

char* PutText(char* p, std::string_view text) {
  // The text is cut to kCellRoom, so no cell can pass the 256-byte buffers that AppendCell and
  // AppendRow write into.
  return CopyBytes(p, text.data(), std::min(text.size(), kCellRoom));
}

// Only the last two decimal digits are written: 7 gives "07" and 123 gives "23".
char* PutTwo(char* p, int v) {
  p[0] = static_cast<char>('0' + v / 10 % 10);
  p[1] = static_cast<char>('0' + v % 10);
  return p + 2;
}

// 1..255 in decimal.
char* PutSmall(char* p, unsigned v) {
  // Leading zeros are dropped: 5 gives "5", 42 gives "42" and 255 gives "255".
  if (v >= 100) *p++ = static_cast<char>('0' + v / 100);
  if (v >= 10) *p++ = static_cast<char>('0' + v / 10 % 10);
  *p++ = static_cast<char>('0' + v % 10);
  return p;
}

// mm:ss.ss as FmtAdtLength writes it (empty for 0).
char* PutLength(char* p, int32_t hundredths) {
  // Zero, negative lengths and lengths of 100 minutes or more go through FmtAdtLength. Inside that
  // range there are 6000 hundredths per minute, so 12345 gives minutes 2 and rest 345, written as
  // "02:03.45".
  if (hundredths <= 0 || hundredths >= 6000 * 100) {
    return PutText(p, AuditFile::FmtAdtLength(hundredths));
  }
  const int rest = hundredths % 6000;
  p = PutTwo(p, hundredths / 6000);
  *p++ = ':';
  p = PutTwo(p, rest / 100);
  *p++ = '.';
  return PutTwo(p, rest % 100);
}

// A plain row with the texts of `f`, for the formats written from stored rows.
AuditReportRow StoredRow(const AuditRowFields& f) {
  // The traffic and music builders read AuditReportRow accessors, so the fields are copied into
  // such a row first.
  AuditReportRow row;
  row.SetValues(f);
  row.SetTexts(f.FunctionText, f.CartNoText, f.DescText, f.AgencyText, f.CustNoText);
  return row;
}

// Fixed columns: an "ok" status is centered in 10 and followed by 4 spaces, and any other status
// is centered in 14, so both take 14 characters.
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
  // The length is cut to 5 characters. The real time appears only when the status is "ok";
  // otherwise 8 blanks keep the later columns in place.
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
  // This range test holds only while the writer codes run without gaps from padded to music.
  return writerCode >= kAdtWriterPadded && writerCode <= kAdtWriterMusic;
}

std::vector<std::string> AuditHeaderLines(int writerCode, const AuditReportInfo& info,
                                           std::size_t timeWidth) {
  const auto& labels = AuditColumnLabels();
  // Padded gives one line of labels padded to the widths, CSV gives quoted labels joined by
  // commas, and tabbed puts a tab after every label, the last one included. Traffic gives four
  // lines: a rule, the column labels, a rule, then the call letters and report date. Unknown codes
  // give no lines.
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

AuditLineWriter::AuditLineWriter(int writerCode, std::string_view timePicture,
                                 std::size_t timeWidth)
    : writerCode_(writerCode), picture_(timePicture), timeWidth_(timeWidth) {
  // Style 1 writes times alone, style 2 writes dates and times, and style 0 leaves every other
  // picture to FormatDateTime.
  if (timePicture == "hh:mm:ss" || timePicture == "hh:nn:ss") {
    timeStyle_ = 1;
  } else if (timePicture == "mm-dd-yy hh:nn:ss") {
    timeStyle_ = 2;
  } else {
    timeStyle_ = 0;
  }
}

// A time in one of the report pictures (the same parts as DecodeDateTime
// gives); the text of a date is made once while the times stay on it.
char* AuditLineWriter::PutTime(char* p, DateTime t) {
  // The time is rounded to whole milliseconds and the remainder is moved into 0..86399999, so days
  // is the floor. For example, t=1.5 gives day 1 at 12:00:00, and t=-0.25 gives ms -21600000,
  // which becomes day -1 at 18:00:00.
  const long long totalMs = std::llround(t * 86400000.0);
  long long days = totalMs / 86400000;
  long long ms = totalMs % 86400000;
  if (ms < 0) {
    ms += 86400000;
    --days;
  }
  if (timeStyle_ == 2) {
    // The month-day-year text and its trailing space are rebuilt only when the day changes, so
    // rows of one day reuse the same nine characters.
    if (!haveDate_ || days != dateDay_) {
      const DateParts d = DecodeDateTime(t);
      const int parts[3] = {d.Month, d.Day, d.Year % 100};
      for (int i = 0; i < 3; ++i) {
        PutTwo(dateText_ + i * 3, parts[i]);
        dateText_[i * 3 + 2] = i < 2 ? '-' : ' ';
      }
      dateDay_ = days;
      haveDate_ = true;
    }
    std::memcpy(p, dateText_, sizeof dateText_);
    p += sizeof dateText_;
  }
  // The separator is read on every call, and hours come out 0..23 because ms is less than one day.
  const char sep = DefaultFormatSettings().TimeSeparator;
  p = PutTwo(p, static_cast<int>(ms / 3600000));
  *p++ = sep;
  p = PutTwo(p, static_cast<int>(ms / 60000 % 60));
  *p++ = sep;
  return PutTwo(p, static_cast<int>(ms / 1000 % 60));
}

// The displayed text of column 0..11 (AuditReportRow::Text).
template <class Row>
char* AuditLineWriter::PutCell(char* p, const Row& row, int column) {
  // A log time that is absent and a zero Seq leave the cell empty. A zero channel writes
  // kNoChannelText.
  switch (column) {
    case acRealTime: return PutTime(p, row.RealTime);
    case acLogTime: return row.HasLogTime() ? PutTime(p, row.LogTime) : p;
    case acAction: return PutText(p, AuditFile::TxnTypeNameView(row.TxnType));
    case acFunction: return PutText(p, row.Function());
    case acSeq: return row.Seq != 0 ? PutSmall(p, row.Seq) : p;
    case acCartNo: return PutText(p, row.CartNo());
    case acDesc: return PutText(p, row.Desc());
    case acLength: return PutLength(p, row.Length);
    case acAgency: return PutText(p, row.Agency());
    case acCustNo: return PutText(p, row.CustNo());
    case acChannel: return row.Ch != 0 ? PutSmall(p, row.Ch) : PutText(p, kNoChannelText);
    case acStatus: return PutText(p, AuditFile::StatusNameView(row.Status));
    default: return p;
  }
}

// The cell appended to `out`; times in any picture.
template <class Row>
void AuditLineWriter::AppendCell(std::string& out, const Row& row, int column) {
  // Free-form pictures are formatted by FormatDateTime, and the length of that text is not bounded
  // by kCellRoom, so it never touches the cell buffer.
  if (timeStyle_ == 0 && (column == acRealTime || column == acLogTime)) {
    if (column == acRealTime) {
      out += FormatDateTime(picture_, row.RealTime);
    } else if (row.HasLogTime()) {
      out += FormatDateTime(picture_, row.LogTime);
    }
    return;
  }
  char cell[kCellRoom];
  out.append(cell, static_cast<std::size_t>(PutCell(cell, row, column) - cell));
}

template <class Row>
void AuditLineWriter::AppendRow(std::string& out, const Row& row) {
  // Only the padded, tabbed and CSV formats are written here; other codes append nothing. The
  // string path is taken for CSV, for free-form time pictures, and for a time width too big for a
  // cell slot, so the fixed line buffer is used only when its cells and padding fit.
  const bool padded = writerCode_ == kAdtWriterPadded;
  if (!padded && writerCode_ != kAdtWriterTabbed && writerCode_ != kAdtWriterCsv) return;
  if (writerCode_ == kAdtWriterCsv || timeStyle_ == 0 || timeWidth_ > kCellRoom) {
    const auto& widths = AuditColumnWidths();
    std::string cell;
    for (int c = 0; c < kAuditTextColumnCount; ++c) {
      // The padded format has no separator; its columns line up through the padding alone.
      if (c > 0 && !padded) out += writerCode_ == kAdtWriterCsv ? ',' : '\t';
      cell.clear();
      AppendCell(cell, row, c);
      if (writerCode_ == kAdtWriterCsv) {
        AppendCsvField(out, cell);
        continue;
      }
      out += cell;
      const std::size_t width =
          c == acRealTime || c == acLogTime ? timeWidth_ : widths[static_cast<std::size_t>(c)];
      // Padding only widens a cell; a longer cell is kept whole and shifts the later columns.
      if (padded && cell.size() < width) out.append(width - cell.size(), ' ');
    }
    return;
  }
  // The line is put together in one buffer and appended once.
  const auto& widths = AuditColumnWidths();
  // Each column gets kCellRoom + 1 bytes, room for its cell and, in tabbed lines, the tab in front
  // of it.
  char line[kAuditTextColumnCount * (kCellRoom + 1)];
  char* p = line;
  for (int c = 0; c < kAuditTextColumnCount; ++c) {
    if (!padded) {
      if (c > 0) *p++ = '\t';
      p = PutCell(p, row, c);
      continue;
    }
    char* start = p;
    p = PutCell(p, row, c);
    const std::size_t width =
        c == acRealTime || c == acLogTime ? timeWidth_ : widths[static_cast<std::size_t>(c)];
    const std::size_t len = static_cast<std::size_t>(p - start);
    if (len < width) {
      std::memset(p, ' ', width - len);
      p += width - len;
    }
  }
  out.append(line, static_cast<std::size_t>(p - line));
}

// Traffic and music rows are built as whole strings; every other code goes through AppendRow,
// which writes nothing for codes it does not know.
void AuditLineWriter::Append(std::string& out, const AuditReportRow& row) {
  switch (writerCode_) {
    case kAdtWriterTraffic:
      out += TrafficRow(row, picture_);
      break;
    case kAdtWriterMusic:
      out += MusicRow(row, picture_);
      break;
    default:
      AppendRow(out, row);
      break;
  }
}

void AuditLineWriter::Append(std::string& out, const AuditRowFields& row) {
  if (writerCode_ == kAdtWriterTraffic || writerCode_ == kAdtWriterMusic) {
    Append(out, StoredRow(row));
    return;
  }
  AppendRow(out, row);
}

std::string AuditHeaderText(int writerCode, const AuditReportInfo& info, std::size_t timeWidth) {
  std::string text;
  AppendLines(text, AuditHeaderLines(writerCode, info, timeWidth));
  return text;
}

std::string AuditRowLine(const AuditReportRow& row, int writerCode, std::string_view timePicture,
                          std::size_t timeWidth) {
  std::string line;
  line.reserve(160);
  AuditLineWriter(writerCode, timePicture, timeWidth).Append(line, row);
  return line;
}

std::string AuditReportText(const AuditReportRows& rows, const std::vector<int>& shown, int writerCode,
                             bool includeHeader, const AuditReportInfo& info) {
  // Traffic always gets its header, whatever includeHeader says, and music never does. Indices
  // outside `rows` are skipped. The reserve assumes about 130 bytes per row.
  const std::size_t timeWidth = AuditTimeWidth(info.TimePicture);
  std::string out;
  out.reserve(shown.size() * 130 + 600);
  if (writerCode == kAdtWriterTraffic || (includeHeader && writerCode != kAdtWriterMusic)) {
    AppendLines(out, AuditHeaderLines(writerCode, info, timeWidth));
  }
  AuditLineWriter writer(writerCode, info.TimePicture, timeWidth);
  for (int index : shown) {
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) continue;
    writer.Append(out, rows[static_cast<std::size_t>(index)]);
    out += "\r\n";
  }
  return out;
}

bool WriteAuditReport(const AuditReportRows& rows, const std::vector<int>& shown,
                       const AuditReportInfo& info, const std::string& fileName, int writerCode,
                       bool includeHeader, std::string& msg) {
  // The code is checked before any text is built, so an unknown code writes no file. On success,
  // msg is replaced by the saved message that is logged.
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
  // Times alone, at width 9, are used only for daily files with dates suppressed; otherwise the
  // multi-day picture at width 18 is used.
  if (writerCode != kAdtWriterPadded && writerCode != kAdtWriterCsv &&
      writerCode != kAdtWriterTabbed) {
    return 0;
  }
  const bool timeOnly = daily && suppressDate;
  const std::string_view picture = timeOnly ? kDayGroupTimePicture : kMultiDayTimePicture;
  const std::size_t timeWidth = timeOnly ? 9 : 18;
  const long long dayNumber = DateOf(day);
  // A row is taken when its index is valid and, for daily files, its Real Time falls on `day`.
  const auto takes = [&](int index) {
    return index >= 0 && static_cast<std::size_t>(index) < rows.size() &&
           (!daily || DateOf(rows[static_cast<std::size_t>(index)].RealTime) == dayNumber);
  };
  // The header only above a file that has rows.
  std::size_t first = 0;
  while (first < shown.size() && !takes(shown[first])) ++first;
  // When no row is taken, the sink is never called, so no header is written either.
  if (first == shown.size()) return 0;

  // A piece is handed on once it reaches a megabyte. The extra 1024 bytes leave room for the line
  // that carries it past that mark, and the last piece may be shorter.
  constexpr std::size_t kPiece = 1 << 20;
  std::string piece;
  piece.reserve(kPiece + 1024);
  if (includeHeader) AppendLines(piece, AuditHeaderLines(writerCode, AuditReportInfo{}, timeWidth));
  std::size_t taken = 0;
  AuditLineWriter writer(writerCode, picture, timeWidth);
  for (std::size_t i = first; i < shown.size(); ++i) {
    if (!takes(shown[i])) continue;
    writer.Append(piece, rows[static_cast<std::size_t>(shown[i])]);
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
  // All pieces are joined into one string, and the count of rows taken comes back through `taken`.
  taken = StreamMultiDayReport(rows, shown, writerCode, day, suppressDate, daily, includeHeader,
                                [&out](std::string_view text) { out += text; });
  return out;
}

bool SaveAdt(const AuditReportRows& rows, const std::vector<int>& shown, const AuditReportInfo& info,
              const std::string& fileName, int writerCode, DateTime day, bool suppressDate,
              bool daily, bool includeHeader, std::string& msg, bool* written) {
  // `written` stays false unless the file is written. A range with no rows still returns true,
  // with a message beginning with a space so it reads after the window name in the log.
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
  // On failure, msg keeps whatever WriteFileAtomic put there, and `written` stays false.
  if (!WriteFileAtomic(fileName, text, msg)) return false;
  msg = " Audit report saved: " + fileName;
  WriteLogEntry("pSaveAdt", info.WindowName + msg, 0);
  if (written != nullptr) *written = true;
  return true;
}

}  // namespace tolvane

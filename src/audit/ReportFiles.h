// Audit report files: the rows of the active data view written as padded
// columns, tabbed text, CSV, a traffic system's reconcile import or a music
// scheduler's reconcile import; the single-day writer and the multi-day
// writer (one file, or one file per day). Files are Windows-1252 text with
// CR LF line ends, put in place whole (never left half-written).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "audit/AuditReportRows.h"
#include "audit/TransactionFilters.h"
#include "platform/DateTime.h"

namespace tolvane {

inline constexpr const char* kMultiDayTypeNotSupported =
    "Report type not supported in multi-day reports.";
inline constexpr std::size_t kTrafficRuleWidth = 130;

// What the writers need besides the rows.
struct AuditReportInfo {
  std::string WindowName;                       // prefix of the diagnostic entries
  DateTime ReportDate = 0;                     // the traffic title's date
  std::string CallLetters;                      // the traffic title's call letters
  std::string TimePicture = kAuditTimePicture;  // the active view's display of times
};

// True for the writer codes of the five formats (3 padded, 4 CSV, 5 tabbed,
// 6 traffic reconcile, 7 music reconcile).
bool KnownAuditWriter(int writerCode);

// The header lines of a format: one label line for 3, 4 and 5; the four lines
// of the traffic reconcile (rule, column line, rule, title); none for the
// music reconcile. `timeWidth` is the width of the padded time columns.
std::vector<std::string> AuditHeaderLines(int writerCode, const AuditReportInfo& info,
                                           std::size_t timeWidth = 9);

// The header lines of AuditHeaderLines, each ended with CR LF.
std::string AuditHeaderText(int writerCode, const AuditReportInfo& info, std::size_t timeWidth = 9);

// One row line of a format, times with `timePicture` (padded to `timeWidth`
// in the padded format). CSV fields are enclosed in double quotes, and a
// double quote inside a field is doubled so every CSV reader gets the field
// back whole.
std::string AuditRowLine(const AuditReportRow& row, int writerCode, std::string_view timePicture,
                          std::size_t timeWidth = 9);

// Appends the lines of AuditRowLine (without their CR LF) one row after
// another; the report writers build their files with it: no text is made
// per cell, the text of a date is made once while the rows stay on it, and
// rows made straight from audit records (AuditRowFields) need no stored
// texts.
class AuditLineWriter {
 public:
  AuditLineWriter(int writerCode, std::string_view timePicture, std::size_t timeWidth = 9);
  void Append(std::string& out, const AuditReportRow& row);
  void Append(std::string& out, const AuditRowFields& row);

 private:
  template <class Row>
  void AppendRow(std::string& out, const Row& row);
  template <class Row>
  void AppendCell(std::string& out, const Row& row, int column);
  // Writes the cell at `p` (room for kCellRoom characters) and returns its
  // end; times only in the report pictures.
  template <class Row>
  char* PutCell(char* p, const Row& row, int column);
  char* PutTime(char* p, DateTime t);

  int writerCode_;
  std::string picture_;
  std::size_t timeWidth_;
  int timeStyle_;          // 0 any picture, 1 time of day, 2 date and time
  long long dateDay_ = 0;  // the day whose "mm-dd-yy " is in dateText_
  char dateText_[9] = {};
  bool haveDate_ = false;
};

// The single-day file: the header lines (always for the traffic reconcile,
// never for the music reconcile, on request otherwise) above one line per
// shown row, in view order; every line ends with CR LF.
std::string AuditReportText(const AuditReportRows& rows, const std::vector<int>& shown, int writerCode,
                             bool includeHeader, const AuditReportInfo& info);

// Writes the single-day file (WriteAuditReport) and the entry window name +
// ": Audit report saved: " + file name. False with the message when the code
// is not one of the five or the file cannot be written.
bool WriteAuditReport(const AuditReportRows& rows, const std::vector<int>& shown,
                       const AuditReportInfo& info, const std::string& fileName, int writerCode,
                       bool includeHeader, std::string& msg);

// The multi-day file for codes 3, 4 and 5: both time columns are written as
// "mm-dd-yy hh:nn:ss" in columns 18 wide, or, for daily files with the date
// suppressed, as "hh:nn:ss" 9 wide. A daily file takes only the shown rows
// whose Real Time falls on `day`. `taken` receives the number of rows.
std::string MultiDayReportText(const AuditReportRows& rows, const std::vector<int>& shown,
                                int writerCode, DateTime day, bool suppressDate, bool daily,
                                bool includeHeader, std::size_t& taken);

// Receives a report file's text piece by piece, in order.
using ReportTextSink = std::function<void(std::string_view text)>;

// The text of MultiDayReportText handed to `sink` in pieces of about 1 MB,
// so a report over many days is never held whole in memory. Nothing is
// handed over when no row is taken. Returns the number of rows taken.
std::size_t StreamMultiDayReport(const AuditReportRows& rows, const std::vector<int>& shown,
                                  int writerCode, DateTime day, bool suppressDate, bool daily,
                                  bool includeHeader, const ReportTextSink& sink);

// The multi-day writer (SaveAdt). Codes other than 3, 4 and 5 give false
// with "Report type not supported in multi-day reports." and write nothing.
// Without a row to take, nothing is written, the entry " No daily audit data
// for " + day + "." (daily) or " No audit data to save." is written under
// "SaveAdt", and the result is true with `*written` false. After a write:
// the entry " Audit report saved: " + file name. False with the message when
// the file cannot be written.
bool SaveAdt(const AuditReportRows& rows, const std::vector<int>& shown, const AuditReportInfo& info,
              const std::string& fileName, int writerCode, DateTime day, bool suppressDate,
              bool daily, bool includeHeader, std::string& msg, bool* written = nullptr);

}  // namespace tolvane

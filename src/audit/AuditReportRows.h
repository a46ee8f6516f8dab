// The audit report's rows: one row per shown audit record, in the station's
// local time, built from the audit array with the three filter sets and the
// two toggles; the data views over the rows (the cart mask and logged-only
// filters, grouping by hour or by day), the status-bar texts and the text of
// "Copy Selected Records to Clipboard". The windows only show what these
// routines return.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "audit/AuditReportSettings.h"
#include "audit/TransactionFilters.h"
#include "files/AuditLocalTime.h"
#include "files/AuditFile.h"
#include "platform/DateTime.h"
#include "settings/CartCategories.h"

namespace tolvane {

// ---------------------------------------------------------------------------
// Report fields

// Fields of a row, in display order; 0..11 are the text columns of copies and
// saved files.
enum AuditColumn : int {
  acRealTime = 0,
  acLogTime = 1,
  acAction = 2,
  acFunction = 3,
  acSeq = 4,
  acCartNo = 5,
  acDesc = 6,
  acLength = 7,
  acAgency = 8,
  acCustNo = 9,
  acChannel = 10,
  acStatus = 11,
  acHourField = 12,
  acDateField = 13,  // multi-day reports only
};
inline constexpr int kAuditTextColumnCount = 12;
inline constexpr int kAuditFieldCount = 13;  // single-day; multi-day adds DateField

// Field names ("RealTime", ..., "HourField", "DateField"), captions ("Real
// Time", ..., "Hour", "Date") and hints, indexed by AuditColumn.
const std::array<const char*, kAuditFieldCount + 1>& AuditFieldNames();
const std::array<const char*, kAuditFieldCount + 1>& AuditFieldCaptions();
const std::array<const char*, kAuditFieldCount + 1>& AuditFieldHints();

// Time pictures of the Real Time and Log Time columns.
inline constexpr const char* kAuditTimePicture = "hh:mm:ss";
inline constexpr const char* kMultiDayTimePicture = "mm-dd-yy hh:nn:ss";
inline constexpr const char* kDayGroupTimePicture = "hh:nn:ss";

inline constexpr const char* kNoChannelText = "----";
inline constexpr int kStatusCartMissing = 29;  // "Cart Missing"
inline constexpr std::size_t kZOZBeginDescMax = 40;

// One row. Times are local date-times; the texts of the switcher, name and
// count columns are made from the stored codes when asked for, the others
// are kept as one run of characters per row (rows are built by the hundred
// thousand): the rows AddAuditRows builds share the text blocks of their
// AuditReportRows, a row given its texts by SetTexts has a block of its own. A
// block lives as long as any row points into it, so a row may be copied,
// moved out of its set and kept after the set is gone.
struct AuditRowFields;

class AuditReportRow {
 public:
  DateTime RealTime = 0;   // local time plus the same-second offset
  DateTime LogTime = 0;    // local time; 0 = not set (the column is empty)
  DateTime DateField = 0;  // the audit file's day (multi-day reports); 0 otherwise
  int32_t Length = 0;       // hundredths of a second
  uint16_t TxnType = 0;
  uint16_t Status = 0;
  uint8_t Seq = 0;
  uint8_t Ch = 0;
  uint8_t HourField = 0;    // hour of RealTime, 0..23

  bool HasLogTime() const { return LogTime != 0; }

  std::string_view Function() const { return Part(0); }
  std::string_view CartNo() const { return Part(1); }
  std::string_view Desc() const { return Part(2); }
  std::string_view Agency() const { return Part(3); }
  std::string_view CustNo() const { return Part(4); }
  // Column texts made from the codes.
  std::string Action() const;       // TxnTypeName
  std::string SeqText() const;      // decimal, empty for 0
  std::string LengthText() const;   // mm:ss.ss, empty for 0
  std::string ChannelText() const;  // decimal, "----" for 0
  std::string StatusText() const;   // StatusName
  std::string RealTimeText(std::string_view picture = kAuditTimePicture) const;
  std::string LogTimeText(std::string_view picture = kAuditTimePicture) const;

  // The displayed text of column 0..11, times with `timePicture`; "" for
  // other columns.
  std::string Text(int column, std::string_view timePicture = kAuditTimePicture) const;

  // Takes the times and codes of `fields` (not their texts).
  void SetValues(const AuditRowFields& fields);

  // Stores the five kept texts (each cut to 255 characters) in the row.
  void SetTexts(std::string_view function, std::string_view cartNo, std::string_view desc,
                std::string_view agency, std::string_view custNo);

 private:
  friend class AuditReportRows;
  std::string_view Part(int i) const;
  // Five texts one after the other, inside a text block whose ownership the
  // row shares; null when all are empty. The texts never change once stored.
  std::shared_ptr<const char> texts_;
  uint8_t lens_[5] = {0, 0, 0, 0, 0};
};
static_assert(std::is_nothrow_move_constructible_v<AuditReportRow> &&
                  std::is_nothrow_move_assignable_v<AuditReportRow>,
              "rows move cheaply while the row array grows");

// The rows of a report, with the text block that the texts of the rows
// AddAuditRows builds are added to (rows share the blocks, so they keep
// their texts while the array grows, the container is moved or copied, or
// after it is gone).
class AuditReportRows : public std::vector<AuditReportRow> {
 public:
  using std::vector<AuditReportRow>::vector;
  AuditReportRows() = default;
  // A copy shares the rows' texts; it adds new texts to blocks of its own.
  AuditReportRows(const AuditReportRows& other) : std::vector<AuditReportRow>(other) {}
  AuditReportRows& operator=(const AuditReportRows& other);
  AuditReportRows(AuditReportRows&&) noexcept = default;
  AuditReportRows& operator=(AuditReportRows&&) noexcept = default;
  ~AuditReportRows() = default;

  // Removes the rows; their texts go with the last row that uses them.
  void clear() noexcept;

  // Stores the five kept texts of `row` (a row of this container, each text
  // cut to 255 characters) in the container's current text block.
  void SetRowTexts(AuditReportRow& row, std::string_view function, std::string_view cartNo,
                   std::string_view desc, std::string_view agency, std::string_view custNo);

 private:
  std::shared_ptr<char[]> block_;  // the block new texts go to
  std::size_t blockUsed_ = 0;      // characters used in it
};

// ---------------------------------------------------------------------------
// Row building

// What the rows are built with, besides the audit array and the zone rule.
struct AuditFillOptions {
  TransactionFilterSets Sets;       // transaction types, statuses, channels
  bool ShowUnknown = false;  // "Show Unknown Txn && Status Types"
  bool HideRecId = false;    // "Hide ZOviviv RecID"
  // For the diagnostic entry: the window's name, the station and the day.
  std::string WindowName;
  std::string StationName;
  DateTime ReportDate = 0;
};

// The options of a window's settings.
AuditFillOptions FillOptions(const AuditReportSettings& settings, const std::string& windowName,
                               const std::string& stationName, DateTime reportDate);

// The three filter tests of one audit record: transaction type, status and
// channel. Only "PlayCart" records carry a channel; an "RmtPlay" record (which
// always has channel 0) is not hidden by the channel set, while one that does
// carry a channel must have it in the set like a "PlayCart". A channel above
// 15 never passes.
bool AuditRecordPasses(const AuditRecord& rec, const AuditFillOptions& options);

// A row's values before its texts are stored anywhere: the texts point into
// the audit record or into the maker's buffers and hold until the maker's
// next record (reports written straight from the records use these).
struct AuditRowFields {
  DateTime RealTime = 0;
  DateTime LogTime = 0;
  DateTime DateField = 0;
  int32_t Length = 0;
  uint16_t TxnType = 0;
  uint16_t Status = 0;
  uint8_t Seq = 0;
  uint8_t Ch = 0;
  uint8_t HourField = 0;
  std::string_view FunctionText, CartNoText, DescText, AgencyText, CustNoText;

  bool HasLogTime() const { return LogTime != 0; }
  std::string_view Function() const { return FunctionText; }
  std::string_view CartNo() const { return CartNoText; }
  std::string_view Desc() const { return DescText; }
  std::string_view Agency() const { return AgencyText; }
  std::string_view CustNo() const { return CustNoText; }
};

// Makes the rows of one audit file, record by record in file order: the
// filters, the local times of `rule`, the same-second offsets (a record whose
// RealTime equals that of the record shown just before it is raised by 1 ms
// more than that one; a new second starts again at 0) and the column texts.
// Each distinct switcher message is decoded once.
class AuditRowMaker {
 public:
  AuditRowMaker(const DayZoneRule& rule, const AuditFillOptions& options, DateTime dateField = 0);
  // False (and `row` untouched) when the record does not pass the filters.
  bool Make(const AuditRecord& a, AuditRowFields& row);

 private:
  std::string_view DecodedSwitcher(std::string_view swMsg);

  const DayZoneRule& rule_;
  const AuditFillOptions& options_;
  DateTime dateField_;
  bool havePrevious_ = false;
  int32_t previousReal_ = 0;
  int offsetMs_ = 0;
  char zozDesc_[kZOZBeginDescMax];
  // Decoded switcher messages by their characters (up to eight, packed).
  std::unordered_map<uint64_t, std::string> switcher_;
  std::string decoded_;  // a message too long for a key
};

// Appends a row for each record that passes the filters, in file order, with
// local times of `rule` and the same-second offsets (a record whose RealTime
// equals that of the record shown just before it is raised by 1 ms more than
// that one; a new second starts again at 0). `dateField` is stored in every
// row. Returns the number of rows added.
std::size_t AddAuditRows(const AuditRecords& recs, const DayZoneRule& rule,
                          const AuditFillOptions& options, AuditReportRows& rows,
                          DateTime dateField = 0);

// Rebuilds all rows from the audit array and writes the window name +
// ": Audit data view updated. [ " + station + " " + m/d/y + " ]" at level 2.
void FillAuditView(const AuditRecords& recs, const DayZoneRule& rule,
                    const AuditFillOptions& options, AuditReportRows& rows);

// ---------------------------------------------------------------------------
// Data views

enum class AuditGrouping { None, ByHour, ByDay };

struct AuditViewDef {
  const char* Name;         // "rvDefault"
  const char* Title;        // "Default"
  AuditGrouping Grouping;  // grouped views show their group key first, with counts
  int FilterIndex;          // 0 all rows, 1 logged rows only
  const char* TimePicture;  // display of Real Time and Log Time
};

// The four built-in views of the single-day report (rvDefault, rvHourGroup,
// rvLoggedOnly, rvLoggedByHour) and of the multi-day report (rvDefault,
// rvDayGroup, rvLoggedOnly, rvLoggedByDay).
const std::vector<AuditViewDef>& AuditReportViews();
const std::vector<AuditViewDef>& MultiDayReportViews();
// The built-in view of that exact name; nullptr when none.
const AuditViewDef* FindAuditView(std::string_view name, bool multiDay);
// Names of the built-in views, in list order.
std::vector<std::string> AuditViewNames(bool multiDay);
// The filter index applied for a view name: 1 for the logged-only views, 0
// for any other (user-defined views too).
int AuditViewFilterIndex(std::string_view viewName);

// The cart filter as the view filter sees it.
struct AuditCartMask {
  std::vector<std::string> Masks;  // items of the chosen mask; empty for all carts
  bool Selected = false;           // a mask other than "--- (All Carts) ---" is chosen
};
// From a report window's cart filter.
AuditCartMask AuditCartMaskOf(const CartFilter& filter);

// The view filter. Index 1 hides rows without a Log Time and then judges as
// index 0. Index 0: a row with a CartNo passes, when masks are given, exactly
// when the first four characters of its CartNo match one of them; a row
// without a CartNo is hidden when a mask is chosen and its Status is "Cart
// Missing". Any other index shows the row.
bool AuditRowVisible(const AuditReportRow& row, int filterIndex, const AuditCartMask& mask);
bool AuditRowVisible(const AuditRowFields& row, int filterIndex, const AuditCartMask& mask);

// Indexes of the rows the view shows, in view order: rows in their stored
// order (multi-day: day order, then file order); grouped views order by hour
// or by day, keeping that order within a group.
std::vector<int> AuditViewRows(const AuditReportRows& rows, const AuditViewDef& view,
                                const AuditCartMask& mask);
// The same for a filter index and grouping.
std::vector<int> AuditViewRows(const AuditReportRows& rows, int filterIndex, AuditGrouping grouping,
                                const AuditCartMask& mask);

// The groups of a grouped view: runs of `shown` (in view order, as
// AuditViewRows gives them) with the same hour or day. Key: the hour 0..23,
// or the day's whole day number.
struct AuditGroup {
  long long Key = 0;
  std::vector<int> Rows;  // indexes into the rows, in view order
};
std::vector<AuditGroup> AuditViewGroups(const AuditReportRows& rows, const std::vector<int>& shown,
                                         AuditGrouping grouping);
// The heading of a group: "Hour: 14 (523 records)", "Date: 03/02/2026 (1 record)".
std::string AuditGroupText(AuditGrouping grouping, long long key, std::size_t count);

// ---------------------------------------------------------------------------
// Status line and copies

struct AuditStatusTexts {
  std::string Records;    // "Records: " + audit records
  std::string Displayed;  // "Displayed: " + rows the active view shows
  int State = 0;          // 0 no data, 3 settings changed after a template, 1 otherwise
};
AuditStatusTexts AuditStatusTextsFor(bool loaded, std::size_t recordCount, std::size_t displayed,
                                    bool settingsChanged);

// Width of a time column holding texts of `picture`: 9 for a time of day, 18
// when the text carries the date, so a column never runs into the next.
std::size_t AuditTimeWidth(std::string_view timePicture);

// The clipboard text of the selected rows (indexes into `rows`, in view
// order): the label line and one line per row, columns padded on the right
// (never cut), each line ending with CR LF. Times with `timePicture`.
std::string AuditCopyText(const AuditReportRows& rows, const std::vector<int>& selected,
                           std::string_view timePicture = kAuditTimePicture);

// Labels and widths of the copied and padded columns 0..11 ("RealTime" 9, ...).
const std::array<const char*, kAuditTextColumnCount>& AuditColumnLabels();
const std::array<std::size_t, kAuditTextColumnCount>& AuditColumnWidths();

}  // namespace tolvane

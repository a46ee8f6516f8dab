// The reconcile of a station's day: the day's log is compared with the same
// day's audit. Every spot and play-cart item of the log becomes a "Logged"
// row with the status it aired with (or "Missed"), audit items played from
// another day's log become "Wrong Day" rows and plays that came from no log
// "Non-Log" rows. Also here: the reconcile window's data views, its status
// counts, its proximity controls and the saved reconcile report.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "files/AuditLocalTime.h"
#include "files/AuditFile.h"
#include "files/StationLog.h"
#include "platform/DateTime.h"
#include "platform/DayStrip.h"
#include "platform/Progress.h"
#include "platform/RowOrder.h"

namespace tolvane {

// ---------------------------------------------------------------------------
// Proximity matching

enum ProximityKind : int {
  pmNone = 0,      // exact log time only
  pmTime = 1,      // +/- offset minutes around the item's time
  pmPosition = 2,  // +/- offset log items around the item
};
// "None", "Time", "Position".
const char* ProximityModeName(ProximityKind mode);
// A stored "ProximityType" as a mode; values other than 0..2 give pmNone.
ProximityKind ProximityModeOf(long long stored);

// The range track bar: minimum 1; maximum 30 minutes for pmTime, 20 log
// items for pmPosition (pmNone: 1..1, the range group is hidden then).
int ProximityMinOffset(ProximityKind mode);
int ProximityMaxOffset(ProximityKind mode);
// A stored offset as the track bar takes it: clamped into the mode's range.
int ClampProximityOffset(ProximityKind mode, long long offset);
// The track bar's hint: "+/- %d Minutes" (pmTime), "+/- %d Positions"
// (pmPosition); empty for pmNone.
std::string ProximityHint(ProximityKind mode, int offset);

// ---------------------------------------------------------------------------
// Result rows

// Columns of a result row, by their report field names.
enum class ReconcileField : int {
  rvRType = 0,
  rvRStatus,
  rvLogTime,
  RvActualTime,
  rvCartNo,
  rvDesc,
  rvLogLen,
  rvActualLength,
  rvCustNo,
  rvProdCode,
  rvAgency,
  rvChannel,
  rvHourField,
};
inline constexpr int kReconcileFieldCount = 13;
// "rvRType", "rvRStatus", ... and "Type", "Status", ... (by field number).
const char* ReconcileFieldName(ReconcileField field);
const char* ReconcileFieldCaption(ReconcileField field);

inline constexpr const char* kRTypeLogged = "Logged";
inline constexpr const char* kRTypeWrongDay = "Wrong Day";
inline constexpr const char* kRTypeNonLog = "Non-Log";
inline constexpr const char* kRStatusMissed = "Missed";

struct ReconcileRow {
  std::string RType;                    // "Logged", "Wrong Day" or "Non-Log"
  std::string RStatus;                  // audit status name, or "Missed"
  std::optional<DateTime> LogTime;     // unset: shown empty
  std::optional<DateTime> ActualTime;  // unset: shown empty
  std::string CartNo;
  std::string Desc;
  std::string LogLen;        // mmm:ss
  std::string ActualLength;  // mm:ss.ss
  std::string CustNo;
  std::string ProdCode;
  std::string Agency;
  std::string Channel;  // channel number, or "----"
  int HourField = 0;    // 0..23, the hour rows are grouped by

  bool operator==(const ReconcileRow&) const = default;
};
using ReconcileRows = std::vector<ReconcileRow>;

// A time column as shown: "hh:mm:ss", empty when unset.
std::string ReconcileTimeText(const std::optional<DateTime>& t);
// The text of any column (Hour in decimal).
std::string ReconcileFieldText(const ReconcileRow& row, ReconcileField field);

// A discrepancy: Status (trimmed) is not "ok", or Type is "Wrong Day".
bool IsDiscrepancy(const ReconcileRow& row);

// Log length text mmm:ss of a 5-character MMMSS field: trimmed, padded on
// the left with '0' to 5 characters, ':' before the last two ("00030" gives
// "000:30", a blank field "000:00").
std::string FmtLogLength(std::string_view field);

// ---------------------------------------------------------------------------
// Times of log items and the audit lookups

// The matching time of a spot ("hhmm" + ":ss" on the log date) or of a
// play-cart directive ("hhmm", seconds 0). Raises ConvertError when the item
// time is not a valid time of day.
DateTime LogMatchTime(const LogRecord& rec, DateTime logDate);
// The item time used for the position window: spots as above, directives,
// log notes and program titles as "hhmm" on the log date, any other kind 0.
// Raises ConvertError when the item time is not a valid time of day.
DateTime LogItemTime(const LogRecord& rec, DateTime logDate);

// True for a play-cart directive: 'D' with D1-D2 exactly "PC".
bool IsPlayCartItem(const LogRecord& rec);

// The first four characters of an audit record's cart number.
std::string AdtCart4(const AuditRecord& rec);

// Exact lookup, a scan in file order: the first audit record whose local log
// time has the key of `t`; -1 when none. Cart and matched mark are not
// consulted. Records that came from no log (LogTime 0) are never found.
int FindAdtByLogTime(const AuditRecords& audit, const DayZoneRule& rule, DateTime t);
// Range lookup, a scan in file order: the first audit record whose local log
// time has a key between the keys of `lower` and `upper` (both included),
// whose cart number's first four characters equal `cart` exactly and, with
// `skipMatched`, whose matched mark is 0; -1 when none. Records that came from
// no log (LogTime 0) are never found.
int FindAdtInRange(const AuditRecords& audit, const std::string& cart, bool skipMatched,
                    const DayZoneRule& rule, DateTime lower, DateTime upper);

// The same two lookups over an index built once per comparison: O(N log N)
// to build, O(log N) per lookup and per matched mark. The results are those
// of the scans; the index reads the matched marks through Mark(), so every
// mark set during a comparison must go through it.
class AdtLookupIndex {
 public:
  AdtLookupIndex(const AuditRecords& audit, const DayZoneRule& rule);

  int FindByLogTime(DateTime t) const;
  // The unmatched records only (the lookup of the proximity window).
  int FindUnmatchedInRange(const std::string& cart, DateTime lower, DateTime upper) const;
  // Sets the record's matched mark in `audit` and takes it out of the range lookup.
  void Mark(AuditRecords& audit, int index);

 private:
  void SetLeaf(std::size_t pos, int value);

  std::vector<std::pair<double, int>> byKey_;         // (key, index), sorted
  std::vector<std::pair<double, int>> byCart_;        // per cart: (key, index), sorted
  std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> cartSlice_;
  std::vector<int> posOf_;                             // index -> position in byCart_, or -1
  std::size_t leaves_ = 1;
  std::vector<int> tree_;  // minimum unmatched index over byCart_ positions
};

// ---------------------------------------------------------------------------
// The station and day of a new reconcile

struct Station;

// What a new reconcile needs of a station.
struct ReconcileStation {
  std::string GUID;
  std::string Name;
  std::string LogFolder;  // as the file system takes it (relative folders resolved)
  std::string Number;     // the station number of the file names
  std::string ZoneKey;    // Windows key name of the station's zone
  bool ObserveDST = false;
};
// The values of a station record of the station list.
ReconcileStation ReconcileStationFromRecord(const Station& record);

// Where a new reconcile stopped.
enum class ReconcileDayStep {
  Done,         // both files loaded and compared
  ZoneInfo,     // the zone's rules could not be had: nothing was loaded
  NoLogFile,    // the day's log does not exist
  NoAuditFile,  // the day's audit does not exist
  LogLoad,      // the log could not be loaded
  AuditLoad,    // the audit could not be loaded
};

struct ReconcileDayResult {
  ReconcileDayStep Step = ReconcileDayStep::Done;
  std::string Message;   // the message box's text; empty when done
  bool Warning = false;  // a warning box; else an information box
  // Done: the comparison's own result (false: an item time was not valid,
  // with the reason in CompareMessage; the rows built so far stay).
  bool CompareOk = true;
  std::string CompareMessage;
  // Done with an audit that is damaged part way: the warning that names the
  // damaged record (the records before it were reconciled, as the
  // command-line tool does); empty otherwise.
  std::string AuditDamage;
};

// ---------------------------------------------------------------------------
// The comparison

inline constexpr const char* kReconcileLogRoutine = "Tolvane";

class Reconciler {
 public:
  Reconciler() = default;
  Reconciler(const Reconciler&) = delete;
  Reconciler& operator=(const Reconciler&) = delete;

  // The window's own name: the prefix of its diagnostic entries.
  std::string Name;
  std::string LogPath;
  std::string AuditPath;
  DateTime LogDate = 0;  // midnight of the reconciled day
  DayZoneRule ZoneRule;
  ProximityKind ProximityMode = pmNone;
  int ProximityOffset = 10;

  // The arrays the comparison reads; unset: not assigned.
  std::optional<LogRecords> LogRecs;
  std::optional<AuditRecords> AdtRecords;
  // The result rows, rebuilt by every comparison.
  ReconcileRows Rows;
  // Proximity lookups run by the last comparison.
  int ProximityLookupCount = 0;

  // The loaders, so the window can connect their notifications.
  StationLog GenLog;
  AuditFile Audit;

  // The main window's progress indicator and the event pump ("let pending
  // window events run"); each optional.
  ProgressBeginEvent OnProgressBegin;
  ProgressEvent OnProgress;
  ProgressEndEvent OnProgressEnd;
  std::function<void()> ProcessMessages;
  // Bulk update of the rows' view.
  std::function<void()> OnRowsBeginUpdate;
  std::function<void()> OnRowsEndUpdate;

  // Lookups through the index (the normal case) or through the scans.
  bool UseLookupIndex = true;

  // Loads the log file into LogRecs (load sequence base 100000). False
  // with the reason in `message` (the file could not be read, or it holds no
  // acceptable line); the failure is written to the diagnostic log.
  bool LoadLog(const std::string& path, std::string& message);
  // Loads the audit file into AdtRecords; the loader's result and message.
  bool LoadAudit(const std::string& path, std::string& message);

  // The station of the loaded day.
  std::string StationName;
  std::string StationGUID;

  // A new reconcile of a station's day, after the picker: the zone's rules
  // for the date's year and the day's zone rule, the two files' existence,
  // loading both, then the comparison. Both files are read before anything
  // is replaced, so a failure leaves the earlier day (arrays, rows, paths,
  // station and rule) whole.
  ReconcileDayResult DoNewLogReconcile(const ReconcileStation& station, DateTime date);

  // The comparison. Rows are cleared and rebuilt from the arrays. False with
  // a message when the arrays are missing or empty (rows untouched) or when
  // a log item time is not a valid time (the rows built so far stay).
  bool DoReconcileCompare(std::string& message);

  // The proximity lookup for the log item at `index` with matching time `t`:
  // replaces `found` only when it finds a record. Raises ConvertError when
  // a bounding item's time is not valid.
  void ProximityLookup(int index, const std::string& cart, const DayZoneRule& rule, DateTime t,
                        int& found);

 private:
  bool LoadLogInto(const std::string& path, LogRecords& recs, std::string& message);
  int FindExact(DateTime t) const;
  void MarkMatched(int index);
  void Progress(int percent);

  std::unique_ptr<AdtLookupIndex> index_;  // during a comparison with UseLookupIndex
};

// ---------------------------------------------------------------------------
// The reconcile window's data views

enum class ReconcileView : int {
  rvDefault = 0,
  rvAllDataByHour,
  rvAllDiscreps,
  rvAllDiscrepsByHour,
  rvLoggedOnly,
  rvLoggedOnlyByHour,
  rvLoggedDiscrepsOnly,
  rvLoggedDiscrepsOnlyByHour,
  rvNonLoggedOnly,
  rvNonLoggedDiscrepsOnly,
  rvWrongDay,
};
inline constexpr int kReconcileViewCount = 11;

enum class ReconcileSort : int {
  LogTime,   // by Log Time
  RealTime,  // by Real Time
  ByHour,    // grouped by Hour
};

struct ReconcileViewInfo {
  const char* Name;   // "rvDefault"
  const char* Title;  // "----All Data----"
  int FilterIndex;    // 0..6
  ReconcileSort Sort;
};
const ReconcileViewInfo& ReconcileViewInfoOf(ReconcileView view);
// Exact comparison of the name. False when unknown.
bool ReconcileViewByName(std::string_view name, ReconcileView& view);

// Whether a row is shown under a filter index (0..6) and the cart filter's
// masks (empty: every cart passes; a row with an empty CartNo always passes).
bool ReconcileRowVisible(const ReconcileRow& row, int filterIndex,
                          const std::vector<std::string>& masks);

// Indexes into `rows` of the rows `view` shows, in its order: its filter,
// the cart filter, then its sort (stable; unset times first). Grouped views
// order by Hour, then by `sortField` when given, else in row order.
// `sortField` (-1: the view's own) with `descending` is the user's column
// sort.
std::vector<int> ReconcileViewRows(const ReconcileRows& rows, ReconcileView view,
                                   const std::vector<std::string>& masks = {}, int sortField = -1,
                                   bool descending = false);

// The columns every view shows, in their order: Type, Log Time, Real Time,
// Status, CartNo, Description, Log Len, Actual Len, Cust No, Prod Code,
// Agency, Ch (Hour is for grouping only).
inline constexpr int kReconcileViewColumnCount = 12;
const std::array<ReconcileField, kReconcileViewColumnCount>& ReconcileViewColumns();

// The same with the user's sort: the rows by `sort` in turn (columns are
// field numbers; a key outside the fields is ignored); no keys take the view's
// own sort. Grouped views keep their hours first.
std::vector<int> ReconcileViewRows(const ReconcileRows& rows, ReconcileView view,
                                   const std::vector<std::string>& masks, const SortKeys& sort);
// The rows a view shows and, for a "by Hour" view, its hours as groups.
RowOrder ReconcileViewOrder(const ReconcileRows& rows, ReconcileView view,
                            const std::vector<std::string>& masks = {},
                            const SortKeys& sort = {});
// The text of an hour's group row: "Hour: 10   (12 rows)".
std::string ReconcileGroupText(const RowGroup& group);
// The caption the printout names as the sort: the first key's field, else
// the view's own ("Log Time", "Real Time", or "Hour" for the grouped views).
std::string ReconcileSortCaption(ReconcileView view, const SortKeys& sort);

// The day strip of the shown rows by their Hour: series "Logged ok",
// "Missed", "Wrong day", "Non-log" and "Other discrepancies" (logged rows
// with a status other than ok or Missed).
DayStrip ReconcileDayStrip(const ReconcileRows& rows, const std::vector<int>& shown);

// The first line of the printed report: station + " Reconcile Report for " +
// the date as "mmmm dd,yyyy".
std::string ReconcilePrintTitle(const std::string& stationName, DateTime date);

// The status line of the window.
struct ReconcileStatus {
  int Shown = 0;
  int Total = 0;
  int Discreps = 0;          // among the shown rows
  std::string RecordsText;   // "Records: %d of %d"
  std::string DiscrepsText;  // "Discreps: " + count
  int State = 0;             // 0 no rows shown, 1 no discrepancies, 2 discrepancies
};
ReconcileStatus ReconcileStatusOf(const ReconcileRows& rows, const std::vector<int>& shown);

// ---------------------------------------------------------------------------
// The saved reconcile report

// The save dialog's proposal: the log file's name without folder and
// extension + "_Reconcile." + extension ("070119S1_Reconcile.TXT").
std::string ReconcileReportFileName(const std::string& logPath,
                                    const std::string& defaultExt = "TXT");
// Header line, 137 '-', one line per index of `shown` in that order;
// Windows-1252, CR LF.
std::string ReconcileReportText(const ReconcileRows& rows, const std::vector<int>& shown);

}  // namespace tolvane

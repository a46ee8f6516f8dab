/*
 * Reconciles one station day by checking its program log against its audit of what actually
 * played. Each spot and play-cart log item is matched to an audit record by exact log time. If
 * that fails, matching can widen to a window by time or by log position. A second pass then lists
 * audit records that fall outside the day or that came from no log. Lookups either scan the audit
 * linearly or use an AdtLookupIndex built for each compare. The view functions then filter, sort,
 * group by hour, count and format the resulting ReconcileRow list into a fixed-width report.
 */
#include "reconcile/Reconcile.h"

#include <algorithm>
#include <array>
#include <climits>

#include "diagnostics/DiagnosticLog.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "files/StationFiles.h"
#include "settings/CartCategories.h"
#include "settings/Stations.h"
#include "settings/TimeZones.h"

namespace tolvane {

// ---------------------------------------------------------------------------
// Proximity matching

const char* ProximityModeName(ProximityKind mode) {
  // Any value outside the two proximity modes is named "None".
  switch (mode) {
    case pmTime:
      return "Time";
    case pmPosition:
      return "Position";
    default:
      return "None";
  }
}

// Each stored number other than the two mode values becomes pmNone, so a bad setting turns
// proximity matching off instead of failing.
ProximityKind ProximityModeOf(long long stored) {
  if (stored == pmTime) return pmTime;
  if (stored == pmPosition) return pmPosition;
  return pmNone;
}

// Every mode has the same lower bound of 1, so the offset is never zero or negative.
int ProximityMinOffset(ProximityKind) { return 1; }

// The upper bound is 30 minutes in time mode and 20 log items in position mode. With pmNone both
// bounds are 1.
int ProximityMaxOffset(ProximityKind mode) {
  switch (mode) {
    case pmTime:
      return 30;
    case pmPosition:
      return 20;
    default:
      return 1;
  }
}

// The clamp runs in long long before narrowing, so a huge stored value cannot overflow int. For
// example, time mode turns 45 into 30 and 0 into 1, and position mode turns 25 into 20.
int ClampProximityOffset(ProximityKind mode, long long offset) {
  const long long lo = ProximityMinOffset(mode);
  const long long hi = ProximityMaxOffset(mode);
  return static_cast<int>(std::clamp(offset, lo, hi));
}

// The text states the window on either side of the logged item, for example "+/- 5 Minutes".
// pmNone gives empty text.
std::string ProximityHint(ProximityKind mode, int offset) {
  switch (mode) {
    case pmTime:
      return StrFormat("+/- %d Minutes", offset);
    case pmPosition:
      return StrFormat("+/- %d Positions", offset);
    default:
      return {};
  }
}

// ---------------------------------------------------------------------------
// Result rows

namespace {

// These are indexed by FieldNo, so their order must follow the ReconcileField enum.
constexpr std::array<const char*, kReconcileFieldCount> kFieldNames = {
    "rvRType",  "rvRStatus",      "rvLogTime", "RvActualTime", "rvCartNo",
    "rvDesc",   "rvLogLen",       "rvActualLength", "rvCustNo", "rvProdCode",
    "rvAgency", "rvChannel",      "rvHourField"};
// Captions are indexed the same way as kFieldNames and must keep the same order.
constexpr std::array<const char*, kReconcileFieldCount> kFieldCaptions = {
    "Type",    "Status",     "Log Time",  "Real Time", "CartNo", "Description", "Log Len",
    "Actual Len", "Cust No", "Prod Code", "Agency",    "Ch",     "Hour"};

int FieldNo(ReconcileField f) { return static_cast<int>(f); }

}  // namespace

const char* ReconcileFieldName(ReconcileField field) {
  const int n = FieldNo(field);
  // A value outside the enum range gives an empty name instead of reading past the array.
  return n >= 0 && n < kReconcileFieldCount ? kFieldNames[static_cast<std::size_t>(n)] : "";
}

const char* ReconcileFieldCaption(ReconcileField field) {
  const int n = FieldNo(field);
  return n >= 0 && n < kReconcileFieldCount ? kFieldCaptions[static_cast<std::size_t>(n)] : "";
}

// An unset time gives empty text. A set time shows only hours, minutes and seconds, with the date
// dropped.
std::string ReconcileTimeText(const std::optional<DateTime>& t) {
  if (!t) return {};
  return FormatDateTime("hh:nn:ss", *t);
}

std::string ReconcileFieldText(const ReconcileRow& row, ReconcileField field) {
  switch (field) {
    case ReconcileField::rvRType:
      return row.RType;
    case ReconcileField::rvRStatus:
      return row.RStatus;
    case ReconcileField::rvLogTime:
      return ReconcileTimeText(row.LogTime);
    case ReconcileField::RvActualTime:
      return ReconcileTimeText(row.ActualTime);
    case ReconcileField::rvCartNo:
      return row.CartNo;
    case ReconcileField::rvDesc:
      return row.Desc;
    case ReconcileField::rvLogLen:
      return row.LogLen;
    case ReconcileField::rvActualLength:
      return row.ActualLength;
    case ReconcileField::rvCustNo:
      return row.CustNo;
    case ReconcileField::rvProdCode:
      return row.ProdCode;
    case ReconcileField::rvAgency:
      return row.Agency;
    case ReconcileField::rvChannel:
      return row.Channel;
    case ReconcileField::rvHourField:
      // HourField is the only column held as a number, so it is converted to text here.
      return std::to_string(row.HourField);
  }
  return {};
}

bool IsDiscrepancy(const ReconcileRow& row) {
  // A wrong-day row counts as a discrepancy even when its status is "ok".
  return Trim(row.RStatus) != "ok" || row.RType == kRTypeWrongDay;
}

std::string FmtLogLength(std::string_view field) {
  // The trimmed field is padded on the left with '0' to five characters, then a colon goes before
  // the last two. For example, " 130" becomes "00130" and then "001:30".
  std::string s = PadLeftTo(Trim(field), 5, false, '0');
  s.insert(s.size() - 2, 1, ':');
  return s;
}

// ---------------------------------------------------------------------------
// Times of log items

namespace {

// Seconds since midnight of an item's "hhmm"; raises when not a valid time.
int ItemMinuteSecs(const LogRecord& rec) {
  const std::string hhmm = LogRecTime(rec);
  const int secs = StationLog::LogTimeToSecs(hhmm, "hhmm");
  // LogTimeToSecs signals a bad time with a negative result. The ConvertError thrown here is
  // caught by DoReconcileCompare, which stops the whole compare.
  if (secs < 0) throw ConvertError("\"" + hhmm + "\" is not a valid time");
  return secs;
}

// Seconds since midnight of a spot's "hhmm" + ":ss".
int SpotSecs(const LogRecord& rec) {
  // A spot's sequence field holds the seconds as ":ss", which are added to the item's hhmm minute.
  const std::string seq = DataField(rec, logfield::kSpotSeq);
  const int minute = ItemMinuteSecs(rec);
  // An empty field reads '\0' at index 0 and so fails like a missing colon. For example, "1405"
  // with ":30" gives 50700 + 30 = 50730 seconds.
  const int secs = seq[0] == ':' ? StationLog::LogTimeToSecs(seq.substr(1), "ss") : -1;
  if (secs < 0) throw ConvertError("\"" + LogRecTime(rec) + seq + "\" is not a valid time");
  return minute + secs;
}

DateTime OnDate(DateTime date, int secs) {
  // The seconds are split back into hours, minutes and seconds. For example, 50730 becomes
  // 14:05:30, which is added to the log date.
  return date + EncodeTime(secs / 3600, secs / 60 % 60, secs % 60);
}

// Spots are records of type 'C' in either case.
bool IsSpot(const LogRecord& rec) { return UpperChar(rec.RecType) == 'C'; }

}  // namespace

bool IsPlayCartItem(const LogRecord& rec) {
  // A play-cart item is a 'D' directive whose code is "PC".
  return UpperChar(rec.RecType) == 'D' && DataField(rec, logfield::kDirCode) == "PC";
}

DateTime LogMatchTime(const LogRecord& rec, DateTime logDate) {
  // Spots are matched to the second, and every other item to the minute.
  return OnDate(logDate, IsSpot(rec) ? SpotSecs(rec) : ItemMinuteSecs(rec));
}

// Only types C, D, L and P have a time. Any other type gives the zero date-time.
DateTime LogItemTime(const LogRecord& rec, DateTime logDate) {
  switch (UpperChar(rec.RecType)) {
    case 'C':
      return OnDate(logDate, SpotSecs(rec));
    case 'D':
    case 'L':
    case 'P':
      return OnDate(logDate, ItemMinuteSecs(rec));
    default:
      return 0;
  }
}

// Log cart numbers are compared with the first four characters of the audit cart number. A shorter
// number is returned whole.
std::string AdtCart4(const AuditRecord& rec) { return AdtCartNo(rec).substr(0, 4); }

// ---------------------------------------------------------------------------
// Lookups: the scans

namespace {

// The audit log time is converted to local time with the day's zone rule, so it compares directly
// with the local times taken from the log.
double LogTimeKey(const AuditRecord& rec, const DayZoneRule& rule) {
  return TimeKey(AdtLocalTime(rec.LogTime, rule));
}

}  // namespace

// The scan returns the first record in file order whose key equals the log time, whether or not it
// is already matched. Records with LogTime 0 are skipped.
int FindAdtByLogTime(const AuditRecords& audit, const DayZoneRule& rule, DateTime t) {
  const double key = TimeKey(t);
  for (std::size_t i = 0; i < audit.size(); ++i) {
    if (audit[i].LogTime != 0 && LogTimeKey(audit[i], rule) == key) return static_cast<int>(i);
  }
  return -1;
}

// The scan returns the first record in file order whose local key lies in the closed range [lower,
// upper] and whose four-character cart equals cart. When skipMatched is set, records already
// marked are skipped.
int FindAdtInRange(const AuditRecords& audit, const std::string& cart, bool skipMatched,
                    const DayZoneRule& rule, DateTime lower, DateTime upper) {
  const double lo = TimeKey(lower);
  const double hi = TimeKey(upper);
  for (std::size_t i = 0; i < audit.size(); ++i) {
    const AuditRecord& a = audit[i];
    if (a.LogTime == 0 || (skipMatched && a.Matched != 0)) continue;
    const double key = LogTimeKey(a, rule);
    if (key >= lo && key <= hi && AdtCart4(a) == cart) return static_cast<int>(i);
  }
  return -1;
}

// ---------------------------------------------------------------------------
// Lookups: the index

AdtLookupIndex::AdtLookupIndex(const AuditRecords& audit, const DayZoneRule& rule) {
  // byKey_ holds (key, index) pairs for exact lookups. byCart_ lays the records out so each cart
  // forms one contiguous run sorted by key. cartSlice_ gives each cart's [first, last) run, and
  // posOf_ maps an audit index to its byCart_ position. A min segment tree over byCart_ positions
  // holds the audit index of each unmatched record.
  struct Entry {
    std::string cart;
    double key;
    int index;
  };
  std::vector<Entry> entries;
  entries.reserve(audit.size());
  byKey_.reserve(audit.size());
  for (std::size_t i = 0; i < audit.size(); ++i) {
    if (audit[i].LogTime == 0) continue;  // never matched: came from no log
    const double key = LogTimeKey(audit[i], rule);
    byKey_.emplace_back(key, static_cast<int>(i));
    entries.push_back({AdtCart4(audit[i]), key, static_cast<int>(i)});
  }
  // The pairs sort by key and then by index, so equal keys appear in file order.
  std::sort(byKey_.begin(), byKey_.end());
  // Sorting by cart, then key, then index lets a range query pick the lowest audit index. That
  // gives the same answer as the linear scan.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.cart != b.cart) return a.cart < b.cart;
    if (a.key != b.key) return a.key < b.key;
    return a.index < b.index;
  });

  // Records skipped for LogTime 0 keep position -1, so Mark only sets their flag.
  posOf_.assign(audit.size(), -1);
  byCart_.reserve(entries.size());
  for (std::size_t p = 0; p < entries.size(); ++p) {
    const Entry& e = entries[p];
    // try_emplace stores (p, p) only on a cart's first entry, and each later entry pushes the end
    // to p + 1. For example, carts A, A, B at positions 0, 1, 2 give A:(0,2) and B:(2,3).
    auto [it, added] = cartSlice_.try_emplace(e.cart, p, p);
    (void)added;
    it->second.second = p + 1;
    byCart_.emplace_back(e.key, e.index);
    posOf_[static_cast<std::size_t>(e.index)] = static_cast<int>(p);
  }

  while (leaves_ < byCart_.size()) leaves_ *= 2;
  // leaves_ has been doubled until it covers every entry. The root sits at slot 1 and leaf p at
  // leaves_ + p. Unused leaves stay INT_MAX so they never win a minimum.
  tree_.assign(2 * leaves_, INT_MAX);
  for (std::size_t p = 0; p < byCart_.size(); ++p) {
    const int index = byCart_[p].second;
    // A leaf holds the audit index while the record is unmatched and INT_MAX once it is matched.
    // The minimum over a range is therefore the lowest unmatched index.
    tree_[leaves_ + p] = audit[static_cast<std::size_t>(index)].Matched == 0 ? index : INT_MAX;
  }
  // Internal nodes are filled bottom-up. The loop variable is unsigned, so the loop stops after
  // node 1.
  for (std::size_t n = leaves_ - 1; n >= 1; --n) tree_[n] = std::min(tree_[2 * n], tree_[2 * n + 1]);
}

int AdtLookupIndex::FindByLogTime(DateTime t) const {
  const double key = TimeKey(t);
  // Pairing the key with INT_MIN makes lower_bound land on the first pair with that key, which is
  // the lowest audit index, as in the scan.
  const auto it = std::lower_bound(byKey_.begin(), byKey_.end(), std::make_pair(key, INT_MIN));
  return it != byKey_.end() && it->first == key ? it->second : -1;
}

int AdtLookupIndex::FindUnmatchedInRange(const std::string& cart, DateTime lower,
                                          DateTime upper) const {
  const double lo = TimeKey(lower);
  const double hi = TimeKey(upper);
  // A reversed range, or a NaN key, finds nothing.
  if (!(lo <= hi)) return -1;
  const auto slice = cartSlice_.find(cart);
  if (slice == cartSlice_.end()) return -1;
  const auto first = byCart_.begin() + static_cast<std::ptrdiff_t>(slice->second.first);
  const auto last = byCart_.begin() + static_cast<std::ptrdiff_t>(slice->second.second);
  // Inside the cart's run, from is the first key >= lo and to is the first key > hi. That makes
  // [from, to) the closed time range.
  const auto from = std::partition_point(first, last, [lo](const auto& e) { return e.first < lo; });
  const auto to = std::partition_point(from, last, [hi](const auto& e) { return e.first <= hi; });
  // Minimum over the leaves [l, r).
  std::size_t l = static_cast<std::size_t>(from - byCart_.begin()) + leaves_;
  std::size_t r = static_cast<std::size_t>(to - byCart_.begin()) + leaves_;
  // This is a bottom-up query. An odd l is a right child, so it is taken and the walk steps right.
  // An odd r means r - 1 is taken. Both then climb a level. For example, positions [2, 5) with 8
  // leaves start at l = 10 and r = 13. The walk takes node 12, then node 5 (leaves 10 and 11), and
  // stops at l = r = 3.
  int best = INT_MAX;
  while (l < r) {
    if (l & 1) best = std::min(best, tree_[l++]);
    if (r & 1) best = std::min(best, tree_[--r]);
    l /= 2;
    r /= 2;
  }
  // INT_MAX means every record in the range is already matched.
  return best == INT_MAX ? -1 : best;
}

// After the leaf changes, each ancestor up to the root is recomputed so later queries see it.
void AdtLookupIndex::SetLeaf(std::size_t pos, int value) {
  std::size_t n = pos + leaves_;
  tree_[n] = value;
  for (n /= 2; n >= 1; n /= 2) tree_[n] = std::min(tree_[2 * n], tree_[2 * n + 1]);
}

// Both the record's Matched flag and its leaf are updated, so flag and tree stay in step.
void AdtLookupIndex::Mark(AuditRecords& audit, int index) {
  audit[static_cast<std::size_t>(index)].Matched = 1;
  const int pos = posOf_[static_cast<std::size_t>(index)];
  if (pos >= 0) SetLeaf(static_cast<std::size_t>(pos), INT_MAX);
}

// ---------------------------------------------------------------------------
// The comparison

namespace {

// This routine name is written into the diagnostic log entries of the compare.
constexpr const char* kCompareRoutine = "pDoReconcileCompare";

int HourOf(DateTime t) { return DecodeDateTime(t).Hour; }

// A channel of zero or less is shown as "----".
std::string ChannelText(const AuditRecord& a) { return a.Ch > 0 ? std::to_string(a.Ch) : "----"; }

std::string CustNoText(const AuditRecord& a) {
  std::string c = AdtCustNo(a);
  // A customer number of "0" is shown blank.
  return c == "0" ? std::string() : c;
}

// The columns every row built from an audit record shares.
ReconcileRow AuditRow(const char* type, const AuditRecord& a, const DayZoneRule& rule) {
  ReconcileRow row;
  row.RType = type;
  row.RStatus = AuditFile::StatusName(a.Status);
  // A RealTime of 0 leaves ActualTime unset, and the hour below is then 0.
  if (a.RealTime != 0) row.ActualTime = AdtLocalTime(a.RealTime, rule);
  row.CartNo = AdtCartNo(a);
  row.Desc = AdtDescription(a);
  row.ActualLength = AuditFile::FmtAdtLength(a.Length);
  row.CustNo = CustNoText(a);
  row.Agency = AdtAgencyTape(a);
  row.Channel = ChannelText(a);
  row.HourField = row.ActualTime ? HourOf(*row.ActualTime) : 0;
  return row;
}

}  // namespace

// A load that returns false gets a generic message, and a FileError passes on its own text. Either
// failure is also written to the diagnostic log.
bool Reconciler::LoadLogInto(const std::string& path, LogRecords& recs, std::string& message) {
  message.clear();
  bool ok = false;
  try {
    ok = GenLog.LoadFromFile(path, recs, 100000);
    if (!ok) message = "The file holds no acceptable log line: " + path;
  } catch (const FileError& e) {
    message = e.what();
  }
  if (!ok) {
    WriteLogEntry(kReconcileLogRoutine, Name + " Unable to open log - " + path + " [fLoadLog]", 0);
  }
  return ok;
}

// The log is loaded into a local list and moved in only on success, so a failed load keeps the
// previous LogRecs.
bool Reconciler::LoadLog(const std::string& path, std::string& message) {
  LogRecords recs;
  if (!LoadLogInto(path, recs, message)) return false;
  LogRecs = std::move(recs);
  return true;
}

// Unlike LoadLog, the records read are moved in even when the load fails.
bool Reconciler::LoadAudit(const std::string& path, std::string& message) {
  AuditRecords recs;
  const bool ok = Audit.LoadAudit(recs, path, message);
  AdtRecords = std::move(recs);
  return ok;
}

int Reconciler::FindExact(DateTime t) const {
  // index_ exists only during a DoReconcileCompare run with UseLookupIndex. Otherwise the linear
  // scan is used. Both return the same record.
  return index_ ? index_->FindByLogTime(t) : FindAdtByLogTime(*AdtRecords, ZoneRule, t);
}

void Reconciler::MarkMatched(int index) {
  // Going through the index clears the record's tree leaf as well as its flag.
  if (index_) {
    index_->Mark(*AdtRecords, index);
  } else {
    (*AdtRecords)[static_cast<std::size_t>(index)].Matched = 1;
  }
}

void Reconciler::Progress(int percent) {
  // Progress is reported first, and then pending messages are processed so the caller stays
  // responsive.
  if (OnProgress) OnProgress(this, percent);
  if (ProcessMessages) ProcessMessages();
}

// found is overwritten only when the window holds a record. Otherwise it keeps the exact-match
// result, which may be -1 or a record with another cart.
void Reconciler::ProximityLookup(int index, const std::string& cart, const DayZoneRule& rule,
                                     DateTime t, int& found) {
  const LogRecords& log = *LogRecs;
  const int count = static_cast<int>(log.size());
  DateTime lower = 0;
  DateTime upper = 0;
  switch (ProximityMode) {
    case pmTime:
      // DateTime counts in days, so minutes become a fraction of a day. For example, offset 5
      // gives ±300/86400.
      lower = t - ProximityOffset * 60.0 / kSecsPerDay;
      upper = t + ProximityOffset * 60.0 / kSecsPerDay;
      break;
    case pmPosition: {
      // The window is clipped to items 1 to count - 1. Item 0 is skipped, as in the first pass.
      // For example, index 3 with offset 5 and count 100 uses items 1 through 8, and their item
      // times become the bounds.
      const int first = std::max(1, index - ProximityOffset);
      const int last = index + ProximityOffset >= count ? count - 1 : index + ProximityOffset;
      lower = LogItemTime(log[static_cast<std::size_t>(first)], LogDate);
      upper = LogItemTime(log[static_cast<std::size_t>(last)], LogDate);
      break;
    }
    default:
      return;
  }
  const int hit = index_ ? index_->FindUnmatchedInRange(cart, lower, upper)
                         : FindAdtInRange(*AdtRecords, cart, true, rule, lower, upper);
  if (hit >= 0) found = hit;
}

// Copies the station settings the reconcile needs and resolves the log folder through StationPath.
ReconcileStation ReconcileStationFromRecord(const Station& record) {
  ReconcileStation st;
  st.GUID = record.GUID;
  st.Name = record.Name;
  st.LogFolder = StationPath(record.LogPath);
  st.Number = record.Number;
  st.ZoneKey = record.TimeZoneName;
  st.ObserveDST = record.ObserveDST;
  return st;
}

// The checks run in a fixed order: zone info, then log and audit existence, then log load, then
// audit load. The first failure sets Step and Message and returns. The member state is replaced
// only after all checks pass, so a failed day leaves the previous day's data in place.
ReconcileDayResult Reconciler::DoNewLogReconcile(const ReconcileStation& station, DateTime date) {
  constexpr const char* kRoutine = "pDoNewLogReconcile";
  ReconcileDayResult result;
  const std::string logPath = LogFileName(station.LogFolder, station.Number, date);
  const std::string auditPath = AdtFileName(station.LogFolder, station.Number, date);
  const std::string dayText = FormatDateTime("mm/dd/yyyy", date);

  TIME_ZONE_INFORMATION zone;
  if (!GetTimeZoneInfo(station.ZoneKey, zone, DecodeDateTime(date).Year)) {
    result.Step = ReconcileDayStep::ZoneInfo;
    result.Message = "Unable to retrieve time zone information.";
    result.Warning = true;
    return result;
  }
  DayZoneRule rule = BuildDayZoneRule(zone, date);
  // The station's own daylight-saving setting overrides whatever the zone rule was built with.
  rule.ObserveDaylight = station.ObserveDST ? 1 : 0;

  if (!FileExists(logPath)) {
    result.Step = ReconcileDayStep::NoLogFile;
    result.Message = "Log file for " + dayText + " does not exist.";
    return result;
  }
  if (!FileExists(auditPath)) {
    result.Step = ReconcileDayStep::NoAuditFile;
    result.Message = "Audit file for " + dayText + " does not exist.";
    return result;
  }

  LogRecords log;
  std::string message;
  if (!LoadLogInto(logPath, log, message)) {
    WriteLogEntry(kReconcileLogRoutine,
                  Name + " fLoadLog Failed: " + logPath + " [" + kRoutine + "]", 0);
    result.Step = ReconcileDayStep::LogLoad;
    result.Message = "Unable to open log. [ " + logPath + " ]";
    result.Warning = true;
    return result;
  }
  AuditRecords audit;
  const bool auditOk = Audit.LoadAudit(audit, auditPath, message);
  const int damaged = Audit.LastDamagedRecord();
  // A load that fails on a damaged record after at least one good record still goes ahead. The
  // damage is reported in AuditDamage instead of failing the day.
  if (!auditOk && damaged > 0 && !audit.empty()) {
    // A damaged or cut-short record ends the audit; the records before it
    // are the day so far.
    WriteLogEntry(kReconcileLogRoutine,
                  Name + "[" + kRoutine + "] fLoadAdtData Msg: " + message, 0);
    result.AuditDamage = StrFormat("The audit file is damaged at record %d; the %zu records "
                                   "before it were reconciled.\r\n[ ",
                                   damaged, audit.size()) +
                         auditPath + " ]";
  } else if (!auditOk) {
    WriteLogEntry(kReconcileLogRoutine,
                  Name + "[" + kRoutine + "] fLoadAdtData Msg: " + message, 0);
    result.Step = ReconcileDayStep::AuditLoad;
    result.Message = "Unable to load audit data. [ " + auditPath + " ]";
    result.Warning = true;
    return result;
  }

  // These members must be set before DoReconcileCompare, because it reads them instead of taking
  // parameters.
  LogRecs = std::move(log);
  AdtRecords = std::move(audit);
  LogPath = logPath;
  AuditPath = auditPath;
  LogDate = date;
  ZoneRule = rule;
  StationName = station.Name;
  StationGUID = station.GUID;
  // The compare result goes to CompareOk and CompareMessage, not Step, and the completion entry is
  // logged either way.
  result.CompareOk = DoReconcileCompare(result.CompareMessage);
  WriteLogEntry(kReconcileLogRoutine,
                Name + " " + kRoutine + " completed. [ " + station.Name + " - " + dayText + " ]",
                0);
  return result;
}

bool Reconciler::DoReconcileCompare(std::string& message) {
  message.clear();
  // Both record lists must be assigned. Otherwise nothing is cleared or rebuilt.
  if (!LogRecs || !AdtRecords) {
    message = "Log or audit array not assigned.";
    WriteLogEntry(kReconcileLogRoutine,
                  Name + " - ReconcileCompare aborted. " + message + " [" + kCompareRoutine + "]", 0);
    return false;
  }
  // An empty audit is a day with no plays yet (the automation system creates
  // the file before anything has played): every item is then missed.
  if (LogRecs->empty()) {
    message = "Log or audit array has no records.";
    WriteLogEntry(kReconcileLogRoutine,
                  Name + " - ReconcileCompare aborted. " + message + " [" + kCompareRoutine + "]", 0);
    return false;
  }

  switch (ProximityMode) {
    case pmTime:
      WriteLogEntry(kReconcileLogRoutine,
                    "Proximity matching by Time. +/-Offset: " + std::to_string(ProximityOffset) +
                        " minutes. [" + kCompareRoutine + "]",
                    0);
      break;
    case pmPosition:
      WriteLogEntry(kReconcileLogRoutine,
                    "Proximity matching by Log Position. +/-Offset: " +
                        std::to_string(ProximityOffset) + " log items. [" + kCompareRoutine + "]",
                    0);
      break;
    default:
      WriteLogEntry(kReconcileLogRoutine, "Proximity matching disabled. [pDoReconcileCompare]", 0);
      break;
  }

  // The row callbacks bracket the rebuild. Rows is cleared before any matching, so a stopped
  // compare leaves only the rows built so far.
  if (OnRowsBeginUpdate) OnRowsBeginUpdate();
  Rows.clear();
  if (OnProgressBegin) OnProgressBegin(this, 0, false, LogPath);
  if (ProcessMessages) ProcessMessages();

  const LogRecords& log = *LogRecs;
  AuditRecords& audit = *AdtRecords;
  const long long count = static_cast<long long>(log.size());
  const long long n = static_cast<long long>(audit.size());
  // Progress is reported every 2 items below 100, every 50 above 500, and every 20 in between. For
  // example, 300 items report at 20, 40 and so on.
  const long long step = count < 100 ? 2 : (count > 500 ? 50 : 20);
  ProximityLookupCount = 0;
  // Clearing the flags first lets a repeated compare start fresh. The index is built after the
  // clearing, so every leaf starts unmatched.
  AuditFile::ClearMatched(audit);
  if (UseLookupIndex) index_ = std::make_unique<AdtLookupIndex>(audit, ZoneRule);

  bool ok = true;
  // h is declared outside the try block so the catch can report the item that failed.
  long long h = 1;
  try {
    // First pass: every spot and play-cart item of the log.
    for (h = 1; h < count; ++h) {
      // The percentage uses the log item count. For example, item 40 of 300 reports 13.
      if (h % step == 0) Progress(static_cast<int>(h * 100 / count));
      const LogRecord& rec = log[static_cast<std::size_t>(h)];
      if (IsSpot(rec)) {
        const DateTime t = LogMatchTime(rec, LogDate);
        const std::string cart = DataField(rec, logfield::kSpotCartNo);
        // Proximity matching is tried when the exact time finds nothing or finds a record whose
        // first four cart characters differ from the logged cart.
        int found = FindExact(t);
        if (ProximityMode != pmNone &&
            (found == -1 || AdtCart4(audit[static_cast<std::size_t>(found)]) != cart)) {
          ProximityLookup(static_cast<int>(h), cart, ZoneRule, t, found);
          ++ProximityLookupCount;
        }
        ReconcileRow row;
        if (found == -1) {
          if (cart == "****") continue;  // an open avail nobody filled
          row.RType = kRTypeLogged;
          row.RStatus = kRStatusMissed;
          row.LogTime = t;
          row.CartNo = cart;
          row.Desc = Trim(DataField(rec, logfield::kSpotDescription));
          row.CustNo = DataField(rec, logfield::kSpotCustNo);
          row.HourField = HourOf(t);
        } else {
          const AuditRecord& a = audit[static_cast<std::size_t>(found)];
          row = AuditRow(kRTypeLogged, a, ZoneRule);
          // A matched row shows the audit's log time in local time, and its hour is taken from
          // that time instead of the real time AuditRow used.
          row.LogTime = AdtLocalTime(a.LogTime, ZoneRule);
          row.HourField = HourOf(*row.LogTime);
          MarkMatched(found);
        }
        // The logged length and product code always come from the log item, whether or not it
        // matched.
        row.LogLen = FmtLogLength(DataField(rec, logfield::kSpotLength));
        row.ProdCode = DataField(rec, logfield::kSpotProdCode);
        Rows.push_back(std::move(row));
      } else if (IsPlayCartItem(rec)) {
        const DateTime t = LogMatchTime(rec, LogDate);
        const int found = FindExact(t);
        ReconcileRow row;
        if (found == -1) {
          row.RType = kRTypeLogged;
          row.RStatus = kRStatusMissed;
          row.LogTime = t;
          row.CartNo = DataField(rec, logfield::kPlayCartCartNo);
          row.Desc = Trim(DataField(rec, logfield::kPlayCartShownDescription));
          row.HourField = HourOf(t);
        } else {
          const AuditRecord& a = audit[static_cast<std::size_t>(found)];
          row = AuditRow(kRTypeLogged, a, ZoneRule);
          row.LogTime = AdtLocalTime(a.LogTime, ZoneRule);
          MarkMatched(found);
        }
        row.LogLen = FmtLogLength(DataField(rec, logfield::kPlayCartLength));
        Rows.push_back(std::move(row));
      }
    }

    // Second pass: audit items of other days and plays that came from no log.
    Progress(0);
    // The day from 00:00:00 to 23:59:59, compared in whole local seconds:
    // the same instants as the date-times, without the rounding of a double
    // that would put 23:59:59 after the day's last second.
    const int64_t dayStart = UnixSeconds(LogDate);
    // The end of the day is its last whole second, 23:59:59, and both bounds are inclusive.
    const int64_t dayEnd = UnixSeconds(LogDate + EncodeTime(23, 59, 59));
    for (long long i = 0; i < n; ++i) {
      if (i % step == 0) Progress(static_cast<int>(i * 100 / n));
      const AuditRecord& a = audit[static_cast<std::size_t>(i)];
      if (a.LogTime != 0) {
        // ZoneBias is in minutes, and local time is UTC minus the bias. For example, a bias of 300
        // turns 17:00 UTC into 12:00 local.
        const int64_t local = a.LogTime - int64_t{ZoneBias(a.LogTime, ZoneRule)} * 60;
        // Any record whose local log time falls outside the day is listed as wrong day, whether or
        // not the first pass matched it.
        if (local < dayStart || local > dayEnd) {
          ReconcileRow row = AuditRow(kRTypeWrongDay, a, ZoneRule);
          row.LogTime = AdtLocalTime(a.LogTime, ZoneRule);
          Rows.push_back(std::move(row));
        }
      } else if (a.TxnType == kTxnPlayCart || a.TxnType == kTxnDelFromQ || a.TxnType == kTxnDateErr) {
        Rows.push_back(AuditRow(kRTypeNonLog, a, ZoneRule));
      }
    }
  } catch (const ConvertError& e) {
    ok = false;
    // The first bad time ends both passes, and the message names the value of h when it was
    // thrown.
    message = StrFormat("Reconcile stopped at log item %lld: ", h) + e.what() + ".";
  }

  // Dropping the index makes later FindExact and MarkMatched calls scan instead.
  index_.reset();
  if (OnProgress) OnProgress(this, 100);
  if (OnProgressEnd) OnProgressEnd(this, 100, ok);
  if (OnRowsEndUpdate) OnRowsEndUpdate();
  WriteLogEntry(kReconcileLogRoutine, "Proximity lookup count: " +
                                          std::to_string(ProximityLookupCount) + " [" +
                                          kCompareRoutine + "]",
                0);
  return ok;
}

// ---------------------------------------------------------------------------
// Data views

namespace {

using V = ReconcileView;
using S = ReconcileSort;

// The array is indexed by ReconcileView, so its order must follow that enum. The number is the
// filter case in ReconcileRowVisible: 0 all, 1 logged discrepancies plus wrong day, 2 all
// discrepancies, 3 non-log discrepancies, 4 logged plus wrong day, 5 non-log, 6 wrong day.
constexpr std::array<ReconcileViewInfo, kReconcileViewCount> kViews = {{
    {"rvDefault", "----All Data----", 0, S::LogTime},
    {"rvAllDataByHour", "All Data by Hour", 0, S::ByHour},
    {"rvAllDiscreps", "All Discrepancies", 2, S::LogTime},
    {"rvAllDiscrepsByHour", "All Discreps by Hour", 2, S::ByHour},
    {"rvLoggedOnly", "Logged Data Only", 4, S::LogTime},
    {"rvLoggedOnlyByHour", "Logged Data Only by Hour", 4, S::ByHour},
    {"rvLoggedDiscrepsOnly", "Logged Discreps Only", 1, S::LogTime},
    {"rvLoggedDiscrepsOnlyByHour", "Logged Discreps Only by Hour", 1, S::ByHour},
    {"rvNonLoggedOnly", "Non-Logged Data Only", 5, S::RealTime},
    {"rvNonLoggedDiscrepsOnly", "Non-Logged Discreps Only", 3, S::RealTime},
    {"rvWrongDay", "Wrong Day Items", 6, S::LogTime},
}};

// <0, 0, >0 of two rows by one field; unset times first.
int CompareField(const ReconcileRow& a, const ReconcileRow& b, ReconcileField f) {
  auto cmpTime = [](const std::optional<DateTime>& x, const std::optional<DateTime>& y) {
    // When a time is unset, the difference of the "is set" flags gives -1 for an unset a, 1 for an
    // unset b, and 0 when both are unset.
    if (!x || !y) return (x ? 1 : 0) - (y ? 1 : 0);
    return *x < *y ? -1 : (*y < *x ? 1 : 0);
  };
  switch (f) {
    case ReconcileField::rvLogTime:
      return cmpTime(a.LogTime, b.LogTime);
    case ReconcileField::RvActualTime:
      return cmpTime(a.ActualTime, b.ActualTime);
    case ReconcileField::rvHourField:
      return a.HourField - b.HourField;
    default: {
      // The other fields compare as text, so cart numbers and lengths sort character by character.
      const int c = ReconcileFieldText(a, f).compare(ReconcileFieldText(b, f));
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
  }
}

// The field a view sorts by; -1 for the grouped views (row order in an hour).
int ViewSortField(const ReconcileViewInfo& info) {
  // Views sorted by hour have no field of their own and rely on the hour grouping.
  return info.Sort == S::LogTime    ? FieldNo(ReconcileField::rvLogTime)
         : info.Sort == S::RealTime ? FieldNo(ReconcileField::RvActualTime)
                                    : -1;
}

}  // namespace

const ReconcileViewInfo& ReconcileViewInfoOf(ReconcileView view) {
  const int n = static_cast<int>(view);
  // A view number outside the table falls back to the first view.
  return kViews[static_cast<std::size_t>(n >= 0 && n < kReconcileViewCount ? n : 0)];
}

// The name must match exactly. On a miss, view is left unchanged and false is returned.
bool ReconcileViewByName(std::string_view name, ReconcileView& view) {
  for (int i = 0; i < kReconcileViewCount; ++i) {
    if (name == kViews[static_cast<std::size_t>(i)].Name) {
      view = static_cast<ReconcileView>(i);
      return true;
    }
  }
  return false;
}

bool ReconcileRowVisible(const ReconcileRow& row, int filterIndex,
                          const std::vector<std::string>& masks) {
  const bool notOk = Trim(row.RStatus) != "ok";
  const bool logged = row.RType == kRTypeLogged;
  const bool wrongDay = row.RType == kRTypeWrongDay;
  const bool nonLog = row.RType == kRTypeNonLog;
  bool pass = false;
  switch (filterIndex) {
    case 0:
      pass = true;
      break;
    case 1:
      pass = (logged && notOk) || wrongDay;
      break;
    case 2:
      pass = notOk || wrongDay;
      break;
    case 3:
      pass = nonLog && notOk;
      break;
    case 4:
      pass = logged || wrongDay;
      break;
    case 5:
      pass = nonLog;
      break;
    case 6:
      pass = wrongDay;
      break;
    default:
      // An unknown filter index hides every row.
      pass = false;
      break;
  }
  return pass && CartFilterPasses(row.CartNo, masks);
}

std::vector<int> ReconcileViewRows(const ReconcileRows& rows, ReconcileView view,
                                   const std::vector<std::string>& masks, int sortField,
                                   bool descending) {
  const ReconcileViewInfo& info = ReconcileViewInfoOf(view);
  int field = sortField;
  // An out-of-range sortField falls back to the view's field. For an hour view that gives no key,
  // so rows keep their stored order within each hour.
  if (field < 0 || field >= kReconcileFieldCount) field = ViewSortField(info);
  SortKeys sort;
  if (field >= 0) sort.push_back(SortKey{field, descending});
  return ReconcileViewRows(rows, view, masks, sort);
}

std::vector<int> ReconcileViewRows(const ReconcileRows& rows, ReconcileView view,
                                   const std::vector<std::string>& masks, const SortKeys& sort) {
  const ReconcileViewInfo& info = ReconcileViewInfoOf(view);
  std::vector<int> shown;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (ReconcileRowVisible(rows[i], info.FilterIndex, masks)) shown.push_back(static_cast<int>(i));
  }
  const bool grouped = info.Sort == S::ByHour;
  SortKeys keys;
  for (const SortKey& k : sort) {
    if (k.Column >= 0 && k.Column < kReconcileFieldCount) keys.push_back(k);
  }
  // The view's default field is added only when sort is empty. A list holding only invalid columns
  // gives no key at all.
  if (sort.empty() && ViewSortField(info) >= 0) keys.push_back(SortKey{ViewSortField(info), false});
  // The sort is stable, so rows that compare equal keep their stored order. Hour views always
  // group by ascending hour first, whatever the Descending flag says.
  std::stable_sort(shown.begin(), shown.end(), [&](int x, int y) {
    const ReconcileRow& a = rows[static_cast<std::size_t>(x)];
    const ReconcileRow& b = rows[static_cast<std::size_t>(y)];
    if (grouped && a.HourField != b.HourField) return a.HourField < b.HourField;
    for (const SortKey& k : keys) {
      const int c = CompareField(a, b, static_cast<ReconcileField>(k.Column));
      if (c != 0) return k.Descending ? c > 0 : c < 0;
    }
    return false;
  });
  return shown;
}

const std::array<ReconcileField, kReconcileViewColumnCount>& ReconcileViewColumns() {
  using F = ReconcileField;
  // These are the grid columns in display order. The hour field is not among them.
  static constexpr std::array<ReconcileField, kReconcileViewColumnCount> columns = {
      F::rvRType,  F::rvLogTime,      F::RvActualTime, F::rvRStatus,
      F::rvCartNo, F::rvDesc,         F::rvLogLen,     F::rvActualLength,
      F::rvCustNo, F::rvProdCode,     F::rvAgency,     F::rvChannel};
  return columns;
}

RowOrder ReconcileViewOrder(const ReconcileRows& rows, ReconcileView view,
                            const std::vector<std::string>& masks, const SortKeys& sort) {
  RowOrder order;
  order.Shown = ReconcileViewRows(rows, view, masks, sort);
  // Groups are built only for hour views, where sorting has already made each hour's rows
  // contiguous.
  if (ReconcileViewInfoOf(view).Sort == S::ByHour) {
    order.Groups = GroupRuns(order.Shown, [&rows](int row) {
      return std::to_string(rows[static_cast<std::size_t>(row)].HourField);
    });
  }
  return order;
}

std::string ReconcileGroupText(const RowGroup& group) {
  // For example, key "14" with a count of 1 gives "Hour: 14   (1 row)".
  return "Hour: " + group.Key + "   (" + FormatThousands(group.Count) +
         (group.Count == 1 ? " row)" : " rows)");
}

// The first valid sort column names the caption. Without one, the view's field is used, and for
// hour views the caption is that of the hour field.
std::string ReconcileSortCaption(ReconcileView view, const SortKeys& sort) {
  for (const SortKey& k : sort) {
    if (k.Column >= 0 && k.Column < kReconcileFieldCount) {
      return ReconcileFieldCaption(static_cast<ReconcileField>(k.Column));
    }
  }
  const int field = ViewSortField(ReconcileViewInfoOf(view));
  return ReconcileFieldCaption(static_cast<ReconcileField>(
      field >= 0 ? field : FieldNo(ReconcileField::rvHourField)));
}

DayStrip ReconcileDayStrip(const ReconcileRows& rows, const std::vector<int>& shown) {
  // Each series number indexes this label list. Wrong-day and non-log rows are tested before
  // status, so a missed wrong-day row counts as wrong day.
  return BuildDayStrip(
      {"Logged ok", "Missed", "Wrong day", "Non-log", "Other discrepancies"},
      static_cast<int>(shown.size()), [&](int pos, int& hour, int& series) {
        const int i = shown[static_cast<std::size_t>(pos)];
        // Shown indexes outside rows are skipped instead of read.
        if (i < 0 || static_cast<std::size_t>(i) >= rows.size()) return false;
        const ReconcileRow& row = rows[static_cast<std::size_t>(i)];
        hour = row.HourField;
        if (row.RType == kRTypeWrongDay) {
          series = 2;
        } else if (row.RType == kRTypeNonLog) {
          series = 3;
        } else if (row.RStatus == kRStatusMissed) {
          series = 1;
        } else if (Trim(row.RStatus) == "ok") {
          series = 0;
        } else {
          series = 4;
        }
        return true;
      });
}

std::string ReconcilePrintTitle(const std::string& stationName, DateTime date) {
  return stationName + " Reconcile Report for " + FormatDateTime("mmmm dd,yyyy", date);
}

// Discrepancies are counted only among shown rows. State is 0 when nothing is shown, 1 when the
// shown rows have no discrepancy, and 2 otherwise.
ReconcileStatus ReconcileStatusOf(const ReconcileRows& rows, const std::vector<int>& shown) {
  ReconcileStatus s;
  s.Total = static_cast<int>(rows.size());
  s.Shown = static_cast<int>(shown.size());
  for (int i : shown) {
    if (IsDiscrepancy(rows[static_cast<std::size_t>(i)])) ++s.Discreps;
  }
  s.RecordsText = StrFormat("Records: %d of %d", s.Shown, s.Total);
  s.DiscrepsText = "Discreps: " + std::to_string(s.Discreps);
  s.State = s.Shown == 0 ? 0 : (s.Discreps == 0 ? 1 : 2);
  return s;
}

// ---------------------------------------------------------------------------
// The saved report

std::string ReconcileReportFileName(const std::string& logPath, const std::string& defaultExt) {
  // The directory is stripped before the dot is searched, so dots in folder names are ignored. For
  // example, "C:\logs\0101.LOG" with "txt" gives "0101_Reconcile.txt".
  std::string name = logPath;
  const std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name + "_Reconcile." + defaultExt;
}

namespace {

// Each entry is a column width, and they add up to 137, the length of the rule under the header.
constexpr std::array<std::size_t, 12> kReportWidths = {10, 9, 9, 15, 8, 29, 9, 9, 8, 9, 17, 5};
constexpr std::size_t kStatusColumn = 3;

std::string ReportLine(const std::array<std::string, 12>& cells) {
  std::string line;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    // The status column is centered, and every other column is padded on the right to its width.
    line += c == kStatusColumn ? CenterIn(cells[c], kReportWidths[c])
                               : PadRight(cells[c], kReportWidths[c]);
  }
  return line + "\r\n";
}

}  // namespace

// The report is a header line, a dashed rule and one line per shown row, in shown order, each
// ended with CR LF.
std::string ReconcileReportText(const ReconcileRows& rows, const std::vector<int>& shown) {
  std::string out = ReportLine({"Type", "Log Time", "Real Time", "Status", "CartNo", "Description",
                                "Log Len", "Act Len", "CustNo", "ProdCode", "Agency", "Chnl"});
  out += std::string(137, '-') + "\r\n";
  for (int i : shown) {
    const ReconcileRow& r = rows[static_cast<std::size_t>(i)];
    out += ReportLine({r.RType, ReconcileTimeText(r.LogTime), ReconcileTimeText(r.ActualTime),
                       r.RStatus, r.CartNo, r.Desc, r.LogLen, r.ActualLength, r.CustNo, r.ProdCode,
                       r.Agency, r.Channel});
  }
  return out;
}

}  // namespace tolvane

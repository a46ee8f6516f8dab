/*
 * Turns raw audit records into display rows and derives views, groups, status texts and copy text
 * from them. AddAuditRows filters the records with AuditRecordPasses, converts each one through
 * AuditRowMaker, and stores each row's five texts in blocks handed out by AuditReportRows. Those
 * blocks are shared with the rows, so a row keeps its texts alive on its own. Views select rows by
 * index through AuditViewRows, optionally stable-sorted by hour or day, and AuditViewGroups splits
 * those indexes into runs with equal keys. The field names, captions, hints, column labels and
 * column widths are static tables returned by reference.
 */
#include "audit/AuditReportRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "diagnostics/DiagnosticLog.h"
#include "platform/Text.h"

namespace tolvane {

namespace {

// A fixed-width text field up to its first zero byte.
std::string_view FieldView(const char* field, std::size_t width) {
  // strnlen stops at width, so a field that fills its width with no zero byte is read as exactly
  // width characters.
  return std::string_view(field, strnlen(field, width));
}

constexpr long long kMsPerDay = 86400000LL;

}  // namespace

// ---------------------------------------------------------------------------
// Report fields

const std::array<const char*, kAuditFieldCount + 1>& AuditFieldNames() {
  // The names, captions and hints tables each hold kAuditFieldCount + 1 entries and share the same
  // index order.
  static const std::array<const char*, kAuditFieldCount + 1> names = {
      "RealTime", "LogTime", "Action", "Function", "Seq",    "CartNo",    "Desc",
      "Length",   "Agency",  "CustNo", "Channel",  "Status", "HourField", "DateField"};
  return names;
}

const std::array<const char*, kAuditFieldCount + 1>& AuditFieldCaptions() {
  static const std::array<const char*, kAuditFieldCount + 1> captions = {
      "Real Time", "Log Time", "Action", "Function", "Seq",    "CartNo", "Description",
      "Length",    "Agency",   "CustNo", "Ch",       "Status", "Hour",   "Date"};
  return captions;
}

const std::array<const char*, kAuditFieldCount + 1>& AuditFieldHints() {
  static const std::array<const char*, kAuditFieldCount + 1> hints = {
      "Actual execution time of item",
      "Logged time of item",
      "Transaction types",
      "Automation function name",
      "Multi-cut cart sequence number",
      "Cart number of item",
      "Description of item",
      "Audio length for item",
      "Additional information about item",
      "Customer number",
      "Audio playbck channel",
      "Status code for item",
      "Hour of day - used for grouping",
      "Audit date field - used for grouping"};
  return hints;
}

// ---------------------------------------------------------------------------
// AuditReportRow

namespace {

// One block serves many rows. A row whose texts do not fit in what is left of the block starts a
// new block.
constexpr std::size_t kTextBlockSize = 256 * 1024;  // holds the texts of thousands of rows

// The five texts cut to 255 characters: their lengths and total size.
std::size_t CutLengths(const std::string_view (&parts)[5], uint8_t (&lens)[5]) {
  // Each length is capped at 255 so that it fits in a uint8_t. The total is the space the row's
  // texts need, at most 5 × 255 = 1275 bytes.
  std::size_t total = 0;
  for (int i = 0; i < 5; ++i) {
    lens[i] = static_cast<uint8_t>(std::min<std::size_t>(parts[i].size(), 255));
    total += lens[i];
  }
  return total;
}

void CopyParts(const std::string_view (&parts)[5], const uint8_t (&lens)[5], char* out) {
  for (int i = 0; i < 5; ++i) {
    if (lens[i] == 0) continue;  // an empty part may have no data pointer
    std::memcpy(out, parts[i].data(), lens[i]);
    out += lens[i];
  }
}

}  // namespace

// The texts are stored back to back, so part i starts at the sum of the earlier lengths. For
// example, with lengths 4, 6 and 20, part 2 starts at offset 10. A row with no texts gives an
// empty view.
std::string_view AuditReportRow::Part(int i) const {
  if (!texts_) return {};
  std::size_t start = 0;
  for (int k = 0; k < i; ++k) start += lens_[k];
  return std::string_view(texts_.get() + start, lens_[i]);
}

void AuditReportRow::SetTexts(std::string_view function, std::string_view cartNo, std::string_view desc,
                         std::string_view agency, std::string_view custNo) {
  const std::string_view parts[5] = {function, cartNo, desc, agency, custNo};
  const std::size_t total = CutLengths(parts, lens_);
  if (total == 0) {
    texts_.reset();
    return;
  }
  // A row filled this way gets a buffer of its own instead of a place in a container block.
  std::shared_ptr<char[]> store(new char[total]);
  CopyParts(parts, lens_, store.get());
  // The aliasing constructor points the row at store while sharing its ownership, so the array is
  // freed together with the last row that refers to it.
  texts_ = std::shared_ptr<const char>(store, store.get());
}

// ---------------------------------------------------------------------------
// AuditReportRows

AuditReportRows& AuditReportRows::operator=(const AuditReportRows& other) {
  // Self-assignment leaves the container and its current block untouched.
  if (this == &other) return *this;
  std::vector<AuditReportRow>::operator=(other);
  // The rows share their texts; new texts go to a block of this container.
  block_.reset();
  blockUsed_ = 0;
  return *this;
}

// Clearing drops the container's hold on its block. The memory stays alive while any copied row
// still points into it.
void AuditReportRows::clear() noexcept {
  std::vector<AuditReportRow>::clear();
  block_.reset();
  blockUsed_ = 0;
}

void AuditReportRows::SetRowTexts(AuditReportRow& row, std::string_view function, std::string_view cartNo,
                             std::string_view desc, std::string_view agency,
                             std::string_view custNo) {
  const std::string_view parts[5] = {function, cartNo, desc, agency, custNo};
  const std::size_t total = CutLengths(parts, row.lens_);
  if (total == 0) {
    row.texts_.reset();
    return;
  }
  // A new block is taken when there is none or the remaining space is too small. The old block
  // stays alive through the rows that point into it. Because total is at most 1275, it always fits
  // in a fresh block.
  if (!block_ || kTextBlockSize - blockUsed_ < total) {
    block_ = std::shared_ptr<char[]>(new char[kTextBlockSize]);
    blockUsed_ = 0;
  }
  char* out = block_.get() + blockUsed_;
  CopyParts(parts, row.lens_, out);
  blockUsed_ += total;
  // The row shares the block: it keeps the block alive, not the container.
  row.texts_ = std::shared_ptr<const char>(block_, out);
}

// Copies only the numeric fields; the texts are set separately through SetTexts or SetRowTexts.
void AuditReportRow::SetValues(const AuditRowFields& f) {
  RealTime = f.RealTime;
  LogTime = f.LogTime;
  DateField = f.DateField;
  Length = f.Length;
  TxnType = f.TxnType;
  Status = f.Status;
  Seq = f.Seq;
  Ch = f.Ch;
  HourField = f.HourField;
}

std::string AuditReportRow::Action() const { return AuditFile::TxnTypeName(TxnType); }

// A zero sequence number shows as an empty cell, just as a zero channel shows kNoChannelText
// below.
std::string AuditReportRow::SeqText() const { return Seq != 0 ? std::to_string(Seq) : std::string(); }

std::string AuditReportRow::LengthText() const { return AuditFile::FmtAdtLength(Length); }

std::string AuditReportRow::ChannelText() const {
  return Ch != 0 ? std::to_string(Ch) : std::string(kNoChannelText);
}

std::string AuditReportRow::StatusText() const { return AuditFile::StatusName(Status); }

std::string AuditReportRow::RealTimeText(std::string_view picture) const {
  return FormatDateTime(picture, RealTime);
}

std::string AuditReportRow::LogTimeText(std::string_view picture) const {
  // The cell is empty when HasLogTime is false.
  return HasLogTime() ? FormatDateTime(picture, LogTime) : std::string();
}

// Maps a text column to its string; any column number outside the known columns gives an empty
// string.
std::string AuditReportRow::Text(int column, std::string_view timePicture) const {
  switch (column) {
    case acRealTime: return RealTimeText(timePicture);
    case acLogTime: return LogTimeText(timePicture);
    case acAction: return Action();
    case acFunction: return std::string(Function());
    case acSeq: return SeqText();
    case acCartNo: return std::string(CartNo());
    case acDesc: return std::string(Desc());
    case acLength: return LengthText();
    case acAgency: return std::string(Agency());
    case acCustNo: return std::string(CustNo());
    case acChannel: return ChannelText();
    case acStatus: return StatusText();
    default: return std::string();
  }
}

// ---------------------------------------------------------------------------
// Row building

AuditFillOptions FillOptions(const AuditReportSettings& settings, const std::string& windowName,
                               const std::string& stationName, DateTime reportDate) {
  // Copies the filter sets and flags from the settings and adds the window, station and date that
  // later go into the log entries.
  AuditFillOptions o;
  o.Sets = settings.Sets;
  o.ShowUnknown = settings.ShowUnknown;
  o.HideRecId = settings.HideRecId;
  o.WindowName = windowName;
  o.StationName = stationName;
  o.ReportDate = reportDate;
  return o;
}

// Types and statuses below their unknown markers must be in the selected sets; at or above those
// markers they pass only when ShowUnknown is set. Plays are then also checked against the channel
// set.
bool AuditRecordPasses(const AuditRecord& rec, const AuditFillOptions& options) {
  const int type = rec.TxnType;
  if (type < kTxnUnknown) {
    if (!TxnSetContains(options.Sets.TxnSet, type)) return false;
  } else if (!options.ShowUnknown) {
    return false;
  }
  const int status = rec.Status;
  if (status < kStatusUnknown) {
    if (!options.Sets.StsSet.Contains(status)) return false;
  } else if (!options.ShowUnknown) {
    return false;
  }
  if (type == kTxnPlayCart) {
    if (!ChannelSetContains(options.Sets.ChannelSet, rec.Ch)) return false;
  } else if (type == kTxnRmtPlay && rec.Ch != 0) {
    // Remote plays come without a channel; one that has a channel is judged
    // like a play.
    if (!ChannelSetContains(options.Sets.ChannelSet, rec.Ch)) return false;
  }
  return true;
}

AuditRowMaker::AuditRowMaker(const DayZoneRule& rule, const AuditFillOptions& options,
                             DateTime dateField)
    : rule_(rule), options_(options), dateField_(dateField) {}

std::string_view AuditRowMaker::DecodedSwitcher(std::string_view swMsg) {
  // Messages are eight characters (longer ones, never seen, are decoded
  // each time into a buffer of their own).
  if (swMsg.size() > 8) {
    decoded_ = AuditFile::DecodeSwMsg(std::string(swMsg));
    return decoded_;
  }
  // A day repeats a few hundred messages thousands of times. The text has
  // no zero byte (it ends at the first), so its bytes packed are its key.
  uint64_t key = 0;
  // Each byte is shifted into the key, so any two texts of up to eight non-zero bytes get
  // different keys; for example "AB" gives 0x4142.
  for (const char c : swMsg) key = (key << 8) | static_cast<unsigned char>(c);
  constexpr std::size_t kMaxKept = 1 << 16;
  auto found = switcher_.find(key);
  if (found == switcher_.end()) {
    // The cache is emptied once it holds 65,536 entries, which bounds its memory at the cost of
    // decoding messages again.
    if (switcher_.size() >= kMaxKept) switcher_.clear();
    found = switcher_.emplace(key, AuditFile::DecodeSwMsg(std::string(swMsg))).first;
  }
  // The returned view points into the cache or into decoded_, so it stays valid only until the
  // next call that may clear the cache or overwrite decoded_.
  return found->second;
}

// Returns false for a record the filter rejects. Otherwise it fills row with views that borrow
// from a, the switcher cache and zozDesc_, so the caller must copy the texts before the next Make
// call, as AddAuditRows does.
bool AuditRowMaker::Make(const AuditRecord& a, AuditRowFields& row) {
  if (!AuditRecordPasses(a, options_)) return false;
  // Records of the same second keep their order under a sort by time.
  if (havePrevious_ && a.RealTime == previousReal_) {
    // For example, three consecutive passing records in the same second get offsets of 0, 1 and 2
    // ms.
    ++offsetMs_;
  } else {
    offsetMs_ = 0;
  }
  havePrevious_ = true;
  previousReal_ = a.RealTime;

  row.TxnType = a.TxnType;
  row.Status = a.Status;
  row.Seq = a.Seq;
  row.Ch = a.Ch;
  row.Length = a.Length;
  row.DateField = dateField_;

  // The millisecond offset is turned into a fraction of a day to match the day-based DateTime.
  row.RealTime = AdtLocalTime(a.RealTime, rule_) + static_cast<double>(offsetMs_) / kMsPerDay;
  if (a.RealTime != 0) {
    // ZoneBias is in minutes, so it is multiplied by 60 before being subtracted from the seconds.
    // The double modulo keeps the second of day non-negative: a local value of -60 gives 86340,
    // which is hour 23.
    const long long local = static_cast<long long>(a.RealTime) -
                            static_cast<long long>(ZoneBias(a.RealTime, rule_)) * 60;
    long long msOfDay = (((local % 86400) + 86400) % 86400) * 1000 + offsetMs_;
    row.HourField = static_cast<uint8_t>((msOfDay / 3600000) % 24);
  } else {
    // Without a raw time, the hour is read from the converted real time.
    row.HourField = static_cast<uint8_t>(DecodeDateTime(row.RealTime).Hour);
  }
  // A log time of 0 stays 0 instead of being zone-converted.
  row.LogTime = a.LogTime != 0 ? AdtLocalTime(a.LogTime, rule_) : 0;

  const int type = a.TxnType;
  const std::string_view cart = FieldView(a.CartNo, kAdtCartNoLen);
  const std::string_view cust = FieldView(a.CustNo, kAdtCustNoLen);
  const std::string_view window = FieldView(a.WindowName, kAdtWindowNameLen);
  const std::string_view swMsg = FieldView(a.SwMsg, kAdtSwMsgLen);

  // The function column shows the window name. Configuration changes show the cart field there
  // instead, and when HideRecId is set, plays and log changes show nothing.
  std::string_view function = window;
  if (type == kTxnCfgChngd) {
    function = cart;
  } else if ((type == kTxnPlayCart || type == kTxnLogChngd) && options_.HideRecId) {
    function = {};
  }
  std::string_view cartNo = type == kTxnCfgChngd ? std::string_view() : cart;
  std::string_view desc = FieldView(a.Description, kAdtDescriptionLen);
  std::string_view agency = FieldView(a.AgencyTape, kAdtAgencyTapeLen);
  // Switcher messages show their decoded text as the description and the raw message as the
  // agency.
  if (type == kTxnPcToSw || type == kTxnSwToPc) {
    desc = DecodedSwitcher(swMsg);
    agency = swMsg;
  }
  // A customer number of "0" shows as an empty cell.
  std::string_view custNo = cust == "0" ? std::string_view() : cust;
  if (type == kTxnZOZBegin) {
    // Cart and customer (at most 8 + 7 characters) lead the description.
    std::size_t n = 0;
    for (std::string_view part : {cart, cust, desc}) {
      // Each part is copied only as far as kZOZBeginDescMax allows, so once the buffer is full the
      // later parts add nothing.
      const std::size_t take = std::min(part.size(), kZOZBeginDescMax - n);
      std::memcpy(zozDesc_ + n, part.data(), take);
      n += take;
    }
    desc = std::string_view(zozDesc_, n);
    cartNo = {};
    custNo = {};
  }
  // A stored text holds at most 255 characters.
  const auto cut = [](std::string_view t) { return t.substr(0, 255); };
  row.FunctionText = cut(function);
  row.CartNoText = cut(cartNo);
  row.DescText = cut(desc);
  row.AgencyText = cut(agency);
  row.CustNoText = cut(custNo);
  return true;
}

// Appends the records that pass to rows, keeps the rows already there, and returns how many were
// added.
std::size_t AddAuditRows(const AuditRecords& recs, const DayZoneRule& rule,
                          const AuditFillOptions& options, AuditReportRows& rows,
                          DateTime dateField) {
  // Room for exactly the rows that pass, unless the array has it already
  // (a multi-day report reserves for the days ahead); otherwise grow by at
  // least half the capacity so that a report built day by day does not copy
  // its rows once per day.
  std::size_t passing = 0;
  for (const AuditRecord& a : recs) {
    if (AuditRecordPasses(a, options)) ++passing;
  }
  const std::size_t needed = rows.size() + passing;
  if (rows.capacity() < needed) {
    // For example, at size 1000 with capacity 1000 and 200 more rows needed, it reserves 1500
    // rather than 1200.
    rows.reserve(std::max(needed, rows.capacity() + rows.capacity() / 2));
  }
  const std::size_t before = rows.size();
  AuditRowMaker maker(rule, options, dateField);
  AuditRowFields f;
  for (const AuditRecord& a : recs) {
    if (!maker.Make(a, f)) continue;
    // Each row's texts are copied into the container's block at once, while the views in f still
    // point to live data.
    AuditReportRow& row = rows.emplace_back();
    row.SetValues(f);
    rows.SetRowTexts(row, f.FunctionText, f.CartNoText, f.DescText, f.AgencyText, f.CustNoText);
  }
  return rows.size() - before;
}

void FillAuditView(const AuditRecords& recs, const DayZoneRule& rule,
                    const AuditFillOptions& options, AuditReportRows& rows) {
  // The single-day view is rebuilt from scratch with a zero date field, then an entry is logged at
  // level 2.
  rows.clear();
  AddAuditRows(recs, rule, options, rows, 0);
  WriteLogEntry("pFillAuditView",
                options.WindowName + ": Audit data view updated. [ " + options.StationName + " " +
                    FormatDateTime("m/d/y", options.ReportDate) + " ]",
                2);
}

// ---------------------------------------------------------------------------
// Data views

const std::vector<AuditViewDef>& AuditReportViews() {
  // Each view pairs a name and a title with a grouping, a filter index (1 for logged items only)
  // and a time picture. The single-day views group by hour and the multi-day views group by day.
  static const std::vector<AuditViewDef> views = {
      {"rvDefault", "Default", AuditGrouping::None, 0, kAuditTimePicture},
      {"rvHourGroup", "Group By Hour", AuditGrouping::ByHour, 0, kAuditTimePicture},
      {"rvLoggedOnly", "Logged Items Only", AuditGrouping::None, 1, kAuditTimePicture},
      {"rvLoggedByHour", "Logged Items by Hour", AuditGrouping::ByHour, 1, kAuditTimePicture},
  };
  return views;
}

const std::vector<AuditViewDef>& MultiDayReportViews() {
  static const std::vector<AuditViewDef> views = {
      {"rvDefault", "Default", AuditGrouping::None, 0, kMultiDayTimePicture},
      {"rvDayGroup", "Group By Day", AuditGrouping::ByDay, 0, kDayGroupTimePicture},
      {"rvLoggedOnly", "Logged Items Only", AuditGrouping::None, 1, kMultiDayTimePicture},
      {"rvLoggedByDay", "Logged Items by Day", AuditGrouping::ByDay, 1, kDayGroupTimePicture},
  };
  return views;
}

// Returns null for a name that is not in the chosen list. A returned pointer refers to a static
// table and stays valid.
const AuditViewDef* FindAuditView(std::string_view name, bool multiDay) {
  for (const AuditViewDef& v : multiDay ? MultiDayReportViews() : AuditReportViews()) {
    if (name == v.Name) return &v;
  }
  return nullptr;
}

std::vector<std::string> AuditViewNames(bool multiDay) {
  std::vector<std::string> names;
  for (const AuditViewDef& v : multiDay ? MultiDayReportViews() : AuditReportViews()) {
    names.emplace_back(v.Name);
  }
  return names;
}

// The logged-only views filter with index 1; all other views use 0.
int AuditViewFilterIndex(std::string_view viewName) {
  return viewName == "rvLoggedOnly" || viewName == "rvLoggedByHour" ||
                 viewName == "rvLoggedByDay"
             ? 1
             : 0;
}

AuditCartMask AuditCartMaskOf(const CartFilter& filter) {
  AuditCartMask mask;
  mask.Masks = filter.Masks();
  const std::string text = filter.Text();
  // Selected is true only when a cart filter other than the all-carts entry is chosen.
  mask.Selected = !text.empty() && text != kAllCartsEntry;
  return mask;
}

namespace {

template <class Row>
bool RowVisible(const Row& row, int filterIndex, const AuditCartMask& mask) {
  // Index 1 first drops rows without a log time. Any index other than 0 or 1 shows every row.
  if (filterIndex == 1 && !row.HasLogTime()) return false;
  if (filterIndex != 0 && filterIndex != 1) return true;
  const std::string_view cart = row.CartNo();
  // A row with a cart is matched by the cart's first four characters against the masks, and an
  // empty mask list lets every cart pass. A row without a cart is hidden only when its status is
  // cart-missing and a specific filter is selected.
  if (!cart.empty()) {
    if (mask.Masks.empty()) return true;
    return MatchesAnyMask(cart.substr(0, 4), mask.Masks);
  }
  return !(mask.Selected && row.Status == kStatusCartMissing);
}

}  // namespace

// Both overloads share one template, so stored rows and freshly made fields are judged the same
// way.
bool AuditRowVisible(const AuditReportRow& row, int filterIndex, const AuditCartMask& mask) {
  return RowVisible(row, filterIndex, mask);
}

bool AuditRowVisible(const AuditRowFields& row, int filterIndex, const AuditCartMask& mask) {
  return RowVisible(row, filterIndex, mask);
}

std::vector<int> AuditViewRows(const AuditReportRows& rows, int filterIndex, AuditGrouping grouping,
                                const AuditCartMask& mask) {
  std::vector<int> shown;
  shown.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (AuditRowVisible(rows[i], filterIndex, mask)) shown.push_back(static_cast<int>(i));
  }
  if (grouping == AuditGrouping::ByHour) {
    // stable_sort keeps the original order of the rows within each hour and within each day.
    std::stable_sort(shown.begin(), shown.end(), [&rows](int a, int b) {
      return rows[static_cast<std::size_t>(a)].HourField < rows[static_cast<std::size_t>(b)].HourField;
    });
  } else if (grouping == AuditGrouping::ByDay) {
    std::stable_sort(shown.begin(), shown.end(), [&rows](int a, int b) {
      return DateOf(rows[static_cast<std::size_t>(a)].DateField) <
             DateOf(rows[static_cast<std::size_t>(b)].DateField);
    });
  }
  return shown;
}

std::vector<int> AuditViewRows(const AuditReportRows& rows, const AuditViewDef& view,
                                const AuditCartMask& mask) {
  return AuditViewRows(rows, view.FilterIndex, view.Grouping, mask);
}

std::vector<AuditGroup> AuditViewGroups(const AuditReportRows& rows, const std::vector<int>& shown,
                                         AuditGrouping grouping) {
  std::vector<AuditGroup> groups;
  // No grouping gives no groups. A group is a run of equal keys in shown order, so a key appears
  // in more than one group when shown is not sorted by that key.
  if (grouping == AuditGrouping::None) return groups;
  for (int index : shown) {
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) continue;
    const AuditReportRow& row = rows[static_cast<std::size_t>(index)];
    const long long key =
        grouping == AuditGrouping::ByHour ? row.HourField : DateOf(row.DateField);
    if (groups.empty() || groups.back().Key != key) groups.push_back(AuditGroup{key, {}});
    groups.back().Rows.push_back(index);
  }
  return groups;
}

std::string AuditGroupText(AuditGrouping grouping, long long key, std::size_t count) {
  // For example, hour 7 with a count of 1 gives "Hour: 07 (1 record)".
  const std::string records =
      " (" + FormatThousands(static_cast<long long>(count)) + (count == 1 ? " record)" : " records)");
  if (grouping == AuditGrouping::ByDay) {
    return "Date: " + FormatDateTime("mm/dd/yyyy", static_cast<DateTime>(key)) + records;
  }
  return "Hour: " + PadLeftTo(std::to_string(key), 2, false, '0') + records;
}

// ---------------------------------------------------------------------------
// Status line and copies

AuditStatusTexts AuditStatusTextsFor(bool loaded, std::size_t recordCount, std::size_t displayed,
                                    bool settingsChanged) {
  AuditStatusTexts t;
  t.Records = "Records: " + std::to_string(recordCount);
  t.Displayed = "Displayed: " + std::to_string(displayed);
  // State is 0 before any data is loaded, 3 when settingsChanged is set, and 1 otherwise.
  t.State = !loaded ? 0 : (settingsChanged ? 3 : 1);
  return t;
}

std::size_t AuditTimeWidth(std::string_view timePicture) {
  // hh:mm:ss gives 8 characters; mm-dd-yy hh:nn:ss gives 17.
  return timePicture.size() > 8 ? 18 : 9;
}

const std::array<const char*, kAuditTextColumnCount>& AuditColumnLabels() {
  static const std::array<const char*, kAuditTextColumnCount> labels = {
      "RealTime", "Log Time", "Action", "Function", "Seq",  "CartNo",
      "Description", "Length", "Agency", "CustNo", "Chnl", "Status"};
  return labels;
}

const std::array<std::size_t, kAuditTextColumnCount>& AuditColumnWidths() {
  // The widths match AuditColumnLabels by index. Wherever they are used, the two time widths are
  // replaced according to the picture.
  static const std::array<std::size_t, kAuditTextColumnCount> widths = {9, 9, 9,  12, 4, 8,
                                                                        29, 9, 17, 8, 5, 15};
  return widths;
}

// Produces a padded header line followed by one padded line per selected row, each ending in CR
// LF, and skips indexes that fall outside rows.
std::string AuditCopyText(const AuditReportRows& rows, const std::vector<int>& selected,
                           std::string_view timePicture) {
  std::array<std::size_t, kAuditTextColumnCount> widths = AuditColumnWidths();
  widths[acRealTime] = widths[acLogTime] = AuditTimeWidth(timePicture);
  std::string out;
  for (int c = 0; c < kAuditTextColumnCount; ++c) {
    out += PadRight(AuditColumnLabels()[static_cast<std::size_t>(c)], widths[static_cast<std::size_t>(c)]);
  }
  out += "\r\n";
  for (int index : selected) {
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) continue;
    const AuditReportRow& row = rows[static_cast<std::size_t>(index)];
    for (int c = 0; c < kAuditTextColumnCount; ++c) {
      out += PadRight(row.Text(c, timePicture), widths[static_cast<std::size_t>(c)]);
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace tolvane

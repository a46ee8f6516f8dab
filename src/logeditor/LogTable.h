// What the log editor's table shows: the nine cells of a row for every
// record kind, the time cell in 24- and 12-hour form and the three spot time
// modes, the problem marks of carts the inventory lacks or does not allow on
// the log date, the row colours, the block totals of load directives, the
// hour totals with the estimated air times, and the hour label. The window
// draws what these functions return.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "files/CartInventory.h"
#include "files/StationLog.h"
#include "logeditor/LogEditSession.h"
#include "settings/Colors.h"
#include "settings/LogColors.h"

namespace tolvane {

// --- Columns ---------------------------------------------------------------------

inline constexpr int kLogColumnCount = 9;
enum LogColumn : int {
  lcTime = 0,
  lcLineType = 1,
  lcDirType = 2,
  lcCart = 3,
  lcDescription = 4,
  lcLength = 5,
  lcTypeCode = 6,
  lcRelayCust = 7,
  lcProdCode = 8,
};
// "Time", "Line Type", "Dir Type", "Cart Number", "Description", "Length",
// "Type Code", "Relay | Cust#", "Prod Code".
const char* LogColumnHeading(int column);
// 60, 46, 35, 55, 250, 69, 65, 60, 55 pixels.
int LogColumnDefaultWidth(int column);

// --- Inventory lookups -----------------------------------------------------------

// Exact cart lookups in an inventory whatever its order (the editor keeps
// the file's order): carts compared in upper case; "****" is never found.
class CartLookup {
 public:
  CartLookup() = default;
  explicit CartLookup(const InventoryRecords& inv) { Rebuild(inv); }
  void Rebuild(const InventoryRecords& inv);
  void Clear() { keys_.clear(); }
  // Index of the first record (in array order) with that cart, or -1.
  int Find(std::string_view cart) const;
  bool Empty() const { return keys_.empty(); }

 private:
  std::vector<std::pair<std::string, int>> keys_;  // sorted by cart, then index
};

// What the table's texts and totals depend on besides the records.
struct LogTableContext {
  SpotTimeMode SpotTimes = stNone;
  bool AmPmTimes = false;
  bool CartStatusShown = false;
  bool UseInv = false;
  LogKind Kind = lkLog;
  DateTime LogDate = 0;
  const InventoryRecords* Inventory = nullptr;  // null: none loaded
  const CartLookup* Lookup = nullptr;           // of Inventory
};

// The air length of a cart from the context's inventory (rounded "Aux Mark"
// seconds); 0 when there is no inventory or it lacks the cart.
int InvAirLength(const LogTableContext& ctx, std::string_view cart);

// --- Cells -------------------------------------------------------------------------

// A length field: trimmed, left-padded with '0' to 5, shown "MMM:SS"
// ("00130" shows 001:30; an empty field 000:00).
std::string LengthCell(const std::string& field);
// The time cell of a record (see the spot time modes; 12-hour form with
// " AM"/" PM" when amPm).
std::string TimeCell(const LogRecord& rec, SpotTimeMode mode, bool amPm);
// "hh:mm:ss" of a number of seconds (hours beyond 23 are shown as they are).
std::string HoursText(long long secs);

// The problem mark of a spot: "*MISS*" when its cart is not in the
// inventory, "*DATE*" when it is not valid on the log date (logs only, and
// only when the log has a date); "" otherwise or when marks are off.
std::string ProblemMark(const LogRecord& rec, const LogTableContext& ctx);

// --- Block totals --------------------------------------------------------------------

// The total of the spots after load directive `row` (seconds): each spot's
// cart air length when the inventory is used and gives at least 1 second,
// else its log length; lengths that are not whole numbers add nothing.
long long BlockTotalSecs(const LogRecords& recs, int row, const LogTableContext& ctx);
// True for LR, LS and LP directives.
bool IsLoadDirective(const LogRecord& rec);
// Stores every load directive's block total in its BlockLength (D56-D60).
void StoreBlockTotals(LogRecords& recs, const LogTableContext& ctx);

// --- Rows ----------------------------------------------------------------------------

struct LogTableRow {
  std::array<std::string, kLogColumnCount> Cells;  // logical column order
  ColorValue Background = clWindow;
  ColorValue Text = clWindowText;
  bool Bold = false;
  bool Problem = false;  // a problem mark is shown
  // The "Type Code" cell of a load directive shorter than its block total.
  bool TypeCodeAlert = false;
  ColorValue TypeCodeText = clRed;
};

// The cells and colours of record `row` (1..Count-1). Load directives show
// their block total in "Type Code".
LogTableRow BuildLogTableRow(const LogRecords& recs, int row, const LogTableContext& ctx,
                             const LogDisplayColors& colors);

// --- Hour totals -------------------------------------------------------------------------

struct HourTotals {
  std::array<long long, 24> Secs{};  // audio total of each hour
  // " 05 - 00:58:30"
  std::string Line(int hour) const;
  // Drawn in bold red: above 3600 seconds.
  bool Over(int hour) const {
    return hour >= 0 && hour < 24 && Secs[static_cast<std::size_t>(hour)] > 3600;
  }
  bool AnyOver() const;
};

// The hour totals of the log, storing every item's estimated air time: the
// first audio item of an hour airs at the top of the hour, each later one
// when the audio before it in the hour has played; non-audio items get the
// running clock. An audio item whose hour is not 0-23 counts in the hour of
// the audio before it; a length that is not a whole number counts 0 and is
// written to the diagnostic log. An hour met again later in the log adds to
// its line.
HourTotals GetHourTotals(LogRecords& recs, const LogTableContext& ctx);

// "12 am", "1 am" ... "11 am", "12 Noon", "1 pm" ... "11 pm"; "" for others.
std::string HourLabel(int hour);
// The hour of a record's LogTime; -1 when its first two characters are not
// a number.
int RecordHour(const LogRecord& rec);

}  // namespace tolvane

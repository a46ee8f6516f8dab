// Cells, colours, block totals and hour totals of the log editor's table.
#include "logeditor/LogTable.h"

#include <algorithm>
#include <cmath>

#include "diagnostics/DiagnosticLog.h"
#include "logeditor/LogItems.h"
#include "logeditor/LogTimeRules.h"
#include "platform/Text.h"
#include "settings/CartCategories.h"

namespace tolvane {

using namespace logfield;

namespace {

// Both tables are indexed by logical column and hold kLogColumnCount entries each.
const char* const kHeadings[kLogColumnCount] = {"Time",        "Line Type",     "Dir Type",
                                                "Cart Number", "Description",   "Length",
                                                "Type Code",   "Relay | Cust#", "Prod Code"};
const int kWidths[kLogColumnCount] = {60, 46, 35, 55, 250, 69, 65, 60, 55};

bool AllDigits(std::string_view s) {
  // An empty string counts as not numeric, so empty length fields are rejected by the callers.
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Hours and the 12-hour suffix of an hour text ("13" -> "01", " PM").
void TwelveHour(std::string& hh, std::string& suffix) {
  // The suffix is cleared first, so text that is not a valid hour 00–23 comes back unchanged with
  // no suffix. "00" becomes "12" AM, "12" stays "12" PM, and "13" becomes "01" PM.
  suffix.clear();
  if (hh.size() != 2 || !AllDigits(hh)) return;
  const int h = (hh[0] - '0') * 10 + (hh[1] - '0');
  if (h > 23) return;
  if (h == 0) {
    hh = "12";
    suffix = " AM";
  } else if (h < 12) {
    suffix = " AM";
  } else if (h == 12) {
    suffix = " PM";
  } else {
    hh = StrFormat("%02d", h - 12);
    suffix = " PM";
  }
}

// The block total of a length field (minutes are all but the last two
// digits); -1 when the field is not a whole number.
long long LogLengthSecs(const std::string& field) {
  const std::string len = Trim(field);
  if (!AllDigits(len)) return -1;
  // The last two digits are seconds and everything before them is minutes. "0330" gives 3*60+30 =
  // 210 and "45" gives 45. The seconds part is not limited to 59, so "0075" gives 75.
  const std::size_t cut = len.size() > 2 ? len.size() - 2 : 0;
  long long minutes = 0;
  for (std::size_t i = 0; i < cut; ++i) minutes = minutes * 10 + (len[i] - '0');
  long long secs = 0;
  for (std::size_t i = cut; i < len.size(); ++i) secs = secs * 10 + (len[i] - '0');
  return minutes * 60 + secs;
}

int SafeLengthToSecs(const std::string& text) {
  // A ConvertError becomes -1, so callers can compare or clamp instead of catching.
  try {
    return StationLog::LengthToSecs(text);
  } catch (const ConvertError&) {
    return -1;
  }
}

}  // namespace

const char* LogColumnHeading(int column) {
  return column >= 0 && column < kLogColumnCount ? kHeadings[column] : "";
}

int LogColumnDefaultWidth(int column) {
  return column >= 0 && column < kLogColumnCount ? kWidths[column] : 0;
}

// --- Lookups -----------------------------------------------------------------------

void CartLookup::Rebuild(const InventoryRecords& inv) {
  // Each key is an upper-cased cart paired with its inventory index. Sorting by key and then by
  // index puts duplicate carts in array order.
  keys_.clear();
  keys_.reserve(inv.size());
  for (std::size_t i = 0; i < inv.size(); ++i) {
    keys_.emplace_back(UpperCase(InvCart(inv[i])), static_cast<int>(i));
  }
  std::sort(keys_.begin(), keys_.end());
}

int CartLookup::Find(std::string_view cart) const {
  // The open avail cart "****" never matches an inventory cart.
  if (cart == "****") return -1;
  const std::string key = UpperCase(cart);
  // Pairing the key with -1 sorts it before every real index. lower_bound therefore lands on the
  // lowest index among equal carts, which is the first in array order.
  const auto it = std::lower_bound(keys_.begin(), keys_.end(), std::make_pair(key, -1));
  if (it == keys_.end() || it->first != key) return -1;
  return it->second;
}

int InvAirLength(const LogTableContext& ctx, std::string_view cart) {
  // The result is 0 when there is no inventory or the cart is not found. Callers treat any value
  // below 1 as "use the log's own length".
  if (!ctx.Inventory || !ctx.Lookup) return 0;
  const int i = ctx.Lookup->Find(cart);
  if (i < 0) return 0;
  return InvAirLengthSecs((*ctx.Inventory)[static_cast<std::size_t>(i)]);
}

// --- Cells -------------------------------------------------------------------------

std::string LengthCell(const std::string& field) {
  // The trimmed field is padded on the left with '0' to five characters and shown as
  // minutes:seconds, so "330" becomes "00330" and then "003:30".
  const std::string t = PadLeftTo(Trim(field), 5, false, '0');
  return t.substr(0, 3) + ":" + t.substr(t.size() - 2);
}

std::string HoursText(long long secs) {
  // Negative values print as zero. Hours do not wrap at 24, so 90061 seconds prints as "25:01:01".
  if (secs < 0) secs = 0;
  return StrFormat("%02lld:%02lld:%02lld", secs / 3600, secs / 60 % 60, secs % 60);
}

std::string TimeCell(const LogRecord& rec, SpotTimeMode mode, bool amPm) {
  std::string suffix;
  if (IsSpotRecord(rec)) {
    if (mode == stNone) return std::string();
    if (mode == stEstAirTimes) {
      // EstAirTime is a fraction of a day. It is rounded to whole seconds and wrapped into
      // 0–86399, so 0.5 gives 43200, shown as "12:00:00".
      long long secs = std::llround(rec.EstAirTime * 86400.0) % 86400;
      if (secs < 0) secs += 86400;
      std::string hh = StrFormat("%02lld", secs / 3600);
      if (amPm) TwelveHour(hh, suffix);
      return hh + StrFormat(":%02lld:%02lld", secs / 60 % 60, secs % 60) + suffix;
    }
    std::string hh(rec.LogTime, 2);
    if (amPm) TwelveHour(hh, suffix);
    // In the default mode a spot shows its log time's hours and minutes followed by its sequence
    // field.
    return hh + ":" + std::string(rec.LogTime + 2, 2) + DataField(rec, kSpotSeq) + suffix;
  }
  std::string hh(rec.LogTime, 2);
  if (amPm) TwelveHour(hh, suffix);
  return hh + ":" + std::string(rec.LogTime + 2, 2) + suffix;
}

std::string ProblemMark(const LogRecord& rec, const LogTableContext& ctx) {
  // A mark appears only when cart status is shown, the inventory is in use and both inventory and
  // lookup exist. Only audio spots are checked; open avails are not.
  if (!ctx.CartStatusShown || !ctx.UseInv || !ctx.Inventory || !ctx.Lookup) return std::string();
  if (StationLog::GetRecKind(rec) != rkAudio) return std::string();
  const int i = ctx.Lookup->Find(DataField(rec, kSpotCartNo));
  if (i < 0) return "*MISS*";
  // The date check applies only to lkLog tables with a nonzero log date. A cart missing from the
  // inventory is reported as *MISS* before any date check.
  if (ctx.Kind == lkLog && ctx.LogDate > 0 &&
      !CartValidOnLogDate((*ctx.Inventory)[static_cast<std::size_t>(i)], ctx.LogDate)) {
    return "*DATE*";
  }
  return std::string();
}

// --- Block totals -------------------------------------------------------------------

bool IsLoadDirective(const LogRecord& rec) {
  const DirKind k = StationLog::GetDirKind(rec);
  return k == dkLoadPlay || k == dkLoadRequired || k == dkLoadOptional;
}

long long BlockTotalSecs(const LogRecords& recs, int row, const LogTableContext& ctx) {
  long long total = 0;
  // The loop sums only the spots that directly follow `row` and stops at the first record that is
  // not a spot.
  for (std::size_t i = static_cast<std::size_t>(row) + 1; i < recs.size() && IsSpotRecord(recs[i]);
       ++i) {
    const LogRecord& r = recs[i];
    const long long logSecs = LogLengthSecs(DataField(r, kSpotLength));
    // Spots whose length field is not a whole number add nothing. For the rest, an inventory air
    // length of 1 second or more takes the place of the log length. Two spots "0030" and "0100"
    // with no inventory give 90.
    if (logSecs < 0) continue;
    const int air = ctx.UseInv ? InvAirLength(ctx, DataField(r, kSpotCartNo)) : 0;
    total += air >= 1 ? air : logSecs;
  }
  return total;
}

void StoreBlockTotals(LogRecords& recs, const LogTableContext& ctx) {
  // Record 0 is skipped. Each load directive's total is capped at 60000 seconds before it is
  // converted and stored in its block length field.
  for (std::size_t i = 1; i < recs.size(); ++i) {
    if (!IsLoadDirective(recs[i])) continue;
    const long long t = BlockTotalSecs(recs, static_cast<int>(i), ctx);
    SetDataField(recs[i], kLoadBlockLength,
                 StationLog::SecsToLength(static_cast<int>(std::min<long long>(t, 60000))));
  }
}

// --- Rows -----------------------------------------------------------------------------

LogTableRow BuildLogTableRow(const LogRecords& recs, int row, const LogTableContext& ctx,
                             const LogDisplayColors& colors) {
  LogTableRow out;
  // A row index outside the records gives an empty default row.
  if (row < 0 || static_cast<std::size_t>(row) >= recs.size()) return out;
  const LogRecord& r = recs[static_cast<std::size_t>(row)];
  auto& c = out.Cells;
  c[lcTime] = TimeCell(r, ctx.SpotTimes, ctx.AmPmTimes);
  switch (StationLog::GetRecKind(r)) {
    case rkAudio:
    case rkOpenAvail: {
      c[lcCart] = DataField(r, kSpotCartNo);
      c[lcDescription] = Trim(DataField(r, kSpotDescription));
      c[lcLength] = LengthCell(DataField(r, kSpotLength));
      c[lcTypeCode] = DataField(r, kSpotCommType);
      c[lcRelayCust] = DataField(r, kSpotCustNo);
      const std::string mark = ProblemMark(r, ctx);
      // A problem mark replaces the product code and uses the problem colours. Otherwise the text
      // and background colours come from the cart number's category.
      out.Problem = !mark.empty();
      c[lcProdCode] = out.Problem ? mark : DataField(r, kSpotProdCode);
      if (out.Problem) {
        out.Background = colors.ProbCartBG;
        out.Text = colors.ProbCartFG;
        out.Bold = colors.ProbCartBold;
      } else {
        CategoryColors(DataField(r, kSpotCartNo), out.Text, out.Background);
        out.Bold = colors.FontBold;
      }
      break;
    }
    case rkDirective: {
      c[lcLineType] = "D";
      c[lcDirType] = DataField(r, kDirCode);
      out.Background = colors.DirectiveBG;
      out.Text = colors.DirectiveFG;
      out.Bold = true;
      switch (StationLog::GetDirKind(r)) {
        case dkExecFunction:
          c[lcDescription] = Trim(DataField(r, kExecFunctionText));
          c[lcRelayCust] = Trim(DataField(r, kDirRelayNo));
          break;
        case dkLoadWindow:
          c[lcDescription] = Trim(DataField(r, kDirDescription));
          c[lcRelayCust] = Trim(DataField(r, kDirRelayNo));
          break;
        case dkLoadPlay:
        case dkLoadRequired:
        case dkLoadOptional: {
          c[lcDescription] = DataField(r, kDirDescription);
          c[lcLength] = LengthCell(DataField(r, kLoadLength));
          // The block total shown here is worked out live, not read from the stored field.
          const long long block = BlockTotalSecs(recs, row, ctx);
          c[lcTypeCode] = HoursText(block);
          // The alert is raised when the directive's own length is less than its block total. The
          // alert text is white when the directive background is red, so the alert stays visible.
          if (SafeLengthToSecs(DataField(r, kLoadLength)) < block) {
            out.TypeCodeAlert = true;
            out.TypeCodeText = colors.DirectiveBG == clRed ? clWhite : clRed;
          }
          break;
        }
        case dkPlayCart:
          c[lcCart] = DataField(r, kPlayCartCartNo);
          c[lcDescription] = Trim(DataField(r, kPlayCartShownDescription));
          c[lcLength] = LengthCell(DataField(r, kPlayCartLength));
          c[lcTypeCode] = Trim(DataField(r, kPlayCartCommType));
          c[lcRelayCust] = DataField(r, kPlayCartCustNo);
          c[lcProdCode] = DataField(r, kPlayCartProdCode);
          break;
        default:
          break;
      }
      break;
    }
    case rkLogNote:
      c[lcLineType] = "L";
      // The note text is trimmed and then cut to its first 24 characters.
      c[lcDescription] = Trim(DataField(r, kNoteShownText)).substr(0, 24);
      out.Background = colors.LogNoteBG;
      out.Text = colors.LogNoteFG;
      out.Bold = true;
      break;
    case rkProgTitle:
      c[lcLineType] = "P";
      c[lcDescription] = Trim(DataField(r, kTitle));
      c[lcLength] = LengthCell(DataField(r, kTitleLength));
      c[lcTypeCode] = DataField(r, kTitleProgType);
      out.Background = colors.ProgTitleBG;
      out.Text = colors.ProgTitleFG;
      out.Bold = true;
      break;
    case rkBlank:
      // Blank lines use fixed colours rather than the display colour settings.
      c[lcLineType] = "B";
      out.Background = clBtnFace;
      out.Text = clNavy;
      out.Bold = false;
      break;
    default:
      break;
  }
  return out;
}

// --- Hour totals ------------------------------------------------------------------------

std::string HourTotals::Line(int hour) const {
  // An hour outside 0–23 shows a zero total but keeps its number in the label; hour 5 with 3723
  // seconds gives " 05 - 01:02:03".
  const long long secs = hour >= 0 && hour < 24 ? Secs[static_cast<std::size_t>(hour)] : 0;
  return StrFormat(" %2.2d - ", hour) + HoursText(secs);
}

bool HourTotals::AnyOver() const {
  for (int h = 0; h < 24; ++h) {
    // The loop returns true at the first hour for which Over holds.
    if (Over(h)) return true;
  }
  return false;
}

int RecordHour(const LogRecord& rec) {
  // Only the first two time characters are checked, so a non-digit gives -1 while values up to 99
  // can come back.
  if (rec.LogTime[0] < '0' || rec.LogTime[0] > '9' || rec.LogTime[1] < '0' || rec.LogTime[1] > '9')
    return -1;
  return (rec.LogTime[0] - '0') * 10 + (rec.LogTime[1] - '0');
}

// H is the current hour, T its accumulated seconds and S the running estimated air time. Every
// record from 1 onward gets EstAirTime set here, which TimeCell reads in the estimated-times mode.
HourTotals GetHourTotals(LogRecords& recs, const LogTableContext& ctx) {
  HourTotals totals;
  int H = 0;
  long long T = 0;
  long long S = 0;
  const bool inv = ctx.UseInv && ctx.Inventory && ctx.Lookup;
  for (std::size_t i = 1; i < recs.size(); ++i) {
    LogRecord& r = recs[i];
    if (!IsAudioItem(r)) {
      // Non-audio items receive the current estimated time but add no length.
      r.EstAirTime = static_cast<double>(S) / 86400.0;
      continue;
    }
    int h = RecordHour(r);
    // An audio item with no valid hour is counted in the current hour.
    if (h < 0 || h > 23) h = H;
    // When the hour changes, the previous hour's total is stored and the estimate restarts at the
    // new hour's start: moving to hour 14 sets S to 50400.
    if (h != H) {
      totals.Secs[static_cast<std::size_t>(H)] += T;
      H = h;
      T = 0;
      S = static_cast<long long>(h) * 3600;
    }
    r.EstAirTime = static_cast<double>(S) / 86400.0;
    const bool spot = IsSpotRecord(r);
    // Spots take their cart and length from the spot fields; other audio items take them from the
    // play cart fields.
    const std::string cart = spot ? DataField(r, kSpotCartNo) : DataField(r, kPlayCartCartNo);
    long long L = inv ? InvAirLength(ctx, cart) : 0;
    if (L < 1) {
      const std::string text =
          Trim(spot ? DataField(r, kSpotLength) : DataField(r, kPlayCartLength));
      if (!AllDigits(text)) {
        // A non-numeric length is written as a level-0 entry and counts as 0 seconds.
        WriteLogEntry(
            kProgramRoutine,
            "pGetHourTotals: Log Record: " + std::to_string(i) + " has invalid duration " + text,
            0);
        L = 0;
      } else {
        // A length that fails conversion (-1) counts as 0.
        L = std::max(0, SafeLengthToSecs(text));
      }
    }
    T += L;
    S += L;
    // The estimate wraps only when it goes past 86400, so exactly 86400 is kept as it is.
    if (S > 86400) S -= 86400;
  }
  // The last hour's total is stored here, because only an hour change stores totals inside the
  // loop.
  totals.Secs[static_cast<std::size_t>(H)] += T;
  WriteLogEntry("pGetHourTotals", "Hour totals calculated.", 3);
  return totals;
}

std::string HourLabel(int hour) {
  // 0 gives "12 am", 12 gives "12 Noon" and 15 gives "3 pm"; hours outside 0–23 give an empty
  // string.
  if (hour < 0 || hour > 23) return std::string();
  if (hour == 0) return "12 am";
  if (hour < 12) return std::to_string(hour) + " am";
  if (hour == 12) return "12 Noon";
  return std::to_string(hour - 12) + " pm";
}

}  // namespace tolvane

// The log editor's inventory pane.
#include "logeditor/InventoryView.h"

#include <cmath>

#include "settings/CartCategories.h"

namespace tolvane {
namespace {

// These tables are indexed by view and by column; the accessors below return "" or 0 for an
// out-of-range index.
const char* const kTitles[kInventoryViewCount] = {"All Carts", "Expired Carts", "Future Carts",
                                                  "User Filters"};
const char* const kNames[kInventoryViewCount] = {"AllCarts", "ExpCarts", "FutCarts", "UserCarts"};
const char* const kCaptions[kInventoryColumnCount] = {
    "Cart", "Description", "Log Length", "Length", "Aux Mark", "Beg Date", "End Date"};
const int kWidths[kInventoryColumnCount] = {60, 200, 80, 70, 70, 80, 80};

// Turns a stored day field into a DateTime so it can be compared with dates.
DateTime Day(int32_t field) { return static_cast<DateTime>(CartInventory::InvDay(field)); }

}  // namespace

const char* InventoryViewTitle(int view) {
  return view >= 0 && view < kInventoryViewCount ? kTitles[view] : "";
}
const char* InventoryViewName(int view) {
  return view >= 0 && view < kInventoryViewCount ? kNames[view] : "";
}

bool InventoryViewPasses(int view, const InventoryRecord& rec, DateTime now,
                         const std::vector<std::string>& masks) {
  switch (view) {
    case ivExpiredCarts:
      // Compares with `now` exactly as passed, keeping its time of day.
      return now > Day(rec.EndDate);
    case ivFutureCarts:
      return Day(rec.BegDate) > now;
    case ivUserFilters:
      // Matches only the first four characters of the cart; an empty mask list lets every cart
      // pass.
      return masks.empty() || MatchesAnyMask(InvCart(rec).substr(0, 4), masks);
    default:
      // All Carts, and any unknown view number, pass every record.
      return true;
  }
}

const char* InventoryColumnCaption(int column) {
  return column >= 0 && column < kInventoryColumnCount ? kCaptions[column] : "";
}
int InventoryColumnDefaultWidth(int column) {
  return column >= 0 && column < kInventoryColumnCount ? kWidths[column] : 0;
}

std::array<std::string, kInventoryColumnCount> InventoryColumns(const InventoryRecord& rec) {
  return {InvCart(rec),
          InvDescription(rec),
          InvLogLength(rec),
          CartInventory::InvLengthText(rec.Length, false),
          CartInventory::InvLengthText(rec.AuxMark, false),
          CartInventory::InvDayText(rec.BegDate),
          CartInventory::InvDayText(rec.EndDate)};
}

InventoryItemStyle InventoryStyle(const InventoryRecord& rec, DateTime today) {
  // Drops the time of day, so a cart whose end day is today still counts as Normal.
  const DateTime day = std::floor(today);
  // The future test runs first, so a record that begins after today is Future even if its end day
  // has passed.
  if (Day(rec.BegDate) > day) return InventoryItemStyle::Future;
  if (Day(rec.EndDate) < day) return InventoryItemStyle::Expired;
  return InventoryItemStyle::Normal;
}

std::string InventoryPrintHeading(int view, const std::string& filter) {
  // Only the user-filter view adds the filter text, as in "[ User Filters - AB* ]".
  if (view == ivUserFilters)
    return std::string("[ ") + InventoryViewTitle(view) + " - " + filter + " ]";
  return std::string("[ ") + InventoryViewTitle(view) + " ]";
}

}  // namespace tolvane

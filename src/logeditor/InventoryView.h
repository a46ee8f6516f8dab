// The inventory pane of the log editor (and the inventory part of the spot
// and play cart dialogs): its four views, the texts of its columns, the
// colours of carts not yet or no longer valid, and the headings of its
// printout.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "files/CartInventory.h"
#include "platform/DateTime.h"

namespace tolvane {

enum InventoryViewKind : int {
  ivAllCarts = 0,
  ivExpiredCarts = 1,
  ivFutureCarts = 2,
  ivUserFilters = 3
};
inline constexpr int kInventoryViewCount = 4;
// "All Carts", "Expired Carts", "Future Carts", "User Filters".
const char* InventoryViewTitle(int view);
// The settings section's view names: "AllCarts", "ExpCarts", "FutCarts", "UserCarts".
const char* InventoryViewName(int view);

// Whether a cart is listed in a view at `now`: expired carts end before now,
// future carts start after now, the user filters keep the carts matching one
// of `masks` (all carts when there are none).
bool InventoryViewPasses(int view, const InventoryRecord& rec, DateTime now,
                         const std::vector<std::string>& masks);

// The columns: "Cart", "Description", "Log Length", "Length", "Aux Mark",
// "Beg Date", "End Date"; default widths 60, 200, 80, 70, 70, 80, 80.
inline constexpr int kInventoryColumnCount = 7;
const char* InventoryColumnCaption(int column);
int InventoryColumnDefaultWidth(int column);
std::array<std::string, kInventoryColumnCount> InventoryColumns(const InventoryRecord& rec);

// How a cart is drawn: bold green before its first day, bold red after its
// last day (whole days against `today`).
enum class InventoryItemStyle { Normal, Future, Expired };
InventoryItemStyle InventoryStyle(const InventoryRecord& rec, DateTime today);

// The printout's second heading line: "[ All Carts ]", or for the user
// filters "[ User Filters - <filter> ]".
std::string InventoryPrintHeading(int view, const std::string& filter);
inline constexpr const char* kInventoryPrintTitle = "Inventory Report";
inline constexpr const char* kInventoryNothingToPrint = "There are no items to print";

}  // namespace tolvane
